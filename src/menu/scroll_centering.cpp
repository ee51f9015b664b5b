#include "menu/scroll_centering.h"

#include <algorithm>

#include "core/log.h"
#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

float ScrollCentering::ScrollPos = 0;

void ScrollCentering::OnEnable() { Center(); }

void ScrollCentering::Update() {
  if (Scroll) ScrollPos = Scroll->verticalNormalizedPosition();
}

void ScrollCentering::OnBeginDrag(platform::ui::PointerEventData&) { StopSequence(ShiftCor); }

void ScrollCentering::Center() {
  if (!CurrentSkins) return;
  for (platform::GameObject* tile : CurrentSkins()) {
    if (!tile) continue;
    core::Log::Info(tile->name());
    Place(tile);
  }
}

void ScrollCentering::Place(platform::GameObject* target) {
  Target = target;
  StopSequence(ShiftCor);
  ShiftCor = 0;
  if (!Scroll || !Scroll->content) return;
  auto* view = Scroll->viewport ? Scroll->viewport.get()
                                : Scroll->GetComponent<platform::ui::RectTransform>();
  if (!view) return;
  const float hidden = Scroll->content->rect().height - view->rect().height;
  Scroll->StopMovement();
  if (hidden <= 0) return;  // it all shows
  // One normalized step moves the content by its hidden height; raising the position brings
  // a tile above the middle down to it.
  const float pos = Scroll->verticalNormalizedPosition() + TargetHeight() / hidden;
  Scroll->SetVerticalNormalizedPosition(std::clamp(pos, 0.0f, 1.0f));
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
  if (h0 == 0) co_return;  // already in the middle
  // A tile above the middle scrolls the list up (the position rises), one below it down.
  const float dir = h0 > 0 ? 1.0f : -1.0f;
  float pos = Start;
  while (true) {
    const float dt = static_cast<float>(time().unscaledDeltaTime);
    // The share of the way still to go, never below the fringe: a steady finish.
    const float factor = std::max(TargetHeight() / h0, LowSpeedFringe);
    pos = std::clamp(pos + dir * factor * Speed * dt / 5.0f, 0.0f, 1.0f);
    Scroll->SetVerticalNormalizedPosition(pos);
    if (TargetHeight() * dir <= 0 || pos <= 0 || pos >= 1) break;
    co_await core::Wait::Realtime(dt / 5.0);
  }
  ShiftCor = 0;
}
