#pragma once
// The skin list scrolls its chosen (or tapped) skin into view: from where the list is, it moves
// up quickly at first and slower as the tile nears the middle. A drag on the list stops it.
#include <functional>
#include <vector>

#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/ui/event_handlers.h"

namespace platform::ui {
class ScrollRect;
}

class ScrollCentering : public platform::Component, public platform::ui::IBeginDragHandler {
 public:
  static float ScrollPos;

  platform::ui::ScrollRect* Scroll = nullptr;
  platform::GameObject* Target = nullptr;
  float Speed = 2;
  float LowSpeedFringe = 0.2f;
  core::SequenceId ShiftCor = 0;
  // The skin tiles whose saved state is "current" (the skins screen fills it).
  std::function<std::vector<platform::GameObject*>()> CurrentSkins;

  void OnEnable() override;
  void Update() override;
  void OnBeginDrag(platform::ui::PointerEventData& e) override;

  void Center(float Start);
  void SetTarget(platform::GameObject* target, float Start);
  // Height of the target over the view's middle, canvas units (above: positive).
  float TargetHeight() const;

 private:
  core::Sequence Shift(float Start);
};
