#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/ui/text.h"

namespace platform::ui {

namespace {

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CodePoints(const std::string& s) {
  return static_cast<int>(
      std::count_if(s.begin(), s.end(), [](char c) { return !Continuation(c); }));
}

// Byte offset of code point `n` (the end when past it).
std::size_t ByteOf(const std::string& s, int n) {
  std::size_t i = 0;
  for (int k = 0; i < s.size(); ++i) {
    if (Continuation(s[i])) continue;
    if (k++ == n) return i;
  }
  return s.size();
}

}  // namespace

void InputField::Show() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::SetTextWithoutNotify(const std::string& utf8) {
  text_ = utf8;
  if (characterLimit > 0 && CodePoints(text_) > characterLimit)
    text_.resize(ByteOf(text_, characterLimit));
  caret_ = CodePoints(text_);
  Show();
}

void InputField::SetText(const std::string& utf8) {
  const std::string before = text_;
  SetTextWithoutNotify(utf8);
  if (text_ != before) onValueChanged.Raise(text_);
}

void InputField::AppendText(const std::string& utf8) {
  if (!IsInteractable() || utf8.empty()) return;
  std::string add = utf8;
  if (characterLimit > 0) {
    const int room = characterLimit - CodePoints(text_);
    if (room <= 0) return;
    add.resize(ByteOf(add, room));
  }
  text_.insert(ByteOf(text_, caret_), add);
  caret_ += CodePoints(add);
  Show();
  onValueChanged.Raise(text_);
}

void InputField::Backspace() {
  if (!IsInteractable() || caret_ <= 0) return;
  const std::size_t from = ByteOf(text_, caret_ - 1), to = ByteOf(text_, caret_);
  text_.erase(from, to - from);
  --caret_;
  Show();
  onValueChanged.Raise(text_);
}

void InputField::SetCaretPosition(int codePoints) {
  caret_ = std::clamp(codePoints, 0, CodePoints(text_));
}

void InputField::ActivateInputField() {
  if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Raise(text_);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

}  // namespace platform::ui
