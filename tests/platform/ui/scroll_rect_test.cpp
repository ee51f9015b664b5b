/*
 * Drives a vertical scroll view with simulated pointer input and with direct position sets, then
 * checks the content's place, the events raised and what a raycast hits. The fixture counts the
 * callbacks in plain members, which start at zero for each test. Pointer helpers run one frame per
 * event, and extra empty frames give inertia and the spring time to finish.
 */
#include "platform/ui/scroll_rect.h"

#include "ui_fixture.h"

namespace uitest {
namespace {

// A 400x400 view over a 400x1200 list pinned at its top: 800 units can scroll.
struct ScrollRectTest : UiFixture {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int begins = 0, ends = 0, changes = 0;
  ScrollRectTest() {
    RectTransform* view = Make("View", {0, 0}, {400, 400});
    view->gameObject()->AddComponent<Image>();
    content = Make("Content", {0, 0}, {400, 1200}, &view->transform());
    // With anchor and pivot both at the top, anchoredPosition.y is the distance scrolled: 0 at the
    // top, 800 at the bottom, where the normalized position is 0.
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.0f};
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->onBeginDrag.Add([this](const PointerEventData&) { ++begins; });
    scroll->onEndDrag.Add([this](const PointerEventData&) { ++ends; });
    scroll->onValueChanged.Add([this](glm::vec2) { ++changes; });
  }
  float Pos() const { return scroll->verticalNormalizedPosition(); }
};

TEST_F(ScrollRectTest, DragMovesTheListThenInertiaSettlesInsideTheBounds) {
  EXPECT_FLOAT_EQ(Pos(), 1.0f) << "pinned at the top";
  // The drag starts where the pointer crosses the 10 px threshold; 200 units more follow.
  Down({0, -100});
  Move({0, -90});
  Move({0, 0});
  Move({0, 110});
  EXPECT_NEAR(Pos(), 1.0f - 200.0f / 800.0f, 1e-4);
  EXPECT_EQ(begins, 1);
  EXPECT_GT(changes, 0);
  Up({0, 110});
  EXPECT_EQ(ends, 1);
  EXPECT_GT(scroll->velocity().y, 0.0f) << "the list keeps moving up";
  // Ten seconds of frames at 60 per second, enough for the velocity to reach exactly zero.
  Frames(600);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f)) << "inertia dies out";
  EXPECT_LT(Pos(), 0.75f) << "the fling carried on after the release";
  EXPECT_GE(Pos(), -1e-4f);
  EXPECT_EQ(content->anchoredPosition.x, 0.0f) << "horizontal scrolling is off";
}

TEST_F(ScrollRectTest, PullingPastTheEndSpringsBackOrStopsAtTheEdge) {
  struct Case {
    ScrollRect::MovementType type;
    bool beyondWhileHeld;
  };
  for (Case c : {Case{ScrollRect::MovementType::Elastic, true},
                 Case{ScrollRect::MovementType::Clamped, false}}) {
    scroll->movementType = c.type;
    // Puts the list back at the top so that each movement type starts from the same place.
    scroll->SetVerticalNormalizedPosition(1.0f);
    // The pointer stays down after 300 units in steps of 50, so the position can be checked before
    // the release starts any spring back.
    Drag({0, 100}, {0, -200}, 6, false);  // pulls the top of the list down into the view
    if (c.beyondWhileHeld) {
      EXPECT_GT(Pos(), 1.0f);
      EXPECT_LT(content->anchoredPosition.y, 0.0f);
      EXPECT_GT(content->anchoredPosition.y, -290.0f) << "the rubber band resists";
    } else {
      EXPECT_FLOAT_EQ(Pos(), 1.0f);
    }
    Up({0, -200});
    Frames(300);
    EXPECT_NEAR(Pos(), 1.0f, 1e-4);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);
  }
}

TEST_F(ScrollRectTest, SettingTheNormalizedPositionMovesTheContent) {
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->anchoredPosition.y, 800.0f, 1e-3) << "0 shows the bottom";
  EXPECT_EQ(changes, 1);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition.y, 400.0f, 1e-3);
  Frame();
  EXPECT_NEAR(Pos(), 0.5f, 1e-4) << "stays put: nothing is out of bounds";
}

TEST_F(ScrollRectTest, ContentOutsideTheViewIsClipped) {
  RectTransform* item =
      Make("Item", {0, -500}, {400, 100}, &content->transform());  // 1100 below the top
  item->gameObject()->AddComponent<Image>();
  Frame();
  EXPECT_NE(ui->Raycast(engine, Px({0, -100})).gameObject(), item->gameObject());
  // At the top the item's centre lies at 200 - 1100 = -900, below the view's edge at -200.
  // Scrolling by 800 brings it to -100, the very point the raycast probes.
  scroll->SetVerticalNormalizedPosition(0.0f);
  Frame();
  EXPECT_EQ(ui->Raycast(engine, Px({0, -100})).gameObject(), item->gameObject());
}

}  // namespace
}  // namespace uitest
