/*
 * Types into input fields and checks the stored text, the shown text, the caret, the focus and who
 * owns the keyboard. A tap gives a field the focus, then Type runs one frame with a list of text,
 * draft and key events, which are applied in order. The stored text and the shown text are checked
 * separately because an input method draft appears in the second alone. Edits are counted in
 * characters, which the accented and Japanese strings would reveal if bytes were used.
 */
#include "platform/ui/input_field.h"

#include <vector>

#include "ui_fixture.h"

namespace uitest {
namespace {

using platform::EditKey;
using platform::TextEvent;

struct InputFieldTest : UiFixture {
  // Both point into the field made last: a second MakeField call replaces them, so a test with two
  // fields cannot use them for the first.
  Text* shown = nullptr;
  Text* hint = nullptr;

  InputField* MakeField(const std::string& name, glm::vec2 pos) {
    RectTransform* rt = Make(name, pos, {400, 80});
    rt->gameObject()->AddComponent<Image>();
    shown = MakeWith<Text>("Text", {0, 0}, {400, 80}, &rt->transform());
    hint = MakeWith<Text>("Placeholder", {0, 0}, {400, 80}, &rt->transform());
    auto* field = rt->gameObject()->AddComponent<InputField>();
    field->textComponent = shown;
    field->placeholder = hint;
    return field;
  }
  // One frame whose keyboard brought these.
  void Type(std::vector<TextEvent> typed) {
    engine.input().BeginFrame({}, false);
    engine.input().SetTextEvents(std::move(typed));
    engine.Frame(1.0 / 60.0);
  }
  static TextEvent Letters(const std::string& s) { return {TextEvent::Type::Text, s}; }
  static TextEvent Draft(const std::string& s) { return {TextEvent::Type::Composition, s}; }
  static TextEvent Key(EditKey k) { return {TextEvent::Type::Key, {}, k}; }
};

TEST_F(InputFieldTest, TypingBackspaceLimitAndPlaceholder) {
  InputField* field = MakeField("Input", {0, 0});
  // The limit counts characters: "Zoë" takes three of the five although it is four bytes long,
  // which leaves room for "xy".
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
  // AppendText inserts at the caret, not at the end. The caret was 3 and the backspace took it to
  // 2, so the mark lands between "Zo" and "xy".
  field->AppendText("!");
  EXPECT_EQ(field->text(), "Zo!xy");
  EXPECT_EQ(changes.back(), "Zo!xy");
  field->DeactivateInputField();
  EXPECT_EQ(ends, (std::vector<std::string>{"Zo!xy"}));
}

TEST_F(InputFieldTest, TheKeyboardIsAskedForOnFocusAndItsTextGoesToTheFocusedFieldOnly) {
  InputField* field = MakeField("Input", {0, 200});
  Frame();
  Type({Letters("lost")});
  EXPECT_EQ(field->text(), "") << "nothing is typed into a field without the focus";
  EXPECT_FALSE(engine.input().textInputWanted());

  Tap({0, 200});
  EXPECT_EQ(engine.input().textInputOwner(), field);
  Frame();
  const glm::vec4 r = engine.input().textInputRect();
  // The rectangle is in pixels from the top left of a 1080x1920 screen. The field spans x
  // -200..200 and y 160..240 around the canvas centre, so left is 540 - 200 = 340 and top is 960 -
  // 240 = 720.
  EXPECT_EQ(r, glm::vec4(340, 720, 400, 80)) << "the keyboard is told where the field is";

  // One frame, applied in order: Backspace drops the final d, Home and Delete drop the h, "H" goes
  // in at the front, and End moves the caret back for "d!". Applying the letters before the keys
  // would give another result.
  Type({Letters("héllo wörld"), Key(EditKey::Backspace), Key(EditKey::Home), Key(EditKey::Delete),
        Letters("H"), Key(EditKey::End), Letters("d!")});
  EXPECT_EQ(field->text(), "Héllo wörld!");
  EXPECT_EQ(shown->text, "Héllo wörld!");
  // Two steps left put the caret between l and d, so the space and the question mark go in there.
  Type({Key(EditKey::Left), Key(EditKey::Left), Letters("\t\r?")});
  EXPECT_EQ(field->text(), "Héllo wörl ?d!") << "a tab types a space, a carriage return nothing";
}

TEST_F(InputFieldTest, ReturnEndsAOneLineFieldAndBreaksTheLineOfAMultiLineOne) {
  struct Case {
    InputField::LineType type;
    std::string text;
    bool stillFocused;
  };
  const Case cases[] = {
      {InputField::LineType::SingleLine, "one two", false},
      {InputField::LineType::MultiLine, "one\ntwo", true},
  };
  for (const Case& c : cases) {
    InputField* field = MakeField("Input", {0, 0});
    field->lineType = c.type;
    std::vector<std::string> ends;
    field->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });
    Tap({0, 0});
    // Return, then more letters in the same frame; a pasted line break follows the same rule.
    Type({Letters("one"), Key(EditKey::Return), Letters("two")});
    if (c.stillFocused) {
      EXPECT_EQ(field->text(), c.text);
      EXPECT_TRUE(ends.empty());
    } else {
      // The "two" typed after Return in the same frame is dropped, since the field has already
      // given up the focus.
      EXPECT_EQ(ends, (std::vector<std::string>{"one"}));
      field->SetText("one\ntwo");
      EXPECT_EQ(field->text(), c.text);
    }
    EXPECT_EQ(field->isFocused(), c.stillFocused);
    // Both cases place their field at the canvas centre, so hiding this one also keeps it from
    // lying under the next.
    field->gameObject()->SetActive(false);
    EXPECT_FALSE(engine.input().textInputWanted()) << "a hidden field gives the keyboard back";
  }
}

TEST_F(InputFieldTest, AnInputMethodDraftShowsAtTheCaretUntilItIsCommitted) {
  InputField* field = MakeField("Input", {0, 0});
  Tap({0, 0});
  // Left puts the caret at 1, between the two characters. The draft is shown there, and with one
  // draft character the shown caret is 1 + 1 = 2.
  Type({Letters("日本"), Key(EditKey::Left)});
  Type({Draft("ご")});
  EXPECT_EQ(field->text(), "日本") << "a draft is not text yet";
  EXPECT_EQ(shown->text, "日ご本");
  EXPECT_EQ(field->shownCaret(), 2);
  // A new draft replaces the one before it instead of being added to it.
  Type({Draft("ごは")});
  EXPECT_EQ(shown->text, "日ごは本");
  // A commit arrives as an empty draft followed by plain text in the same frame. The draft
  // disappears and the text goes in at the real caret, which the drafts never moved.
  Type({Draft(""), Letters("御飯")});
  EXPECT_EQ(field->text(), "日御飯本");
  EXPECT_EQ(shown->text, "日御飯本");

  field->SetText("");
  Type({Draft("か")});
  EXPECT_FALSE(hint->enabled()) << "the placeholder leaves as soon as a draft shows";
  field->DeactivateInputField();
  EXPECT_EQ(shown->text, "") << "an unfinished draft goes with the focus";
  EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFieldTest, APressElsewhereOrAnotherFieldTakingTheFocusEndsTheEditing) {
  InputField* first = MakeField("First", {0, 300});
  InputField* second = MakeField("Second", {0, -300});
  std::vector<std::string> ends;
  first->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });
  Tap({0, 300});
  Type({Letters("a")});
  // The fields cover y 260..340 and -340..-260, so the centre lies on neither.
  Tap({0, 0});  // empty canvas
  EXPECT_FALSE(first->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(engine.input().textInputWanted());

  // This time the focus passes straight from one field to the other, with no press on empty canvas
  // between. The letter typed next must reach the second field and leave the first at "a".
  Tap({0, 300});
  Tap({0, -300});
  Frame();
  EXPECT_FALSE(first->isFocused());
  EXPECT_TRUE(second->isFocused());
  EXPECT_EQ(engine.input().textInputOwner(), second);
  Type({Letters("b")});
  EXPECT_EQ(first->text(), "a");
  EXPECT_EQ(second->text(), "b");
}

}  // namespace
}  // namespace uitest
