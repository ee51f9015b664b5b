/*
 * Checks the in-game HUD: its score, countdown, tap prompt and slider, and the colour flash and
 * width pulse of the map line. The fixture builds the HUD from the scene template and hands it a
 * bare line renderer; tests then call one HUD method and step frames until the animation should
 * have arrived. Flash speed depends on the static current level, so the fixture picks a later one
 * that runs at full speed and resets it afterwards.
 */
#include "ui/ui_elements.h"

#include <gtest/gtest.h>

#include "levelplay/game_sheduler.h"
#include "platform/animator.h"
#include "platform/render/line_renderer.h"
#include "platform/ui.h"
#include "scenes/hud_template.h"
#include "ui_fixture.h"

namespace {

struct Hud : UiFixture {
  UIElements* hud = nullptr;
  platform::LineRenderer* line = nullptr;
  Hud() {
    GameSheduler::CurrentLevel = 3;
    hud = scenes::MakeHud(engine);
    line = engine.CreateObject("MapLine")->AddComponent<platform::LineRenderer>();
    hud->MapLine = line;
  }
  ~Hud() override { GameSheduler::CurrentLevel = 0; }
};

// Alpha is left out of the comparison.
bool Near(platform::Color a, platform::Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

}  // namespace

TEST_F(Hud, TheScoreShowsWholeNumbersRoundedUp) {
  struct Case {
    float current, max;
    const char* shown;
  } cases[] = {{12.2f, 44.5f, "13/45"}, {0, 0, "0/0"}, {15, 45, "15/45"}, {7.5f, 60, "8/60"}};
  for (const Case& c : cases) {
    // Both numbers round up, so 12.2 of 44.5 reads 13/45, while whole values such as 15 and 45
    // stay as they are.
    hud->SetScore(c.current, c.max);
    EXPECT_EQ(hud->Score->text, c.shown);
    EXPECT_EQ(hud->ScoreText(), c.shown);
  }
}

TEST_F(Hud, TheCountdownSaysGoAtZeroAndPopsOnEveryStep) {
  struct Case {
    int time;
    const char* shown;
  } cases[] = {{3, "3"}, {1, "1"}, {0, "Go!"}};
  for (const Case& c : cases) {
    hud->SetTimer(c.time);
    EXPECT_EQ(hud->Timer->text, c.shown);
    EXPECT_EQ(hud->TimerAnimator->currentState(), "Scale");
  }
  hud->OffTimer();
  EXPECT_FALSE(hud->Timer->enabled());
  hud->SetTimer(2);
  EXPECT_FALSE(hud->Timer->enabled()) << "setting the timer does not show a hidden label";
}

TEST_F(Hud, TheTapPromptAndTheHandComeAndGoTogether) {
  hud->TapOn();
  EXPECT_TRUE(hud->Tutor->activeSelf());
  EXPECT_TRUE(hud->TapText->enabled());
  EXPECT_EQ(hud->TapTextAnimator->currentState(), "AppearTap");
  Frames(30);
  EXPECT_FLOAT_EQ(hud->TapText->color.a, 1);
  // The hand disappears at once, while the text fades out over the following frames.
  hud->TapOff();
  EXPECT_FALSE(hud->Tutor->activeSelf());
  EXPECT_EQ(hud->TapTextAnimator->currentState(), "DisappearTap");
  Frames(30);
  EXPECT_FLOAT_EQ(hud->TapText->color.a, 0);
}

TEST_F(Hud, ProgressMovesTheSlider) {
  hud->SetProgress(0.4f);
  EXPECT_FLOAT_EQ(hud->Progress->value(), 0.4f);
}

// Frames of 1/60 s until the colour flash reaches its target.
TEST_F(Hud, TheFlashRunsAtHalfSpeedOnTheFirstLevelOnly) {
  struct Case {
    int level;
    int framesBeforeTarget;  // still short of the target after this many frames
    // Counted from the start of the flash. Together the two counts bracket its length: 70 to 85
    // frames at half speed, 30 to 45 at full speed.
    int framesToTarget;
  } cases[] = {{0, 70, 85}, {4, 30, 45}, {0, 30, 45}};  // once at full speed, it stays there
  // The order of the cases matters because they share one HUD. Level 4 raises the speed to 1, and
  // the return to level 0 must not lower it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameSheduler::CurrentLevel = c.level;
    // Each flash starts again from white, otherwise the line would still be green from the
    // previous case.
    hud->CallActionReact(Zones::ZonesType::Green);
    Frames(c.framesBeforeTarget);
    EXPECT_FALSE(Near(line->startColor, {0, 1, 0, 1}));
    Frames(c.framesToTarget - c.framesBeforeTarget);
    EXPECT_TRUE(Near(line->startColor, {0, 1, 0, 1}));
    EXPECT_TRUE(Near(line->endColor, {0, 1, 0, 1}));
  }
  EXPECT_FLOAT_EQ(hud->tutorialSpeedMultiplayer, 1);
}

TEST_F(Hud, EachZoneFlashesItsOwnColour) {
  const std::pair<Zones::ZonesType, platform::Color> cases[] = {
      {Zones::ZonesType::Green, {0, 1, 0, 1}},
      {Zones::ZonesType::Orange, {1, 235.0f / 255, 4.0f / 255, 1}},
      {Zones::ZonesType::Red, {1, 0, 0, 1}},
      {Zones::ZonesType::None, {1, 1, 1, 1}}};
  for (auto [type, colour] : cases) {
    hud->CallActionReact(type);
    // A full-speed flash needs at most 45 frames, so 60 leave some to spare.
    Frames(60);
    EXPECT_TRUE(Near(line->startColor, colour)) << static_cast<int>(type);
  }
}

TEST_F(Hud, ASecondFlashStartsOverFromWhite) {
  hud->CallActionReact(Zones::ZonesType::Red);
  Frames(20);
  // On the way from white to red, green and blue fall together, so this shows the first flash well
  // under way. A second flash that carried on from here would also start with low blue.
  ASSERT_LT(line->startColor.g, 0.7f);
  hud->CallActionReact(Zones::ZonesType::Orange);
  Frame();
  EXPECT_GT(line->startColor.b, 0.9f) << "back near white, heading for yellow";
}

TEST_F(Hud, TheLinePulsesWideAndBackToNarrowUnderAFrozenClock) {
  // With the clock stopped, the pulse can only advance on unscaled time.
  engine.time().timeScale = 0;
  line->widthMultiplier = 0.01f;
  hud->CallActionReact(Zones::ZonesType::Green);
  float widest = 0;
  for (int i = 0; i < 60; ++i) {
    Frame();
    // The peak falls somewhere between the first and last frame, so the width is sampled after
    // each one.
    widest = std::max(widest, line->widthMultiplier);
  }
  EXPECT_FLOAT_EQ(widest, 0.025f);
  EXPECT_FLOAT_EQ(line->widthMultiplier, 0.01f);
}
