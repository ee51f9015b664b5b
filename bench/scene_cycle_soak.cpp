// Soak: menu -> level -> menu cycles on the headless backend, resident memory reported before
// and after (past 100 warm-up cycles). Goal: growth of at most 1 MB over 1,000 cycles.
//   bench_scene_cycle_soak [cycles=1000] [WxH=1080x1920]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/app.h"
#include "app/game_boot.h"
#include "app/number_arg.h"
#include "core/log.h"
#include "menu/load_scene_override.h"
#include "platform/engine.h"
#include "platform/graphics.h"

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
  long long cycles = 1000;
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
  auto steps = [&](int n) {
    for (int i = 0; i < n; ++i) app.Step();
  };
  auto cycle = [&](long long i) {
    steps(3);
    auto started = lumivo::StartMainLevel(app, 1 + static_cast<int>(i % 3));
    if (!started) {
      std::fprintf(stderr, "cycle %lld: %s\n", i, started.error().c_str());
      return false;
    }
    steps(6);  // the level is built and its mini-map has drawn into its target
    LoadSceneOverride::LoadScene("Menu", false);
    return true;
  };
  // Warm-up cycles first: caches (texts, pictures, the allocator's pools) fill once and stay,
  // and the menu's one-time windows (the rate prompt) have had their turn. Every reading is
  // taken at the same point of a cycle: the menu just loaded.
  for (int i = 0; i < 100; ++i)
    if (!cycle(i)) return 1;
  const double before = ResidentMb();
  const std::size_t texturesBefore = app.backend().graphics().TextureCount();
  const std::size_t objectsBefore = app.engine().LiveObjectCount();
  for (long long i = 0; i < cycles; ++i) {
    if (!cycle(i)) return 1;
    if ((i + 1) % std::max(1LL, cycles / 10) == 0)
      std::printf("  after %lld cycles: %.1f MB, %zu textures\n", i + 1, ResidentMb(),
                  app.backend().graphics().TextureCount());
  }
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
