#pragma once
// The energy pool that a loss spends. Refilling over time is not built yet.
#include "platform/engine.h"
#include "platform/ref.h"

class EnergyManager : public platform::Component {
 public:
  static platform::Ref<EnergyManager> instance;
  int MaxEnergy = 5;

  void Awake() override;
  int GetEnergy() const { return Energy; }
  void DecrementEnergy(int amount);

 private:
  int Energy = 5;
};
