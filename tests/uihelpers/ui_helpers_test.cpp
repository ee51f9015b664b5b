// The small UI components: each acts at its one moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "locale/localizator.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "uihelpers/canvas_resize.h"
#include "uihelpers/dropdown_enbale_state.h"
#include "uihelpers/dropdown_visual.h"
#include "uihelpers/input_field_reverse.h"
#include "uihelpers/react_component.h"
#include "uihelpers/reverser_class.h"
#include "uihelpers/time_scaler.h"

namespace {

// Loads an empty scene before each test, so that a test meets only the objects it creates itself.
struct UiHelpersFixture : ::testing::Test {
  platform::Engine engine;
  UiHelpersFixture() {
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
  }
};

// Has no base class: ReverserClass compares whatever offers a GetLevel(), so this is all a level
// object needs here.
struct Tile {
  int level;
  int GetLevel() const { return level; }
};

}  // namespace

TEST(ReverserClassTest, SortsLevelObjectsAscending) {
  ReverserClass r;
  Tile a{3}, b{1}, c{2}, d{3};
  EXPECT_EQ(r.Compare(a, d), 0);
  EXPECT_EQ(r.Compare(a, b), 1);
  EXPECT_EQ(r.Compare(b, a), -1);
  std::vector<Tile*> tiles{&a, &b, &c};
  // The comparer also works on pointers as the order for std::sort. That needs a strict order, in
  // which neither of two equal levels comes before the other.
  std::sort(tiles.begin(), tiles.end(), r);
  // Packs the order into one number: levels 1, 2 and 3 in turn give 100 + 20 + 3 = 123.
  EXPECT_EQ(tiles[0]->level * 100 + tiles[1]->level * 10 + tiles[2]->level, 123);
}

TEST_F(UiHelpersFixture, CanvasResizeSwitchesWideScreensToHeight) {
  auto* ui = engine.AddSystem<platform::ui::UISystem>(nullptr, nullptr);
  struct Case {
    glm::vec2 screen;
    bool switched;
  };
  // 768 / 1024 is 0.75 and counts as wide; 1080 / 1920 is 0.5625 and does not. With Scale at 0.5
  // the wide screen's reference becomes half its size, 384 by 512, and the tall one keeps the
  // scaler's own values.
  for (const Case& c : {Case{{768, 1024}, true}, Case{{1080, 1920}, false}}) {
    ui->SetScreenSize(c.screen);
    // Batched so that the scaler exists and Scale is set before CanvasResize acts on them.
    engine.BeginBatch();
    auto* go = engine.CreateObject("canvas");
    go->AddComponent<platform::ui::Canvas>();
    auto* scaler = go->AddComponent<platform::ui::CanvasScaler>();
    go->AddComponent<CanvasResize>()->Scale = 0.5f;
    engine.EndBatch();
    if (c.switched) {
      EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
      EXPECT_EQ(scaler->referenceResolution, glm::vec2(384, 512));
    } else {
      EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
      EXPECT_EQ(scaler->referenceResolution, glm::vec2(1080, 1920));
    }
  }
}

TEST_F(UiHelpersFixture, DropdownArrowFollowsTheOpenList) {
  DropdownVisual::ListDown();  // no instance: nothing
  auto* go = engine.CreateObject("dropdown");
  // The list created below is given no pointer to this component. The two meet through
  // DropdownVisual's static functions, so the visual has to exist before the list starts.
  auto* visual = go->AddComponent<DropdownVisual>();
  auto* arrowGo = engine.CreateObject("arrow", &go->transform());
  visual->Arrow = arrowGo->AddComponent<platform::ui::RectTransform>();
  visual->ButtonSprite = go->AddComponent<platform::ui::Image>();

  auto* list = engine.CreateObject("Dropdown List");
  list->AddComponent<DropdownEnbaleState>();
  engine.Frame(1.0 / 60);  // the list's Start
  // A half turn may be reported as 180 or as -180, so only its size is compared.
  EXPECT_NEAR(std::abs(arrowGo->transform().localEulerZ()), 180.0f, 1e-3f);
  EXPECT_FALSE(visual->ButtonSprite->enabled());
  // Destroyed immediately, so the arrow and the sprite are back without another frame.
  engine.DestroyImmediate(list);  // the list closes
  EXPECT_NEAR(arrowGo->transform().localEulerZ(), 0.0f, 1e-3f);
  EXPECT_TRUE(visual->ButtonSprite->enabled());
}

TEST_F(UiHelpersFixture, InputFieldAlignsForRightToLeftLanguages) {
  // Only "ar", "fa" and "iw" align to the right; "he" is treated like "en" and stays on the left.
  for (const std::string code : {"ar", "fa", "iw", "en", "he"}) {
    Localizator::activeLanguage = code;
    auto* go = engine.CreateObject("field");
    // Inactive while the two texts are attached. The alignment is applied when the object is
    // switched on, and by then both references must be set.
    go->SetActive(false);
    auto* reverse = go->AddComponent<InputFieldReverse>();
    reverse->InputField = go->AddComponent<platform::ui::Text>();
    reverse->TextField =
        engine.CreateObject("t", &go->transform())->AddComponent<platform::ui::Text>();
    go->SetActive(true);
    const auto want = code == "ar" || code == "fa" || code == "iw"
                          ? platform::ui::TextAnchor::UpperRight
                          : platform::ui::TextAnchor::UpperLeft;
    EXPECT_EQ(reverse->InputField->alignment, want) << code;
    EXPECT_EQ(reverse->TextField->alignment, want) << code;
  }
  // The active language is static, so a code left here would reach later tests.
  Localizator::activeLanguage = "en";
}

TEST_F(UiHelpersFixture, TimeScalerFreezesWhileShown) {
  auto* go = engine.CreateObject("pause");
  go->AddComponent<TimeScaler>();
  // No frame runs in between: adding the component to an active object stops time at once.
  EXPECT_EQ(engine.time().timeScale, 0.0);
  go->SetActive(false);  // no level running: just time again
  EXPECT_EQ(engine.time().timeScale, 1.0);
}

TEST_F(UiHelpersFixture, ReactShowsTheZoneWord) {
  auto* react = engine.CreateObject("react")->AddComponent<ReactComponent>();
  auto* text = engine.CreateObject("word")->AddComponent<platform::ui::Text>();
  react->ActionReact = text;
  struct Case {
    Zones::ZonesType type;
    const char* word;
    platform::Color color;
  };
  // None gets the same word and colour as Green.
  for (const Case& c : {Case{Zones::ZonesType::Red, "So close", {1, 0, 0, 1}},
                        Case{Zones::ZonesType::Orange, "Normal", {1, 0.92f, 0.016f, 1}},
                        Case{Zones::ZonesType::Green, "Excellent", {0, 1, 0, 1}},
                        Case{Zones::ZonesType::None, "Excellent", {0, 1, 0, 1}}}) {
    react->SetReact(c.type);
    EXPECT_EQ(text->text, c.word);
    EXPECT_EQ(text->color, c.color);
  }
  // A Ref turns false once its object is destroyed, which a plain pointer could not show. No frame
  // runs before the check, so SelfDestroy has to take effect at once.
  platform::Ref<ReactComponent> ref = react;
  react->SelfDestroy();
  EXPECT_FALSE(ref);
}
