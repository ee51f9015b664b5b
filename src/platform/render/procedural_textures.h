#pragma once
// Small textures drawn in code, made once per Graphics and shared: discs for dots, zones and
// particles, a ring for outlines.
#include "platform/graphics.h"

namespace platform {

struct ProceduralTextures {
  // A filled disc, anti-aliased at the rim; `softness` 0 = crisp, 1 = a glow falling off to
  // the rim.
  static TextureId Disc(Graphics& g, float softness = 0.0f);
  // A ring of `thickness` (0..1 of the radius), anti-aliased on both edges.
  static TextureId Ring(Graphics& g, float thickness = 0.18f);
  // A star of `points` tips reaching the rim, its notches at `inner` (0..1) of the radius; an
  // `inner` of cos(pi / points) gives a plain polygon. A tip points up.
  static TextureId Star(Graphics& g, int points, float inner);
};

}  // namespace platform
