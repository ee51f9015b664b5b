/*
 * Runs the Build callback at most once, flagged beforehand so that a nested Ensure returns early.
 */
#include "menu/tile_visuals.h"

void TileVisuals::Ensure() {
  if (built_ || !Build) return;
  built_ = true;
  Build();
}
