// lumivo: play in a window, or `lumivo sim` / `lumivo shot` headless.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/game_boot.h"
#include "app/label_report.h"
#include "app/number_arg.h"
#include "app/output_path.h"
#include "app/shot_actions.h"
#include "app/shot_renderer.h"
#include "app/shot_window.h"
#include "app/showcase.h"
#include "app/sim.h"
#include "app/skin_option.h"
#include "core/log.h"
#include "menu/menu_pictures.h"
#include "ui/settings_window.h"

namespace lumivo {
const char* Version();
}

namespace {

// Some defaults mean "not asked": an empty text, a scroll below 0, a level of 0. Whatever their
// order on the command line, Shot applies the timed answers first, then scroll, open and tapLevel,
// and the inputs last.
struct ShotArgs {
  std::string scene = "Showcase";  // or "Menu"
  std::string out = "shot.png";
  int frames = 180;  // three seconds: the menu has scrolled to the level to play next
  int width = 540, height = 960;
  float scroll = -1;      // Menu: the list's vertical position, 0 (bottom) .. 1 (top)
  std::string prefsPath;  // progress to show; empty: a fresh one in memory
  int tapLevel = 0;       // Menu: tap this main level's tile (1-based) before the picture
  std::string language;   // a code of the texts file
  std::string open;       // a window to open before the picture
  // Then, in order: presses at screen pixels and text typed into the focused field.
  struct Input {
    // Tells which half counts: true uses `at`, false uses `text`. One list holds both kinds, so
    // presses and typing keep their command-line order.
    bool press = false;
    glm::vec2 at{0.0f};
    std::string text;
  };
  std::vector<Input> inputs;
  // First-start answers at these seconds of frames, as in `sim`: the consent's Agree and taps
  // on buttons by name.
  struct Timed {
    double at = 0;
    std::string button;  // empty: the consent's tick and Agree
  };
  std::vector<Timed> timed;
  std::string renderer;  // --window / --renderer: drawn in a window by that renderer
  std::string now;       // the device clock (energy, video locks), ISO-8601 UTC
  std::string skin;      // worn (stored as worn)
};

// Reads the options, builds a headless App, brings the scene to the wished state frame by frame
// and saves one picture. Returns 2 for a request that cannot be met, 1 when the App or the saving
// fails. Once the App exists, leaving goes through ShutdownGame, even for the showcase, which did
// not boot the game.
int Shot(const std::vector<std::string>& args) {
  ShotArgs a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& k = args[i];
    // A value option given last, without its value, fails its own branch and ends up as an unknown
    // option.
    const bool hasValue = i + 1 < args.size();
    if (k == "--out" && hasValue) {
      a.out = args[++i];
    } else if (k == "--window") {
      a.renderer = "window";
    } else if (k == "--renderer" && hasValue) {
      auto r = lumivo::ShotRenderer(args[++i]);
      if (!r) {
        std::fprintf(stderr, "lumivo shot: %s\n", r.error().c_str());
        return 2;
      }
      a.renderer = r.value();
    } else if (k == "--language" && hasValue) {
      a.language = args[++i];
      if (auto known = lumivo::CheckLanguageCode(a.language); !known) {
        std::fprintf(stderr, "lumivo shot: %s\n", known.error().c_str());
        return 2;
      }
    } else if (k == "--open" && hasValue) {
      a.open = args[++i];
    } else if (k == "--press" && hasValue) {
      const std::string v = args[++i];
      const std::size_t comma = v.find(',');
      // Without a comma, x gets the whole text and y an empty one; "540,960" splits into 540 and
      // 960.
      auto x = lumivo::NumberArg::Real(k, v.substr(0, comma), 0, 100000);
      auto y = lumivo::NumberArg::Real(k, comma == std::string::npos ? "" : v.substr(comma + 1), 0,
                                       100000);
      if (!x || !y) {
        std::fprintf(stderr, "lumivo shot: --press wants X,Y in screen pixels (e.g. 540,960)\n");
        return 2;
      }
      a.inputs.push_back(
          {true, {static_cast<float>(x.value()), static_cast<float>(y.value())}, {}});
    } else if (k == "--type" && hasValue) {
      a.inputs.push_back({false, {}, args[++i]});
    } else if (k == "--agree" && hasValue) {
      auto t = lumivo::NumberArg::Real(k, args[++i], 0, 600);
      if (!t) {
        std::fprintf(stderr, "lumivo shot: %s\n", t.error().c_str());
        return 2;
      }
      // The empty button name is the mark for the consent, which is why --tap-button below refuses
      // an empty name.
      a.timed.push_back({t.value(), ""});
    } else if (k == "--tap-button" && hasValue) {
      const std::string v = args[++i];
      // The last @ splits the value, so a button name may hold one itself. "Play@6" has it at
      // index 4, giving the name "Play" and 6 seconds.
      const std::size_t atSign = v.rfind('@');
      auto t = lumivo::NumberArg::Real(k, atSign == std::string::npos ? "" : v.substr(atSign + 1),
                                       0, 600);
      if (!t || atSign == 0) {
        std::fprintf(stderr, "lumivo shot: --tap-button wants NAME@SECONDS (e.g. Play@6)\n");
        return 2;
      }
      a.timed.push_back({t.value(), v.substr(0, atSign)});
    } else if (k == "--scene" && hasValue) {
      a.scene = args[++i];
    } else if (k == "--now" && hasValue) {
      a.now = args[++i];
      // Parsed here only to refuse a bad time early; the second parse, when the clock is set,
      // takes the value without asking and relies on this test.
      if (!platform::Device::ParseUtc(a.now)) {
        std::fprintf(stderr, "lumivo shot: --now wants an ISO-8601 UTC time\n");
        return 2;
      }
    } else if (k == "--skin" && hasValue) {
      a.skin = args[++i];
    } else if (k == "--frames" && hasValue) {
      auto n = lumivo::NumberArg::Int(k, args[++i], 1, 36000);
      if (!n) {
        std::fprintf(stderr, "lumivo shot: %s\n", n.error().c_str());
        return 2;
      }
      a.frames = static_cast<int>(n.value());
    } else if (k == "--scroll" && hasValue) {
      auto v = lumivo::NumberArg::Real(k, args[++i], 0, 1);
      if (!v) {
        std::fprintf(stderr, "lumivo shot: %s\n", v.error().c_str());
        return 2;
      }
      a.scroll = static_cast<float>(v.value());
    } else if (k == "--prefs" && hasValue) {
      a.prefsPath = args[++i];
    } else if (k == "--tap-level" && hasValue) {
      auto n = lumivo::NumberArg::Int(k, args[++i], 1, 1000000);
      if (!n) {
        std::fprintf(stderr, "lumivo shot: %s\n", n.error().c_str());
        return 2;
      }
      a.tapLevel = static_cast<int>(n.value());
    } else if (k == "--size" && hasValue) {
      auto size = lumivo::NumberArg::WxH(k, args[++i], 8192);
      if (!size) {
        std::fprintf(stderr, "lumivo shot: %s\n", size.error().c_str());
        return 2;
      }
      a.width = size->width;
      a.height = size->height;
    } else {
      std::fprintf(stderr, "lumivo shot: unknown option %s\n", k.c_str());
      return 2;
    }
  }
  // Checked before the App is built, so a bad output path costs no frames.
  if (auto out = lumivo::OutputPath::Check("--out", a.out); !out) {
    std::fprintf(stderr, "lumivo shot: %s\n", out.error().c_str());
    return 2;
  }
  lumivo::AppOptions opts = lumivo::AppOptions::Headless(a.width, a.height);
  opts.prefsPath = a.prefsPath;
  opts.windowRenderer = a.renderer;
  auto app = lumivo::App::Create(opts);
  if (!app) {
    std::fprintf(stderr, "lumivo shot: %s\n", app.error().c_str());
    return 1;
  }
  auto& e = (*app)->engine();
  e.RegisterScene("Showcase", lumivo::BuildShowcase);
  // Language and clock go in before BootGame, which sets the start language, and before a scene
  // can read the time.
  if (!a.language.empty()) (*app)->device().SetLanguageOverride(a.language);
  if (!a.now.empty())
    (*app)->device().SetClock(
        platform::Device::FixedClock(platform::Device::ParseUtc(a.now).value()));
  // BootGame registers the game's scenes, so the HasScene test has to come after it. The showcase
  // was registered above and runs without the game's services.
  if (a.scene != "Showcase") lumivo::BootGame(**app);
  if (!a.skin.empty()) {
    // The skin is stored in the preferences before the scene loads, so it is in place when the
    // scene starts.
    if (auto worn = lumivo::WearSkin((*app)->prefs(), a.skin); !worn) {
      std::fprintf(stderr, "lumivo shot: %s\n", worn.error().c_str());
      lumivo::ShutdownGame(**app);
      return 2;
    }
  }
  if (!e.HasScene(a.scene)) {
    std::fprintf(stderr, "lumivo shot: --scene %s: no such scene (Showcase, Menu)\n",
                 a.scene.c_str());
    lumivo::ShutdownGame(**app);
    return 2;
  }
  e.LoadScene(a.scene);
  // Frames of 1/60 s; the answers come at their seconds, and each has a second to settle.
  std::stable_sort(a.timed.begin(), a.timed.end(),
                   [](const auto& x, const auto& y) { return x.at < y.at; });
  long frames = a.frames;
  // An answer late in the run stretches it: with the default 180 frames, a tap at 6 seconds needs
  // 360 + 60 = 420.
  for (const auto& t : a.timed) frames = std::max(frames, std::lround(t.at * 60) + 60);
  std::size_t nextTimed = 0;
  for (long i = 0; i < frames; ++i) {
    // A loop rather than a single test, so answers due at the same frame are all given before it
    // is stepped. An answer at 0.51 seconds, 30.6 frames, comes when i is 31. The list is sorted,
    // so looking at the next entry is enough, and equal times keep the order they were given in.
    while (nextTimed < a.timed.size() && a.timed[nextTimed].at * 60 <= static_cast<double>(i)) {
      const auto& t = a.timed[nextTimed++];
      auto done =
          t.button.empty() ? lumivo::AgreeToPolicy(**app) : lumivo::TapShownButton(**app, t.button);
      if (!done) {
        std::fprintf(stderr, "lumivo shot: %s\n", done.error().c_str());
        lumivo::ShutdownGame(**app);
        return 2;
      }
    }
    (*app)->Step();
  }
  // In a scene without the menu's list SetMenuScroll answers false, and the option passes without
  // effect.
  if (a.scroll >= 0 && lumivo::SetMenuScroll(a.scroll))
    for (int i = 0; i < 30; ++i) (*app)->Step();  // the highlight settles
  if (!a.open.empty()) {
    auto settle = [&app] {
      for (int i = 0; i < 60; ++i) (*app)->Step();  // its opening animation
    };
    if (auto opened = lumivo::OpenInTurn(e, a.open, settle); !opened) {
      std::fprintf(stderr, "lumivo shot: %s\n", opened.error().c_str());
      lumivo::ShutdownGame(**app);
      return 2;
    }
  }
  glm::vec2 tile;
  // The first call scrolls the list and finds out whether the tile exists; its centre is not used
  // yet.
  if (a.tapLevel > 0 && !lumivo::CentreMenuTile(e, a.tapLevel, tile)) {
    std::fprintf(stderr, "lumivo shot: --tap-level %d: no such level tile in this scene\n",
                 a.tapLevel);
    lumivo::ShutdownGame(**app);
    return 2;
  }
  if (a.tapLevel > 0) {
    for (int i = 0; i < 30; ++i) (*app)->Step();
    // Asked again after the frames above, so the tap goes where the tile is now, not where it was
    // when the scroll was set.
    lumivo::CentreMenuTile(e, a.tapLevel, tile);
    (*app)->backend().InjectEvent({platform::InputEvent::Type::PointerDown, 0, tile, 0});
    (*app)->Step();
    (*app)->backend().InjectEvent({platform::InputEvent::Type::PointerUp, 0, tile, 0});
    for (int i = 0; i < 60; ++i) (*app)->Step();  // the window opens
  }
  for (const ShotArgs::Input& in : a.inputs) {
    platform::Backend& b = (*app)->backend();
    if (in.press) {
      // Press and release are injected on either side of a step, so the engine gets a frame with
      // the pointer down before the release arrives.
      b.InjectEvent({platform::InputEvent::Type::PointerDown, 0, in.at, 0});
      (*app)->Step();
      b.InjectEvent({platform::InputEvent::Type::PointerUp, 0, in.at, 0});
      for (int i = 0; i < 90; ++i) (*app)->Step();  // what the press opens settles
    } else {
      // Text goes to the field that has the focus, so a press on that field has to come earlier in
      // the list.
      platform::InputEvent typed{platform::InputEvent::Type::Text};
      typed.text = in.text;
      b.InjectEvent(typed);
      for (int i = 0; i < 2; ++i) (*app)->Step();
    }
  }
  // The picture is taken while the scene still stands; the result is looked at only after the
  // shutdown, so a failed save goes through the same shutdown as a good one.
  auto saved = platform::SavePng((*app)->ShotPicture(), a.out);
  lumivo::ShutdownGame(**app);
  if (!saved) {
    std::fprintf(stderr, "lumivo shot: %s\n", saved.error().c_str());
    return 1;
  }
  std::printf("%s\n", a.out.c_str());
  return 0;
}

// The options only fill variables, and the App is created once they have all been accepted.
// Returns 2 for a bad option or a start that fails, 1 when the App can't be created, otherwise
// what Run returns.
int Play(const std::vector<std::string>& args) {
  int level = 0;
  std::string pack, levelName;
  bool showcase = false;
  std::string scene;  // start straight in this scene (start-up measurements)
  int frames = 0;     // quit after this many frames; 0 = play on
  lumivo::AppOptions opts;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& k = args[i];
    const bool hasValue = i + 1 < args.size();
    if (k == "--scene" && hasValue) {
      scene = args[++i];
    } else if (k == "--frames" && hasValue) {
      auto n = lumivo::NumberArg::Int(k, args[++i], 1, 100000000);
      if (!n) {
        std::fprintf(stderr, "lumivo: %s\n", n.error().c_str());
        return 2;
      }
      frames = static_cast<int>(n.value());
    } else if (k == "--size" && hasValue) {
      auto size = lumivo::NumberArg::WxH(k, args[++i], 8192);
      if (!size) {
        std::fprintf(stderr, "lumivo: %s\n", size.error().c_str());
        return 2;
      }
      opts.width = size->width;
      opts.height = size->height;
    } else if (k == "--level" && hasValue) {
      auto n = lumivo::NumberArg::Int(k, args[++i], 1, 1000000);
      if (!n) {
        std::fprintf(stderr, "lumivo: %s\n", n.error().c_str());
        return 2;
      }
      level = static_cast<int>(n.value());
    } else if (k == "--pack" && hasValue) {
      pack = args[++i];
    } else if (k == "--level-name" && hasValue) {
      levelName = args[++i];
    } else if (k == "showcase") {
      showcase = true;
    } else {
      std::fprintf(stderr, "lumivo: unknown option %s (try --help)\n", k.c_str());
      return 2;
    }
  }
  // True when exactly one of the two is given; both or neither pass.
  if (pack.empty() != levelName.empty()) {
    std::fprintf(stderr, "lumivo: --pack and --level-name go together\n");
    return 2;
  }
  auto app = lumivo::App::Create(opts);
  if (!app) {
    std::fprintf(stderr, "lumivo: %s\n", app.error().c_str());
    return 1;
  }
  auto& e = (*app)->engine();
  // Registered before a start is chosen because it is the last resort when the game has no menu.
  e.RegisterScene("Showcase", lumivo::BuildShowcase);
  // A player's window: the menu's tile pictures are decoded on a worker, not in a frame (not in
  // the browser build: a page without cross-origin isolation has no threads).
#ifndef __EMSCRIPTEN__
  MenuPictures::SetDecodeOffThread(true);
#endif
  lumivo::BootGame(**app);
  // The menu and showcase branches leave it untouched, so a Result<void> made by default has to
  // read as success for them to reach Run.
  core::Result<void> started;
  // The first match wins: scene, then pack, then level, and the showcase word last. `lumivo
  // showcase --level 3` thus starts level 3. StartMenu is asked only when nothing was chosen, and
  // the showcase stands in when it answers false.
  if (!scene.empty()) {
    started = lumivo::StartScene(**app, scene);
  } else if (!pack.empty()) {
    started = lumivo::StartExtraLevel(**app, pack, levelName);
  } else if (level > 0) {
    started = lumivo::StartMainLevel(**app, level);
  } else if (showcase || !lumivo::StartMenu(**app)) {
    e.LoadScene("Showcase");
  }
  if (!started) {
    std::fprintf(stderr, "lumivo: %s\n", started.error().c_str());
    lumivo::ShutdownGame(**app);
    return 2;
  }
  // Zero frames means no limit. The result is kept so that the services can be let go before the
  // App is destroyed on return.
  const int rc = (*app)->Run(frames);
  lumivo::ShutdownGame(**app);
  return rc;
}

}  // namespace

// Only the first argument picks the command. What is not known here goes to Play, which also
// reports unknown words; without arguments that leads to the menu.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--version" || args[0] == "-v")) {
    std::printf("lumivo %s\n", lumivo::Version());
    return 0;
  }
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::printf(
        "usage:\n"
        "  lumivo                              play (the level menu)\n"
        "  lumivo --level N                    play main level N\n"
        "  lumivo --pack NAME --level-name L   play an extra level\n"
        "  lumivo showcase                     the engine showcase\n"
        "  lumivo --scene NAME [--size WxH] [--frames N]   start in a scene; quit after N frames\n"
        "  lumivo sim [--level N | --level-file F] [--taps T1,T2,...] [--autoplay "
        "green|orange|red]\n"
        "             [--max-seconds S] [--prefs FILE] [--now ISO-8601-UTC] [--seed N]\n"
        "             [--language CODE] [--skin NAME] [--player "
        "human:beginner|middle|expert|0..1]\n"
        "             [--runs N]\n"
        "  lumivo shot --out F.png [--frames N] [--size WxH] [--time S] [--open WINDOW]\n"
        "             [--language CODE] [--window | --renderer opengl|opengles2|software] [level "
        "and tap options]\n"
        "  lumivo shot --scene Menu|Splash|Showcase --out F.png [--frames N] [--size WxH]\n"
        "             [--scroll 0..1] [--prefs FILE] [--open WINDOW] [--language CODE] "
        "[--tap-level N]\n"
        "             [--press X,Y]... [--type TEXT]... [--now ISO] [--skin NAME]\n"
        "  lumivo sim --scene Menu|Splash [--press X,Y@T] [--drag X1,Y1,X2,Y2@T] [--back T]\n"
        "             [--tap-level N@T] [--tap-extra NAME@T] [--type TEXT@T] [--autoplay "
        "green|orange|red]\n"
        "             [--max-seconds S] [--prefs FILE] [--size WxH] [--now ISO] [--seed N]\n"
        "             [--skin NAME] [--agree T] [--tap-button NAME@T]\n"
        "  lumivo labels [--language CODE|all] [--size WxH] [--screen NAME]   every label, as "
        "JSON lines\n");
    return 0;
  }
  // The command word is dropped before the rest is handed on, so the command's parser sees only
  // its own options.
  if (!args.empty() && args[0] == "labels")
    return lumivo::LabelsMain({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "sim") return lumivo::SimMain({args.begin() + 1, args.end()});
  // Two routines share the word `shot`: ShotMain takes the options when --level or --level-file
  // stands anywhere among them, Shot takes the rest. Shot itself does not know --level; its own
  // option is --tap-level.
  if (!args.empty() && args[0] == "shot") {
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // A level shot runs the game; without a level the showcase is drawn.
    for (const auto& a : rest)
      if (a == "--level" || a == "--level-file") return lumivo::ShotMain(rest);
    return Shot(rest);
  }
  return Play(args);
}
