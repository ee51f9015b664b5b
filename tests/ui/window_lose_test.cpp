/*
 * Checks when the lose window offers a continue for a rewarded video, what declining changes, and
 * that one continue uses the offer up. The first tests build a bare WindowLose in an engine of
 * their own and set what it looks at by hand; the last plays a level scene through two losses.
 */
#include "ui/window_lose.h"

#include <gtest/gtest.h>

#include "../levelplay/game_scene_fixture.h"
#include "ads/reward_ads.h"
#include "levelplay/game_sheduler.h"
#include "platform/ui/rect_transform.h"
#include "ui/rewarded_video.h"

namespace {

// Fixes the ready answer for one scope. The query is static in RewardedVideo, so without the reset
// it would carry over into later tests.
struct VideoReady {
  explicit VideoReady(bool ready) {
    RewardedVideo::SetReadyQuery([ready] { return ready; });
  }
  ~VideoReady() { RewardedVideo::SetReadyQuery(nullptr); }
};

}  // namespace

TEST(WindowLose, TheContinueOfferNeedsAVideoALaterLevelACheckpointAndAFirstLoss) {
  struct Case {
    const char* name;
    bool ready;
    int level, point;
    bool seen, offered;
  } cases[] = {
      {"all hold", true, 3, 2, false, true},
      {"no video ready", false, 3, 2, false, false},
      {"first level", true, 0, 2, false, false},
      {"before any checkpoint", true, 3, 0, false, false},
      {"already offered in this scene", true, 3, 2, true, false},
  };
  // Each row after the first breaks just one of the four conditions, so a failing row names the
  // condition that was not respected.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Engine engine;
    VideoReady video(c.ready);
    GameSheduler::CurrentLevel = c.level;
    GameSheduler::CurrentPoint = c.point;
    auto* w = engine.CreateObject("LoseWindow")->AddComponent<WindowLose>();
    platform::GameObject* offer = engine.CreateObject("Offer");
    // The second slot is left null, so opening has to cope with a missing button.
    w->AdButtons = {offer, nullptr};
    w->isAlredySeen = c.seen;
    // Hidden first, so that opening is a real change from inactive to active.
    w->gameObject()->SetActive(false);
    w->SetOpenByEvent();
    w->OpenWindow();
    EXPECT_EQ(offer->activeSelf(), c.offered);
    EXPECT_EQ(w->OfferShown(), c.offered);
    // Showing the offer marks it as seen; a withheld offer leaves the flag as it was.
    EXPECT_TRUE(w->isAlredySeen == (c.seen || c.offered));
  }
  // These statics outlive the test, so they go back to their starting values.
  GameSheduler::CurrentLevel = 0;
  GameSheduler::CurrentPoint = 0;
}

TEST(WindowLose, DecliningShowsThePlainPanelOnAShorterBackdrop) {
  platform::Engine engine;
  auto* w = engine.CreateObject("LoseWindow")->AddComponent<WindowLose>();
  w->Part1 = engine.CreateObject("Part1");
  w->Part2 = engine.CreateObject("Part2");
  w->Part2->SetActive(false);
  w->Background = platform::ui::CreateUIObject(engine, "Back", nullptr)
                      ->GetComponent<platform::ui::RectTransform>();
  w->Background->anchoredPosition = {40, 200};
  w->Background->sizeDelta = {800, 900};
  // Only the vertical values move: y goes from 200 to 0 and the height from 900 to 600, while x 40
  // and width 800 stay.
  w->Denied();
  EXPECT_FALSE(w->Part1->activeSelf());
  EXPECT_TRUE(w->Part2->activeSelf());
  EXPECT_EQ(w->Background->anchoredPosition, glm::vec2(40, 0));
  EXPECT_EQ(w->Background->sizeDelta, glm::vec2(800, 600));
}

// In the real level scene: the continue keeps the scene, so a second loss offers nothing.
using LoseInScene = GameSceneFixture;

TEST_F(LoseInScene, AfterOneContinueASecondLossOffersNone) {
  VideoReady video(true);
  Load(Square());
  Press();
  // The green tap takes the run past a checkpoint, which the offer requires. After it nothing more
  // is tapped, so the run ends in a loss.
  ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }, 20));
  WindowLose* lose = G().LoseWindow;
  ASSERT_TRUE(lose->OfferShown());
  EXPECT_TRUE(lose->Part1->activeSelf());
  lose->Ads();
  // The continue takes some frames to bring the player back, so the respawn is waited for.
  ASSERT_TRUE(RunUntil([&] { return Count("respawned") == 1; }, 5));
  EXPECT_FALSE(LoseWindowOpen());
  Press();
  ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }, 20))
      << "the next checkpoint goes untapped";
  // `lose` is still the same window, and having made its offer once it now opens on the plain
  // panel.
  EXPECT_FALSE(lose->OfferShown());
  EXPECT_FALSE(lose->Part1->activeSelf());
}
