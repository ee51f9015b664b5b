/*
 * Sends presses to a 200x100 button at the canvas centre and compares its press state, the tint on
 * its Image and the number of clicks raised. The fixture's callback counts into `clicks`, which
 * starts at zero for each test. The last test builds its own button inside a scrolling list to see
 * which of the two gets a moving finger.
 */
#include "platform/ui/button.h"

#include "ui_fixture.h"

namespace uitest {
namespace {

struct ButtonTest : UiFixture {
  Button* button = nullptr;
  int clicks = 0;
  ButtonTest() {
    RectTransform* rt = Make("Button", {0, 0}, {200, 100});
    rt->gameObject()->AddComponent<Image>();
    button = rt->gameObject()->AddComponent<Button>();
    button->onClick.Add([this] { ++clicks; });
  }
  Color Tint() const { return button->GetComponent<Image>()->stateTint; }
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedInside) {
  Down({0, 0});
  EXPECT_EQ(button->press(), Button::Press::Pressed);
  EXPECT_EQ(Tint(), button->colors.pressedColor);
  EXPECT_EQ(clicks, 0) << "nothing on the way down";
  Up({50, 20});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->press(), Button::Press::Idle);
  EXPECT_EQ(Tint(), button->colors.normalColor);

  Down({0, 0});
  Up({300, 0});  // released elsewhere without a move first
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->press(), Button::Press::Idle);
}

TEST_F(ButtonTest, DraggingOutCancelsEvenWhenComingBack) {
  Down({0, 0});
  Move({300, 0});
  EXPECT_EQ(button->press(), Button::Press::Cancelled);
  EXPECT_EQ(Tint(), button->colors.normalColor);
  Move({0, 0});
  EXPECT_EQ(button->press(), Button::Press::Cancelled);
  Up({0, 0});
  EXPECT_EQ(clicks, 0);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1) << "the next press starts clean";
}

// Three separate blocks: off before the press, off for one frame in the middle of it, and the
// whole event system off. In the second the button is on again by the release, so the missing
// click shows that the interruption itself ends the press.
TEST_F(ButtonTest, NotInteractableOrBlockedNeverClicks) {
  button->SetInteractable(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  Frame();
  EXPECT_EQ(Tint(), button->colors.disabledColor);
  button->SetInteractable(true);

  Down({0, 0});
  button->SetInteractable(false);  // switched off while held
  Frame();
  button->SetInteractable(true);
  Up({0, 0});
  EXPECT_EQ(clicks, 0);

  events->SetEnabled(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ScrollingListUnderTheFingerTakesThePress) {
  RectTransform* view = Make("View", {0, -400}, {400, 400});
  view->gameObject()->AddComponent<Image>();
  RectTransform* content = Make("Content", {0, 0}, {400, 1200}, &view->transform());
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->inertia = false;  // keeps the item inside the view for the tap afterwards
  RectTransform* item = Make("Item", {0, 0}, {300, 100}, &content->transform());
  item->gameObject()->AddComponent<Image>();
  int itemClicks = 0;
  item->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++itemClicks; });

  // The finger travels 100 units and the list must follow for more than 50, which leaves room for
  // the distance used up before a drag begins.
  Drag({0, -400}, {0, -300}, 4);
  EXPECT_EQ(itemClicks, 0);
  EXPECT_GT(content->anchoredPosition.y, 50.0f) << "the list moved instead";
  Frames(200);
  // The item moved with its content, so the tap adds the scrolled distance: after 90 units it is
  // at y = -310.
  Tap({0, -400 + content->anchoredPosition.y});
  EXPECT_EQ(itemClicks, 1);
}

}  // namespace
}  // namespace uitest
