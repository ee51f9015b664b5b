/*
 * Keeps the text of an entry field and edits it from keyboard events or calls. Committed text,
 * caret and draft are stored apart; Show joins them into shown_ and hands that to the text
 * component. While focused, Update first checks whether editing must end, then passes the frame's
 * events to Apply, which uses the same public edit methods that code can call. The caret counts
 * code points, so ByteOf must turn it into a byte offset before the UTF-8 string is touched.
 */
#include "platform/ui/input_field.h"

#include <algorithm>

#include "core/trace.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"

namespace platform::ui {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx; skipping them counts
// characters, not bytes.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CodePoints(const std::string& s) {
  return static_cast<int>(
      std::count_if(s.begin(), s.end(), [](char c) { return !Continuation(c); }));
}

// Byte offset of code point `n` (the end when past it).
std::size_t ByteOf(const std::string& s, int n) {
  // For "é!" (three bytes) n = 1 gives offset 2, so a cut never lands inside a character.
  std::size_t i = 0;
  for (int k = 0; i < s.size(); ++i) {
    if (Continuation(s[i])) continue;
    if (k++ == n) return i;
  }
  return s.size();
}

// Typed text as the field keeps it: no carriage returns, tabs as spaces, and no line breaks
// in a one-line field (a pasted line break becomes a space there).
std::string Clean(const std::string& in, bool multiLine) {
  std::string out;
  out.reserve(in.size());
  for (char c : in) {
    // Dropped before the line break test, so a pasted "\r\n" counts as one break.
    if (c == '\r') continue;
    if (c == '\t' || (c == '\n' && !multiLine)) c = ' ';
    // The unsigned cast matters: where char is signed, UTF-8 bytes above 0x7F are negative and
    // would be dropped here.
    if (static_cast<unsigned char>(c) < 0x20 && c != '\n') continue;
    out += c;
  }
  return out;
}

}  // namespace

void InputField::Show() {
  shown_ = text_;
  // The draft goes only into the shown copy; text_ and the events raised with it never contain it.
  if (!draft_.empty()) shown_.insert(ByteOf(text_, caret_), draft_);
  if (Text* t = textComponent.get()) t->text = shown_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(shown_.empty());
}

void InputField::Edited() {
  // The caret's blink counts from this time, so it is lit right after an edit.
  lastEdit_ = engine().time().realtimeSinceStartup;
  Show();
}

// The caret stands after the draft: caret 2 in "abc" with draft "xy" shows "abxyc" and gives 4.
int InputField::shownCaret() const { return caret_ + CodePoints(draft_); }

void InputField::SetTextWithoutNotify(const std::string& utf8) {
  text_ = Clean(utf8, lineType == LineType::MultiLine);
  if (characterLimit > 0 && CodePoints(text_) > characterLimit)
    text_.resize(ByteOf(text_, characterLimit));
  caret_ = CodePoints(text_);
  Show();
}

void InputField::SetText(const std::string& utf8) {
  const std::string before = text_;
  SetTextWithoutNotify(utf8);
  // Compared after cleaning and cutting: with a limit of 3, setting "abcd" over "abc" raises
  // nothing.
  if (text_ != before) onValueChanged.Raise(text_);
}

void InputField::AppendText(const std::string& utf8) {
  if (!IsInteractable()) return;
  std::string add = Clean(utf8, lineType == LineType::MultiLine);
  if (add.empty()) return;
  if (characterLimit > 0) {
    // Limit 5 and text "abc" leave room for 2, so adding "xyz" inserts "xy". The draft does not
    // count.
    const int room = characterLimit - CodePoints(text_);
    if (room <= 0) return;
    add.resize(ByteOf(add, room));
  }
  text_.insert(ByteOf(text_, caret_), add);
  caret_ += CodePoints(add);
  Edited();
  // Raised last, so a listener finds text, caret and display already in step.
  onValueChanged.Raise(text_);
}

void InputField::Backspace() {
  if (!IsInteractable() || caret_ <= 0) return;
  // Two offsets bracket the whole character, however many bytes it has.
  const std::size_t from = ByteOf(text_, caret_ - 1), to = ByteOf(text_, caret_);
  text_.erase(from, to - from);
  --caret_;
  Edited();
  onValueChanged.Raise(text_);
}

void InputField::DeleteForward() {
  if (!IsInteractable() || caret_ >= CodePoints(text_)) return;
  const std::size_t from = ByteOf(text_, caret_), to = ByteOf(text_, caret_ + 1);
  text_.erase(from, to - from);
  Edited();
  onValueChanged.Raise(text_);
}

void InputField::SetCaretPosition(int codePoints) {
  // The clamp lets the arrow keys pass caret_ - 1 or caret_ + 1 without checking the ends.
  caret_ = std::clamp(codePoints, 0, CodePoints(text_));
  Edited();
}

void InputField::ActivateInputField() {
  // A click on a field that already has focus changes nothing, so its caret stays where it was.
  if (!IsInteractable() || focused_) return;
  focused_ = true;
  caret_ = CodePoints(text_);
  Edited();
  // The screen rectangle follows in Update, once layout has placed the field.
  engine().input().RequestTextInput(this, glm::vec4(0.0f));
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before onEndEdit is raised, so a listener that calls this again returns at once. An
  // unfinished draft is discarded.
  focused_ = false;
  draft_.clear();
  Show();
  engine().input().ReleaseTextInput(this);
  if (core::Trace::Enabled())
    core::Trace::Emit("input", {{"name", gameObject()->name()}, {"text", text_}});
  onEndEdit.Raise(text_);
}

void InputField::Apply(const TextEvent& e) {
  switch (e.type) {
    case TextEvent::Type::Text:
      // Committed text replaces the draft, so the draft goes first.
      draft_.clear();
      AppendText(e.text);
      // AppendText may return early, for instance at the limit, without refreshing; this still
      // takes the old draft off the display.
      Show();
      break;
    case TextEvent::Type::Composition:
      draft_ = Clean(e.text, lineType == LineType::MultiLine);
      Edited();
      break;
    case TextEvent::Type::Key:
      switch (e.key) {
        case EditKey::Backspace:
          Backspace();
          break;
        case EditKey::Delete:
          DeleteForward();
          break;
        case EditKey::Left:
          SetCaretPosition(caret_ - 1);
          break;
        case EditKey::Right:
          SetCaretPosition(caret_ + 1);
          break;
        case EditKey::Home:
          SetCaretPosition(0);
          break;
        case EditKey::End:
          SetCaretPosition(CodePoints(text_));
          break;
        case EditKey::Return:
          if (lineType == LineType::MultiLine)
            AppendText("\n");
          else
            DeactivateInputField();
          break;
      }
      break;
  }
}

void InputField::Update() {
  if (!focused_) return;
  Input& input = engine().input();
  // Another field took the keyboard, or a press landed outside this one: editing ends.
  if (input.textInputOwner() != this) {
    DeactivateInputField();
    return;
  }
  // Presses are checked before typed text, so a press outside drops this frame's text events.
  // Without a rect, any press ends editing.
  auto* rt = GetComponent<RectTransform>();
  for (const PointerEvent& p : input.events()) {
    if (p.type == PointerEvent::Type::Down && !(rt && rt->ContainsScreenPoint(p.position))) {
      DeactivateInputField();
      return;
    }
  }
  for (const TextEvent& e : input.textEvents()) {
    if (!focused_) break;  // Return in a one-line field ends the editing
    Apply(e);
  }
  // Asked again because Return may just have ended the editing, and a new request would follow the
  // release.
  if (focused_ && rt) {
    const Rect r = rt->ScreenRect();
    input.RequestTextInput(this, {r.x, r.y, r.width, r.height});
  }
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Disabling a focused field ends its editing, so onEndEdit is raised here too.
  DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

}  // namespace platform::ui
