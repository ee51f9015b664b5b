/*
 * Registers enabled cameras with the render system, owns the texture a camera may draw into, and
 * converts between world units and target pixels. WorldToPixel builds the single matrix behind
 * both point conversions, one using it directly and the other inverted, so they agree. They read
 * only the viewport passed in, whose height must be non-zero, like orthographicSize, for the
 * inverse to exist.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/render/render_system.h"

namespace platform {

void Camera::OnEnable() {
  if (auto* rs = engine().GetSystem<RenderSystem>()) rs->Add(this);
}
void Camera::OnDisable() {
  if (auto* rs = engine().GetSystem<RenderSystem>()) rs->Remove(this);
}

void Camera::OnDestroy() {
  if (!targetTexture) return;
  auto* rs = engine().GetSystem<RenderSystem>();
  if (rs && rs->graphics()) rs->graphics()->DestroyTexture(targetTexture);
  targetTexture = 0;
}

void Camera::SetTargetSize(int width, int height) {
  targetSize = {width, height};
  // Without a game object only the size is stored and no texture is made.
  auto* rs = gameObject() ? engine().GetSystem<RenderSystem>() : nullptr;
  if (!rs || !rs->graphics()) return;
  // The old texture goes even when the size is unchanged, so an id copied earlier from
  // targetTexture is dead after this.
  if (targetTexture) rs->graphics()->DestroyTexture(targetTexture);
  targetTexture = rs->graphics()->CreateRenderTarget(width, height);
  renderRequested = true;
}

glm::vec2 Camera::HalfExtents(glm::vec2 viewport) const {
  const float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
  return {orthographicSize * aspect, orthographicSize};
}

glm::mat3 Camera::WorldToPixel(glm::vec2 viewport) const {
  const glm::vec3 pos = transform().position();
  const float angle = glm::radians(transform().eulerZ());
  // A view 720 pixels high with size 5 gives 72 pixels per unit: unrolled, a point one unit above
  // the camera lands at y 360 - 72 = 288.
  const float ppu = viewport.y / (2.0f * orthographicSize);
  const float c = std::cos(-angle), s = std::sin(-angle);
  // pixel = center + ppu * flipY(R(-angle) * (world - pos))
  glm::mat3 translate(1.0f);
  translate[2] = glm::vec3(-pos.x, -pos.y, 1.0f);
  glm::mat3 rotate(1.0f);
  rotate[0] = glm::vec3(c, s, 0);
  rotate[1] = glm::vec3(-s, c, 0);
  glm::mat3 scale(1.0f);
  scale[0][0] = ppu;
  scale[1][1] = -ppu;
  glm::mat3 center(1.0f);
  center[2] = glm::vec3(viewport.x * 0.5f, viewport.y * 0.5f, 1.0f);
  return center * scale * rotate * translate;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec2 pixel, glm::vec2 viewport) const {
  const glm::vec3 w = glm::inverse(WorldToPixel(viewport)) * glm::vec3(pixel, 1.0f);
  return {w.x, w.y, 0.0f};
}

glm::vec2 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 viewport) const {
  const glm::vec3 p = WorldToPixel(viewport) * glm::vec3(world.x, world.y, 1.0f);
  return {p.x, p.y};
}

}  // namespace platform
