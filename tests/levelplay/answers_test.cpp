// How a real level scene answers taps and misses: praise by how close to the middle, the green
// streak's count from the third, the vibration and its switch; the miss mark, shake, flash and
// their absence under "Less motion".
#include <gtest/gtest.h>

#include <vector>

#include "game_scene_fixture.h"
#include "levelplay/accessibility_settings.h"
#include "levelplay/hit_answer.h"
#include "levelplay/miss_answer.h"
#include "platform/haptics.h"
#include "platform/render/camera.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

struct Answers : GameSceneFixture {
  std::vector<int> pulses;
  Answers() {
    // Stands in for the device's vibration: it records each pulse's length and returns true. It
    // writes to a member of this fixture, so the destructor has to uninstall it before pulses is
    // destroyed.
    platform::Haptics::Install([this](float, int ms) {
      pulses.push_back(ms);
      return true;
    });
  }
  ~Answers() override { platform::Haptics::Install(nullptr); }
  // This and Miss dereference the scene's current instance, so a level must be loaded before
  // either is called.
  HitAnswer& Hit() { return *HitAnswer::instance; }
  MissAnswer& Miss() { return *MissAnswer::instance; }
  bool ComboShown() { return Hit().Combo->gameObject()->activeSelf(); }
};

}  // namespace

TEST(HitAnswerWords, PraiseFollowsHowCloseToTheMiddle) {
  // The share runs from 0 in the middle to 1 at the edge. The table leaves the exact borders open:
  // the first lies between 0.4 and 0.5, the second between 0.75 and 0.9.
  const struct {
    float share;
    const char* key;
  } cases[] = {{0.0f, "Praise.Perfect"}, {0.4f, "Praise.Perfect"}, {0.5f, "Praise.Great"},
               {0.75f, "Praise.Great"},  {0.9f, "Praise.Good"},    {1.0f, "Praise.Good"}};
  for (const auto& c : cases) EXPECT_STREQ(HitAnswer::PraiseKey(c.share), c.key) << c.share;
}

TEST_F(Answers, GreensArePraisedCountedFromTheThirdAndFeltUnlessSwitchedOff) {
  Load(Dodecagon());
  Press();
  ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  EXPECT_TRUE(Hit().Holder->gameObject()->activeSelf());
  EXPECT_EQ(Count("\"word\":\"Praise.Perfect\""), 1) << "the bot presses deepest in the zone";
  EXPECT_FALSE(ComboShown());
  ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  EXPECT_FALSE(ComboShown());
  ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  EXPECT_TRUE(ComboShown());
  // The escape is the multiplication sign, so the text reads as "times 3".
  EXPECT_EQ(Hit().Combo->text, "\u00d73");
  EXPECT_EQ(pulses.size(), 3u);

  ASSERT_TRUE(TapIn(Zones::ZonesType::Orange));
  EXPECT_EQ(Hit().Streak, 0) << "a weaker hit ends the streak";
  EXPECT_EQ(pulses.size(), 3u) << "only greens vibrate";
  RunFor(1.0);
  EXPECT_FALSE(Hit().Holder->gameObject()->activeSelf()) << "the word goes by itself";

  AccessibilitySettings::SetVibrationOn(engine.services(), false);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs.GetInt("VibrationOn", -1), 0);
  ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  // The streak starts again at 1, so the hit is still answered and only the pulse is held back.
  EXPECT_EQ(Hit().Streak, 1);
  EXPECT_EQ(pulses.size(), 3u) << "switched off";
}

TEST_F(Answers, AMissIsMarkedOnItsCheckpointAndShakesAndFlashesUnlessLessMotion) {
  for (bool still : {false, true}) {
    SCOPED_TRACE(still);
    // The switch is set before the level loads, and the engine is unloaded at the end of each
    // pass, so the second pass starts from a new scene.
    AccessibilitySettings::SetReducedMotion(engine.services(), still);
    Load(Square());
    Press();
    platform::Transform* cam = Miss().CameraTransform;
    ASSERT_NE(cam, nullptr);
    // Run through the first checkpoint untapped.
    ASSERT_TRUE(RunUntil([&] { return Miss().Mark->activeSelf(); }, 10));
    const glm::vec3 mark = Miss().Mark->transform().position();
    EXPECT_NEAR(mark.x, 4.0f, 1e-3f);
    EXPECT_NEAR(mark.y, 0.0f, 1e-3f) << "on the missed checkpoint, not on the dot";
    Frame();
    EXPECT_EQ(Miss().Shaking(), !still);
    EXPECT_EQ(Miss().Flash->color.a > 0, !still);
    // By now both effects must be over, while the mark has to stay until the respawn.
    RunFor(0.6);
    EXPECT_FALSE(Miss().Shaking());
    EXPECT_EQ(Miss().Flash->color.a, 0) << "short";
    ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }, 10));
    EXPECT_TRUE(Miss().Mark->activeSelf()) << "kept until the window";

    G().LoseWindow->CloseWindow();
    RewardAds::ShowReward(RewardKind::Continue);
    ASSERT_TRUE(RunUntil([&] { return !Miss().Mark->activeSelf(); }, 5)) << "the respawn clears it";
    engine.UnloadAll();
  }
  // Leaves the setting off again after the pass that switched it on.
  AccessibilitySettings::SetReducedMotion(engine.services(), false);
}

TEST_F(Answers, ThePraiseStaysWholeOnScreenAndClearOfTheHudWhereverTheHitIs) {
  Load(Dodecagon());
  Press();
  Frame();
  const platform::ui::Canvas* canvas = Hit().Holder->rootCanvas();
  ASSERT_NE(canvas, nullptr);
  const glm::vec2 units = canvas->size();
  ASSERT_GT(units.x, 0.0f);
  const glm::vec3 middle = Hit().Camera->transform().position();
  // Far off every side and corner of the view: the holder's box still fits across the screen,
  // above the boost button and below the score.
  for (glm::vec2 off : {glm::vec2(-100, 0), glm::vec2(100, 0), glm::vec2(0, 100),
                        glm::vec2(0, -100), glm::vec2(100, 100), glm::vec2(-100, -100)}) {
    // Calls the answer directly, because a real tap could not put a hit 100 units away from the
    // middle of the view.
    Hit().Answer(Zones::ZonesType::Green, 0, middle + glm::vec3(off, 0));
    // The holder's anchor is a fraction of the canvas, so multiplying by the canvas width gives
    // its place in canvas units; half the box's width to each side then gives the edges compared
    // below.
    const float half = Hit().Holder->sizeDelta.x * 0.5f, x = Hit().Holder->anchorMin.x * units.x;
    EXPECT_GE(x - half, 0.0f) << off.x << "," << off.y;
    EXPECT_LE(x + half, units.x) << off.x << "," << off.y;
    // These limits are fractions of the screen's height and apply to the anchor, not to the top or
    // bottom edge of the box.
    EXPECT_GE(Hit().Holder->anchorMin.y, 0.2f);
    EXPECT_LE(Hit().Holder->anchorMin.y, 0.62f);
  }
}
