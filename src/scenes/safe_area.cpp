/*
 * Picks the HUD's top inset from the output's width-to-height ratio, with kTop when no usable size
 * is known.
 */
#include "scenes/safe_area.h"

#include "platform/engine.h"
#include "platform/render.h"

namespace scenes {

float SafeArea::Top(platform::Engine& e) {
  auto* rs = e.GetSystem<platform::RenderSystem>();
  platform::Graphics* g = rs ? rs->graphics() : nullptr;
  if (!g) return kTop;
  const glm::ivec2 px = g->OutputSize();
  if (px.x <= 0 || px.y <= 0) return kTop;
  // 1080x2400 gives 0.45 and the tall inset; 1080x1920 gives 0.5625 and kTop.
  return static_cast<float>(px.x) / static_cast<float>(px.y) < 0.52f ? kTopTall : kTop;
}

}  // namespace scenes
