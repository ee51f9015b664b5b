#include "tracer/outline_refiner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tracer/outline_fit.h"
#include "tracer/outline_tracer.h"
#include "tracer/png_image.h"
#include "tracer/silhouette_grid.h"

namespace tracer {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A disc filling the picture but for a thin margin, with an optional bite out of its right.
PngImage Disc(int side, bool bitten = false) {
  PngImage img;
  img.width = img.height = side;
  img.rgba.assign(std::size_t(side) * side * 4, 0);
  const double c = side / 2.0, r = side * 0.45;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c;
      const bool in = dx * dx + dy * dy < r * r;
      const bool bite = bitten && dx > r * 0.3 && std::abs(dy) < r * 0.35;
      if (in && !bite) img.Pixel(x, y)[3] = 255;
    }
  return img;
}

// n anchors on a circle, counterclockwise.
std::vector<Vec2> Ring(int n, double radius) {
  std::vector<Vec2> p;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    p.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return p;
}

// The fast grid counts what the plain overlap scan counts, on round and on hollow outlines.
TEST(SilhouetteGrid, MeasuresTheSameOverlapAsTheOutlineFit) {
  const PngImage disc = Disc(128, true);
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    const double a = 2 * kPi * i / 10, r = i % 2 ? 1.5 : 4.5;
    star.push_back({r * std::cos(a) + 0.3, r * std::sin(a) - 0.2});
  }
  for (const auto& polygon : {Ring(6, 4.5), Ring(12, 3.0), star}) {
    const SilhouetteGrid grid(disc, 128, 10, {}, 5, 256);
    EXPECT_NEAR(grid.Measure(polygon).Score(), OutlineFit::Score(disc, 128, polygon, 10), 0.01);
  }
}

// Anchors on the edge of a round picture cut its sides off; refined, the outline holds the
// picture, stays playable and keeps its count (and its convexity when asked).
TEST(OutlineRefiner, MovesAnchorsOutSoThePictureStaysInsideAndTheRulesHold) {
  PlayabilityRules rules;
  rules.minSegment = 3.5;
  rules.minAnchorGap = 0.86;
  rules.legClearance = 0.48;
  rules.minTurnDegrees = 8;
  rules.minCornerDegrees = 35;
  for (const bool bitten : {false, true}) {
    SCOPED_TRACE(bitten ? "bitten disc, kept convex" : "disc");
    const PngImage img = Disc(128, bitten);
    const SilhouetteGrid grid(img, 128, 10, {}, 5, 256);
    const std::vector<Vec2> start = Ring(6, 4.5);  // the picture's edge
    OutlineRefiner::Options options;
    options.outsideWeight = 2;
    options.keepConvex = bitten;
    options.boundsHalf = 5;
    const std::vector<Vec2> refined = OutlineRefiner::Refine(grid, grid, start, rules, options);
    ASSERT_EQ(refined.size(), start.size());
    EXPECT_TRUE(Playability::Find(refined, rules).empty());
    EXPECT_GT(OutlineTracer::SignedArea(refined), 0);
    if (bitten) {
      EXPECT_EQ(OutlineTracer::ConvexHull(refined).size(), refined.size());
    }
    const OutlineFit::Protrusion before = OutlineFit::Protruding(img, 128, start, 10);
    const OutlineFit::Protrusion after = OutlineFit::Protruding(img, 128, refined, 10);
    EXPECT_GT(before.outsideShare, 0.1);
    EXPECT_LT(after.outsideShare, 0.03);
    EXPECT_LT(after.farthest, 0.02);
    EXPECT_GT(OutlineFit::Score(img, 128, refined, 10), OutlineFit::Score(img, 128, start, 10));
  }
}

}  // namespace
}  // namespace tracer
