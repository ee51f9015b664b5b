/*
 * Drives a gradient background through a full colour cycle one frame at a time and checks the
 * colours written to the background component beside it. Completed cycles are counted through the
 * log sink. The stages build on each other: each later check relies on the number of frames
 * already run.
 */
#include "camera/background_color_change.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace {

using platform::Color;

platform::Gradient Ramp(Color top, Color bottom) {
  // Colour keys and alpha keys are separate lists, so a fade in opacity needs its own pair of keys
  // at 0 and 1.
  return platform::Gradient({{top, 0}, {bottom, 1}}, {{top.a, 0}, {bottom.a, 1}});
}

bool Near(Color a, Color b) {
  // A full channel moves 0.01 a frame, ten times this tolerance, so rounding passes but being one
  // step short does not.
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
         std::abs(a.b - b.b) < 1e-3f && std::abs(a.a - b.a) < 1e-3f;
}

TEST(BackgroundColorChange, DriftsToTheEndAndBackThenLogsACycle) {
  platform::Engine engine;
  engine.AddSystem<platform::RenderSystem>(nullptr, nullptr);
  engine.RegisterScene("S", [](platform::Scene&) {});
  engine.LoadScene("S");
  int cycles = 0;
  // The sink holds a reference to the local counter, so the previous sink is kept and put back at
  // the end.
  auto previous =
      core::Log::SetSink([&](core::LogLevel, std::string_view line) { cycles += line == "Cycle"; });
  platform::GameObject* go = engine.CreateObject("Background");
  auto* back = go->AddComponent<platform::GradientBackground>();
  auto* cycle = go->AddComponent<BackgroundColorChange>();
  cycle->Back = back;
  cycle->StartColor = Ramp(Color{1, 0, 0, 1}, Color{0, 0, 0, 1});
  cycle->EndColor = Ramp(Color{0, 0, 1, 1}, Color{0, 1, 0, 0.5f});
  cycle->GradientChangeSpeed = 2;  // 0.01 a frame: 100 frames a half

  engine.Frame(1.0 / 60);  // Start: the first steps
  EXPECT_GT(back->topColor.r, 0.97f);
  EXPECT_GT(back->topColor.b, 0.0f);
  ASSERT_EQ(cycle->Current().colorKeys().size(), 2u) << "as many keys as the background had";
  int frames = 1;
  // The cap of 300 ends the loop if the end colour is never reached.
  while (!Near(back->topColor, Color{0, 0, 1, 1}) && frames < 300) {
    engine.Frame(1.0 / 60);
    ++frames;
  }
  EXPECT_NEAR(frames, 100, 2) << "0.01 a step: a hundred steps for the forward half";
  EXPECT_TRUE(Near(back->bottomColor, Color{0, 1, 0, 0.5f})) << "alpha keys mix too";
  for (int i = 0; i < 50; ++i) engine.Frame(1.0 / 60);
  EXPECT_NEAR(back->topColor.r, 0.5f, 0.03f) << "half way back";
  EXPECT_EQ(cycles, 0);
  // Together with the 50 before, 106 frames have passed since the far end, a few more than the
  // return half takes, so one cycle is logged and the next has barely left red.
  for (int i = 0; i < 56; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(cycles, 1);
  EXPECT_GT(back->topColor.r, 0.95f) << "and round again";

  go->SetActive(false);
  go->SetActive(true);  // a deactivation ends it for good: it starts before the first frame only
  const Color held = back->topColor;
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(back->topColor, held);
  engine.UnloadAll();
  core::Log::SetSink(previous);
}

}  // namespace
