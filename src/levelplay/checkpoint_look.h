#pragma once
// How a checkpoint shows: its zone discs, and once it is tapped a stamp in the colour of the
// zone that was hit while the discs step back.
#include <array>

#include "core/sequence.h"
#include "levelplay/zones.h"
#include "platform/engine.h"
#include "platform/render.h"

class ZoneControl;

class CheckpointLook : public platform::Component {
 public:
  ZoneControl* Control = nullptr;
  // Outer, middle and inner zone discs (the outer two absent on the first level).
  std::array<platform::SpriteRenderer*, 3> ZoneSprites{nullptr, nullptr, nullptr};
  platform::SpriteRenderer* Stamp = nullptr;
  float StampSize = 0.2f;
  float ScoredAlpha = 0.3f;  // share of their alpha the discs keep once tapped

  void Awake() override;
  void OnDestroy() override;
  static platform::Color ZoneColor(Zones::ZonesType type);
  // The zone the stamp shows (None before the checkpoint is tapped).
  Zones::ZonesType Scored() const { return scored_; }

 private:
  void OnActivated();
  core::Sequence Settle();
  core::ListenerId listener_ = 0;
  Zones::ZonesType scored_ = Zones::ZonesType::None;
  std::array<float, 3> alpha_{0, 0, 0};
};
