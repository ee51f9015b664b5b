/*
 * Drives a Dropdown with simulated taps, drags and wheel steps, then checks its value, caption,
 * open list and change reports. The canvas has its origin at the centre and spans y -960 to 960.
 * Each tap runs an engine frame, so its effect can be checked right after it. The listener records
 * reported values in one vector, which tells silent changes from announced ones. Closing destroys
 * the list, so its object and corners must be fetched again after reopening.
 */
#include "platform/ui/dropdown.h"

#include <vector>

#include "ui_fixture.h"

namespace uitest {
namespace {

struct DropdownTest : UiFixture {
  Dropdown* dropdown = nullptr;
  Text* caption = nullptr;
  std::vector<int> changes;
  DropdownTest() {
    RectTransform* rt = Make("Dropdown", {0, 0}, {300, 60});  // y -30..30; items 60 high below
    rt->gameObject()->AddComponent<Image>();
    RectTransform* label = Make("Label", {0, 0}, {0, 0}, &rt->transform());
    label->Stretch();
    caption = label->gameObject()->AddComponent<Text>();
    dropdown = rt->gameObject()->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    dropdown->AddOptions({"ENGLISH", "DEUTSCH", "FRANÇAIS"});
    dropdown->onValueChanged.Add([this](int v) { changes.push_back(v); });
  }
  // Centre of row i while the box is at the origin and the list hangs below it unscrolled: row 0
  // spans y -30 to -90, so its centre is -60, and row 2 is at -180.
  static glm::vec2 Item(int i) { return {0, -60.0f - 60.0f * static_cast<float>(i)}; }
};

TEST_F(DropdownTest, ChoosingAnItemSetsTheValueOnce) {
  EXPECT_EQ(caption->text, "ENGLISH");
  Tap({0, 0});
  ASSERT_TRUE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->listObject()->GetComponent<ScrollRect>()->content->transform().childCount(),
            3);
  Tap(Item(2));
  EXPECT_EQ(changes, (std::vector<int>{2}));
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text, "FRANÇAIS");
  EXPECT_FALSE(dropdown->IsExpanded());

  // Choosing the current item again, or tapping outside the list, changes nothing.
  Tap({0, 0});
  // Item 2 is already the value, so this tap closes the list without a second report.
  Tap(Item(2));
  Tap({0, 0});
  Tap({400, 600});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(changes.size(), 1u);
  // The list is looked up only after one more frame, since closing and destruction need not fall
  // in the same one.
  Frame();
  EXPECT_EQ(engine.Find("Dropdown List"), nullptr) << "closed lists are destroyed";
}

TEST_F(DropdownTest, SilentSetAndNewOptions) {
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(caption->text, "DEUTSCH");
  // Three options give indices 0 to 2, so 99 becomes 2.
  dropdown->SetValueWithoutNotify(99);
  EXPECT_EQ(dropdown->value(), 2) << "clamped to the options";
  EXPECT_TRUE(changes.empty());

  dropdown->ClearOptions();
  EXPECT_EQ(caption->text, "");
  dropdown->AddOptions({"A", "B"});
  EXPECT_EQ(caption->text, "A");
  dropdown->SetValue(1);
  // Exactly one entry: the silent sets, the clamping, the clearing and the adding reported
  // nothing.
  EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(DropdownTest, ListDrawsOverLaterSiblingsAndOpensUpwardAtTheBottom) {
  // Covers y -220 to -20, including row 1 at -120. As a later sibling of the dropdown it would
  // take the hit there if the list had no higher place.
  RectTransform* later = Make("Later", {0, -120}, {600, 200});
  later->gameObject()->AddComponent<Image>();
  Tap({0, 0});
  EXPECT_EQ(ui->Raycast(engine, Px(Item(1))).gameObject()->name(), "Item 1: DEUTSCH");
  dropdown->Hide();

  // The box now spans -960 to -900, leaving no room below, so the list's lower edge must meet the
  // box's top at -900.
  dropdown->GetComponent<RectTransform>()->anchoredPosition = {0, -930};  // near the bottom edge
  Tap({0, -930});
  ASSERT_TRUE(dropdown->IsExpanded());
  const auto corners = dropdown->listObject()->GetComponent<RectTransform>()->CanvasCorners();
  EXPECT_NEAR(corners[0].y, -930 + 30, 1e-3) << "the list sits on top of the dropdown";
}

TEST_F(DropdownTest, ALongListStaysInsideTheCanvasAndScrollsToEveryItem) {
  std::vector<std::string> many;
  for (int i = 0; i < 30; ++i) many.push_back("LANGUAGE " + std::to_string(i));
  dropdown->ClearOptions();
  dropdown->AddOptions(many);
  // In the middle: 30 items of 60 would run far below the bottom edge (or above the top).
  Tap({0, 0});
  ASSERT_TRUE(dropdown->IsExpanded());
  const auto corners = dropdown->listObject()->GetComponent<RectTransform>()->CanvasCorners();
  EXPECT_GE(corners[0].y, -960.0f) << "the bottom of the list is on the screen";
  EXPECT_LE(corners[1].y, 960.0f) << "and so is its top";
  EXPECT_NEAR(corners[1].y, -30, 1e-3) << "below the box";
  auto* scroll = dropdown->listObject()->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // A point 40 above the list's lower edge, fixed on the screen while the rows move past it.
  const glm::vec2 bottomRow{0, corners[0].y + 40};
  const std::string before = ui->Raycast(engine, Px(bottomRow)).gameObject()->name();

  // A drag upwards brings later items into view, and inertia carries on after the release.
  Drag(bottomRow, {0, bottomRow.y + 300}, 6);
  const float released = scroll->content->anchoredPosition.y;
  Frames(10);
  EXPECT_GT(scroll->content->anchoredPosition.y, released) << "inertia";
  // Over three seconds of frames let the inertia run down before the wheel takes over.
  Frames(200);
  // The wheel scrolls the rest of the way: wheel towards the user shows what is below.
  for (int i = 0; i < 40; ++i) {
    PointerEvent wheel{PointerEvent::Type::Scroll, 0, Px(bottomRow)};
    wheel.scroll = {0, -1};
    Frame({wheel});
  }
  Frames(60);
  EXPECT_EQ(ui->Raycast(engine, Px(bottomRow)).gameObject()->name(), "Item 29: LANGUAGE 29");
  EXPECT_NE(before, "Item 29: LANGUAGE 29");
  Tap(bottomRow);
  EXPECT_EQ(dropdown->value(), 29) << "the last language can be chosen";

  // Opened again, the list starts on the chosen item; the wheel back up reaches the first.
  Tap({0, 0});
  ASSERT_TRUE(dropdown->IsExpanded());
  const auto again = dropdown->listObject()->GetComponent<RectTransform>()->CanvasCorners();
  for (int i = 0; i < 40; ++i) {
    // The new list's first visible row: rows are 60 high, so its centre lies 30 below the top
    // edge.
    PointerEvent wheel{PointerEvent::Type::Scroll, 0, Px({0, again[1].y - 30})};
    wheel.scroll = {0, 1};
    Frame({wheel});
  }
  Tap({0, again[1].y - 30});
  EXPECT_EQ(dropdown->value(), 0) << "and so can the first";
}

}  // namespace
}  // namespace uitest
