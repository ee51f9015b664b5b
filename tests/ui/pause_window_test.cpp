/*
 * Checks in the game scene that opening the pause window stops the clock, that closing it leaves
 * the dot waiting for a press, and that a lost run keeps it shut.
 */
#include "ui/pause_window.h"

#include <gtest/gtest.h>

#include "../levelplay/game_scene_fixture.h"

using PauseInScene = GameSceneFixture;

TEST_F(PauseInScene, ClosingThePauseResumesWithTheNextPressAndALostRunCannotPause) {
  Load(Square());
  Press();
  ASSERT_TRUE(Dot().enabled());
  PauseWindow& pause = *G().PauseWindow;
  pause.OpenWindow();
  EXPECT_TRUE(pause.gameObject()->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0);
  pause.CloseWindow();
  EXPECT_FALSE(pause.gameObject()->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(Dot().enabled()) << "waits for a press";
  Press();
  EXPECT_TRUE(Dot().enabled());

  GameSheduler::SetLose();
  // The lose window may take a while to appear, so frames run until it does.
  ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }, 10));
  pause.OpenWindow();
  EXPECT_FALSE(pause.gameObject()->activeSelf());
}
