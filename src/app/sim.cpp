/*
 * Runs the game scene on a fixed 1/60-second frame step, either to report a run's events and
 * result or to save a picture of it. Command words become a SimOptions, and a SimSession built
 * from it swaps in the run's services, picks the level and loads the scene. The frame loops in
 * RunLevel and RunShot then ask PressThisFrame before a frame and AfterFrame behind it; what the
 * bot or human player decides after one frame is pressed in the next. The level choice travels
 * through GameSheduler's static fields, which must be set before the scene loads. Engine,
 * preference store and device belong to the caller and must outlive the session, whose destructor
 * takes its hooks out of them.
 */
#include "app/sim.h"
#include "app/progress_notice.h"
#include "app/skin_option.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/app.h"
#include "app/autoplay_bot.h"
#include "app/human_player.h"
#include "app/level_file_options.h"
#include "app/menu_sim.h"
#include "app/number_arg.h"
#include "app/output_path.h"
#include "app/shot_renderer.h"
#include "app/shot_window.h"
#include "app/sim_away.h"
#include "app/sim_boost.h"
#include "camera/camera_movement.h"
#include "core/log.h"
#include "core/trace.h"
#include "levelplay/appear_mode.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/level_random.h"
#include "levelplay/player_movement.h"
#include "levelplay/progress_control.h"
#include "levels/level_catalog_loader.h"
#include "levels/level_file.h"
#include "levels/pellmar_level.h"
#include "locale/game_locale.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/ui/ui_system.h"
#include "scenes/game_scene.h"
#include "scenes/gameplay_config.h"
#include "ui/window_end.h"
#include "ui/window_lose.h"

namespace lumivo {

namespace {

// Every frame advances by this fixed step, so a run does not depend on how fast the machine draws.
constexpr double kFrame = 1.0 / 60.0;
// Real seconds a window gets to finish its opening animation before a shot is taken.
constexpr double kWindowSettle = 1.0;
// Bounds of the numbers the command line takes: past any real use (the longest level of 2000
// corners runs ~5000 s), short of a run that goes on for hours.
constexpr long long kMaxLevelNumber = 1000000;
// Also limits FrameCap, where it gives 10000 * 60 * 8 + 600 = 4,800,600 frames, which still fits a
// 32-bit long.
constexpr double kMaxGameSeconds = 10000;
// A shot draws every frame: ten minutes of game time is already minutes of drawing.
constexpr double kMaxShotSeconds = 600;
// The same ten minutes as kMaxShotSeconds, counted in frames: 600 * 60 = 36000.
constexpr long long kMaxFrames = 36000;

// Everything a run needs besides the engine: the services, the level, the press schedule.
class SimSession {
 public:
  explicit SimSession(const SimOptions& o)
      : options_(o), away_(o.away), boost_(o.boost, o.autoplayBoost) {}
  // Undoes what Prepare installed. The trace clock holds a reference to the engine, so it must be
  // gone before the engine is. The null checks cover a session whose Prepare was not called.
  ~SimSession() {
    core::Trace::SetSink(nullptr);
    core::Trace::SetClock(nullptr);
    if (prefs_) prefs_->SetWriteObserver(nullptr);
    if (engine_) {
      engine_->services().Set<platform::PreferenceStore>(savedPrefs_);
      engine_->services().Set<platform::Device>(savedDevice_);
    }
  }

  // Services, level choice and the event stream; fails naming the option or the file.
  core::Result<void> Prepare(platform::Engine& engine, platform::PreferenceStore& prefs,
                             platform::Device& device,
                             const std::function<void(std::string_view)>& sink) {
    // These pointers and the saved services are recorded before anything can fail, so the
    // destructor can put the old services back after any early return below.
    engine_ = &engine;
    prefs_ = &prefs;
    savedPrefs_ = engine.services().Get<platform::PreferenceStore>();
    savedDevice_ = engine.services().Get<platform::Device>();
    engine.services().Set<platform::PreferenceStore>(&prefs);
    engine.services().Set<platform::Device>(&device);
    if (!options_.now.empty()) {
      auto at = platform::Device::ParseUtc(options_.now);
      if (!at) return core::Fail("--now: " + at.error());
      device.SetClock(platform::Device::FixedClock(at.value()));
    }
    // Seeded ahead of the scene load, so random draws made while the level is set up already
    // follow --seed.
    LevelRandom::Seed(options_.seed);
    if (!options_.skin.empty())
      if (auto worn = WearSkin(prefs, options_.skin); !worn) return worn;
    scenes::ConfigureVideoAds(options_.ads);
    if (!options_.language.empty()) device.SetLanguageOverride(options_.language);
    // The device may carry an override of its own without --language; the check then runs on "en".
    // An unknown code stops the run here, before a start language is chosen.
    if (!device.LanguageOverride().empty()) {
      if (auto known = CheckLanguageCode(options_.language.empty() ? "en" : options_.language);
          !known)
        return known;
      GameLocale::ChooseStartLanguage(engine.services());
    }
    // An empty sink leaves trace, clock and write observer uninstalled, as for shots and --runs.
    // They go in before the level is chosen and loaded, so that events from those steps are
    // reported too.
    if (sink) {
      core::Trace::SetSink(sink);
      core::Trace::SetClock([&engine] { return engine.time().time; });
      prefs.SetWriteObserver([](const platform::PreferenceWrite& w) {
        // Both tables are indexed by the enum's numeric value, so their order must follow the
        // enums; a new enumerator needs an entry here.
        static const char* kinds[] = {"int", "float", "string", "delete", "deleteAll"};
        static const char* outcomes[] = {"file", "memory", "failed", "refused"};
        core::Trace::Emit("pref", {{"kind", kinds[static_cast<int>(w.kind)]},
                                   {"key", w.key},
                                   {"value", w.value},
                                   {"stored", outcomes[static_cast<int>(w.outcome)]}});
      });
      // A --prefs file the store could not use: the run goes on from memory, and says so.
      if (!prefs.Problem().empty()) core::Trace::Emit("prefs", {{"problem", prefs.Problem()}});
    }
    ProgressNotice::Tell(prefs, device);
    // Must come before LoadScene, because the choice is handed over in GameSheduler's static
    // fields.
    auto chosen = ChooseLevel(engine);
    if (!chosen) return chosen;
    if (!options_.autoplay.empty()) {
      // Green is also what any text other than "orange" or "red" gives; ParseSimOptions has
      // refused such words, but options filled in by code do not pass through it.
      Zones::ZonesType target = Zones::ZonesType::Green;
      if (options_.autoplay == "orange") target = Zones::ZonesType::Orange;
      if (options_.autoplay == "red") target = Zones::ZonesType::Red;
      bot_ = std::make_unique<AutoplayBot>(target, scenes::GameplayConfig::Get());
    }
    if (options_.humanSkill >= 0)
      human_ = std::make_unique<HumanPlayer>(HumanSkill{options_.humanSkill},
                                             scenes::GameplayConfig::Get(), options_.seed);
    scenes::RegisterGameScene(engine);
    // Going home ends the run: the menu is an empty scene here.
    if (!engine.HasScene("Menu")) engine.RegisterScene("Menu", [](platform::Scene&) {});
    engine.LoadScene("Game");
    // The first attempt to hook the reveal. If the scheduler or its camera is not there yet,
    // WatchReveal tries again after each frame.
    if (GameSheduler* g = GameSheduler::instance.get()) HookReveal(*g);
    return {};
  }

  // Whether the coming frame carries a press.
  bool PressThisFrame() {
    // The time scale turns the fixed step into the game time the coming frame will cover: at scale
    // 0.5 it is 1/120 s, at 0 nothing. Negative scales count as 0.
    const double t = engine_->time().time;
    const double delta = kFrame * std::max(0.0, engine_->time().timeScale);
    // Called ahead of the early return below, so boost keeps following the time while a video is
    // showing.
    boost_.BeforeFrame(t, delta);
    // A playing video covers the screen: presses wait for its end.
    if (platform::LocalVideoAds::Instance().Showing()) return false;
    bool press = false;
    // Takes every tap due by the end of the coming frame and merges them into one press. At t =
    // 29/60 with scale 1 the frame ends at 0.5, so taps at 0.49 and 0.5 make a single press. The
    // 1e-9 keeps rounding from pushing the second one a frame later. Taps that fall due during a
    // video stay queued, since nextTap_ has not moved.
    while (nextTap_ < options_.taps.size() && options_.taps[nextTap_] <= t + delta + 1e-9) {
      press = true;
      ++nextTap_;
    }
    // botWants_ was set by the previous AfterFrame, so the first frame has no bot press. --miss-at
    // holds back the bot and human player here, but not the taps listed by --taps.
    if ((bot_ || human_) && botWants_ && !Misses()) press = true;
    return press;
  }

  // After a frame: let the bot look at the dot; answer whether the run is over.
  bool AfterFrame() {
    // Runs before the time scale and scene are read below, so that those reads see whatever it
    // changed.
    away_.AfterFrame(*engine_, kFrame);
    // The players judge the frame to come, so they get its length at the scale this frame left
    // behind.
    const double nextDelta = kFrame * std::max(0.0, engine_->time().timeScale);
    if (bot_) botWants_ = bot_->WantsPress(nextDelta);
    if (human_) botWants_ = human_->WantsPress(engine_->time().time, nextDelta);
    GameSheduler* g = GameSheduler::instance.get();
    // Looked at before the scheduler, because the Menu scene is a proper end of the run even when
    // no GameSheduler exists any more.
    if (engine_->activeScene() && engine_->activeScene()->name() == "Menu") {
      result_.end = SimResult::End::Menu;
      return true;
    }
    // With no scheduler there is no level to follow; the run stops and result_.end keeps its
    // initial value.
    if (!g) return true;
    WatchReveal(*g);
    // Remembers which scheduler lost at the chosen checkpoint, so Misses lets the player tap there
    // after a continue. A reload that makes a new scheduler can miss once more.
    if (g->isLose && options_.missAt > 0 && g->CurrentPoint + 1 == options_.missAt)
      missedIn_ = platform::Ref<GameSheduler>(g);
    // Comes before the window checks: an action such as --continue has to get its turn while the
    // lose window is open, or that window would end the run at once.
    if (flow_.Act()) return false;
    if (g->WinWindow && g->WinWindow->gameObject()->activeSelf()) {
      result_.end = SimResult::End::Win;
      return true;
    }
    if (g->LoseWindow && g->LoseWindow->gameObject()->activeSelf()) {
      result_.end = SimResult::End::Loss;
      return true;
    }
    // Checked last, so a win or loss that shows on the final frame counts as such and not as a
    // timeout.
    if (engine_->time().time >= options_.maxSeconds) {
      result_.end = SimResult::End::Timeout;
      return true;
    }
    return false;
  }

  // Game time has stood still (a window holds it at 0) for this many seconds of frames.
  double FrozenFor() const { return frozenFor_; }

  // Ends the event stream in a fixed order: read the result, flush the waiting writes, emit "end",
  // then detach sink and observer. Call it while the scene is still loaded, since score and stars
  // come from the live scheduler.
  SimResult Finish(long frames) {
    result_.frames = frames;
    result_.gameTime = engine_->time().time;
    if (GameSheduler* g = GameSheduler::instance.get()) {
      result_.score = g->Score;
      result_.maxScore = g->MaxScore;
      // Stars are asked for after a win; other ends report 0.
      result_.stars =
          result_.end == SimResult::End::Win && g->Progress ? g->Progress->GetStarForLevel() : 0;
    }
    // Writes still waiting get the exit's wait now, so that their reports come before "end";
    // "pending" counts those the file still refused.
    if (prefs_ && prefs_->PendingWrites() > 0) prefs_->Flush();
    // Indexed by SimResult::End, so the words must stay in the order Win, Loss, Timeout, Error,
    // Menu.
    static const char* ends[] = {"win", "loss", "timeout", "error", "menu"};
    core::Trace::Emit("end", {{"result", ends[static_cast<int>(result_.end)]},
                              {"stars", result_.stars},
                              {"score", result_.score},
                              {"max", result_.maxScore},
                              {"frames", frames},
                              {"pending", prefs_ ? prefs_->PendingWrites() : 0}});
    // "end" is the last line: what the persistent objects store as they go is not reported.
    core::Trace::SetSink(nullptr);
    if (prefs_) prefs_->SetWriteObserver(nullptr);
    return result_;
  }

 private:
  // The stages of the picture reveal as events: the camera reaching the top view, the appear
  // mode starting its reveal, the reveal done (the win window opens right after).
  void WatchReveal(GameSheduler& g) {
    // Counted before the trace check, because RunShot relies on FrozenFor and runs without a sink.
    // One frame at a nonzero scale starts the count again; a full second takes about 60 frozen
    // frames.
    frozenFor_ = engine_->time().timeScale == 0 ? frozenFor_ + kFrame : 0.0;
    if (!core::Trace::Enabled()) return;
    HookReveal(g);
    AppearMode* appear = g.GetAppearMode();
    // Emits when the mode changes, not on every frame. appearMode_ starts at -1, so a first mode
    // of 0 is already a change; values outside 0 to 2 are named "none".
    if (appear && appear->LastMode() != appearMode_) {
      appearMode_ = appear->LastMode();
      static const char* modes[] = {"Outline", "Gradient", "Full"};
      const char* name = appearMode_ >= 0 && appearMode_ <= 2 ? modes[appearMode_] : "none";
      core::Trace::Emit("reveal", {{"stage", "appear"}, {"mode", appearMode_}, {"name", name}});
    }
  }
  // Hooked before the first frame, ahead of the controller's own listeners, so "done" comes
  // before the win window it leads to.
  void HookReveal(GameSheduler& g) {
    // The flag makes repeated calls harmless: without it each frame would add another pair of
    // listeners and every stage would be reported many times.
    if (revealHooked_ || !g.CameraMovement || !core::Trace::Enabled()) return;
    revealHooked_ = true;
    g.CameraMovement->switchCam.Add([] { core::Trace::Emit("reveal", {{"stage", "top_view"}}); });
    g.CameraMovement->switchEnd.Add([] { core::Trace::Emit("reveal", {{"stage", "done"}}); });
  }

  // Fills GameSheduler's static level fields from the first source that applies. A built level
  // wins over everything else. With both a number and a file, the level is played as that catalog
  // level, in arcade mode with its number and stars, but with the file's parameters.
  core::Result<void> ChooseLevel(platform::Engine& engine) {
    if (options_.built) {
      GameSheduler::CurrentGameMode = GameSheduler::GameMode::Extra;
      GameSheduler::CurrentLevelParams = *options_.built;
      return {};
    }
    // ParseSimOptions makes the same check, but RunLevel can also be called with options made in
    // code.
    if (options_.level <= 0 && options_.levelFile.empty())
      return core::Fail("give --level N or --level-file F");
    if (options_.level > 0) {
      // An existing catalog is reused; loading the level files is needed when there is none.
      PellmarLevel* catalog = PellmarLevel::instance.get();
      if (!catalog)
        catalog = LevelCatalogLoader::CreateCatalog(
            engine, LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder(),
                                                       GameLevelFileOptions()));
      if (!catalog || options_.level > catalog->GetLevelCount())
        return core::Fail("--level " + std::to_string(options_.level) + ": the catalog has " +
                          std::to_string(catalog ? catalog->GetLevelCount() : 0) + " main levels");
      GameSheduler::CurrentGameMode = GameSheduler::GameMode::Arcade;
      // Users count levels from 1 and the catalog from 0: --level 1 is index 0, and the last valid
      // number equals GetLevelCount().
      GameSheduler::CurrentLevel = options_.level - 1;
      GameSheduler::CurrentLevelParams = catalog->GetLevelParams(options_.level - 1);
    }
    if (!options_.levelFile.empty()) {
      LevelFileOptions fileOptions = GameLevelFileOptions();
      fileOptions.pictureExists = [](const std::string&) {
        return true;
      };  // a picture only shows at the win
      auto level = LevelFile::Load(options_.levelFile, fileOptions);
      if (!level) return core::Fail(level.error());
      // Kept aside because the assignment below replaces the whole parameter struct, including the
      // stars the catalog gave.
      const int stars = GameSheduler::CurrentLevelParams.Stars;
      GameSheduler::CurrentLevelParams = LevelFile::ToParams(level.value());
      if (options_.level > 0) {
        GameSheduler::CurrentLevelParams.Stars = stars;
      } else {
        GameSheduler::CurrentGameMode = GameSheduler::GameMode::Extra;
        // A file level played by itself has no catalog entry, so its earlier stars are read from
        // the store under the level's name, 0 if nothing is stored.
        if (prefs_)
          GameSheduler::CurrentLevelParams.Stars =
              prefs_->GetInt("PurchaseLevelKeeper.Progress." + level->name, 0);
      }
    }
    return {};
  }

  // The checkpoint --miss-at names, once per run: a continue plays on normally.
  bool Misses() const {
    // CurrentPoint counts from 0 and --miss-at from 1, so --miss-at 3 holds the press while
    // CurrentPoint is 2. It stays held until the level is lost there and AfterFrame records it in
    // missedIn_.
    GameSheduler* g = GameSheduler::instance.get();
    PlayerMovement* dot = PlayerMovement::instance.get();
    if (options_.missAt <= 0 || !g || !dot || !dot->enabled() || missedIn_.get() == g) return false;
    return GameSheduler::CurrentPoint + 1 == options_.missAt;
  }

  // Must stay declared ahead of flow_, whose initializer reads options_.actions; members are
  // initialized in the order of declaration.
  SimOptions options_;
  SimAway away_;
  SimBoost boost_;
  SimRewardFlow flow_{options_.actions};
  platform::Ref<GameSheduler> missedIn_;  // a reloaded level is another run
  // The four pointers below are borrowed. Null in engine_ or prefs_ means Prepare has not run.
  platform::Engine* engine_ = nullptr;
  platform::PreferenceStore* prefs_ = nullptr;
  platform::PreferenceStore* savedPrefs_ = nullptr;
  platform::Device* savedDevice_ = nullptr;
  std::unique_ptr<AutoplayBot> bot_;
  std::unique_ptr<HumanPlayer> human_;
  // Carries the player's decision from AfterFrame to the next PressThisFrame.
  bool botWants_ = false;
  bool revealHooked_ = false;
  int appearMode_ = -1;
  double frozenFor_ = 0;
  // Index of the first tap not yet pressed. It moves forward only, which is why options_.taps has
  // to be sorted.
  std::size_t nextTap_ = 0;
  SimResult result_;
};

// Each empty path gives a new store of its own, so runs without --prefs share no progress.
std::unique_ptr<platform::PreferenceStore> OpenPrefs(const std::string& path) {
  return path.empty() ? std::make_unique<platform::PreferenceStore>()
                      : platform::PreferenceStore::Open(path);
}

// "T1,T2,..." game seconds, sorted.
core::Result<std::vector<double>> TimeList(const std::string& option, const std::string& v) {
  std::vector<double> times;
  std::size_t start = 0;
  // The bound includes v.size(), so a trailing comma or an empty text yields an empty item that
  // goes through NumberArg::Real like any other instead of being skipped.
  while (start <= v.size()) {
    const std::size_t comma = v.find(',', start);
    const std::string item =
        v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    auto d = NumberArg::Real(option, item, 0, kMaxGameSeconds);
    if (!d) return core::Fail(d.error() + " (seconds like 0.5,1.2)");
    times.push_back(d.value());
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // PressThisFrame walks the taps with an index that does not go back, so "2,0.5" has to become
  // 0.5, 2.
  std::sort(times.begin(), times.end());
  return times;
}

// A frame cap well past any run: slow motion stretches game time, nothing else does.
long FrameCap(const SimOptions& o) {
  // Eight times the frames needed at normal speed, plus ten seconds' worth. The default 600 s
  // gives 600 * 480 + 600 = 288600 frames. The cap is needed because time standing at 0 would keep
  // maxSeconds from being reached.
  return static_cast<long>(std::min(o.maxSeconds, kMaxGameSeconds) * 60.0 * 8.0) + 600;
}

}  // namespace

// Reads the words from left to right, so a repeated option keeps its last value. Plain flags are
// handled first; everything after them takes the next word as its value. Options marked with shot
// are unknown to sim, and --runs is unknown to shot. Rules that join several options wait until
// the loop is done, so their order does not matter.
core::Result<SimOptions> ParseSimOptions(const std::vector<std::string>& args, bool shot) {
  SimOptions o;
  const std::string cmd = shot ? "lumivo shot" : "lumivo sim";
  auto fail = [&](const std::string& why) { return core::Fail(cmd + ": " + why); };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& k = args[i];
    if (k == "--autoplay-boost") {
      o.autoplayBoost = true;
      continue;
    }
    if (shot && k == "--window") {
      o.renderer = "window";
      continue;
    }
    if (k == "--continue" || k == "--watch-energy" || k == "--home" || k == "--double") {
      if (k == "--continue") o.actions.takeContinue = true;
      if (k == "--watch-energy") o.actions.watchEnergy = true;
      if (k == "--home") o.actions.home = true;
      // Doubling implies going home, so --double sets both actions.
      if (k == "--double") o.actions.home = o.actions.takeDouble = true;
      continue;
    }
    if (i + 1 >= args.size()) return fail(k + " needs a value");
    // The next word is taken as it is, even if it starts with "--", and the loop index moves past
    // it.
    const std::string& v = args[++i];
    if (k == "--level") {
      auto n = NumberArg::Int(k, v, 1, kMaxLevelNumber);
      if (!n) return fail(n.error());
      o.level = static_cast<int>(n.value());
    } else if (k == "--level-file") {
      o.levelFile = v;
    } else if (k == "--taps" || k == "--away" || k == "--boost") {
      auto times = TimeList(k, v);
      if (!times) return fail(times.error());
      (k == "--taps" ? o.taps : k == "--away" ? o.away : o.boost) = std::move(times.value());
    } else if (k == "--autoplay") {
      if (v != "green" && v != "orange" && v != "red")
        return fail("--autoplay wants green, orange or red");
      o.autoplay = v;
    } else if (k == "--player") {
      if (v.rfind("human:", 0) != 0) return fail("--player wants human:SKILL");
      // Skips the six characters of "human:"; the rest is the skill.
      auto skill = HumanSkill::Parse(v.substr(6));
      if (!skill) return fail("--player: " + skill.error());
      o.humanSkill = skill->skill;
    } else if (!shot && k == "--runs") {
      auto n = NumberArg::Int(k, v, 1, 100000);
      if (!n) return fail(n.error());
      o.runs = static_cast<int>(n.value());
    } else if (k == "--max-seconds") {
      auto d = NumberArg::Real(k, v, 0, kMaxGameSeconds);
      if (!d) return fail(d.error());
      // The range passed above starts at 0, so zero itself is turned away here.
      if (d.value() <= 0) return fail("--max-seconds wants a positive number");
      o.maxSeconds = d.value();
    } else if (k == "--prefs") {
      o.prefsPath = v;
    } else if (k == "--now") {
      // Parsed here just to report a bad time early; the text is stored and Prepare parses it
      // again to set the clock.
      if (!platform::Device::ParseUtc(v)) return fail("--now wants an ISO-8601 UTC time");
      o.now = v;
    } else if (k == "--skin") {
      if (v.empty()) return fail("--skin wants a skin's name");
      o.skin = v;
    } else if (k == "--miss-at") {
      auto n = NumberArg::Int(k, v, 1, 100000);
      if (!n) return fail(n.error());
      o.missAt = static_cast<int>(n.value());
    } else if (k == "--replay") {
      auto n = NumberArg::Int(k, v, 0, 1000);
      if (!n) return fail(n.error());
      o.actions.replays = static_cast<int>(n.value());
    } else if (k == "--ads-primary") {
      if (v != "loaded" && v != "none")
        return core::Fail(cmd + ": --ads-primary wants loaded or none");
      o.ads.primaryLoaded = v == "loaded";
    } else if (k == "--ads-secondary") {
      if (v != "ready" && v != "none")
        return core::Fail(cmd + ": --ads-secondary wants ready or none");
      o.ads.secondaryReady = v == "ready";
    } else if (k == "--ads-outcome") {
      auto end = platform::VideoAdsSettings::ParseOutcome(v);
      if (!end) return core::Fail(cmd + ": --ads-outcome wants finish, skip or fail");
      o.ads.outcome = end.value();
    } else if (k == "--ads-seconds") {
      auto d = NumberArg::Real(k, v, 0, 120);
      if (!d || d.value() <= 0)
        return fail(d ? "--ads-seconds wants seconds above 0, at most 120" : d.error());
      o.ads.clipSeconds = d.value();
    } else if (k == "--language") {
      auto known = CheckLanguageCode(v);
      if (!known) return core::Fail(cmd + ": " + known.error());
      o.language = v;
    } else if (shot && k == "--open") {
      o.open = v;
    } else if (k == "--seed") {
      // The upper limit is the largest 32-bit unsigned value, so the cast below loses nothing.
      auto n = NumberArg::Int(k, v, 0, 4294967295LL);
      if (!n) return fail(n.error());
      o.seed = static_cast<unsigned>(n.value());
    } else if (shot && k == "--out") {
      o.out = v;
    } else if (shot && k == "--renderer") {
      auto r = ShotRenderer(v);
      if (!r) return fail(r.error());
      o.renderer = r.value();
    } else if (shot && k == "--frames") {
      auto n = NumberArg::Int(k, v, 1, kMaxFrames);
      if (!n) return fail(n.error());
      o.frames = static_cast<int>(n.value());
    } else if (k == "--size") {
      auto size = NumberArg::WxH(k, v, 8192);
      if (!size) return fail(size.error());
      o.width = size->width;
      o.height = size->height;
      // Lets RunLevel tell a requested size from the default one, which it leaves unapplied.
      o.sizeGiven = true;
    } else if (shot && k == "--time") {
      auto d = NumberArg::Real(k, v, 0, kMaxShotSeconds);
      if (!d) return fail(d.error());
      o.time = d.value();
    } else {
      return fail("unknown option " + k);
    }
  }
  if (o.level <= 0 && o.levelFile.empty()) return fail("give --level N or --level-file F");
  if (!o.autoplay.empty() && o.humanSkill >= 0)
    return fail("--autoplay and --player are two players; give one");
  // One store shared by many runs would let earlier results change later ones.
  if (o.runs > 0 && !o.prefsPath.empty())
    return fail("--runs plays every run on fresh progress; leave out --prefs");
  if (shot) {
    auto out = OutputPath::Check("--out", o.out);
    if (!out) return fail(out.error());
  }
  return o;
}

// Plays one run on an engine, store and device of its own. A failed Prepare comes back as a result
// whose end is still Error, with the reason in its error text.
SimResult RunLevel(const SimOptions& options, const std::function<void(std::string_view)>& sink) {
  platform::Engine engine;
  engine.AddSystem<platform::Physics2D>(engine);
  // No graphics: the run's logic only.
  engine.AddSystem<platform::RenderSystem>(nullptr, nullptr);
  // Screen places (the tutorial's spotlight) are reported for the screen asked for.
  if (options.sizeGiven)
    engine.AddSystem<platform::ui::UISystem>(nullptr, nullptr)
        ->SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
  auto prefs = OpenPrefs(options.prefsPath);
  platform::Device device;
  SimResult failed;
  {
    // Declared after engine, prefs and device, so it is destroyed before them; its destructor
    // still calls into the first two.
    SimSession session(options);
    auto ready = session.Prepare(engine, *prefs, device, sink);
    if (!ready) {
      failed.error = ready.error();
    } else {
      long frames = 0;
      ProgressWatch watch;
      const long cap = FrameCap(options);
      while (frames < cap) {
        std::vector<platform::PointerEvent> events;
        // The press is decided first, fed to the input and then seen by the frame. AfterFrame
        // comes last because it judges the state that frame produced.
        if (session.PressThisFrame())
          events.push_back({platform::PointerEvent::Type::Down, 0, glm::vec2(270, 480)});
        engine.input().BeginFrame(std::move(events), false);
        engine.Frame(kFrame);
        prefs->Pump();
        watch.Update(*prefs, device);
        ++frames;
        if (session.AfterFrame()) break;
      }
      // The result is taken before UnloadAll destroys the scene it is read from.
      SimResult r = session.Finish(frames);
      engine.UnloadAll();
      return r;
    }
  }
  engine.UnloadAll();
  return failed;
}

// Totals the runs and stops at the first that cannot start, keeping its error and the counts so
// far. Logging is turned off for the duration and then set back to what it was, so a caller that
// had it off keeps it off.
RunTotals RunMany(const SimOptions& options) {
  RunTotals t;
  // Thousands of runs would print the game's log lines thousands of times.
  const bool logging = core::Log::Enabled();
  core::Log::SetEnabled(false);
  // At least one run is played even when runs is 0.
  for (int i = 0; i < std::max(1, options.runs); ++i) {
    SimOptions one = options;
    // Run i uses seed + i, so one run of the series can be repeated alone: with --seed 5, the
    // third run is --seed 7. Past the largest unsigned value the sum wraps to 0.
    one.seed = options.seed + static_cast<unsigned>(i);
    const SimResult r = RunLevel(one, nullptr);
    if (r.end == SimResult::End::Error) {
      t.error = r.error;
      break;
    }
    ++t.runs;
    if (r.end == SimResult::End::Win) {
      ++t.wins;
      // The clamp keeps the index inside the four entries of byStars, whatever the star count
      // says.
      ++t.byStars[std::clamp(r.stars, 0, 3)];
    } else if (r.end == SimResult::End::Timeout) {
      ++t.timeouts;
    }
  }
  core::Log::SetEnabled(logging);
  return t;
}

namespace {

// Prints one JSON line of totals, or just the error if a run could not start. Losses are what wins
// and timeouts leave over: 10 runs with 6 wins and 1 timeout print 3.
int PrintMany(const SimOptions& options) {
  const RunTotals t = RunMany(options);
  if (!t.error.empty()) {
    std::fprintf(stderr, "lumivo sim: %s\n", t.error.c_str());
    return 1;
  }
  std::printf(
      "{\"type\":\"runs\",\"runs\":%d,\"seed\":%u,\"wins\":%d,\"losses\":%d,"
      "\"timeouts\":%d,\"stars\":[%d,%d,%d],\"winRate\":%.4f,\"threeStarRate\":%.4f,"
      "\"meanStars\":%.4f}\n",
      t.runs, options.seed, t.wins, t.runs - t.wins - t.timeouts, t.timeouts, t.byStars[1],
      t.byStars[2], t.byStars[3], t.WinRate(), t.ThreeStarRate(), t.MeanStars());
  std::fflush(stdout);
  return 0;
}

}  // namespace

// The exit code tells whether the run could be played, not how it went: a loss or timeout also
// answers 0.
int RunSim(const SimOptions& options) {
  if (options.runs > 0) return PrintMany(options);
  SimResult r = RunLevel(options, [](std::string_view line) {
    // Written by length, because a string_view need not end in a zero byte.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  });
  // Flushed before the error text, so that the events come out ahead of it when both streams go to
  // the same place.
  std::fflush(stdout);
  if (r.end == SimResult::End::Error) {
    std::fprintf(stderr, "lumivo sim: %s\n", r.error.c_str());
    return 1;
  }
  return 0;
}

// Plays the level in a full App and saves the last picture. The code is 0 when the file is
// written, 2 when the --open window could not be opened, and 1 for other failures.
int RunShot(const SimOptions& options) {
  AppOptions appOptions = AppOptions::Headless(options.width, options.height);
  appOptions.prefsPath = options.prefsPath;
  // Without --prefs the shot must not touch a stored progress file.
  appOptions.prefsInMemory = options.prefsPath.empty();
  appOptions.windowRenderer = options.renderer;
  auto app = App::Create(appOptions);
  if (!app) {
    std::fprintf(stderr, "lumivo shot: %s\n", app.error().c_str());
    return 1;
  }
  App& a = *app.value();
  int code = 0;
  {
    SimSession session(options);
    auto ready = session.Prepare(a.engine(), a.prefs(), a.device(), nullptr);
    if (!ready) {
      std::fprintf(stderr, "lumivo shot: %s\n", ready.error().c_str());
      code = 1;
    } else {
      // --frames sets the cap itself, and a win or loss does not shorten it; a --time that is
      // reached first still does.
      const long cap = options.frames > 0 ? options.frames : FrameCap(options);
      for (long f = 0; f < cap; ++f) {
        // At least one frame, so a shot at time 0 shows the level.
        if (f > 0 && options.time >= 0 && a.engine().time().time >= options.time) break;
        // Injected before Step, so the press belongs to the frame about to run.
        if (session.PressThisFrame())
          a.backend().InjectEvent(
              {platform::InputEvent::Type::PointerDown, 0, glm::vec2(10, 10), 0});
        a.Step();
        const bool over = session.AfterFrame();
        // The end of the run stops the loop when neither --time nor --frames names a moment for
        // the picture.
        if (over && options.time < 0 && options.frames <= 0) break;
        // A window holds game time at 0, so a later --time is never reached: once the
        // window has had a second to open, that is the picture.
        if (options.time >= 0 && options.frames <= 0 && session.FrozenFor() >= kWindowSettle) break;
      }
      if (!options.open.empty()) {
        auto settle = [&a] {
          // Sixty frames are one second at the fixed step. The session is not asked here, so no
          // presses land on the window while it opens.
          for (int f = 0; f < 60; ++f) a.Step();  // its opening animation
        };
        if (auto opened = OpenInTurn(a.engine(), options.open, settle); !opened) {
          std::fprintf(stderr, "lumivo shot: %s\n", opened.error().c_str());
          code = 2;
        }
      }
      // A window that failed to open leaves no picture behind. The path goes to stdout after a
      // successful save, so a script can pick it up.
      if (code == 0) {
        auto saved = platform::SavePng(a.ShotPicture(), options.out);
        if (!saved) {
          std::fprintf(stderr, "lumivo shot: %s\n", saved.error().c_str());
          code = 1;
        } else {
          std::printf("%s\n", options.out.c_str());
        }
      }
    }
  }
  // The session's block has ended, so the App's own services are back in place before the scenes
  // are unloaded.
  a.engine().UnloadAll();
  return code;
}

int SimMain(const std::vector<std::string>& args) {
  // Menu runs have their own arguments, so they are split off before ParseSimOptions could refuse
  // them.
  if (IsMenuSim(args)) return MenuSimMain(args);
  auto o = ParseSimOptions(args, false);
  if (!o) {
    std::fprintf(stderr, "%s\n", o.error().c_str());
    // Code 2 marks bad arguments, as opposed to 1 for a run that could not start.
    return 2;
  }
  return RunSim(o.value());
}

int ShotMain(const std::vector<std::string>& args) {
  auto o = ParseSimOptions(args, true);
  if (!o) {
    std::fprintf(stderr, "%s\n", o.error().c_str());
    return 2;
  }
  return RunShot(o.value());
}

}  // namespace lumivo
