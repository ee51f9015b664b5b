/*
 * Shows one of three renderers and keeps the gradient colours in Object, so ActivateState can hand
 * them to SetColors again after each switch.
 */
#include "camera/composite_picture.h"

void CompositePicture::ActivateState(State s) {
  // An unknown value such as 3 would fail all three comparisons below and hide the whole picture.
  const bool known = s == State::Outline || s == State::OutlineGradient || s == State::Full;
  if (known) {
    if (Object.Outline) Object.Outline->SetEnabled(s == State::Outline);
    if (Object.OutlineGradient) Object.OutlineGradient->SetEnabled(s == State::OutlineGradient);
    if (Object.Full) Object.Full->SetEnabled(s == State::Full);
  }
  SetColors(Object.GradientColorStart, Object.GradientColorEnd, Object.OutlineColorType);
}

void CompositePicture::SetColors(platform::Color start, platform::Color end, int /*outlineColor*/) {
  Object.GradientColorStart = start;
  Object.GradientColorEnd = end;
  if (platform::GradientSpriteEffect* g = Object.GradientComponent) {
    g->topLeft = g->topRight = start;
    g->bottomLeft = g->bottomRight = end;
    // A disabled effect only receives the corners; a later call applies them once it is enabled.
    if (g->isActiveAndEnabled()) g->Apply();
  }
}

void CompositePicture::SetPreview(const platform::Sprite& s) {
  for (platform::SpriteRenderer* r : {Object.Outline, Object.OutlineGradient, Object.Full})
    if (r) r->sprite = s;
}
