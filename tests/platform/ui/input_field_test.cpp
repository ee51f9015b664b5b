#include "platform/ui/input_field.h"

#include <vector>

#include "ui_fixture.h"

namespace uitest {
namespace {

using InputFieldTest = UiFixture;

TEST_F(InputFieldTest, TypingBackspaceLimitAndPlaceholder) {
  RectTransform* rt = Make("Input", {0, 0}, {400, 80});
  rt->gameObject()->AddComponent<Image>();
  Text* shown = MakeWith<Text>("Text", {0, 0}, {400, 80}, &rt->transform());
  Text* hint = MakeWith<Text>("Placeholder", {0, 0}, {400, 80}, &rt->transform());
  auto* field = rt->gameObject()->AddComponent<InputField>();
  field->textComponent = shown;
  field->placeholder = hint;
  field->characterLimit = 5;
  std::vector<std::string> changes, ends;
  field->onValueChanged.Add([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });
  Frame();
  EXPECT_TRUE(hint->enabled());

  Tap({0, 0});
  EXPECT_TRUE(field->isFocused());
  field->AppendText("Zoë");
  field->AppendText("xyz");  // only two fit
  EXPECT_EQ(field->text(), "Zoëxy");
  EXPECT_EQ(shown->text, "Zoëxy");
  EXPECT_FALSE(hint->enabled());
  field->SetCaretPosition(3);
  field->Backspace();  // removes the two-byte ë
  EXPECT_EQ(field->text(), "Zoxy");
  field->AppendText("!");
  EXPECT_EQ(field->text(), "Zo!xy");
  EXPECT_EQ(changes.back(), "Zo!xy");
  field->DeactivateInputField();
  EXPECT_EQ(ends, (std::vector<std::string>{"Zo!xy"}));
}

}  // namespace
}  // namespace uitest
