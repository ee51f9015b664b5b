/*
 * Turns anchors, pivot and sizes into rects, matrices and screen corners, worked out again through
 * the parents on each query. The pivot position feeds each local matrix, the matrices are chained
 * up to the root canvas, and corners and hit tests are built on that chain. ApplyToTransform
 * writes the position out and remembers it in written_; later position queries compare the
 * Transform with it to notice a move made from outside.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"

namespace platform::ui {

namespace {

// Scale applies first, then rotation, then translation.
glm::mat3 Affine(glm::vec2 t, float degrees, glm::vec2 s) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), sn = std::sin(r);
  // Column-major: columns are the images of x, y and the translation.
  return glm::mat3(glm::vec3(c * s.x, sn * s.x, 0), glm::vec3(-sn * s.y, c * s.y, 0),
                   glm::vec3(t, 1));
}

glm::mat3 PlainLocal(const Transform& t) {
  return Affine(glm::vec2(t.localPosition()), t.localEulerZ(), glm::vec2(t.localScale()));
}

}  // namespace

RectTransform* RectTransform::parent() const {
  Transform* p = transform().parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
  RectTransform* p = parent();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  const Rect pr = parentRect();
  // With a parent 200 wide, anchors 0..1 and sizeDelta -20 the width is 180; with equal anchors
  // the span is zero and sizeDelta is the size itself.
  const glm::vec2 size = pr.size() * (anchorMax - anchorMin) + sizeDelta;
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

// Const queries come through here, yet it may change anchoredPosition. Only the difference is
// added: written at 10 and found at 15, the rect shifts by 5. Updating written_ keeps the same
// move from being added twice.
void RectTransform::AdoptTransformMoves() const {
  if (!hasWritten_) return;
  const glm::vec2 lp(transform().localPosition());
  if (lp == written_) return;
  // Somebody moved the Transform itself: the rect follows, as it would in an editor.
  auto* self = const_cast<RectTransform*>(this);
  self->anchoredPosition += lp - written_;
  written_ = lp;
}

glm::vec2 RectTransform::localPivotPosition() const {
  AdoptTransformMoves();
  const Rect pr = parentRect();
  // The reference point lies between the anchors at the pivot's fraction: a parent spanning
  // -100..100 with anchors 0..1 and pivot 0.25 gives -50.
  const glm::vec2 anchorRef = pr.min() + pr.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
  return anchorRef + anchoredPosition;
}

glm::mat3 RectTransform::LocalMatrix() const {
  return Affine(localPivotPosition(), transform().localEulerZ(),
                glm::vec2(transform().localScale()));
}

glm::mat3 RectTransform::LocalToCanvas() const {
  Canvas* root = rootCanvas();
  // The root canvas's own transform is left out, so the result is in its space; without a canvas
  // the walk goes on to the topmost object.
  const Transform* stop = root ? &root->transform() : nullptr;
  glm::mat3 m = glm::mat3(1.0f);
  for (const Transform* t = &transform(); t && t != stop; t = t->parent()) {
    auto* rt = t->gameObject()->GetComponent<RectTransform>();
    m = (rt ? rt->LocalMatrix() : PlainLocal(*t)) * m;
  }
  return m;
}

std::array<glm::vec2, 4> RectTransform::CanvasCorners() const {
  const Rect r = rect();
  const glm::mat3 m = LocalToCanvas();
  const glm::vec2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
  std::array<glm::vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec3(local[i], 1.0f));
  return out;
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  auto c = CanvasCorners();
  // Without a canvas the corners stay as CanvasCorners gave them.
  if (Canvas* root = rootCanvas())
    for (auto& p : c) p = root->CanvasToScreen(p);
  return c;
}

Rect RectTransform::ScreenRect() const {
  const auto c = ScreenCorners();
  glm::vec2 lo = c[0], hi = c[0];
  for (const auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
  Canvas* root = rootCanvas();
  if (!root) return false;
  const glm::mat3 m = LocalToCanvas();
  // A zero scale anywhere on the chain flattens the matrix, which then has no inverse.
  if (std::abs(glm::determinant(m)) < 1e-12f) return false;
  local = glm::vec2(glm::inverse(m) * glm::vec3(root->ScreenToCanvas(screen), 1.0f));
  return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  glm::vec2 local;
  return ScreenToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const Rect pr = parentRect();
  // Takes off what the anchors already span: 150 wanted in a parent 200 wide with anchors 0..1
  // stores -50.
  sizeDelta[i] = size - pr.size()[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetOffsets(glm::vec2 min, glm::vec2 max) {
  sizeDelta = max - min;
  // The pivot must be placed with the new sizeDelta, so that offsetMin() and offsetMax() give back
  // min and max.
  anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  SetOffsets(glm::vec2(0.0f), glm::vec2(0.0f));
}

void RectTransform::ApplyToTransform() {
  // This query comes first because it takes in an outside move of the Transform; writing the
  // position before it would lose that move.
  const glm::vec2 p = localPivotPosition();
  Transform& t = transform();
  if (!hasWritten_ || glm::vec2(t.localPosition()) != p)
    t.SetLocalPosition(glm::vec3(p, t.localPosition().z));
  written_ = p;
  hasWritten_ = true;
}

RectTransform* EnsureRectTransform(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

GameObject* CreateUIObject(Engine& engine, const std::string& name, Transform* parent) {
  GameObject* go = engine.CreateObject(name, parent);
  EnsureRectTransform(go);
  return go;
}

}  // namespace platform::ui
