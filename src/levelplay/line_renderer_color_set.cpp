/*
 * Applies one flat colour to a target by writing it to both line ends or all four effect corners;
 * a target that is null is skipped.
 */
#include "levelplay/line_renderer_color_set.h"

void LineRendererColorSet::SetColorPrimary(platform::Color c) {
  if (Primary) Primary->startColor = Primary->endColor = c;
}

void LineRendererColorSet::SetColorSecondary(platform::Color c) {
  if (Secondary) Secondary->startColor = Secondary->endColor = c;
}

void LineRendererColorSet::SetColorAppear(platform::Color c) {
  if (!desintegrationFX) return;
  desintegrationFX->topLeft = desintegrationFX->topRight = c;
  desintegrationFX->bottomLeft = desintegrationFX->bottomRight = c;
}
