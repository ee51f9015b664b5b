/*
 * Checks a vertical stack whose fitter sets its height: children are made under a list, one frame
 * runs the layout, and the corners are compared with sums of padding, child heights and spacing.
 */
#include "platform/ui/layout_group.h"

#include "ui_fixture.h"

namespace uitest {
namespace {

using LayoutGroupTest = UiFixture;

TEST_F(LayoutGroupTest, VerticalStackWithFitterGrowsToItsChildren) {
  RectTransform* list = Make("List", {0, 0}, {300, 10});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 10, 20, 5};
  group->spacing = 4;
  group->childForceExpand = true;
  list->gameObject()->AddComponent<ContentSizeFitter>();
  RectTransform* a = Make("a", {0, 0}, {50, 100}, &list->transform());
  RectTransform* hidden = Make("hidden", {0, 0}, {50, 70}, &list->transform());
  hidden->gameObject()->SetActive(false);
  RectTransform* b = Make("b", {0, 0}, {50, 30}, &list->transform());
  Frame();
  // 159 in all: the inactive child adds neither its 70 nor a second spacing of 4, and the height
  // of 10 given to Make is replaced.
  EXPECT_FLOAT_EQ(list->rect().height, 20 + 100 + 4 + 30 + 5);
  const auto ka = a->CanvasCorners(), kb = b->CanvasCorners();
  const float top = list->rect().height * 0.5f;
  EXPECT_FLOAT_EQ(ka[1].y, top - 20);        // below the top padding
  EXPECT_FLOAT_EQ(kb[1].y, top - 20 - 104);  // after a and the spacing
  EXPECT_FLOAT_EQ(ka[0].x, -150 + 10);
  EXPECT_FLOAT_EQ(ka[3].x - ka[0].x, 280) << "stretched across";
}

}  // namespace
}  // namespace uitest
