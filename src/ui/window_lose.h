#pragma once
// The lose window: offers the continue once per level scene, otherwise replay or home.
#include "core/callback_list.h"
#include "ui/window.h"

class WindowLose : public Window {
 public:
  platform::GameObject* Part1 = nullptr;  // the continue offer
  platform::GameObject* Part2 = nullptr;  // the plain lose panel
  std::vector<platform::GameObject*> AdButtons;
  bool isAlredySeen = false;
  core::StringEvent onLevelRestart;

  void OnEnable() override;
  // The continue: closes the window and asks for the continue reward.
  void Ads();
  void Denied();
  void Reload();
  void Home();
  bool OfferShown() const { return offerShown_; }

 private:
  bool offerShown_ = false;
};
