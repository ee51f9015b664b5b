/*
 * Decides on each enable whether a continue can be offered, shows or hides the ad buttons to
 * match, and carries out the player's choice: watch a video, decline, replay or go home.
 */
#include "ui/window_lose.h"

#include "ads/reward_ads.h"
#include "levelplay/game_sheduler.h"
#include "menu/load_scene_override.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/rect_transform.h"
#include "ui/level_replay.h"
#include "ui/rewarded_video.h"

void WindowLose::OnEnable() {
  Window::OnEnable();
  // Never on the first level, never before a checkpoint, once per level scene.
  offerShown_ = RewardedVideo::IsReady() && !isAlredySeen && GameSheduler::CurrentLevel != 0 &&
                GameSheduler::CurrentPoint != 0;
  // Marked only when the offer is really shown, so a loss with no video ready leaves it for a
  // later loss.
  if (offerShown_) isAlredySeen = true;
  for (auto* b : AdButtons)
    if (b) b->SetActive(offerShown_);
}

void WindowLose::Ads() {
  CloseWindow();
  RewardAds::ShowReward(RewardKind::Continue);
}

void WindowLose::Denied() {
  if (Part1) Part1->SetActive(false);
  if (Part2) Part2->SetActive(true);
  if (Background) {
    Background->anchoredPosition = {Background->anchoredPosition.x, 0};
    // Measured once, before either axis is resized; at the default factor a height of 600 becomes
    // 400 and the width stays.
    const glm::vec2 size = Background->rect().size();
    Background->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Horizontal, size.x);
    Background->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical,
                                          size.y / BackgroundScaleFactor);
  }
}

void WindowLose::Fit() {
  if (Fitter) Fitter->SetLayoutVertical();
}

void WindowLose::Reload() { LevelReplay::Reload(*this, EnergyWindow, onLevelRestart, true); }

void WindowLose::Home() { LoadSceneOverride::LoadScene("Menu", false); }
