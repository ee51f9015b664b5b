// The feedback of a hit in a real level scene: rings by zone, bursts and waves on green, the
// companions' swap and the visual's turn at every turn of the dot, the settings for motion and
// tap timing.
#include <cmath>

#include <gtest/gtest.h>

#include "camera/cam_behaviour.h"
#include "game_scene_fixture.h"
#include "levelplay/accessibility_settings.h"
#include "levelplay/checkpoint_look.h"
#include "levelplay/combo_particle_controller.h"
#include "levelplay/followers_crossed.h"
#include "levelplay/player_visual.h"
#include "levelplay/ring_particle_controller.h"
#include "levelplay/tap_timing_offset.h"
#include "levelplay/wave.h"
#include "levelplay/zone_control.h"
#include "platform/transform.h"

namespace {

// Counts the effects nested in a ring whose own object is switched on. The search includes
// inactive objects and also returns the ring itself, so the ring is skipped by pointer.
int ActiveNested(platform::ParticleSystem* ring) {
  int n = 0;
  for (auto* ps : ring->gameObject()->GetComponentsInChildren<platform::ParticleSystem>(true))
    if (ps != ring && ps->gameObject()->activeSelf()) ++n;
  return n;
}

// Six corners on a circle of radius 4, listed by growing angle, which makes each side 4 units long
// as well.
std::vector<glm::vec2> Hexagon() {
  std::vector<glm::vec2> a;
  for (int i = 0; i < 6; ++i) {
    const float t = 6.2831853f * static_cast<float>(i) / 6.0f;
    a.emplace_back(4.0f * std::cos(t), 4.0f * std::sin(t));
  }
  return a;
}

// Start is called by each test rather than from SetUp, so that settings can be written before the
// scene loads.
struct HitEffects : GameSceneFixture {
  void Start() {
    Load(Hexagon());
    Press();
  }
};

TEST_F(HitEffects, TheRingTakesItsZonesColourAndNestedEffects) {
  Start();
  RingParticleController& rings = *RingParticleController::instance;
  ComboParticleController& combo = *ComboParticleController::instance;
  struct Case {
    Zones::ZonesType zone;
    int nested;
    const platform::Gradient* gradient;
    bool burst;
  };
  // The number of nested effects grows with the zone, 0 for red, 1 for orange and 2 for green, and
  // green alone is expected to add a burst.
  const Case cases[] = {{Zones::ZonesType::Red, 0, &rings.GradRed, false},
                        {Zones::ZonesType::Orange, 1, &rings.GradOrange, false},
                        {Zones::ZonesType::Green, 2, &rings.GradGreen, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ZoneName(c.zone));
    auto burstsPlaying = [&] {
      int n = 0;
      for (auto* ps : combo.Particles.Particles) n += ps->isPlaying() ? 1 : 0;
      return n;
    };
    RunFor(1.0);  // earlier bursts are over
    // The burst is judged as a rise over this count, so it must be taken before the tap.
    const int before = burstsPlaying();
    ASSERT_TRUE(TapIn(c.zone));
    platform::ParticleSystem* ring = rings.Last();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isPlaying());
    EXPECT_EQ(ActiveNested(ring), c.nested);
    // The gradients are told apart by the red channel of their first colour alone, compared
    // exactly.
    EXPECT_EQ(ring->colorOverLifetime.Evaluate(0).r, c.gradient->Evaluate(0).r);
    EXPECT_EQ(glm::distance(glm::vec2(ring->transform().position()), glm::vec2(Dot().WavePos)),
              0.0f);
    EXPECT_EQ(burstsPlaying() > before, c.burst);
    EXPECT_EQ(Dot().WaveObject->enabled(), c.burst);  // the wave spreads on green only
  }
}

TEST_F(HitEffects, AScoredCheckpointShowsTheZoneItWasHitIn) {
  Start();
  for (Zones::ZonesType zone : {Zones::ZonesType::Orange, Zones::ZonesType::Green}) {
    ASSERT_TRUE(TapIn(zone));
    ZoneControl* hit = Dot().ZonePoint;
    ASSERT_NE(hit, nullptr);
    auto* look = hit->GetComponent<CheckpointLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->Scored(), zone);
    EXPECT_TRUE(look->Stamp->gameObject()->activeSelf());
    // Read straight after the hit, so that the fall in alpha over the next half second can be
    // measured against it.
    const float before = look->ZoneSprites[0]->color.a;
    RunFor(0.5);
    EXPECT_LT(look->ZoneSprites[0]->color.a, before) << "the discs step back once scored";
  }
  // Checkpoints not reached yet show no stamp.
  int unscored = 0;
  // A hidden stamp adds 1 and a shown one adds 100, so one stray stamp lifts the sum far past the
  // expected 3 and cannot pass for a hidden one. The search includes inactive objects.
  for (CheckpointLook* look : engine.FindObjectsOfType<CheckpointLook>(true))
    if (look->Scored() == Zones::ZonesType::None)
      unscored += look->Stamp->gameObject()->activeSelf() ? 100 : 1;
  EXPECT_EQ(unscored, 3);
}

TEST_F(HitEffects, EveryTurnSwapsTheCompanionsAndTurnsTheVisual) {
  Start();
  FollowersCrossed& pair = *Dot().FollowingCrossed;
  const glm::vec3 left = pair.StartPositionOf1, right = pair.StartPositionOf2;
  // Both turns expect the same end places. The second swap does not carry the companions back,
  // since it starts again from the recorded positions.
  for (int turn = 0; turn < 2; ++turn) {
    ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
    RunFor(0.6);  // a swap takes half a second, and each one starts from the recorded places
    EXPECT_NEAR(glm::distance(pair.Follower1->localPosition(), right), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(pair.Follower2->localPosition(), left), 0.0f, 1e-4f);
    // The visual points along the new leg.
    const glm::vec3 up = PlayerVisual::instance->VisualPivot->rotation() * glm::vec3(0, 1, 0);
    // Both vectors have length 1, so a dot product of 1 means that the visual's up axis and the
    // leg point the same way, not merely along the same line.
    const glm::vec2 leg = glm::normalize(glm::vec2(Dot().NextPoint - Dot().PreviousPoint));
    EXPECT_NEAR(glm::dot(glm::vec2(up), leg), 1.0f, 1e-3f);
  }
}

// The hit that sends the companions away here is an orange one, not a tap outside the zones. The
// waits of 0.4 and 0.6 seconds give the sprites time to reach full and zero alpha.
TEST_F(HitEffects, ThreeGreensBringTheCompanionsAndAMissSendsThemAway) {
  Start();
  FollowersCrossed& pair = *Dot().FollowingCrossed;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  RunFor(0.4);
  EXPECT_FLOAT_EQ(pair.FollowerSprite1->color.a, 1.0f);
  EXPECT_TRUE(pair.FollowerTrail2->emitting);
  ASSERT_TRUE(TapIn(Zones::ZonesType::Orange));
  RunFor(0.6);
  EXPECT_FLOAT_EQ(pair.FollowerSprite1->color.a, 0.0f);
}

TEST_F(HitEffects, ReducedMotionKeepsTheCameraUpright) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    // Written before Start, so the scene is already under the setting when it loads and when the
    // first turn comes.
    AccessibilitySettings::SetReducedMotion(engine.services(), reduced);
    Start();
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
    RunFor(0.5);
    const glm::quat q = NotTested::CamBehaviour::instance->Camera->rotation();
    // The angle of a unit quaternion is 2·acos(w). The absolute value is taken because q and -q
    // are the same rotation, and the cap at 1 keeps a rounding error from turning acos into NaN.
    const float angle = 2.0f * std::acos(std::min(1.0f, std::abs(q.w)));
    if (reduced)
      EXPECT_NEAR(angle, 0.0f, 1e-4f);
    else
      EXPECT_GT(angle, 0.05f);
    // The scene is dropped before the next pass, so the second setting is tested on a newly loaded
    // one.
    engine.UnloadAll();
  }
}

TEST_F(HitEffects, TheTapTimingOffsetJudgesWhereTheDotWas) {
  AccessibilitySettings::SetTapTimingOffsetMs(engine.services(), 120);
  Start();
  RunFor(1.0);
  auto* offset = Dot().GetComponent<TapTimingOffset>();
  ASSERT_NE(offset, nullptr);
  const float behind =
      glm::distance(offset->JudgedPosition(), glm::vec2(Dot().transform().position()));
  // At a speed of 1.8, for instance, 120 ms puts the judged point 1.8 × 0.12 = 0.216 units back.
  // The straight distance equals the way travelled only while the dot has not turned within those
  // 120 ms.
  EXPECT_NEAR(behind, Dot().GetSpeed() * 0.12f, 0.03f);
  // Out of range values are kept inside it.
  AccessibilitySettings::SetTapTimingOffsetMs(engine.services(), 5000);
  EXPECT_EQ(AccessibilitySettings::TapTimingOffsetMs(engine.services()),
            AccessibilitySettings::MaxTapTimingOffset);
}

}  // namespace
