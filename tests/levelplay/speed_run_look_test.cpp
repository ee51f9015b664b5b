/*
 * Checks the look of a speed run against the scene it is drawn in: streaks along the heading, a
 * stretched tail and a glow, which grow with the run and are gone after it. The fixture charges
 * and starts a real run, and the tests then measure the renderers that SpeedRunLook exposes. The
 * tail's length before the run is the yardstick for its length during and after it.
 */
#include "levelplay/speed_run_look.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "levelplay/accessibility_settings.h"
#include "levelplay/boost_control.h"
#include "platform/render.h"
#include "platform/transform.h"

namespace {

struct SpeedRun : GameSceneFixture {
  SpeedRunLook& Look() { return *engine.FindObjectOfType<SpeedRunLook>(); }
  int LinesShown() {
    int n = 0;
    for (auto* l : Look().Lines) n += l->enabled();
    return n;
  }
  // Five orange hits charge the boost before the button is pressed. The tail is measured before
  // that press, since the run stretches it, and the last 0.8 seconds let the look build up. A
  // failed ASSERT in here leaves only this method, not the test that called it.
  void StartARun() {
    Load(Dodecagon());
    Press();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(TapIn(Zones::ZonesType::Orange));
    RunFor(0.3);
    tailLength = Look().Tail->size.y;
    BoostControl::instance->OnButton();
    ASSERT_TRUE(BoostControl::isSpeedRunActive);
    RunFor(0.8);
  }
  float tailLength = 0;
};

TEST_F(SpeedRun, LinesAlongTheHeadingAndACometComeWithTheRunAndGoAfter) {
  StartARun();
  EXPECT_GT(Look().Intensity(), 0.95f);
  EXPECT_EQ(LinesShown(), static_cast<int>(Look().Lines.size()));
  const glm::vec2 d = glm::normalize(glm::vec2(Dot().Direction));
  for (auto* l : Look().Lines) {
    const glm::vec2 along = glm::normalize(glm::vec2(l->GetPosition(1) - l->GetPosition(0)));
    // The absolute value lets a line be drawn from either end; being parallel to the heading is
    // what counts.
    EXPECT_NEAR(std::abs(glm::dot(along, d)), 1.0f, 1e-3f) << "a speed line across the heading";
    EXPECT_GT(l->startColor.a, 0.0f);
  }
  // Speed, not rain: long thin streaks that taper to nothing behind a bright front, none in the
  // middle band where the play is, the brighter ones out toward the edges, rushing past fast.
  const float h = Look().View->orthographicSize, band = 0.29f * h * 9.0f / 16.0f;
  // The heading turned by a quarter, so a dot product with n gives the distance sideways from the
  // line through the view's centre.
  const glm::vec2 n(-d.y, d.x), centre(Look().View->transform().position());
  std::vector<std::pair<float, float>> reachAndAlpha;
  std::vector<glm::vec2> heads;
  for (auto* l : Look().Lines) {
    const glm::vec2 head(l->GetPosition(0)), tail(l->GetPosition(1));
    EXPECT_GT(glm::length(tail - head), 15.0f * l->startWidth) << "a dash, not a streak";
    EXPECT_EQ(l->endWidth, 0.0f);
    EXPECT_EQ(l->endColor.a, 0.0f);
    const float across = std::abs(glm::dot(head - centre, n));
    EXPECT_GE(across, band) << "a speed line over the middle of the view";
    reachAndAlpha.emplace_back(across, l->startColor.a);
    heads.push_back(head);
  }
  // Sorting by distance from the middle lets the first half stand for the inner lines and the rest
  // for the outer ones.
  std::sort(reachAndAlpha.begin(), reachAndAlpha.end());
  const std::size_t half = reachAndAlpha.size() / 2;
  float inner = 0, outer = 0;
  for (std::size_t i = 0; i < reachAndAlpha.size(); ++i)
    (i < half ? inner : outer) += reachAndAlpha[i].second;
  EXPECT_GT(outer, inner) << "the lines are not brighter toward the edges";
  Frame();
  // Counts lines whose head fell back against the heading by more than 2h/60 in one frame, which
  // at sixty frames a second is a full view height each second. More than three quarters of them
  // must do so.
  int fast = 0;
  for (std::size_t i = 0; i < heads.size(); ++i)
    fast += glm::dot(heads[i] - glm::vec2(Look().Lines[i]->GetPosition(0)), d) > 2.0f * h / 60;
  EXPECT_GT(fast, static_cast<int>(heads.size()) * 3 / 4) << "the lines do not rush past";

  // The tail is drawn out behind the dot, whichever way its skin faces.
  platform::SpriteRenderer* tail = Look().Tail;
  EXPECT_GT(tail->size.y, 2.5f * tailLength);
  const glm::vec2 behind = glm::vec2(tail->transform().position() - Dot().transform().position());
  // A negative product means behind the dot. A tail of length 2 must sit more than 0.7 units back.
  EXPECT_LT(glm::dot(behind, d), -0.35f * tail->size.y);  // its front stays under the dot
  EXPECT_TRUE(Look().Aura->enabled());

  ASSERT_TRUE(RunUntil([] { return !BoostControl::isSpeedRunActive; }, 20));
  RunFor(1.5);
  EXPECT_EQ(Look().Intensity(), 0.0f);
  EXPECT_EQ(LinesShown(), 0);
  EXPECT_FLOAT_EQ(tail->size.y, tailLength);
  EXPECT_FALSE(Look().Aura->enabled());
}

TEST_F(SpeedRun, LessMotionLeavesOutTheLinesAndHoldsTheGlowStill) {
  AccessibilitySettings::SetReducedMotion(engine.services(), true);
  StartARun();
  EXPECT_EQ(LinesShown(), 0);
  EXPECT_TRUE(Look().Aura->enabled());
  const glm::vec2 size = Look().Aura->size;
  RunFor(0.15);
  // The sizes are compared exactly, so even a slight pulse within these 0.15 seconds fails.
  EXPECT_EQ(Look().Aura->size, size) << "the glow pulses";
  EXPECT_GT(Look().Tail->size.y, 2.5f * tailLength) << "the comet still tells the run";
  AccessibilitySettings::SetReducedMotion(engine.services(), false);
}

}  // namespace
