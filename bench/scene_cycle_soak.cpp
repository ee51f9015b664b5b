// Soak: menu -> level -> menu cycles on the headless backend, every main level in turn played
// to its end by the autoplay bot (pressing in the green zones) and left by the win window's
// Home; resident memory reported before and after, past a warm-up pass over every level.
// Goal: growth of at most 1 MB. A run that does not reach its win window fails the bench.
//   bench_scene_cycle_soak [cycles=one per main level] [WxH=1080x1920]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/app.h"
#include "app/autoplay_bot.h"
#include "app/game_boot.h"
#include "app/number_arg.h"
#include "core/log.h"
#include "levelplay/game_sheduler.h"
#include "levels/pellmar_level.h"
#include "menu/load_scene_override.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "scenes/gameplay_config.h"
#include "ui/window_end.h"
#include "ui/window_lose.h"

namespace {

double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  long long cycles = 0;  // 0: one per main level
  lumivo::NumberArg::Size size{1080, 1920};
  if (argc > 1) {
    auto n = lumivo::NumberArg::Int("cycles", argv[1], 1, 1000000);
    if (!n) return std::fprintf(stderr, "%s\n", n.error().c_str()), 2;
    cycles = n.value();
  }
  if (argc > 2) {
    auto s = lumivo::NumberArg::WxH("size", argv[2], 8192);
    if (!s) return std::fprintf(stderr, "%s\n", s.error().c_str()), 2;
    size = s.value();
  }
  core::Log::SetSink([](core::LogLevel, std::string_view) {});
  lumivo::AppOptions opts = lumivo::AppOptions::Headless(size.width, size.height);
  auto made = lumivo::App::Create(opts);
  if (!made) return std::fprintf(stderr, "%s\n", made.error().c_str()), 1;
  lumivo::App& app = *made.value();
  lumivo::BootGame(app);
  if (!lumivo::StartMenu(app)) return std::fprintf(stderr, "no menu scene\n"), 1;
  const int levels = PellmarLevel::instance ? PellmarLevel::instance->GetLevelCount() : 0;
  if (levels == 0) return std::fprintf(stderr, "no main levels\n"), 1;
  if (cycles == 0) cycles = levels;
  auto steps = [&](int n) {
    for (int i = 0; i < n; ++i) app.Step();
  };
  long long frames = 0;
  // A frame cap far past the longest level: a run that never ends is a fault, not a reading.
  constexpr long kMaxFramesPerRun = 60L * 60 * 20;
  auto cycle = [&](long long i) {
    steps(3);
    const int level = 1 + static_cast<int>(i % levels);
    auto started = lumivo::StartMainLevel(app, level);
    if (!started) {
      std::fprintf(stderr, "cycle %lld: %s\n", i, started.error().c_str());
      return false;
    }
    steps(2);
    lumivo::AutoplayBot bot(Zones::ZonesType::Green, scenes::GameplayConfig::Get());
    bool wants = false;
    const glm::vec2 pressAt(size.width * 0.5f, size.height * 0.7f);
    for (long f = 0;; ++f) {
      GameSheduler* g = GameSheduler::instance.get();
      if (g && g->WinWindow && g->WinWindow->gameObject()->activeSelf()) break;
      if (f >= kMaxFramesPerRun || !g ||
          (g->LoseWindow && g->LoseWindow->gameObject()->activeSelf())) {
        std::fprintf(stderr, "cycle %lld: level %d did not reach its win window\n", i, level);
        return false;
      }
      if (wants)
        app.backend().InjectEvent({platform::InputEvent::Type::PointerDown, 0, pressAt, 0});
      app.Step();
      ++frames;
      wants = bot.WantsPress(app.engine().time().deltaTime);
    }
    steps(30);  // the window has opened; Home goes back as the player's tap would
    if (GameSheduler* g = GameSheduler::instance.get(); g && g->WinWindow) g->WinWindow->Home();
    steps(2);
    LoadSceneOverride::LoadScene("Menu", false);  // past the doubling offer, if one opened
    return true;
  };
  // A warm-up pass over every level first: caches (texts, pictures, the allocator's pools)
  // fill once and stay, and the menu's one-time windows (the rate prompt) have had their turn.
  // Every reading is taken at the same point of a cycle: the menu just loaded.
  for (int i = 0; i < levels; ++i)
    if (!cycle(i)) return 1;
  const double before = ResidentMb();
  const std::size_t texturesBefore = app.backend().graphics().TextureCount();
  const std::size_t objectsBefore = app.engine().LiveObjectCount();
  const long long warmFrames = frames;
  for (long long i = 0; i < cycles; ++i) {
    if (!cycle(i)) return 1;
    if ((i + 1) % std::max(1LL, cycles / 10) == 0)
      std::printf("  after %lld cycles: %.1f MB, %zu textures\n", i + 1, ResidentMb(),
                  app.backend().graphics().TextureCount());
  }
  std::printf("level frames played: %lld in the warm-up, %lld measured (%d levels)\n", warmFrames,
              frames - warmFrames, levels);
  const double after = ResidentMb();
  std::printf("scene cycles: %lld at %dx%d\n", cycles, size.width, size.height);
  std::printf("resident: %.1f MB -> %.1f MB (growth %.2f MB, goal <= 1 MB)\n", before, after,
              after - before);
  std::printf("live textures: %zu -> %zu, objects: %zu -> %zu\n", texturesBefore,
              app.backend().graphics().TextureCount(), objectsBefore,
              app.engine().LiveObjectCount());
  app.engine().UnloadAll();
  lumivo::ShutdownGame(app);
  return 0;
}
