/*
 * Declares a component that mirrors one skin and its state, both delivered by SkinsLogic events,
 * and sends the state back when clicked.
 */
#pragma once
// The skins screen's preview of one skin and its one action button (wear, buy, watch a video).
#include "core/callback_list.h"
#include "platform/engine.h"
#include "skins/skin_state.h"

class Window;
namespace platform {
class Animator;
}
namespace platform::ui {
class Graphic;
class Text;
}  // namespace platform::ui

class SkinsPreviewAndButton : public platform::Component {
 public:
  Window* notEnoughWindow = nullptr;
  platform::Transform* previewParent = nullptr;
  platform::ui::Graphic* btnFrame = nullptr;
  platform::ui::Graphic* btnAction = nullptr;
  platform::GameObject* cost = nullptr;
  platform::ui::Text* costText = nullptr;
  platform::GameObject* apply = nullptr;
  platform::GameObject* choosen = nullptr;
  platform::GameObject* ads = nullptr;
  platform::ui::Text* skinName = nullptr;
  platform::Animator* newSkinAnimator = nullptr;  // "New Skin", "Idle"
  // Chosen by ShowState and sent by OnClick, so it must match the visible label.
  SkinState btnState = SkinState::NotActive;
  // When set, the preview shows the worn skin instead of the announced one.
  bool ShowCurrent = false;
  // The skin last drawn; Refresh compares its price with the balance.
  SkinData currentData;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  void OnClick();
  void OnGetInfo(const SkinData& d);
  void NotEnoughMoney(const SkinData& d);
  void Refresh();

 private:
  void ShowState(SkinState s);
  // Kept so that OnDestroy can remove these listeners, which capture this object.
  core::ListenerId preview_ = 0, notEnough_ = 0, coins_ = 0;
};
