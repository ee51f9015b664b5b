#pragma once
// Base of the interactive widgets: interactable flag and the colour-tint transition of a
// target graphic (normal, highlighted, pressed, disabled).
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"

namespace platform::ui {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by state; defaults to a graphic on this object
  ColorBlock colors;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // follows `interactable` set from code

  void SetInteractable(bool on);
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  State currentState() const;
  bool isPointerInside() const { return inside_; }
  bool isPointerDown() const { return down_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  void ApplyState();
  bool down_ = false;
  bool inside_ = false;
};

}  // namespace platform::ui
