// Everything a scene creates goes with it: after menu -> level -> menu cycles the live
// textures, objects and components are what they were after the first cycles.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/game_boot.h"
#include "menu/load_scene_override.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/graphics.h"

namespace {

struct Counts {
  std::size_t textures, objects, components;
  bool operator==(const Counts&) const = default;
};

std::string Show(const Counts& c) {
  return std::to_string(c.textures) + " textures, " + std::to_string(c.objects) + " objects, " +
         std::to_string(c.components) + " components";
}

TEST(SceneCycles, MenuAndLevelLeaveNothingBehind) {
  lumivo::AppOptions opts = lumivo::AppOptions::Headless(180, 320);
  auto made = lumivo::App::Create(opts);
  ASSERT_TRUE(made.ok()) << made.error();
  lumivo::App& app = *made.value();
  lumivo::BootGame(app);
  ASSERT_TRUE(lumivo::StartMenu(app));
  auto steps = [&](int n) {
    for (int i = 0; i < n; ++i) app.Step();
  };
  auto cycle = [&](int level) {
    steps(30);
    ASSERT_TRUE(lumivo::StartMainLevel(app, level).ok());
    steps(90);  // the level is built, the mini-map has drawn its target
    LoadSceneOverride::LoadScene("Menu", false);
    steps(30);
  };
  auto now = [&] {
    return Counts{app.backend().graphics().TextureCount(), app.engine().LiveObjectCount(),
                  app.engine().LiveComponentCount()};
  };
  cycle(1);
  cycle(2);
  const Counts settled = now();
  for (int i = 0; i < 6; ++i) cycle(1 + i % 2);
  const Counts after = now();
  EXPECT_EQ(after, settled) << "after 2 cycles: " << Show(settled) << "; after 8: " << Show(after);
  app.engine().UnloadAll();
  lumivo::ShutdownGame(app);
}

}  // namespace
