/*
 * Keeps a box open around the dot and its destination while four bands cover the rest of the
 * screen, and places the prompt's text near it. Aim names the label and prompt; LateUpdate then
 * lays everything out anew each frame, so the box follows the dot, and reports the measured boxes
 * once per Aim. Layout works in screen pixels with y down, and Anchor turns those into anchors
 * with y up.
 */
#include "tutorial/tutor_spotlight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/trace.h"
#include "levelplay/player_movement.h"
#include "platform/render/camera.h"
#include "platform/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

using Box = TutorSpotlight::Box;

Box Around(glm::vec2 c, float r) { return {c - glm::vec2(r), c + glm::vec2(r)}; }

Box Union(const Box& a, const Box& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

std::string Json(const Box& b) {
  std::string out = "[";
  core::Trace::AppendNumber(out, std::round(b.min.x));
  out += ',';
  core::Trace::AppendNumber(out, std::round(b.min.y));
  out += ',';
  core::Trace::AppendNumber(out, std::round(b.max.x - b.min.x));
  out += ',';
  core::Trace::AppendNumber(out, std::round(b.max.y - b.min.y));
  return out + "]";
}

// Anchors of a rect over the screen box (pixels, y down), clamped to the screen.
void Anchor(platform::ui::RectTransform* rt, glm::vec2 screen, glm::vec2 min, glm::vec2 max) {
  if (!rt) return;
  auto share = [&](glm::vec2 p) {
    // On a 1080 by 1920 screen the point (540, 480) becomes (0.5, 0.75).
    return glm::clamp(glm::vec2(p.x / screen.x, 1.0f - p.y / screen.y), glm::vec2(0), glm::vec2(1));
  };
  // With y flipped, the box's bottom-left corner is at max.y and becomes the lower anchor.
  const glm::vec2 a = share({min.x, max.y}), b = share({max.x, min.y});
  rt->anchorMin = a;
  rt->anchorMax = glm::max(a, b);
  rt->SetOffsets({0, 0}, {0, 0});
}

}  // namespace

void TutorSpotlight::Aim(platform::ui::RectTransform* label, int prompt) {
  label_ = label;
  prompt_ = prompt;
  reported_ = false;
}

void TutorSpotlight::LateUpdate() {
  if (!Camera || !Edge || !Edge->gameObject()->activeInHierarchy()) return;
  const platform::ui::Canvas* canvas = Edge->rootCanvas();
  glm::vec2 screen = canvas ? canvas->screenSize() : glm::vec2(0);
  if (screen.x <= 0 || screen.y <= 0) screen = {1080.0f, 1920.0f};
  Layout(screen);
  if (reported_) return;
  reported_ = true;
  if (core::Trace::Enabled())
    core::Trace::Emit("tutorial_prompt", {{"prompt", prompt_},
                                          core::TraceField::Raw("spotlight", Json(spotlight)),
                                          core::TraceField::Raw("dot", Json(dot)),
                                          core::TraceField::Raw("checkpoint", Json(checkpoint)),
                                          core::TraceField::Raw("label", Json(label)),
                                          core::TraceField::Raw("screen", Json({{0, 0}, screen}))});
}

void TutorSpotlight::Layout(glm::vec2 screen) {
  // Pixels per world unit: an orthographic size of 5 spans 10 units, so a height of 1920 gives
  // 192.
  const float ppu = screen.y / (2.0f * Camera->orthographicSize);
  const glm::vec2 at = Camera->WorldToScreenPoint(PlayerMovement::GetPosition(), screen);
  const glm::vec2 to = Camera->WorldToScreenPoint(PlayerMovement::GetDestinationPoint(), screen);
  dot = Around(at, DotRadius * ppu);
  checkpoint = Around(to, CheckpointRadius * ppu);
  // Room around the pair, and never a slit: a box a thumb could cover reads as nothing.
  const float pad = 0.05f * std::min(screen.x, screen.y);
  spotlight = Union(dot, checkpoint);
  spotlight.min -= glm::vec2(pad);
  spotlight.max += glm::vec2(pad);
  const float least = 0.3f * std::min(screen.x, screen.y);
  // At 1080 by 1920 the least side is 324: a box 200 wide grows by 124, 62 on each side, and one
  // wider than 324 does not grow.
  const glm::vec2 grow = glm::max(glm::vec2(0), glm::vec2(least) - (spotlight.max - spotlight.min));
  spotlight.min -= grow * 0.5f;
  spotlight.max += grow * 0.5f;

  // Top, bottom, left and right in turn. The outer edges reach a pixel past the screen, which
  // Anchor clamps away, and the side bands span only the box's height so that none overlap.
  Anchor(Bands[0], screen, {-1, -1}, {screen.x + 1, spotlight.min.y});
  Anchor(Bands[1], screen, {-1, spotlight.max.y}, {screen.x + 1, screen.y + 1});
  Anchor(Bands[2], screen, {-1, spotlight.min.y}, {spotlight.min.x, spotlight.max.y});
  Anchor(Bands[3], screen, {spotlight.max.x, spotlight.min.y}, {screen.x + 1, spotlight.max.y});
  Anchor(Edge, screen, spotlight.min, spotlight.max);

  // The text beside the box: below it when the boost button leaves room, else above it under
  // the score, else inside on the side away from the way the dot runs.
  const float scale = Frame && Frame->rootCanvas() ? Frame->rootCanvas()->scaleFactor() : 1.0f;
  // LabelSize is in canvas units; the scale brings it to pixels for the checks below.
  const glm::vec2 size = LabelSize * scale;
  const float gap = 0.02f * screen.y;
  const float low = screen.y * (1.0f - HudBottom), high = screen.y * HudTop;
  glm::vec2 c{(spotlight.min.x + spotlight.max.x) * 0.5f, 0};
  if (spotlight.max.y + gap + size.y <= low) {
    c.y = spotlight.max.y + gap + size.y * 0.5f;
  } else if (spotlight.min.y - gap - size.y >= high) {
    c.y = spotlight.min.y - gap - size.y * 0.5f;
  } else {
    const bool dotLow = (at.y + to.y) * 0.5f > (spotlight.min.y + spotlight.max.y) * 0.5f;
    c.y = dotLow ? spotlight.min.y + gap + size.y * 0.5f : spotlight.max.y - gap - size.y * 0.5f;
  }
  // std::clamp needs its upper bound not below the lower, which the max ensures when the text is
  // too wide for the screen.
  c.x = std::clamp(c.x, size.x * 0.5f + gap,
                   std::max(size.x * 0.5f + gap, screen.x - size.x * 0.5f - gap));
  label = {c - size * 0.5f, c + size * 0.5f};
  if (label_) {
    // With both anchors on one point, sizeDelta is the label's whole size, so the unscaled
    // LabelSize is used.
    label_->anchorMin = label_->anchorMax = glm::vec2(c.x / screen.x, 1.0f - c.y / screen.y);
    label_->anchoredPosition = {0, 0};
    label_->sizeDelta = LabelSize;
  }
}
