#pragma once
// Lets the background drift back and forth between two gradients for the life of its object.
#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/gradient.h"
#include "platform/render.h"

class BackgroundColorChange : public platform::Component {
 public:
  platform::GradientBackground* Back = nullptr;
  platform::Gradient StartColor;
  platform::Gradient EndColor;
  float GradientChangeSpeed = 1;

  void Start() override;
  // The gradient last given to the background (its first key is the top, its last the bottom).
  const platform::Gradient& Current() const { return current_; }
  // Key by key mix of `from` and `to` at t, with as many keys as the current gradient has.
  platform::Gradient Blend(const platform::Gradient& from, const platform::Gradient& to,
                           float t) const;

 private:
  core::Sequence Cycle();
  void Give(platform::Gradient g);
  platform::Gradient current_;
};
