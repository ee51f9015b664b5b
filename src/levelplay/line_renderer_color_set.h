/*
 * Keeps the pointers through which two lines and one gradient effect receive their colours. The
 * getters return them as they are, so callers must allow for null.
 */
#pragma once
// The level lines and the appear effect that the colour scheme recolours.
#include "platform/engine.h"
#include "platform/render.h"

class LineRendererColorSet : public platform::Component {
 public:
  platform::LineRenderer* Secondary = nullptr;
  platform::LineRenderer* Primary = nullptr;
  // Has four corner colours rather than two ends, which SetColorAppear sets together.
  platform::GradientSpriteEffect* desintegrationFX = nullptr;

  platform::LineRenderer* GetPrimary() const { return Primary; }
  platform::LineRenderer* GetSecondary() const { return Secondary; }
  platform::GradientSpriteEffect* GetAppear() const { return desintegrationFX; }
  void SetColorPrimary(platform::Color c);
  void SetColorSecondary(platform::Color c);
  void SetColorAppear(platform::Color c);
};
