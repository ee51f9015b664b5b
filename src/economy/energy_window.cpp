/*
 * Starts the energy reward, then runs the base window's Yes.
 */
#include "economy/energy_window.h"

#include "ads/reward_ads.h"

void EnergyWindow::Yes() {
  RewardAds::ShowReward(RewardKind::Energy);
  Window::Yes();
}
