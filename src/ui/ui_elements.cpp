#include "ui/ui_elements.h"

#include <cmath>

#include "levelplay/game_sheduler.h"

void UIElements::SetScore(float current, float max) {
  ScoreLabel = std::to_string(static_cast<long long>(std::ceil(current))) + "/" +
               std::to_string(static_cast<long long>(std::ceil(max)));
}

void UIElements::SetTimer(int time) { TimerLabel = time == 0 ? "Go!" : std::to_string(time); }

void UIElements::TapOn() {
  if (Tutor) Tutor->SetActive(true);
  TapVisible = true;
}

void UIElements::TapOff() {
  if (Tutor) Tutor->SetActive(false);
  TapVisible = false;
}

void UIElements::CallActionReact(Zones::ZonesType type) {
  if (GameSheduler::CurrentLevel != 0) tutorialSpeedMultiplayer = 1;
  LastReactType = type;
}
