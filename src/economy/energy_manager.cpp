#include "economy/energy_manager.h"

#include <algorithm>

#include "levels/game_services.h"
#include "platform/prefs.h"

platform::Ref<EnergyManager> EnergyManager::instance;

void EnergyManager::Awake() {
  instance = this;
  if (platform::PreferenceStore* prefs = GameServices::Get().prefs)
    Energy = prefs->GetInt("EnergyManager._Energy", MaxEnergy);
  else
    Energy = MaxEnergy;
}

void EnergyManager::DecrementEnergy(int amount) {
  Energy = std::max(0, Energy - amount);
  if (platform::PreferenceStore* prefs = GameServices::Get().prefs) prefs->SetInt("EnergyManager._Energy", Energy);
}
