#pragma once
// A scrolling view: drag the content inside the viewport, with inertia and an elastic edge.
// Positions are in the viewport's own units (canvas units); velocity in those units per second.
#include "core/callback_list.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's rect when empty; gets a RectMask2D
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back from past the edge
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 90.0f;  // canvas units per wheel step

  // Normalized position changed (0..1 per axis; vertical 0 = bottom).
  core::CallbackList<glm::vec2> onValueChanged;
  core::CallbackList<const PointerEventData&> onBeginDrag;
  core::CallbackList<const PointerEventData&> onDrag;
  core::CallbackList<const PointerEventData&> onEndDrag;

  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetAxis(v, 1); }
  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  // The content moved in this frame's late update (dragged, thrown, or set from code).
  bool moving() const { return moving_; }
  bool isDragging() const { return dragging_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  // A wheel step moves the content, kept inside its bounds.
  void OnScroll(PointerEventData& e) override;

 private:
  RectTransform* View() const;
  bool Bounds(Rect& view, Rect& contentBounds) const;  // both in the viewport's space
  glm::vec2 Offset(glm::vec2 delta) const;             // how far content would be out of bounds
  void SetContentPosition(glm::vec2 p);
  void SetAxis(float v, int axis);
  void EnsureMask();

  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 prevPosition_{0.0f};
  bool moving_ = false;
};

}  // namespace platform::ui
