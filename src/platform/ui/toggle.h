#pragma once
// An on/off switch: a click flips isOn and shows or hides its check graphic.
#include "core/callback_list.h"
#include "platform/ui/selectable.h"

namespace platform::ui {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;  // the check mark, enabled while on
  core::CallbackList<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // raises onValueChanged when it changes
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Show();
  bool isOn_ = true;
};

}  // namespace platform::ui
