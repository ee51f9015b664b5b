// The main list's automatic scroll to a level.
#include "menu_fixture.h"

#include "menu/main_chapters_control.h"
#include "platform/ui/scroll_rect.h"

namespace {

using AutoScroll = MenuFixture;

TEST_F(AutoScroll, StartsATenthBelowItsTargetOrFromTheBottomFasterForALowTarget) {
  ui->SetScreenSize({1080, 700});  // a short screen: the list scrolls
  Open();
  Frames(300);
  MainChaptersControl* list = MainChaptersControl::instance.get();
  ASSERT_TRUE(list);
  platform::ui::ScrollRect* view = list->GetCurrentScrollGroup();
  const float high = list->TargetPosition(4);
  ASSERT_GT(high, 0.2f);
  list->ChooseLevel(4);  // its first step runs at once
  EXPECT_NEAR(view->verticalNormalizedPosition(), high - 0.1f, 0.01f);
  Frames(300);
  EXPECT_NEAR(view->verticalNormalizedPosition(), high, 0.01f);

  // The fixture's path is short: its second tile stands a sixth of the way up, so a wider
  // delta makes it a low target.
  list->TransitionDelta = 0.25f;
  const float low = list->TargetPosition(1);
  ASSERT_GT(low, 0.0f);
  ASSERT_LT(low, list->TransitionDelta);
  const float speed = list->TransitionSpeed;
  list->SkipMovement();
  list->ChooseLevel(1);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.0f, 0.01f);
  EXPECT_NEAR(list->TransitionSpeed, speed * 0.25f / low, 1e-4f) << "and it stays for the scene";
}

}  // namespace
