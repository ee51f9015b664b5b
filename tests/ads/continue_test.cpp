// The continue (RewardKind::Continue) after each kind of loss: the dot goes back to the checkpoint
// before the failed one, aiming at the failed one, with the tap counter reset and the score kept,
// so the next good tap scores.
#include <gtest/gtest.h>

#include <functional>

#include "../levelplay/game_scene_fixture.h"
#include "ui/rewarded_video.h"

namespace {

using Z = Zones::ZonesType;

struct Continue : GameSceneFixture {
  Continue() {
    RewardedVideo::SetReadyQuery([] { return true; });
  }
  ~Continue() override { RewardedVideo::SetReadyQuery(nullptr); }
  // Runs until the dot is outside every zone, halfway along the leg after the scored checkpoint.
  bool OutsideEveryZone() {
    return RunUntil([&] {
      const glm::vec2 p(Dot().transform().position());
      return p.y > 1.8f && p.y < 2.2f;
    });
  }
};

TEST_F(Continue, AfterEveryKindOfLossTheDotGoesBackBeforeTheFailedCheckpointAndScoresAgain) {
  struct Case {
    const char* name;
    std::function<bool(Continue&)> lose;
  } cases[] = {
      {"a missed checkpoint", [](Continue&) { return true; }},
      {"a second tap at the scored checkpoint",
       [](Continue& t) {
         t.Press();
         return true;
       }},
      {"a tap outside every zone",
       [](Continue& t) {
         if (!t.OutsideEveryZone()) return false;
         t.Press();
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    Load(Square());
    Press();
    ASSERT_TRUE(TapIn(Z::Green));  // checkpoint 1 at (4, 0)
    ASSERT_TRUE(c.lose(*this));
    ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }, 20));
    ASSERT_TRUE(G().LoseWindow->OfferShown());
    G().LoseWindow->Ads();
    ASSERT_TRUE(RunUntil([&] { return Count("respawned") == 1; }, 5));
    EXPECT_EQ(glm::vec2(Dot().transform().position()), glm::vec2(4, 0))
        << "on the checkpoint before";
    EXPECT_EQ(Dot().NextPointIndex, 2) << "aiming at the failed one";
    EXPECT_EQ(Dot().TapCounter, 0);
    EXPECT_FLOAT_EQ(G().Score, 15) << "the score is kept";
    Press();  // starts the dot
    ASSERT_TRUE(TapIn(Z::Green));
    EXPECT_FLOAT_EQ(G().Score, 30) << "the next good tap scores";
    EXPECT_EQ(Dot().NextPointIndex, 3);
  }
}

}  // namespace
