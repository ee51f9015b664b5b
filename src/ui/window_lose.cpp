#include "ui/window_lose.h"

#include "ads/reward_ads.h"
#include "economy/energy_manager.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "platform/scene.h"

void WindowLose::OnEnable() {
  Window::OnEnable();
  offerShown_ = RewardAds::IsRewardReady() && !isAlredySeen && GameSheduler::CurrentLevel != 0 &&
                GameSheduler::CurrentPoint != 0;
  if (offerShown_) isAlredySeen = true;
  for (auto* b : AdButtons)
    if (b) b->SetActive(offerShown_);
}

void WindowLose::Ads() {
  CloseWindow();
  RewardAds::ShowReward(0);
}

void WindowLose::Denied() {
  if (Part1) Part1->SetActive(false);
  if (Part2) Part2->SetActive(true);
}

void WindowLose::Reload() {
  EnergyManager* energy = EnergyManager::instance.get();
  if (energy && energy->GetEnergy() < 1) return;  // the energy window is not built yet
  CloseWindowWithAnimation();
  if (!energy) {
    const int level = GameSheduler::CurrentLevel + 1;
    onLevelRestart.Raise("Event_Restart_Level_" + std::to_string(level));
    onLevelRestart.Raise("Event_Restart_Level_" + std::to_string(level) + "_Dot_" +
                         std::to_string(PlayerMovement::GetNextPointIndex() - 2));
  }
  engine().LoadScene(scene()->name());
}

void WindowLose::Home() { engine().LoadScene("Menu"); }
