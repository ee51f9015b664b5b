#pragma once
// A text entry, one line or several. A tap focuses it; while focused it takes the keyboard
// (Input::RequestTextInput, which brings up a phone's on-screen keyboard) and this frame's
// typed text, input-method drafts and editing keys; a press anywhere else ends the editing.
// Code can type into it too (AppendText, Backspace).
#include <string>

#include "core/callback_list.h"
#include "platform/ui/selectable.h"

namespace platform {
struct TextEvent;
}

namespace platform::ui {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class LineType { SingleLine, MultiLine };

  Ref<Text> textComponent;                   // shows the text
  Ref<Graphic> placeholder;                  // shown while the text and the draft are empty
  int characterLimit = 0;                    // code points; 0 = no limit
  LineType lineType = LineType::SingleLine;  // MultiLine: Return starts a new line
  core::StringEvent onValueChanged;
  core::StringEvent onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& utf8);  // raises onValueChanged when it changes
  void SetTextWithoutNotify(const std::string& utf8);
  // Inserts at the caret (cut at the limit; line breaks only when multi-line); ignored while
  // not interactable.
  void AppendText(const std::string& utf8);
  // Removes the code point before the caret.
  void Backspace();
  // Removes the code point after the caret.
  void DeleteForward();
  int caretPosition() const { return caret_; }  // code points from the start
  void SetCaretPosition(int codePoints);

  // What the text component shows: the text with the input method's draft at the caret, and
  // where the caret stands in it (code points).
  const std::string& shownText() const { return shown_; }
  int shownCaret() const;
  // Real time of the last edit or focus: the caret stays lit for a moment after it.
  double lastEditTime() const { return lastEdit_; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();  // raises onEndEdit when it was focused

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Show();
  void Edited();
  void Apply(const TextEvent& e);
  std::string text_;
  std::string draft_;  // the input method's uncommitted text
  std::string shown_;
  int caret_ = 0;
  bool focused_ = false;
  double lastEdit_ = 0;
};

}  // namespace platform::ui
