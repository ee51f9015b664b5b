// Typing on a headless app, as the window's keyboard delivers it: a tap on a text box turns the
// backend's text input on, typed text and editing keys reach the box, the caret is drawn after
// the last letter, and a tap elsewhere turns text input off again.
#include <gtest/gtest.h>

#include "app/app.h"
#include "platform/image.h"
#include "platform/ui.h"

namespace {

using platform::InputEvent;

struct AppTextInputTest : ::testing::Test {
  std::unique_ptr<lumivo::App> app;
  platform::ui::InputField* field = nullptr;

  void SetUp() override {
    lumivo::AppOptions o = lumivo::AppOptions::Headless(540, 960);
    auto made = lumivo::App::Create(o);
    ASSERT_TRUE(made) << made.error();
    app = std::move(made.value());
    auto& e = app->engine();
    e.RegisterScene("Form", [this](platform::Scene& s) {
      using namespace platform::ui;
      auto& e = s.engine();
      e.CreateObject("EventSystem")->AddComponent<EventSystem>();
      auto* canvas = e.CreateObject("UI")->AddComponent<Canvas>();
      canvas->gameObject()->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
      auto* box = CreateUIObject(e, "Box", &canvas->transform());
      auto* rt = box->GetComponent<RectTransform>();
      rt->sizeDelta = {800, 200};
      box->AddComponent<Image>()->color = platform::Color{0, 0, 0, 1};
      auto* text = CreateUIObject(e, "Text", &box->transform())->AddComponent<Text>();
      text->rectTransform()->Stretch();
      text->fontSize = 60;
      auto* caret = CreateUIObject(e, "Caret", &box->transform())->AddComponent<InputCaret>();
      caret->color = platform::Color{1, 0, 0, 1};
      field = box->AddComponent<InputField>();
      field->textComponent = text;
      caret->field = field;
    });
    e.LoadScene("Form");
    Steps(2);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) app->Step();
  }
  void Tap(glm::vec2 at) {
    app->backend().InjectEvent({InputEvent::Type::PointerDown, 0, at, 0});
    app->Step();
    app->backend().InjectEvent({InputEvent::Type::PointerUp, 0, at, 0});
    app->Step();
  }
  // Left edge of the red caret in the screenshot, or -1 when none is drawn.
  int CaretX() {
    const platform::Image shot = app->Screenshot();
    for (int x = 0; x < shot.width; ++x)
      for (int y = 0; y < shot.height; ++y) {
        const uint8_t* p = shot.At(x, y);
        if (p[0] > 200 && p[1] < 60 && p[2] < 60) return x;
      }
    return -1;
  }
};

TEST_F(AppTextInputTest, ATapBringsTheKeyboardTypedTextLandsAndTheCaretFollowsIt) {
  EXPECT_FALSE(app->backend().textInputActive());
  EXPECT_EQ(CaretX(), -1);
  Tap({270, 480});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(app->backend().textInputActive());
  const int empty = CaretX();
  EXPECT_GE(empty, 65) << "at the box's left edge: (540 - 400) / 2 window pixels";
  EXPECT_LE(empty, 75);

  InputEvent typed{InputEvent::Type::Text};
  typed.text = "Lumivo!";
  app->backend().InjectEvent(typed);
  app->backend().InjectEvent(
      {InputEvent::Type::EditKey, 0, {}, static_cast<int>(platform::EditKey::Backspace)});
  app->Step();
  EXPECT_EQ(field->text(), "Lumivo");
  const int after = CaretX();
  EXPECT_GT(after, empty + 60) << "the caret moved past the letters";

  Tap({270, 100});  // outside the box
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(app->backend().textInputActive());
  EXPECT_EQ(CaretX(), -1);
}

}  // namespace
