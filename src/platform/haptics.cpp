/*
 * Holds one process-wide motor callback, which Install replaces and Pulse calls with the strength
 * clamped to 0..1.
 */
#include "platform/haptics.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {
Haptics::Motor& TheMotor() {
  static Haptics::Motor motor;
  return motor;
}
}  // namespace

void Haptics::Install(Motor motor) { TheMotor() = std::move(motor); }

bool Haptics::Available() { return static_cast<bool>(TheMotor()); }

bool Haptics::Pulse(float strength, int milliseconds) {
  const Motor& motor = TheMotor();
  // The motor is tested first because calling an empty std::function throws.
  if (!motor || milliseconds <= 0) return false;
  return motor(std::clamp(strength, 0.0f, 1.0f), milliseconds);
}

}  // namespace platform
