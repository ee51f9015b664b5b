/*
 * Taps a toggle and checks that its state, its check mark and its change events agree.
 */
#include "platform/ui/toggle.h"

#include <vector>

#include "ui_fixture.h"

namespace uitest {
namespace {

using ToggleTest = UiFixture;

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckMark) {
  RectTransform* rt = Make("Toggle", {0, 0}, {100, 100});
  rt->gameObject()->AddComponent<Image>();
  Image* check = MakeWith<Image>("Check", {0, 0}, {50, 50}, &rt->transform());
  // The mark covers the tapped centre, so it must not take the pointer from the toggle's own
  // image.
  check->raycastTarget = false;
  auto* toggle = rt->gameObject()->AddComponent<Toggle>();
  toggle->graphic = check;
  std::vector<bool> seen;
  toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });
  toggle->SetIsOnWithoutNotify(true);

  Tap({0, 0});
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  Tap({0, 0});
  EXPECT_TRUE(check->enabled());
  toggle->SetIsOn(true);
  // Neither the silent set nor setting the value it already has is recorded.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace uitest
