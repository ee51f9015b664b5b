#pragma once
// The skin list brings its skins into view. Opening it puts the worn skin in the middle at
// once (the list opens in place, no jump to an end and crawl back); a tapped skin scrolls
// there from where the list is, quickly at first and slower as it nears the middle, up or
// down. A drag on the list stops it.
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

  // Every worn skin's tile put in view at once (the last one listed wins).
  void Center();
  // Scrolls from `Start` (a vertical normalized position) until `target` is in the middle.
  void SetTarget(platform::GameObject* target, float Start);
  // Puts `target` in the middle now, as near as the list's ends allow.
  void Place(platform::GameObject* target);
  // Height of the target over the view's middle, canvas units (above: positive).
  float TargetHeight() const;

 private:
  core::Sequence Shift(float Start);
};
