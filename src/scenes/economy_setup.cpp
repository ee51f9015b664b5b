/*
 * Loads the economy and skin settings, creates the managers that use them, and connects those
 * managers to the displays and ad services. Settings are read on first use and then kept; a broken
 * file is logged and replaced by defaults, so the game still starts. The managers are reached
 * through callbacks that look up the current instance when they run, so most of the wiring does
 * not depend on which object was created first.
 */
#include "scenes/economy_setup.h"

#include "ads/google_ads.h"
#include "ads/local_video_screen.h"
#include "ads/reward_ads.h"
#include "ads/secondary_video_ads.h"
#include "core/log.h"
#include "economy/currency_manager.h"
#include "economy/energy_manager.h"
#include "economy/energy_ui.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "levels/project_config.h"
#include "menu/load_scene_override.h"
#include "platform/backend.h"
#include "platform/json.h"
#include "scenes/gameplay_config.h"
#include "scenes/skin_looks.h"
#include "scenes/video_screen_template.h"
#include "skins/skins_logic.h"

namespace scenes {

namespace {

// Holds the configuration given to Set; while it is empty, Get falls back to the file. Being a
// function-local static, it is ready even if called during static initialisation.
std::optional<EconomyConfig>& Override() {
  static std::optional<EconomyConfig> c;
  return c;
}

struct SharedConfig {
  GameConfig config;
  std::vector<SaveStruct> starting;
};

// Reads the file twice: once through GameConfig for the skins themselves, once as plain JSON for
// their "start" words. The two are matched by position, so entry i of the pack must be entry i of
// the file's list.
SharedConfig LoadShared() {
  SharedConfig s;
  const std::string path = GameConfig::DefaultPath();
  auto loaded = GameConfig::Load(path);
  if (loaded) {
    s.config = std::move(loaded.value());
  } else {
    core::Log::Error(loaded.error() + "; the game runs without coins per hit and with no skins");
  }
  // The starting state of each skin sits beside it in the same file.
  auto json = platform::ReadJsonFile(path, platform::kConfigFileCap);
  const platform::Json* skins = json ? platform::JsonMember(*json, "skins") : nullptr;
  for (std::size_t i = 0; i < s.config.skinsParameters.skinConfigDataPack.size(); ++i) {
    // The default if the file gives no usable "start": the first skin is worn and the others are
    // for sale. An unknown word is logged and leaves this default standing.
    SaveStruct entry{s.config.skinsParameters.skinConfigDataPack[i].Skin.Name,
                     i == 0 ? SkinState::Current : SkinState::Buy};
    if (skins && skins->is_array() && i < skins->size()) {
      const auto start = platform::JsonString((*skins)[i], "start");
      if (start == "Current")
        entry.State = SkinState::Current;
      else if (start == "Buy")
        entry.State = SkinState::Buy;
      else if (start == "Ads")
        entry.State = SkinState::Ads;
      else if (start == "NotActive")
        entry.State = SkinState::NotActive;
      else if (start)
        core::Log::Error(path + ": field \"skins[" + std::to_string(i) +
                         "].start\": expected Current, NotActive, Buy or Ads");
    }
    s.starting.push_back(entry);
  }
  AttachSkinLooks(s.config, GameplayConfig::Get().dotRadius);
  return s;
}

// Loaded once, on the first call. The game config and the starting skins come from this one
// object, so a change made through SharedGameConfig is seen by every later caller.
SharedConfig& Shared() {
  static SharedConfig s = LoadShared();
  return s;
}

}  // namespace

// Starts from the built-in values and overwrites only the fields present. Checking goes on after a
// bad field, but any error fails the whole load, so a partly read configuration is not returned.
core::Result<EconomyConfig> EconomyConfig::Load(const std::string& path) {
  auto json = platform::ReadJsonFile(path, platform::kConfigFileCap);
  if (!json) return core::Fail(json.error());
  const platform::Json& j = *json;
  if (!j.is_object()) return core::Fail(path + ": not a configuration object");
  EconomyConfig c;
  std::string error;
  // Keeps the first error only. The text is copied here, which lets callers pass a c_str() of a
  // temporary string.
  auto bad = [&](const char* field, const char* why) {
    if (error.empty()) error = path + ": field \"" + field + "\": " + why;
  };
  auto whole = [&](const char* field, int& out, int min, int max) {
    if (!platform::JsonMember(j, field)) return;
    auto v = platform::JsonInt(j, field);
    if (!v || *v < min || *v > max)
      return bad(field, (std::string("expected a whole number from ") + std::to_string(min) +
                         " to " + std::to_string(max))
                            .c_str());
    out = static_cast<int>(*v);
  };
  auto number = [&](const char* field, float& out) {
    if (!platform::JsonMember(j, field)) return;
    auto v = platform::JsonNumber(j, field);
    // Written as a negated range so that a NaN, which fails every comparison, is refused too.
    if (!v || !(*v > 0 && *v < 1e6)) return bad(field, "expected a positive number");
    out = static_cast<float>(*v);
  };
  // Bounded so the energy clock (stock x period seconds) fits its counters.
  whole("energyMaximum", c.energyMaximum, 1, 1000);
  // At most 7 days, or 604800 seconds; with the 1000 stock limit the product is 604,800,000,
  // within a 32-bit int.
  whole("restoreSeconds", c.restoreSeconds, 1, 7 * 24 * 3600);
  whole("videoEnergy", c.videoEnergy, 0, 1000);
  whole("adLockPeriod", c.adLockPeriod, 1, 1000);
  number("coinFlightSpeed", c.coinFlightSpeed);
  number("doubleOfferSeconds", c.doubleOfferSeconds);
  // Zero is allowed here, so this field cannot go through number(), which demands a value above
  // it.
  if (platform::JsonMember(j, "doubleOfferRefuseAfter")) {
    auto v = platform::JsonNumber(j, "doubleOfferRefuseAfter");
    if (!v || !(*v >= 0 && *v < 1e6))
      bad("doubleOfferRefuseAfter", "expected seconds (0 or more)");
    else
      c.doubleOfferRefuseAfter = static_cast<float>(*v);
  }
  if (platform::JsonMember(j, "endless")) {
    auto v = platform::JsonBool(j, "endless");
    if (!v)
      bad("endless", "expected true or false");
    else
      c.endless = *v;
  }
  if (const platform::Json* prices = platform::JsonMember(j, "skinPrices")) {
    // A list in the file replaces the built-in prices instead of adding to them.
    c.skinPrices.clear();
    if (!prices->is_array() || prices->empty())
      bad("skinPrices", "expected a list of at least one price");
    else
      for (std::size_t i = 0; i < prices->size(); ++i) {
        const platform::Json& p = (*prices)[i];
        if (!p.is_number_integer() || p.get<long long>() < 0 ||
            p.get<long long>() > 1'000'000'000) {
          bad("skinPrices", "expected whole numbers of coins (0 or more)");
          break;
        }
        c.skinPrices.push_back(static_cast<int>(p.get<long long>()));
      }
  }
  if (!error.empty()) return core::Fail(error);
  return c;
}

// A configuration from Set wins, even after the file has been loaded. Without one, the file is
// read a single time, and a failed load leaves the built-in values for the rest of the process.
const EconomyConfig& EconomyConfig::Get() {
  if (Override()) return *Override();
  static const EconomyConfig loaded = [] {
    auto c = Load(platform::AssetsPath() + "/config/economy.json");
    if (c) return c.value();
    core::Log::Error(c.error() + "; built-in economy values are used");
    return EconomyConfig{};
  }();
  return loaded;
}

void EconomyConfig::Set(const EconomyConfig& config) { Override() = config; }

GameConfig& SharedGameConfig() { return Shared().config; }
const std::vector<SaveStruct>& StartingSkins() { return Shared().starting; }

// May be called again: each piece is made only if it is missing. An energy manager that already
// exists keeps its values, even if the configuration has changed since.
void EnsureEconomy(platform::Engine& e) {
  const EconomyConfig& c = EconomyConfig::Get();
  if (!CurrencyManager::instance)
    e.CreateObject("CurrencyManager")->AddComponent<CurrencyManager>();
  if (!EnergyManager::instance) {
    e.BeginBatch();
    auto* energy = e.CreateObject("EnergyManager")->AddComponent<EnergyManager>();
    // The limits and display callbacks are filled in before EndBatch, so the batch closes on a
    // complete manager.
    energy->EnergyMaximum = c.energyMaximum;
    energy->RestoreTime = c.restoreSeconds;
    energy->deltaEnergy = c.videoEnergy;
    energy->EndlessMode = c.endless;
    ConnectEnergy(*energy);
    e.EndBatch();
  }
  if (!e.services().Get<LocalVideoScreen>()) MakeVideoScreen(e);
}

RewardAds* AddRewardServices(platform::Engine& e) {
  platform::GameObject* go = e.CreateObject("RewardAds");
  auto* ads = go->AddComponent<RewardAds>();
  e.BeginBatch();
  auto* google = go->AddComponent<GoogleAds>();
  google->AndroidProjectConfig = &AndroidProjectConfig::Get();
  auto* second = go->AddComponent<SecondaryVideoAds>();
  second->AndroidConfig = &AndroidProjectConfig::Get();
  second->RunEndedEarly.Add([] { LoadSceneOverride::LoadScene("Menu", false); });
  ConnectRewardNames(*ads);
  e.EndBatch();
  // Every reward raises the common event; only the energy window's video refills energy.
  ads->commonCalback.Add([] {
    if (RewardAds::adsIndex != RewardKind::Energy) return;
    // The manager is looked up when the reward arrives, and the refill is skipped if there is
    // none.
    if (EnergyManager* energy = EnergyManager::instance.get()) energy->RestoreByAds();
  });
  return RewardAds::instance.get() ? RewardAds::instance.get() : ads;
}

void ConnectEnergy(EnergyManager& energy) {
  energy.SetTimerMethod.Add([](int s, bool endless) { EnergyUI::SetTextToTimer(s, endless); });
  energy.SetEnergyMethod.Add(
      [](int c, int m, bool endless) { EnergyUI::SetEnergy(c, m, endless); });
}

void ConnectEnergyDisplay(EnergyUI& display) {
  // A display asks for the current values once created, instead of waiting for the next change in
  // energy.
  display.Created.Add([] {
    if (EnergyManager* energy = EnergyManager::instance.get()) energy->CallUIUpdate();
  });
}

void ConnectRewardNames(RewardAds& ads) {
  // These are functions, not stored values, so a name reflects the level, anchor and skin at the
  // time it is asked for. Levels count from 0 inside, so level 0 is reported as 1.
  ads.LevelNumber = [] { return GameSheduler::CurrentLevel + 1; };
  // The anchor the dot heads for, less two, wrapped: past the start anchor the plain difference
  // goes negative, and a '-' is not a symbol an analytics name may carry.
  ads.ContinueDot = [] {
    // A next anchor of 1 gives -1 before the wrap.
    return PlayerMovement::WrapPointIndex(PlayerMovement::GetNextPointIndex() - 2);
  };
  ads.SkinName = []() -> std::optional<std::string> {
    if (SkinsLogic* skins = SkinsLogic::instance.get()) return skins->GetCurrentSkin().Name;
    return std::nullopt;
  };
}

void ConfigureVideoAds(const VideoAdsOverrides& o) {
  platform::VideoAdsSettings s;
  auto loaded = platform::VideoAdsSettings::Load(platform::AssetsPath() + "/config/ads.json");
  if (loaded)
    s = loaded.value();
  else
    core::Log::Error(loaded.error() + "; no video is offered");
  // Overrides come last, so they beat the file and also apply when it failed to load. The tests
  // ask whether a value was given, so an explicit false or 0 still counts.
  if (o.primaryLoaded) s.primaryLoaded = *o.primaryLoaded;
  if (o.secondaryReady) s.secondaryReady = *o.secondaryReady;
  if (o.outcome) s.outcome = *o.outcome;
  if (o.clipSeconds) s.clipSeconds = *o.clipSeconds;
  platform::LocalVideoAds::Instance().Configure(s);
}

}  // namespace scenes
