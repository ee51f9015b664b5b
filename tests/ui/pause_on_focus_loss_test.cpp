// The game in the background: the run pauses and nothing of it is lost.
#include "ui/pause_on_focus_loss.h"

#include <gtest/gtest.h>

#include "../levelplay/game_scene_fixture.h"
#include "ui/pause_window.h"

namespace {
struct PauseOnFocusLossTest : GameSceneFixture {};
}  // namespace

TEST_F(PauseOnFocusLossTest, LosingFocusMidRunOpensThePauseWindowAndGameTimeStops) {
  Load(Square(), 2);
  Frame();
  engine.SendApplicationFocus(false);
  EXPECT_FALSE(G().PauseWindow->gameObject()->activeSelf())
      << "waiting for the first tap: nothing runs";
  Press();
  RunFor(0.5);
  // Taken before the pause is sent, so the exact comparison below also covers the frame in which
  // the window opens.
  const glm::vec3 at = Dot().transform().position();
  engine.SendApplicationPause(true);  // sent to the background
  Frame();
  EXPECT_TRUE(G().PauseWindow->gameObject()->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0);
  RunFor(2);
  EXPECT_EQ(Dot().transform().position(), at) << "game time stands still";
  EXPECT_FALSE(G().isLose);
  // Both return signals arrive, and neither may close the window or restart time.
  engine.SendApplicationPause(false);
  engine.SendApplicationFocus(true);
  EXPECT_TRUE(G().PauseWindow->gameObject()->activeSelf()) << "the player resumes from the window";
  G().PauseWindow->CloseWindow();
  RunFor(0.5);
  // Closing the window restores the time scale, but the dot stays disabled until a tap, so time
  // running again does not move it.
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(Dot().enabled()) << "the next tap carries on";
  Press();
  RunFor(0.2);
  EXPECT_NE(Dot().transform().position(), at);
  // The focus loss before the first tap must not be counted, which leaves one event for the real
  // pause.
  EXPECT_EQ(Count("background_pause"), 1);
}

TEST_F(PauseOnFocusLossTest, NoPauseWindowOverALostRun) {
  Load(Square(), 2);
  Frame();
  Press();
  // Nothing is tapped after the start, so the run ends in a loss.
  ASSERT_TRUE(RunUntil([&] { return G().isLose; }, 20));
  engine.SendApplicationFocus(false);
  Frame();
  EXPECT_FALSE(G().PauseWindow->gameObject()->activeSelf());
}
