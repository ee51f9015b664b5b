/*
 * Works out how many screen pixels one canvas unit covers and uses that factor to convert points
 * both ways and to place a root canvas. screen_ feeds all of it: Awake or SetScreenSize sets it,
 * and UpdateLayout must run afterwards for the rect and Transform to follow.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform::ui {

float CanvasScaler::ComputeScale(glm::vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1.0f;
  // Blending in log space keeps the mid setting fair to both axes (half as wide and twice as
  // tall averages to 1, not 1.25).
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float lw = std::log2(screen.x / referenceResolution.x);
  const float lh = std::log2(screen.y / referenceResolution.y);
  // A reference of 1080x1920 on a 2160x1920 screen gives lw = 1 and lh = 0, so m = 0.5 returns
  // 2^0.5, about 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

void Canvas::Awake() {
  EnsureRectTransform(gameObject());
  if (auto* sys = engine().GetSystem<UISystem>()) screen_ = sys->screenSize();
  UpdateLayout();
}

// At least one pixel per axis, so size() is never zero when UpdateLayout divides by it.
void Canvas::SetScreenSize(glm::vec2 pixels) { screen_ = glm::max(pixels, glm::vec2(1.0f)); }

float Canvas::scaleFactor() const {
  auto* s = GetComponent<CanvasScaler>();
  const float f = s ? s->ComputeScale(screen_) : 1.0f;
  return f > 0 ? f : 1.0f;
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 c) const {
  const float f = scaleFactor();
  // Screen y runs down from the top while canvas y runs up from the centre, hence the flip: (0,
  // 960) on a 1080x1920 screen at factor 1 becomes (540, 0).
  return {c.x * f + screen_.x * 0.5f, screen_.y * 0.5f - c.y * f};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 px) const {
  const float f = scaleFactor();
  return {(px.x - screen_.x * 0.5f) / f, (screen_.y * 0.5f - px.y) / f};
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::UpdateLayout() {
  auto* rt = EnsureRectTransform(gameObject());
  if (!isRootCanvas()) return;  // a nested canvas is laid out like any child
  rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
  rt->anchoredPosition = glm::vec2(0.0f);
  rt->sizeDelta = size();
  Transform& t = transform();
  glm::vec3 pos, scale;
  glm::quat rot{1, 0, 0, 0};
  Camera* cam = worldCamera.get();
  if (renderMode == RenderMode::ScreenSpaceCamera && cam) {
    // The canvas height fills the camera's view height: orthographicSize 5 and a height of 1920
    // give 10 / 1920 world units per canvas unit.
    const float unitsPerCanvasUnit = 2.0f * cam->orthographicSize / size().y;
    pos = cam->transform().position() + glm::vec3(0, 0, -planeDistance);
    rot = cam->transform().rotation();
    scale = glm::vec3(unitsPerCanvasUnit);
  } else {
    pos = glm::vec3(screen_.x * 0.5f, screen_.y * 0.5f, 0.0f);
    scale = glm::vec3(scaleFactor());
  }
  if (t.parent()) {
    t.SetPosition(pos);
  } else if (t.localPosition() != pos) {
    t.SetLocalPosition(pos);
  }
  if (t.localScale() != scale) t.SetLocalScale(scale);
  if (t.rotation() != rot) t.SetRotation(rot);
}

}  // namespace platform::ui
