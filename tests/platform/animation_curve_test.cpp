#include "platform/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct CurveCase {
  const char* name;
  AnimationCurve curve;
  float t;
  float expected;
};

// Values worked out by hand from h00 v0 + h10 m0 + h01 v1 + h11 m1 with m = tangent * dt.
TEST(AnimationCurveTest, EvaluatesLikeTheHandWorkedValues) {
  const AnimationCurve hill({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}});
  const std::vector<CurveCase> cases = {
      {"LinearInside", AnimationCurve::Linear(1, 2, 3, 6), 2.0f, 4.0f},
      {"LinearQuarter", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
      {"ClampedBefore", AnimationCurve::Linear(1, 2, 3, 6), -10.0f, 2.0f},
      {"ClampedAfter", AnimationCurve::Linear(1, 2, 3, 6), 10.0f, 6.0f},
      {"EaseQuarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"EaseMiddle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"EaseScaled", AnimationCurve::EaseInOut(0, 10, 2, 20), 0.5f, 11.5625f},
      // Tangents scale with the segment's length: 0.125*2 + (-0.125)*(-2).
      {"TangentsTimesDt", AnimationCurve({{0, 0, 0, 1}, {2, 0, -1, 0}}), 1.0f, 0.5f},
      // Only k0's out- and k1's in-tangent count: 1*0.5 + 3*0.5 - 0.125*4.
      {"InAndOutTangents", AnimationCurve({{0, 1, 9, 0}, {1, 3, 4, -9}}), 0.5f, 1.5f},
      {"SecondSegment", hill, 1.5f, 0.5f},
      {"OnAKey", hill, 1.0f, 1.0f},
      {"StepHolds", AnimationCurve({{0, 1, 0, kInf}, {1, 5, 0, 0}}), 0.99f, 1.0f},
      {"StepReachesNextKey", AnimationCurve({{0, 1, 0, kInf}, {1, 5, 0, 0}}), 1.0f, 5.0f},
      {"Constant", AnimationCurve::Constant(0, 1, 3), 0.5f, 3.0f},
      {"SingleKey", AnimationCurve({{4, 7, 1, 1}}), -3.0f, 7.0f},
      {"NoKeys", AnimationCurve(), 0.5f, 0.0f},
      {"UnsortedInput", AnimationCurve({{1, 1, 0, 0}, {0, 0, 0, 0}}), 0.25f, 0.15625f},
      {"DegenerateLinear", AnimationCurve::Linear(2, 5, 2, 9), 3.0f, 5.0f},
      {"NotANumber", AnimationCurve::Linear(0, 2, 1, 3), std::nanf(""), 2.0f},
  };
  for (const CurveCase& c : cases) {
    EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;
  }
}

// Every insert into a full vector reallocates; the answered index must still be where the key
// went (the index was once read from an iterator taken before the insert).
TEST(AnimationCurveTest, AddKeyAnswersTheIndexAcrossReallocations) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 100, 1);
  for (int i = 1; i < 64; ++i) {
    const float t = static_cast<float>((i * 37) % 99 + 1) + 0.5f * static_cast<float>(i % 2);
    const int index = curve.AddKey({t, static_cast<float>(i), 0, 0});
    if (index < 0) continue;  // a time already taken
    ASSERT_LT(index, curve.length());
    EXPECT_EQ(curve[index].time, t) << "key " << i;
    EXPECT_EQ(curve[index].value, static_cast<float>(i));
  }
  for (int i = 1; i < curve.length(); ++i) EXPECT_LT(curve[i - 1].time, curve[i].time);
}

TEST(AnimationCurveTest, EditingKeepsKeysSortedAndUnique) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_EQ(curve.AddKey({0.5f, 2, 0, 0}), 1);
  EXPECT_EQ(curve.AddKey({0.5f, 3, 0, 0}), -1);
  EXPECT_EQ(curve.AddKey({kInf, 3, 0, 0}), -1);
  EXPECT_EQ(curve.length(), 3);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);

  // Moving the middle key past the last re-sorts it.
  EXPECT_EQ(curve.MoveKey(1, {2, 4, 0, 0}), 2);
  EXPECT_FLOAT_EQ(curve[2].time, 2.0f);
  EXPECT_EQ(curve.MoveKey(2, {0, 4, 0, 0}), -1);  // time taken by key 0
  EXPECT_EQ(curve.MoveKey(7, {5, 4, 0, 0}), -1);
  EXPECT_EQ(curve.length(), 3);

  curve.RemoveKey(0);
  curve.RemoveKey(9);
  EXPECT_EQ(curve.length(), 2);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
}

}  // namespace
}  // namespace platform
