#include "app/autoplay_bot.h"

#include "levelplay/game_sheduler.h"
#include "levelplay/line.h"
#include "levelplay/player_input_manager.h"
#include "levelplay/player_movement.h"

namespace lumivo {

Zones::ZonesType AutoplayBot::ZoneAt(float d) const {
  const float r = config_.dotRadius;
  if (d < config_.zoneRadiusGreen + r) return Zones::ZonesType::Green;
  if (d < config_.zoneRadiusOrange + r) return Zones::ZonesType::Orange;
  if (d < config_.zoneRadiusRed + r) return Zones::ZonesType::Red;
  return Zones::ZonesType::None;
}

bool AutoplayBot::WantsPress(double nextDelta) const {
  GameSheduler* g = GameSheduler::instance.get();
  PlayerMovement* dot = PlayerMovement::instance.get();
  PlayerInputManager* input = g ? g->services().Get<PlayerInputManager>() : nullptr;
  if (!g || !dot || !input || g->isWin || g->isLose || g->AfterLoseDelay) return false;
  if (!dot->enabled()) return input->TapCount == 0;  // waiting for the press that starts it
  if (dot->isTapUnavailable || dot->TapCounter != 0) return false;
  if (g->Line && dot->NextPointIndex == g->Line->GetStartPoint()) return false;  // the finish
  const glm::vec2 centre(dot->NextPoint);
  const glm::vec2 now(dot->transform().position());
  const glm::vec2 next =
      now + glm::vec2(dot->Direction) * dot->_Speed * static_cast<float>(nextDelta);
  const float dNow = glm::length(now - centre), dNext = glm::length(next - centre);
  const Zones::ZonesType zNow = ZoneAt(dNow), zNext = ZoneAt(dNext);
  if (zNow == Zones::ZonesType::None) return false;
  // On the first level only the green zone turns the dot.
  const Zones::ZonesType target =
      GameSheduler::IsFirstMainLevel() ? Zones::ZonesType::Green : target_;
  if (zNow == target) return dNext >= dNow || zNext != target;
  // The asked zone was missed: press before the checkpoint is left rather than lose.
  return zNext == Zones::ZonesType::None && dNext > dNow;
}

}  // namespace lumivo
