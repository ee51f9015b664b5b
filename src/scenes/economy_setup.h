#pragma once
// The scene author's part for coins, energy, skins and rewarded videos: the tunable numbers of
// assets/config/economy.json, the shared game configuration with the skins' looks, the
// persistent economy objects, each scene's reward services and the local video network's
// settings (assets/config/ads.json).
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "levels/game_config.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "skins/skin_state.h"

class EnergyManager;
class EnergyUI;
class RewardAds;

namespace scenes {

struct EconomyConfig {
  int energyMaximum = 5;
  int restoreSeconds = 900;
  int videoEnergy = 5;
  bool endless = false;
  float coinFlightSpeed = 4;
  float doubleOfferSeconds = 5;
  float doubleOfferRefuseAfter = 2;
  std::vector<int> skinPrices{100, 200, 300};
  int adLockPeriod = 5;

  // Fails naming the file and the field.
  static core::Result<EconomyConfig> Load(const std::string& path);
  // <assets>/config/economy.json, read once; on error the defaults with one log line.
  static const EconomyConfig& Get();
  static void Set(const EconomyConfig& config);  // tests
};

// The game configuration (coins per hit, coin share, the skins with their looks), read once.
GameConfig& SharedGameConfig();
// The skins' starting states, in catalog order ("start" of each skin in game.json).
const std::vector<SaveStruct>& StartingSkins();

// The persistent coin and energy objects and the video screen, created when missing.
void EnsureEconomy(platform::Engine& e);
// This scene's reward dispatcher and the two networks' wrappers; the energy window's video
// (RewardKind::Energy) refills energy.
RewardAds* AddRewardServices(platform::Engine& e);
// The energy and its displays know nothing of each other: the energy's changes reach the
// scene's display, and a new display has the energy show itself, through what is wired here.
void ConnectEnergy(EnergyManager& energy);
void ConnectEnergyDisplay(EnergyUI& display);
// What a reward dispatcher's analytics names carry: the level, the continue's anchor, the skin.
void ConnectRewardNames(RewardAds& ads);

// The local video network from assets/config/ads.json, then the given overrides.
struct VideoAdsOverrides {
  std::optional<bool> primaryLoaded, secondaryReady;
  std::optional<platform::VideoEnd> outcome;
  std::optional<double> clipSeconds;
};
void ConfigureVideoAds(const VideoAdsOverrides& overrides = {});

}  // namespace scenes
