#pragma once
// The privacy consent of the menu: on the first start the policy must be accepted (the check
// box enables the accept button) before play; afterwards the same window offers the
// personalised-ads switch, a close button and withdrawing the consent.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ref.h"

class Window;
namespace platform::ui {
class Button;
class ScrollRect;
class Text;
class Toggle;
}  // namespace platform::ui

class PrivacyPolicy : public platform::Component {
 public:
  static platform::Ref<PrivacyPolicy> instance;
  static bool isPersonalizedAds;
  static constexpr const char* PrivacyAgree_SaveKey = "PrivacyAgree_SaveKey";
  static constexpr const char* PersonalizedAds_SaveKey = "PersonalizedAds_SaveKey";
  static constexpr const char* kTutorialKey = "Tutorial";

  Window* PolicyWindow = nullptr;
  Window* StartTutorialWindow = nullptr;
  platform::Transform* LevelsTransform = nullptr;
  std::vector<platform::GameObject*> HideObjects;
  platform::ui::ScrollRect* Content = nullptr;
  platform::ui::Text* PrivacyPolicyTxt = nullptr;
  platform::GameObject* MainObjects = nullptr;
  platform::GameObject* LoadingTxt = nullptr;
  platform::GameObject* CloseBtn = nullptr;
  platform::GameObject* AgreeBtn = nullptr;
  platform::GameObject* DisagreeBtn = nullptr;
  platform::ui::Toggle* AgreeTggl = nullptr;
  platform::GameObject* TextButtonWaiver = nullptr;
  platform::GameObject* PersonilizedAds = nullptr;
  platform::ui::Button* AgreeButton = nullptr;
  platform::ui::Toggle* PersonalizedAdsTggl = nullptr;
  bool AutoApply = false;
  // Starts the first level as a tap on its tile would (the menu sets it).
  std::function<void()> StartFirstLevel;

  void Start() override;
  void Agree();
  void Close() { Agree(); }
  void Waiver();
  void CheckBoxLink(bool on);
  void LoadLevelAfterPolicy();
  // Reopens the window from the menu (after consent: the ads switch and the withdraw button).
  void OpenFromMenu();

  // Whether the player has accepted (the analytics gate and the ad requests read this).
  static bool HasConsent(const platform::Services& services);

 private:
  void ScrollToTop();
  // After consent: withdraw, ads switch and close; before: the tick and accept.
  void ShowControlsFor(bool consent);
  core::Sequence ShowContentNextFrame();
};
