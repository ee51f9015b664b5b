#include "menu/scroll_centering.h"

#include <algorithm>

#include "core/log.h"
#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

float ScrollCentering::ScrollPos = 0;

void ScrollCentering::OnEnable() { Center(0); }

void ScrollCentering::Update() {
  if (Scroll) ScrollPos = Scroll->verticalNormalizedPosition();
}

void ScrollCentering::OnBeginDrag(platform::ui::PointerEventData&) { StopSequence(ShiftCor); }

void ScrollCentering::Center(float Start) {
  if (!CurrentSkins) return;
  for (platform::GameObject* tile : CurrentSkins()) {
    if (!tile) continue;
    core::Log::Info(tile->name());
    SetTarget(tile, Start);
  }
}

void ScrollCentering::SetTarget(platform::GameObject* target, float Start) {
  Target = target;
  StopSequence(ShiftCor);
  ShiftCor = StartSequence(Shift(Start));
}

float ScrollCentering::TargetHeight() const {
  if (!Scroll || !Target) return 0;
  auto* view = Scroll->viewport ? Scroll->viewport.get()
                                : Scroll->GetComponent<platform::ui::RectTransform>();
  auto* tile = Target->GetComponent<platform::ui::RectTransform>();
  if (!view || !tile) return 0;
  const glm::mat3 toView = glm::inverse(view->LocalToCanvas()) * tile->LocalToCanvas();
  return (toView * glm::vec3(0, 0, 1)).y;
}

core::Sequence ScrollCentering::Shift(float Start) {
  if (!Scroll) co_return;
  Scroll->StopMovement();
  Scroll->SetVerticalNormalizedPosition(Start);
  const float h0 = TargetHeight();
  if (h0 <= 0) co_return;  // already at or below the middle
  float pos = Start;
  while (true) {
    const float dt = static_cast<float>(time().unscaledDeltaTime);
    // The share of the way still to go, never below the fringe: a steady finish.
    const float factor = std::max(TargetHeight() / h0, LowSpeedFringe);
    pos = std::clamp(pos + factor * Speed * dt / 5.0f, 0.0f, 1.0f);
    Scroll->SetVerticalNormalizedPosition(pos);
    if (TargetHeight() <= 0 || pos >= 1) break;
    co_await core::Wait::Realtime(dt / 5.0);
  }
  ShiftCor = 0;
}
