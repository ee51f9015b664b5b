/*
 * Builds image meshes directly, without a canvas or input, and checks their geometry. The filled
 * cases compare the summed triangle area with the fill amount and the bounding box with the
 * expected side, because area alone cannot tell one quarter from another. The sliced and simple
 * cases check exact corner positions and texture coordinates.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "ui_fixture.h"

namespace uitest {
namespace {

// Adds half the absolute cross product of two edges per triangle, so winding does not matter:
// edges (2, 0) and (0, 3) give 3. Overlapping triangles count twice, so a mesh that covers a spot
// double fails the area check. An empty list gives 0.
float Area(const std::vector<UIVertex>& tris) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const glm::vec2 u = tris[i + 1].pos - tris[i].pos, v = tris[i + 2].pos - tris[i].pos;
    a += 0.5f * std::abs(u.x * v.y - u.y * v.x);
  }
  return a;
}

struct Bounds {
  // Starts inside out so that the first vertex sets both corners. With no vertices it stays that
  // way.
  glm::vec2 lo{1e9f}, hi{-1e9f};
};
Bounds Of(const std::vector<UIVertex>& tris) {
  Bounds b;
  for (auto& v : tris) {
    b.lo = glm::min(b.lo, v.pos);
    b.hi = glm::max(b.hi, v.pos);
  }
  return b;
}

TEST(ImageMesh, FilledCoversTheFillFractionFromItsOrigin) {
  const Rect r{-100, -50, 200, 100};  // area 20000, centre (0, 0)
  struct Case {
    const char* name;
    Image::FillMethod method;
    // The number is read per method: 0 is the bottom for both the radial and the vertical fill,
    // while 1 is the right side for the horizontal one.
    int origin;
    bool clockwise;
    float amount;
    Bounds expected;
  };
  using M = Image::FillMethod;
  const Case cases[] = {
      {"radial quarter from the bottom, clockwise: bottom-left",
       M::Radial360,
       0,
       true,
       0.25f,
       {{-100, -50}, {0, 0}}},
      {"radial quarter from the bottom, counter: bottom-right",
       M::Radial360,
       0,
       false,
       0.25f,
       {{0, -50}, {100, 0}}},
      {"radial quarter from the top, clockwise: top-right",
       M::Radial360,
       2,
       true,
       0.25f,
       {{0, 0}, {100, 50}}},
      {"radial half from the left, clockwise: top half",
       M::Radial360,
       3,
       true,
       0.5f,
       {{-100, 0}, {100, 50}}},
      {"horizontal from the right", M::Horizontal, 1, true, 0.25f, {{50, -50}, {100, 50}}},
      {"vertical from the bottom", M::Vertical, 0, true, 0.25f, {{-100, -50}, {100, -25}}},
  };
  for (const auto& c : cases) {
    Image img;
    img.type = Image::Type::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.fillAmount = c.amount;
    const auto mesh = img.BuildMesh(r, {0, 0});
    EXPECT_NEAR(Area(mesh), 20000.0f * c.amount, 1e-1) << c.name;
    const Bounds b = Of(mesh);
    EXPECT_NEAR(b.lo.x, c.expected.lo.x, 1e-3) << c.name;
    EXPECT_NEAR(b.lo.y, c.expected.lo.y, 1e-3) << c.name;
    EXPECT_NEAR(b.hi.x, c.expected.hi.x, 1e-3) << c.name;
    EXPECT_NEAR(b.hi.y, c.expected.hi.y, 1e-3) << c.name;
  }
  Image img;
  img.type = Image::Type::Filled;
  // The sweep is by angle: area follows the amount exactly at every eighth (corners and edge
  // midpoints of the rect).
  for (float amount : {0.125f, 0.375f, 0.625f, 0.875f, 1.0f}) {
    // An eighth is the triangle between the centre, an edge midpoint and a corner, with area 0.5 *
    // 100 * 50 = 2500 = 20000 / 8 on the long and the short sides alike. Between those angles the
    // area need not be proportional.
    img.fillAmount = amount;
    EXPECT_NEAR(Area(img.BuildMesh(r, {0, 0})), 20000.0f * amount, 1e-1) << amount;
  }
  img.fillAmount = 0;
  EXPECT_TRUE(img.BuildMesh(r, {0, 0}).empty());
}

TEST(ImageMesh, SlicedKeepsBordersAndSimpleKeepsAspect) {
  Image img;
  img.type = Image::Type::Sliced;
  img.border = {10, 10, 10, 10};  // texture pixels of a 40x40 texture
  const auto mesh = img.BuildMesh({0, 0, 200, 100}, {40, 40});
  // Nine pieces of two triangles, with three unshared vertices each: 54.
  ASSERT_EQ(mesh.size(), 9u * 6u);
  EXPECT_NEAR(Area(mesh), 20000.0f, 1e-2);
  // The bottom-left corner piece is 10x10 units and maps the texture's bottom-left 10x10.
  EXPECT_EQ(mesh[0].pos, glm::vec2(0, 0));
  EXPECT_EQ(mesh[2].pos, glm::vec2(10, 10));
  EXPECT_EQ(mesh[0].uv, glm::vec2(0, 1));
  // Texture v runs downwards, so the bottom edge is v = 1. Ten of 40 pixels is 0.25, which puts
  // the inner corner at u = 0.25 and v = 1 - 0.25 = 0.75.
  EXPECT_EQ(mesh[2].uv, glm::vec2(0.25f, 0.75f));

  img.type = Image::Type::Simple;
  img.preserveAspect = true;
  // The square texture grows by the smaller of 200 / 40 and 100 / 40, so by 2.5 to 100x100. The
  // 100 units left over in width are split evenly, giving x 50..150.
  const Bounds b = Of(img.BuildMesh({0, 0, 200, 100}, {40, 40}));
  EXPECT_EQ(b.lo, glm::vec2(50, 0));
  EXPECT_EQ(b.hi, glm::vec2(150, 100));
}

}  // namespace
}  // namespace uitest
