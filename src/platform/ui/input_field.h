#pragma once
// A one-line text entry. There is no platform text input here: the owner feeds typed text
// through AppendText and Backspace (a key handler, a test, an on-screen keyboard).
#include <string>

#include "core/callback_list.h"
#include "platform/ui/selectable.h"

namespace platform::ui {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;    // code points; 0 = no limit
  core::StringEvent onValueChanged;
  core::StringEvent onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& utf8);  // raises onValueChanged when it changes
  void SetTextWithoutNotify(const std::string& utf8);
  // Inserts at the caret (cut at the limit); ignored while not interactable.
  void AppendText(const std::string& utf8);
  // Removes the code point before the caret.
  void Backspace();
  int caretPosition() const { return caret_; }  // code points from the start
  void SetCaretPosition(int codePoints);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();  // raises onEndEdit when it was focused

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Show();
  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace platform::ui
