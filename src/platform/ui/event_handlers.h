#pragma once
// What the input dispatcher tells UI objects. A component takes an event by deriving from the
// handler class; the dispatcher delivers to the object under the pointer or its nearest
// ancestor that has an enabled handler of that kind (every such handler on that object).
#include <glm/glm.hpp>

#include "platform/ref.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class Graphic;

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, y down
  glm::vec2 delta{0.0f};          // since the previous event of this pointer, pixels
  glm::vec2 pressPosition{0.0f};  // where the pointer went down, pixels
  Ref<GameObject> pointerEnter;   // the object hit under the pointer now
  Ref<GameObject> pointerPress;   // the object that took the press (down or click handler)
  Ref<GameObject> pointerDrag;    // the object that takes the drag
  Ref<Graphic> hitGraphic;        // the topmost graphic under the pointer
  glm::vec2 scrollDelta{0.0f};    // wheel steps of a scroll event
  bool dragging = false;
  bool eligibleForClick = false;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Enter and exit are tracked while a pointer is down (touch screens have no hover).
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Sent to the drag target at pointer down, before any drag (a scroll view stops its inertia).
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
// The mouse wheel over the object; `scrollDelta` holds the wheel steps (y up = away).
struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace platform::ui
