/*
 * Follows the dot through the nested circles of a checkpoint and turns trigger events into the
 * current zone, the coin window and the loss. Entering a circle publishes its type; leaving one
 * publishes the type that comes next in the exit order. When that next type is None the dot has
 * left the whole checkpoint, and a loss that is still armed fires. During a speed run the first
 * exit from an untapped checkpoint also taps it.
 */
#include "levelplay/zones.h"

#include <algorithm>

#include "core/trace.h"
#include "levelplay/boost_control.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/miss_answer.h"
#include "levelplay/player_movement.h"
#include "levelplay/zone_control.h"
#include "platform/physics2d.h"
#include "platform/transform.h"

const char* ZoneName(Zones::ZonesType type) {
  switch (type) {
    case Zones::ZonesType::Red:
      return "Red";
    case Zones::ZonesType::Orange:
      return "Orange";
    case Zones::ZonesType::Green:
      return "Green";
    case Zones::ZonesType::None:
      return "None";
  }
  return "None";
}

namespace {
PlayerMovement* DotOf(platform::Collider2D& other) { return other.GetComponent<PlayerMovement>(); }

void TraceZone(const char* type, const Zones& z) {
  if (!core::Trace::Enabled()) return;
  core::Trace::Emit(
      type, {{"zone", ZoneName(z.Type)}, {"anchor", z.Control ? z.Control->AnchorIndex : -1}});
}
}  // namespace

// With the order Green, Orange, Red, None, leaving Red finds position 2 and gives entry 3, None.
// None itself stays None, because position 4 is clamped back to 3.
Zones::ZonesType Zones::NextAfter(const std::vector<ZonesType>& order, ZonesType type) {
  if (order.empty()) return ZonesType::None;
  const auto it = std::find(order.begin(), order.end(), type);
  const int pos = it == order.end() ? -1 : static_cast<int>(it - order.begin());
  return order[static_cast<std::size_t>(
      std::clamp(pos + 1, 0, static_cast<int>(order.size()) - 1))];
}

void Zones::Start() {
  if (GameSheduler::IsFirstMainLevel()) ExitOrder = ExitOrderTutor;
}

void Zones::OnTriggerEnter2D(platform::Collider2D& other) {
  PlayerMovement* dot = DotOf(other);
  if (!dot) return;
  TraceZone("zone_enter", *this);
  const bool tutor = GameSheduler::IsFirstMainLevel();
  if (Type == ZonesType::Red) GameSheduler::SetCanLose(true);
  // In the tutorial order green is the last zone before None, so the loss has to be armed by the
  // time the dot is in green.
  if (tutor && Type == ZonesType::Green) GameSheduler::SetCanLose(true);
  PlayerMovement::SetZone(Type);
  PlayerMovement::SetWavePos(transform().position());
  dot->ZonePoint = Control;
  if (Type == ZonesType::Green && WithCoin) dot->CanCatchCoin = true;
}

void Zones::OnTriggerExit2D(platform::Collider2D& other) {
  PlayerMovement* dot = DotOf(other);
  if (!dot) return;
  TraceZone("zone_exit", *this);
  // The boost's speed run taps checkpoints by itself; the innermost zone is left first, so the
  // tap is judged green.
  if (BoostControl::isSpeedRunActive && !isReached && Control && !Control->GetActivated() &&
      Type != ZonesType::None) {
    // Has to come before SetZone below, which replaces the zone set on entry with the next one.
    if (PlayerMovement* p = PlayerMovement::instance.get()) p->AutoTap();
    BoostControl::CheckCounter();
    // Marks the whole checkpoint, so the exits from its outer circles do not tap it again.
    Control->SetActivated();
    isReached = true;
  }
  // Under the tutorial order red and orange are missing, so leaving them gives Green; just the
  // green exit reaches None and ends the checkpoint.
  const auto& order = GameSheduler::IsFirstMainLevel() ? ExitOrderTutor : ExitOrder;
  const ZonesType next = NextAfter(order, Type);
  PlayerMovement::SetZone(next);
  if (next == ZonesType::None) {
    if (Control && Control->GetActivated()) Control->DisableColliders();
    PlayerMovement::ResetTapCounter();
    isReached = false;
    if (GameSheduler::GetCanLose()) {
      dot->SetDeathWithoutTap();
      MissAnswer::At(Control ? Control->transform().position() : dot->transform().position());
      if (core::Trace::Enabled())
        core::Trace::Emit("missed_checkpoint", {{"anchor", Control ? Control->AnchorIndex : -1}});
      GameSheduler::SetLose();
    }
  }
  // Closed last, so the coin can still be caught while the automatic tap above runs.
  if (Type == ZonesType::Green) dot->CanCatchCoin = false;
}
