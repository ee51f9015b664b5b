// A press once the run is decided (the lose window up, or the win's picture being revealed) is
// no tap: it counts for nothing, plays no sound, turns no camera and charges no boost.
#include <gtest/gtest.h>

#include "audio/audio_setup.h"
#include "camera/cam_behaviour.h"
#include "game_scene_fixture.h"
#include "levelplay/boost_control.h"

namespace {

struct PressAfterTheRun : GameSceneFixture {
  // Presses once and answers what it set off.
  struct Effects {
    int counted = 0, sounds = 0, charge = 0;
    bool rotating = false;
  };
  Effects PressNow() {
    NotTested::CamBehaviour::instance->isRotation = false;
    const int charge = BoostControl::instance->PointsToReloadStatic;
    const int counted = Count(R"("type":"press")") - Count(R"("counted":false)");
    const int sounds = Count(R"("type":"sound")");
    Press();
    Effects e;
    e.counted = Count(R"("type":"press")") - Count(R"("counted":false)") - counted;
    e.sounds = Count(R"("type":"sound")") - sounds;
    e.charge = BoostControl::instance->PointsToReloadStatic - charge;
    e.rotating = NotTested::CamBehaviour::instance->isRotation;
    return e;
  }
};

TEST_F(PressAfterTheRun, IsNoTapUnderTheLoseWindowOrTheWinReveal) {
  audio::CreateAudioObjects(engine);  // so that a played sound shows
  struct Case {
    const char* name;
    bool win;
  };
  for (const Case& c : {Case{"lose window", false}, Case{"win reveal", true}}) {
    SCOPED_TRACE(c.name);
    Load(Square());
    Press();  // the start
    if (c.win) {
      // Every checkpoint green, then a press while the picture is revealed.
      for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapIn(Zones::ZonesType::Green));  // all three
      ASSERT_TRUE(RunUntil([&] { return Count(R"("type":"win_requested")") > 0; }));
      RunFor(0.5);
      ASSERT_FALSE(WinWindowOpen()) << "pressed during the reveal, before the window";
    } else {
      const Effects live = PressNow();
      ASSERT_EQ(live.counted, 1) << "a press while the dot runs is a tap";
      ASSERT_GE(live.sounds, 1) << "the tap's sound (a miss adds its own)";
      ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }));
    }
    const Effects after = PressNow();
    EXPECT_EQ(after.counted, 0);
    EXPECT_EQ(after.sounds, 0);
    EXPECT_EQ(after.charge, 0);
    EXPECT_FALSE(after.rotating);
  }
}

}  // namespace
