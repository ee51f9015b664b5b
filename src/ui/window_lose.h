#pragma once
// The lose window: offers the continue at most once per level scene, otherwise replay or home.
#include <vector>

#include "core/callback_list.h"
#include "ui/window.h"

namespace platform::ui {
class ContentSizeFitter;
class RectTransform;
}  // namespace platform::ui

class WindowLose : public Window {
 public:
  platform::GameObject* Part1 = nullptr;  // the continue offer
  platform::GameObject* Part2 = nullptr;  // the plain lose panel
  platform::ui::RectTransform* Background = nullptr;
  float BackgroundScaleFactor = 1.5f;  // the backdrop's height shrinks by it when declined
  std::vector<platform::GameObject*> AdButtons;
  platform::ui::ContentSizeFitter* Fitter = nullptr;
  Window* EnergyWindow = nullptr;
  bool isAlredySeen = false;
  core::StringEvent onLevelRestart;

  void OnEnable() override;
  // The continue: closes the window and asks for the continue reward.
  void Ads();
  void Denied();
  void Fit();
  void Reload();
  void Home();
  bool OfferShown() const { return offerShown_; }

 private:
  bool offerShown_ = false;
};
