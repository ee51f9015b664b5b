#include "levelplay/bezier_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "levelplay/bezier_point.h"
#include "platform/engine.h"

namespace {

using Dir = Line::Dir;

struct CurveFixture : ::testing::Test {
  platform::Engine engine;

  CurveFixture() {
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
  }

  BezierCurve* MakeCurve(const std::vector<glm::vec2>& anchors, bool close = true) {
    auto* go = engine.CreateObject("curve");
    auto* curve = go->AddComponent<BezierCurve>();
    curve->SetClose(close);
    for (const auto& a : anchors) AddAnchor(curve, glm::vec3(a, 0));
    return curve;
  }
  BezierPoint* AddAnchor(BezierCurve* curve, glm::vec3 at) {
    auto* go = engine.CreateObject("anchor");
    auto* p = go->AddComponent<BezierPoint>();
    p->SetPosition(at);
    p->SetCurve(curve);
    return p;
  }
};

// The walk as first written: every call measures the segments it passes, one by one.
glm::vec3 ReferenceWalk(BezierCurve& c, float t, int start, Dir dir) {
  const auto pts = c.GetAnchorPoints();
  const int n = static_cast<int>(pts.size());
  auto wrap = [n](int i) { return i >= n ? i - n : (i < 0 ? i + n : i); };
  if (t <= 0) return pts[start]->position();
  if (t >= 1) return pts[start]->position();
  float acc = 0, frac = 0;
  int i = start, next = start;
  bool found = false;
  for (int step = 0; step <= n; ++step) {
    next = wrap(dir == Dir::Counterclockwise ? i + 1 : i - 1);
    frac = BezierCurve::ApproximateLength(*pts[i], *pts[next], 10) / c.length();
    if (acc + frac > t) {
      found = true;
      break;
    }
    acc += frac;
    i = next;
  }
  if (!found) return BezierCurve::GetPoint(*pts[n - 1], *pts[0], (t - acc) / frac);
  return BezierCurve::GetPoint(*pts[i], *pts[next], (t - acc) / frac);
}

void ExpectNear(glm::vec3 got, glm::vec3 want, float eps = 1e-5f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

}  // namespace

TEST_F(CurveFixture, GetPointAtOnHandComputedPolygons) {
  BezierCurve* square = MakeCurve({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  BezierCurve* rect = MakeCurve({{0, 0}, {2, 0}, {2, 1}, {0, 1}});  // uneven segments
  EXPECT_FLOAT_EQ(square->length(), 4.0f);
  EXPECT_FLOAT_EQ(rect->length(), 6.0f);
  struct Case {
    BezierCurve* curve;
    float t;
    int start;
    Dir dir;
    glm::vec3 want;
  };
  const Case cases[] = {
      {square, 0.375f, 0, Dir::Counterclockwise, {1, 0.5f, 0}},
      {square, 0.375f, 0, Dir::Clockwise, {0.5f, 1, 0}},
      {square, 0.625f, 1, Dir::Clockwise, {0.5f, 1, 0}},
      {square, 0.9f, 2, Dir::Counterclockwise, {1, 0.6f, 0}},  // wraps past the last anchor
      {square, 0.25f, 0, Dir::Counterclockwise, {1, 0, 0}},    // exactly on an anchor
      {rect, 0.6f, 0, Dir::Counterclockwise, {1.4f, 1, 0}},
      {rect, 0.6f, 0, Dir::Clockwise, {2, 0.4f, 0}},
      {rect, 0.1f, 3, Dir::Clockwise, {0.6f, 1, 0}},
      {rect, 0.1f, 3, Dir::Counterclockwise, {0, 0.4f, 0}},
      // Both ends of the turn are the start anchor, in both directions.
      {square, 0.0f, 2, Dir::Counterclockwise, {1, 1, 0}},
      {square, 0.0f, 2, Dir::Clockwise, {1, 1, 0}},
      {square, -0.5f, 1, Dir::Clockwise, {1, 0, 0}},
      {square, 1.0f, 2, Dir::Counterclockwise, {1, 1, 0}},
      {square, 1.0f, 2, Dir::Clockwise, {1, 1, 0}},
      {rect, 1.5f, 1, Dir::Clockwise, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "t=" << c.t << " start=" << c.start << " dir=" << static_cast<int>(c.dir));
    ExpectNear(c.curve->GetPointAt(c.t, c.start, c.dir), c.want);
  }
  // Just below 1 the walk is on the last segment of the turn, which ends at the start anchor.
  ExpectNear(square->GetPointAt(0.9999f, 0, Dir::Counterclockwise), {0, 0.0004f, 0}, 1e-4f);
}

TEST_F(CurveFixture, TableWalkMatchesTheStepByStepWalk) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coord(-5, 5);
  std::uniform_real_distribution<float> unit(0.001f, 0.999f);
  for (int n : {3, 5, 17}) {
    std::vector<glm::vec2> anchors;
    for (int i = 0; i < n; ++i) anchors.emplace_back(coord(rng), coord(rng));
    BezierCurve* curve = MakeCurve(anchors);
    if (n == 5) {
      // Curved segments: the coarse walk samples no longer add up to exactly one turn.
      curve->GetAnchorPoints()[1]->SetHandle2({0.7f, 1.3f, 0});
      curve->GetAnchorPoints()[2]->SetHandle1({-0.4f, 0.9f, 0});
    }
    for (int start = 0; start < n; ++start)
      for (Dir dir : {Dir::Counterclockwise, Dir::Clockwise})
        for (int k = 0; k < 20; ++k) {
          const float t = unit(rng);
          SCOPED_TRACE(testing::Message() << "n=" << n << " start=" << start << " t=" << t);
          ExpectNear(curve->GetPointAt(t, start, dir), ReferenceWalk(*curve, t, start, dir), 1e-3f);
        }
  }
}

TEST_F(CurveFixture, ChangesReachLengthAndWalk) {
  BezierCurve* a = MakeCurve({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  BezierCurve* b = MakeCurve({{0, 0}, {3, 0}}, /*close=*/false);
  EXPECT_FLOAT_EQ(a->length(), 4.0f);
  EXPECT_FLOAT_EQ(b->length(), 3.0f);

  // Moving an anchor's object: the next frame's move check refreshes the length and the walk.
  BezierPoint* corner = a->GetAnchorPoints()[2];
  corner->transform().SetPosition({2, 2, 0});
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(a->dirty());
  const float moved = 2 + 2 * std::sqrt(5.0f);
  EXPECT_NEAR(a->length(), moved, 1e-5f);
  EXPECT_FALSE(a->dirty());
  ExpectNear(a->GetPointAt(0.5f / moved, 0, Dir::Counterclockwise), {0.5f, 0, 0});
  ExpectNear(a->GetPointAt((moved - 0.5f) / moved, 0, Dir::Counterclockwise), {0, 0.5f, 0});

  // Joining a second curve leaves the first; both lengths follow.
  corner->SetCurve(b);
  EXPECT_EQ(a->pointCount(), 3);
  EXPECT_EQ(b->GetAnchorPoints().back(), corner);
  EXPECT_EQ(corner->curve(), b);
  EXPECT_NEAR(a->length(), 1 + std::sqrt(2.0f) + 1, 1e-5f);
  EXPECT_NEAR(b->length(), 3 + std::sqrt(5.0f), 1e-5f);
  b->SetClose(true);
  EXPECT_NEAR(b->length(), 3 + std::sqrt(5.0f) + std::sqrt(8.0f), 1e-5f);

  // A destroyed anchor leaves its curve instead of dangling in it.
  engine.DestroyImmediate(corner->gameObject());
  EXPECT_EQ(b->pointCount(), 2);
  EXPECT_NEAR(b->length(), 6.0f, 1e-5f);

  // The copy is the caller's own.
  auto copy = a->GetAnchorPoints();
  copy.clear();
  EXPECT_EQ(a->pointCount(), 3);
}

TEST_F(CurveFixture, SegmentEvaluatorsAndDegenerateCurves) {
  BezierCurve* line = MakeCurve({{0, 0}, {2, 0}}, false);
  auto pts = line->GetAnchorPoints();
  // Straight segments are not clamped; curved ones are.
  ExpectNear(BezierCurve::GetPoint(*pts[0], *pts[1], 1.5f), {3, 0, 0});
  pts[0]->SetHandle2({1, 1, 0});
  EXPECT_TRUE(line->dirty());
  ExpectNear(BezierCurve::GetPoint(*pts[0], *pts[1], 1.5f), {2, 0, 0});
  ExpectNear(BezierCurve::GetPoint(*pts[0], *pts[1], 0.5f), {1, 0.5f, 0});  // quadratic via (1, 1)
  pts[1]->SetHandle1({-1, 1, 0});
  ExpectNear(BezierCurve::GetPoint(*pts[0], *pts[1], 0.5f),
             {1, 0.75f, 0});  // cubic via (1,1), (1,1)
  EXPECT_FLOAT_EQ(BezierCurve::ApproximateLength(*pts[0], *pts[1], -1), 0.0f);

  // Nothing to walk on: no crash, the start anchor (or the origin without anchors).
  BezierCurve* empty = MakeCurve({}, true);
  ExpectNear(empty->GetPointAt(0.5f, 0, Dir::Clockwise), {0, 0, 0});
  BezierCurve* dot = MakeCurve({{4, 4}, {4, 4}}, true);
  ExpectNear(dot->GetPointAt(0.5f, 1, Dir::Clockwise), {4, 4, 0});
  ExpectNear(dot->GetPointAt(0.5f, 9, Dir::Clockwise), {4, 4, 0});
}
