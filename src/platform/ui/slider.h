#pragma once
// A value between min and max set by pressing or dragging along the bar; moves its fill and
// handle rects to match.
#include "core/callback_list.h"
#include "platform/ui/selectable.h"

namespace platform::ui {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // pinned at the value
  core::CallbackList<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);  // clamped (and rounded with wholeNumbers); raises when it changes
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData&) override {}

 private:
  float Clean(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& e);
  float value_ = 0.0f;
};

}  // namespace platform::ui
