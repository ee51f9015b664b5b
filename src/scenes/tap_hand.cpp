/*
 * Draws a pointing hand from rounded UI shapes and poses it. MakeHandArt builds the tree once and
 * returns pointers into it; Pose then moves the fingers and redraws the ring from two numbers,
 * keeping no state between calls.
 */
#include "scenes/tap_hand.h"

#include <algorithm>

#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "ui/rounded_image.h"

namespace scenes {

namespace {

RoundedImage* Piece(platform::Engine& e, const char* name, platform::Transform* parent,
                    glm::vec2 pos, glm::vec2 size, platform::Color color, float radius,
                    float angle = 0) {
  RoundedImage* img = ui_kit::Shape(e, name, parent, pos, size, color, radius);
  img->raycastTarget = false;
  if (angle != 0) img->transform().SetLocalEulerZ(angle);
  return img;
}

}  // namespace

void TapHand::Pose(float press, float spread) const {
  if (fingers) fingers->anchoredPosition = {0, -26 * press};
  if (ripple) {
    const float k = std::clamp(spread, 0.0f, 1.0f);
    ripple->transform().SetLocalScale(glm::vec3(0.5f + k, 0.5f + k, 1));
    ripple->color.a = k <= 0 ? 0 : 0.85f * (1 - k);
  }
}

TapHand MakeHandArt(platform::Engine& e, platform::Transform* parent, glm::vec2 pos,
                    glm::vec2 anchor) {
  TapHand out;
  auto* holder = ui_kit::Place(e, "Hand", parent, pos, {260, 320}, anchor);
  out.root = holder->gameObject();
  platform::Transform* h = &holder->transform();
  out.ripple =
      Piece(e, "Ripple", h, TapHand::kFingertip, {130, 130}, platform::Color{1, 1, 1, 0.8f}, 65);
  out.ripple->outline = 7;
  // The ring hangs on the holder and not on this group, so it stays put while the fingers dip.
  out.fingers = ui_kit::Place(e, "Fingers", h, {0, 0}, {260, 320});
  platform::Transform* f = &out.fingers->transform();
  const platform::Color shadow{0.02f, 0.02f, 0.08f, 0.35f}, skin{1.0f, 0.86f, 0.70f, 1},
      cuff = ui_kit::colors::Secondary;
  const glm::vec2 drop{8, -8};
  struct Part {
    const char* name;
    glm::vec2 pos, size;
    float radius, angle;
  };
  const Part parts[] = {
      {"Index", {-12, 60}, {62, 190}, 31, 0},   {"Palm", {12, -50}, {170, 150}, 56, 0},
      {"Middle", {42, 2}, {56, 96}, 28, 0},     {"Ring", {88, -10}, {52, 84}, 26, 0},
      {"Thumb", {-74, -36}, {54, 118}, 27, 38},
  };
  // Shadows for every part go in before any skin, so with siblings drawn in order none falls
  // across a neighbouring finger.
  for (const Part& p : parts)
    Piece(e, "Shadow", f, p.pos + drop, p.size, shadow, p.radius, p.angle);
  for (const Part& p : parts) Piece(e, p.name, f, p.pos, p.size, skin, p.radius, p.angle);
  Piece(e, "Nail", f, {-12, 128}, {38, 40}, platform::Color{1, 0.95f, 0.9f, 1}, 16);
  Piece(e, "Cuff", f, {14, -142}, {150, 46}, cuff, 18);
  return out;
}

}  // namespace scenes
