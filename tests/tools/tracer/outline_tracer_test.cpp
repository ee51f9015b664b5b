/*
 * Follows a picture from pixels to polygon: a mask's boundary is traced as pixel corners, a whole
 * picture is traced into a simplified outline, and hull and signed area are computed on plain
 * points. Pictures are painted in memory, so the expected edges are known rectangle edges. A
 * traced outline is mapped back to pixels through ToPixel before it is measured, so PixelBox needs
 * the same picture that was traced.
 */
#include "tracer/outline_tracer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tracer/contour_tracer.h"
#include "tracer/silhouette.h"

namespace tracer {
namespace {

// A transparent picture with opaque rectangles [x0, x1) x [y0, y1).
struct Rect {
  int x0, y0, x1, y1;
};
// Nothing is clipped here, so rectangles must lie inside the picture. Pixels outside them keep
// alpha 0.
PngImage Picture(int size, std::initializer_list<Rect> rects) {
  PngImage img;
  img.width = img.height = size;
  img.rgba.assign(std::size_t(size) * size * 4, 0);
  for (const Rect& r : rects) {
    for (int y = r.y0; y < r.y1; ++y) {
      for (int x = r.x0; x < r.x1; ++x) {
        std::uint8_t* p = img.Pixel(x, y);
        p[0] = 200;
        p[3] = 255;
      }
    }
  }
  return img;
}

// Extent of an outline in pixels of a picture of the given size.
struct Box {
  double minX, minY, maxX, maxY;
};
Box PixelBox(const PngImage& img, const std::vector<Vec2>& outline) {
  // The box starts inside out, so the first point sets all four sides. An empty outline would
  // return it still inverted.
  Box b{1e9, 1e9, -1e9, -1e9};
  for (Vec2 p : outline) {
    const Vec2 px = OutlineTracer::ToPixel(img, p);
    b.minX = std::min(b.minX, px.x);
    b.minY = std::min(b.minY, px.y);
    b.maxX = std::max(b.maxX, px.x);
    b.maxY = std::max(b.maxY, px.y);
  }
  return b;
}

TEST(ContourTracerTest, SquareGivesItsFourPixelCornersClockwiseOnScreen) {
  Silhouette mask(8, 8);
  for (int y = 2; y < 5; ++y) {
    for (int x = 3; x < 6; ++x) mask.Set(x, y, true);
  }
  const auto corners = ContourTracer::TraceOuter(mask);
  // Pixels 3 to 5 across and 2 to 4 down are set, and corners lie on pixel edges, so the far sides
  // are at 6 and 5. The comparison also fixes the starting corner.
  const std::vector<Vec2> expected{{3, 2}, {6, 2}, {6, 5}, {3, 5}};
  EXPECT_EQ(corners, expected);
}

TEST(ContourTracerTest, DiagonalNeighboursAreOneOutline) {
  Silhouette mask(6, 6);
  mask.Set(1, 1, true);
  mask.Set(2, 2, true);
  const auto corners = ContourTracer::TraceOuter(mask);
  // Around both pixels, through the shared corner twice: 8 corners, none missing.
  EXPECT_EQ(corners.size(), 8u);
  // Pixel (2, 2) spans 2 to 3 both ways, so (3, 3) is its far corner. Finding it shows that the
  // trace went on past the first pixel.
  EXPECT_NE(std::find(corners.begin(), corners.end(), Vec2{3, 3}), corners.end());
}

TEST(OutlineTracerTest, ClosingJoinsAThinWhiskerAcrossASmallGap) {
  // A 40 px square and, 3 px to its right, a 2 px whisker reaching 20 px further out.
  const PngImage img = Picture(100, {{20, 30, 60, 70}, {63, 48, 83, 50}});
  TraceSettings joined;
  joined.closeRadius = 3;
  auto withWhisker = OutlineTracer::Trace(img, joined, "whisker");
  ASSERT_TRUE(withWhisker.ok()) << withWhisker.error();
  EXPECT_NEAR(PixelBox(img, *withWhisker).maxX, 83, 1.0);

  TraceSettings open;
  // With radius 0 the whisker stays a separate part of 40 pixels against the square's 1600, so the
  // outline ends at the square's right edge, x 60.
  open.closeRadius = 0;
  auto bodyOnly = OutlineTracer::Trace(img, open, "whisker");
  ASSERT_TRUE(bodyOnly.ok()) << bodyOnly.error();
  EXPECT_NEAR(PixelBox(img, *bodyOnly).maxX, 60, 1.0);
}

TEST(OutlineTracerTest, LargestPartWinsAndOutlineIsCounterclockwise) {
  // The parts cover 100 and 2500 pixels and lie 25 px apart across and 15 px down, too far for a
  // closing radius of 2 to merge them.
  const PngImage img = Picture(100, {{5, 5, 15, 15}, {40, 30, 90, 80}});
  TraceSettings settings;
  settings.closeRadius = 2;
  auto outline = OutlineTracer::Trace(img, settings, "two squares");
  ASSERT_TRUE(outline.ok()) << outline.error();
  const Box b = PixelBox(img, *outline);
  EXPECT_NEAR(b.minX, 40, 0.5);
  EXPECT_NEAR(b.maxX, 90, 0.5);
  EXPECT_NEAR(b.minY, 30, 0.5);
  EXPECT_NEAR(b.maxY, 80, 0.5);
  EXPECT_EQ(outline->size(), 4u);  // the straight edges' staircase steps are filtered out
  EXPECT_GT(OutlineTracer::SignedArea(*outline), 0);
}

TEST(OutlineTracerTest, PictureWithoutOpaqueAreaIsRefusedByName) {
  PngImage faint = Picture(32, {});
  faint.Pixel(10, 10)[3] = 100;  // below the threshold
  // The last argument is the name used in the error text, and its quotes must come through
  // unchanged.
  auto outline = OutlineTracer::Trace(faint, TraceSettings{}, "picture \"ghost\"");
  ASSERT_FALSE(outline.ok());
  EXPECT_NE(outline.error().find("picture \"ghost\""), std::string::npos);
  EXPECT_NE(outline.error().find("no opaque area"), std::string::npos);
}

TEST(OutlineTracerTest, ConvexHullDropsTheDents) {
  // An L whose one inward corner is (1, 1), so the hull keeps the other five points.
  const std::vector<Vec2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  const auto hull = OutlineTracer::ConvexHull(l);
  EXPECT_EQ(hull.size(), 5u);
  EXPECT_EQ(std::find(hull.begin(), hull.end(), Vec2{1, 1}), hull.end());
  EXPECT_GT(OutlineTracer::SignedArea(hull), 0);
}

}  // namespace
}  // namespace tracer
