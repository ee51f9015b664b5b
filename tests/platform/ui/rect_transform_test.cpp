/*
 * Checks how anchors, pivot, position and size become a rectangle, how the scaler turns a screen
 * size into a canvas scale, and how the transform and the layout fields stay in step. Rectangles
 * are made through the fixture, their fields are set directly, and the corners are then queried.
 * Some queries follow a frame and others come straight after the change, so both ways of bringing
 * the layout up to date are exercised.
 */
#include "platform/ui/rect_transform.h"

#include "ui_fixture.h"

namespace uitest {
namespace {

// The x and y of the expected rectangle are its bottom-left corner, since canvas y points up;
// corners 0 and 2 are compared with it and with the opposite corner.
struct LayoutCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // canvas space (origin at the canvas centre)
};

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, LayoutInsideAParentPanel) {
  // Parent: 400x200 centred at (100, 50), so it spans x -100..300, y -50..150.
  RectTransform* panel = Make("Panel", {100, 50}, {400, 200});
  // Traced for the stretch with insets: the anchors span the whole 400x200 parent, and sizeDelta
  // (-20, -40) makes that 380x160. The pivot lands at (100 + 5, 50), so the left edge is 105 - 190
  // = -85 and the bottom 50 - 80 = -30.
  const LayoutCase cases[] = {
      {"centre point",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {40, 20},
       {80, 40, 40, 20}},
      {"top-left pinned, pivot top-left",
       {0, 1},
       {0, 1},
       {0, 1},
       {10, -10},
       {50, 30},
       {-90, 110, 50, 30}},
      {"bottom-right, pivot centre",
       {1, 0},
       {1, 0},
       {0.5f, 0.5f},
       {-20, 20},
       {40, 40},
       {260, -50, 40, 40}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50, 400, 200}},
      {"stretch with insets",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {5, 0},
       {-20, -40},
       {-85, -30, 380, 160}},
      {"horizontal band at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {-100, 90, 400, 60}},
      {"pivot moves the rect, not the anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {40, 20},
       {100, 50, 40, 20}},
  };
  for (const auto& c : cases) {
    RectTransform* rt = Make(c.name, {0, 0}, {0, 0}, &panel->transform());
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    // No frame has run since the fields were set, so the query itself has to work from their
    // present values.
    const auto k = rt->CanvasCorners();
    EXPECT_NEAR(k[0].x, c.expected.x, 1e-3) << c.name;
    EXPECT_NEAR(k[0].y, c.expected.y, 1e-3) << c.name;
    EXPECT_NEAR(k[2].x, c.expected.x + c.expected.width, 1e-3) << c.name;
    EXPECT_NEAR(k[2].y, c.expected.y + c.expected.height, 1e-3) << c.name;
  }
}

TEST_F(RectTransformTest, ScalerMatchesWidthHeightOrBetween) {
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
  };
  // For 1080x960 against the 1080x1920 reference, width gives 1 and height 0.5. Halfway between is
  // their geometric mean, sqrt(0.5) = 0.7071, not the average 0.75.
  const Case cases[] = {
      {{1080, 1920}, 0.0f, 1.0f},       {{540, 960}, 0.0f, 0.5f},
      {{1080, 960}, 0.0f, 1.0f},        {{1080, 960}, 1.0f, 0.5f},
      {{1080, 960}, 0.5f, 0.70710678f}, {{2160, 1920}, 0.5f, 1.41421356f},
  };
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  for (const auto& c : cases) {
    scaler->matchWidthOrHeight = c.match;
    ui->SetScreenSize(c.screen);
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
    EXPECT_NEAR(canvas->size().x * c.scale, c.screen.x, 1e-2);
  }
  // At half scale a 100-unit square pinned to the top-left covers 50x50 pixels from (0, 0).
  scaler->matchWidthOrHeight = 0;
  ui->SetScreenSize({540, 960});
  Frame();
  RectTransform* rt = Make("corner", {0, 0}, {100, 100});
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  const Rect s = rt->ScreenRect();
  EXPECT_NEAR(s.x, 0, 1e-3);
  EXPECT_NEAR(s.y, 0, 1e-3);
  EXPECT_NEAR(s.width, 50, 1e-3);
  EXPECT_NEAR(s.height, 50, 1e-3);
}

TEST_F(RectTransformTest, TransformScaleAndRotationApplyAroundThePivot) {
  RectTransform* rt = Make("r", {100, 0}, {200, 100});
  rt->transform().SetLocalScale({2, 2, 1});
  rt->transform().SetLocalEulerZ(90);
  const auto k = rt->CanvasCorners();  // bottom-left local (-100, -50) -> rotated, scaled
  EXPECT_NEAR(k[0].x, 100 + 100, 1e-3);
  EXPECT_NEAR(k[0].y, -200, 1e-3);
  // Turned and doubled, the rectangle spans x 0..200 and y -200..200; without the turn, y would
  // end at 100 and miss this point.
  EXPECT_TRUE(rt->ContainsScreenPoint(Px({100, 150})));
  EXPECT_FALSE(rt->ContainsScreenPoint(Px({300, 0})));
}

TEST_F(RectTransformTest, TransformFollowsLayoutAndDirectMovesShiftTheRect) {
  RectTransform* panel = Make("Panel", {0, 0}, {400, 200});
  RectTransform* rt = Make("child", {10, 0}, {20, 20}, &panel->transform());
  rt->anchorMin = rt->anchorMax = {1, 1};
  Frame();
  EXPECT_EQ(glm::vec2(rt->transform().localPosition()), glm::vec2(210, 100));
  // The canvas transform maps canvas units to screen pixels (y up) for world positions.
  EXPECT_NEAR(rt->transform().position().x, 540 + 210, 1e-3);
  rt->transform().SetLocalPosition({200, 100, 0});
  Frame();  // adopted by the next layout pass (or any rect query)
  // (200, 100) is the parent's top-right corner, where the child is anchored, so the offset left
  // over is zero.
  EXPECT_EQ(rt->anchoredPosition, glm::vec2(0, 0));
  panel->sizeDelta = {600, 200};
  Frame();
  // The wider panel moves that anchor to x 300 and the child goes along, because the direct move
  // was kept as an offset from the anchor.
  EXPECT_EQ(glm::vec2(rt->transform().localPosition()), glm::vec2(300, 100));
}

}  // namespace
}  // namespace uitest
