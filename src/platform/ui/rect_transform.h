#pragma once
// Layout rectangle of a UI object, beside its Transform. Units are canvas units (the canvas
// scaler maps them to screen pixels), y up; the Transform supplies local scale and z rotation.
#include <array>

#include <glm/glm.hpp>

#include "platform/engine.h"

namespace platform::ui {

class Canvas;

// Axis-aligned rectangle; (x, y) is the bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
};

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  // Fractions of the parent rect; equal min and max pin a point, different ones stretch.
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};             // 0..1 inside this rect
  glm::vec2 anchoredPosition{0.0f, 0.0f};  // pivot relative to the anchor point, canvas units
  glm::vec2 sizeDelta{100.0f, 100.0f};     // size minus the anchors' span, canvas units

  // This rect in its own space (origin at the pivot), canvas units.
  Rect rect() const;
  // The parent's rect (zero-sized at the origin when the parent has no RectTransform).
  Rect parentRect() const;
  RectTransform* parent() const;
  Canvas* canvas() const;      // nearest enclosing canvas
  Canvas* rootCanvas() const;  // outermost enclosing canvas

  // Where the pivot sits in the parent's space, canvas units.
  glm::vec2 localPivotPosition() const;
  // Own space -> parent space (translation, z rotation, scale).
  glm::mat3 LocalMatrix() const;
  // Own space -> root canvas space (origin at the canvas centre, canvas units).
  glm::mat3 LocalToCanvas() const;
  // Corners bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec2, 4> CanvasCorners() const;
  std::array<glm::vec2, 4> ScreenCorners() const;  // pixels, y down
  Rect ScreenRect() const;                         // bounding box of ScreenCorners, y down
  // Pixel -> own space; false when the canvas is missing or the matrix is degenerate.
  bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
  bool ContainsScreenPoint(glm::vec2 screen) const;

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
  void SetOffsets(glm::vec2 min, glm::vec2 max);  // distances of the corners from the anchors
  void Stretch();                                 // fills the parent: anchors 0..1, no offsets

  // Writes the pivot position into the Transform's local position so world positions of UI
  // objects are meaningful. A direct move of the Transform shifts anchoredPosition by as much,
  // picked up at the next layout pass or rect query.
  void ApplyToTransform();

 private:
  void AdoptTransformMoves() const;
  mutable glm::vec2 written_{0.0f};
  mutable bool hasWritten_ = false;
};

// The object's RectTransform, added when missing.
RectTransform* EnsureRectTransform(GameObject* go);
// A new object with a RectTransform under `parent` (a root object when null).
GameObject* CreateUIObject(Engine& engine, const std::string& name, Transform* parent);

}  // namespace platform::ui
