/*
 * Keeps the consent as stored integers and drives the policy window from them. Start reads the
 * consent and tutorial flags to choose between the policy window and the tutorial window, Agree
 * stores the acceptance and leads on to the tutorial, and Waiver clears it and then reloads the
 * scene or quits. LoadLevelAfterPolicy sets the tutorial flag, which ends the first-start flow.
 * Analytics is told of the consent as soon as Agree or Waiver has stored it.
 */
#include "services/privacy_policy.h"

#include "audio/sound_connector.h"
#include "menu/load_scene_override.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "tutorial/begin_tutorial_window.h"
#include "ui/window.h"

platform::Ref<PrivacyPolicy> PrivacyPolicy::instance;
bool PrivacyPolicy::isPersonalizedAds = true;

namespace {

void Show(platform::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// Without a preference store the fallback counts, so consent reads as not given and personalised
// ads as on.
int Stored(const platform::Services& services, const char* key, int fallback) {
  platform::PreferenceStore* prefs = services.Get<platform::PreferenceStore>();
  return prefs ? prefs->GetInt(key, fallback) : fallback;
}

void Store(const platform::Services& services, const char* key, int value) {
  if (platform::PreferenceStore* prefs = services.Get<platform::PreferenceStore>())
    prefs->SetInt(key, value);
}

void OpenByEvent(Window* w) {
  if (!w) return;
  w->SetOpenByEvent();
  w->OpenWindow();
}

}  // namespace

bool PrivacyPolicy::HasConsent(const platform::Services& services) {
  return Stored(services, PrivacyAgree_SaveKey, 0) == 1;
}

void PrivacyPolicy::Start() {
  instance = this;
  // A tutorial start window made after this window is found now.
  if (!StartTutorialWindow)
    StartTutorialWindow = engine().FindObjectOfType<BeginTutorialWindow>(true);
  StartSequence(ShowContentNextFrame());
  const bool consent = HasConsent(services());
  const bool tutorialStarted = Stored(services(), kTutorialKey, 0) != 0;
  // These objects are hidden on every start until the tutorial flag is set, even when consent was
  // given earlier.
  if (!tutorialStarted)
    for (auto* go : HideObjects) Show(go, false);
  if (consent) {
    if (!tutorialStarted) OpenByEvent(StartTutorialWindow);
  } else {
    OpenByEvent(PolicyWindow);
  }
  ShowControlsFor(consent);
  // Comes after ShowControlsFor, which may tick the box without sending an event; the accept
  // button is therefore matched to the box by hand.
  if (AgreeTggl) CheckBoxLink(AgreeTggl->isOn());
  // Nothing stored counts as 1, so the switch changes only after an explicit opt-out.
  if (Stored(services(), PersonalizedAds_SaveKey, 1) == 0) {
    if (PersonalizedAdsTggl) PersonalizedAdsTggl->SetIsOnWithoutNotify(false);
    isPersonalizedAds = false;
  }
  ScrollToTop();
  if (!consent && AutoApply) Agree();
}

core::Sequence PrivacyPolicy::ShowContentNextFrame() {
  Show(MainObjects, false);
  Show(LoadingTxt, true);
  co_await core::Wait::Frame();
  Show(MainObjects, true);
  Show(LoadingTxt, false);
}

void PrivacyPolicy::CheckBoxLink(bool on) {
  if (AgreeButton) AgreeButton->interactable = on;
}

void PrivacyPolicy::Agree() {
  // Close comes here too, so closing with the box unticked counts as refusing.
  if (AgreeTggl && !AgreeTggl->isOn()) {
    Waiver();
    return;
  }
  Show(AgreeBtn, false);
  // Without a switch in the window, personalised ads count as accepted.
  const bool ads = !PersonalizedAdsTggl || PersonalizedAdsTggl->isOn();
  Store(services(), PersonalizedAds_SaveKey, ads ? 1 : 0);
  isPersonalizedAds = ads;
  Store(services(), PrivacyAgree_SaveKey, 1);
  if (platform::AnalyticsService* analytics = services().Get<platform::AnalyticsService>())
    analytics->SetConsent(true);
  if (PolicyWindow) PolicyWindow->CloseWindow();
  // Only the first-start flow leads on to the tutorial; closing the settings later does not.
  if (Stored(services(), kTutorialKey, 0) == 0) OpenByEvent(StartTutorialWindow);
  ScrollToTop();
  SoundConnector::PlaySoundStatic(0);
}

void PrivacyPolicy::Waiver() {
  // Read before the flag is cleared, because it decides what follows: a player who had accepted
  // gets the scene reloaded, where Start finds no consent and opens the policy window, while one
  // who never accepted leaves the game.
  const bool had = HasConsent(services());
  Store(services(), PrivacyAgree_SaveKey, 0);
  if (platform::AnalyticsService* analytics = services().Get<platform::AnalyticsService>())
    analytics->SetConsent(false);
  if (had) {
    platform::Scene* active = engine().activeScene();
    if (active && LoadSceneOverride::instance)
      LoadSceneOverride::LoadScene(active->name(), false);
    else if (active)
      engine().LoadScene(active->name());
    return;
  }
  if (platform::Device* device = services().Get<platform::Device>()) device->Quit();
}

void PrivacyPolicy::LoadLevelAfterPolicy() {
  // Starting the level may end this scene, and this component with it, at once.
  platform::Services& s = services();
  // Once the flag is 1, accepting or closing the window cannot start the first level again through
  // this method.
  if (Stored(s, kTutorialKey, 0) == 1) return;
  Show(CloseBtn, false);
  if (StartFirstLevel) StartFirstLevel();
  Store(s, kTutorialKey, 1);
}

void PrivacyPolicy::OpenFromMenu() {
  // The controls are set afresh because the consent may have changed since Start; Agree itself
  // hides only the accept button.
  ShowControlsFor(HasConsent(services()));
  if (PolicyWindow) PolicyWindow->OpenWindow();
  ScrollToTop();
}

void PrivacyPolicy::ShowControlsFor(bool consent) {
  Show(TextButtonWaiver, consent);
  Show(PersonilizedAds, consent);
  Show(CloseBtn, consent);
  Show(DisagreeBtn, consent);
  Show(AgreeBtn, !consent);
  // Accepted already: closing must not count as refusing because the box starts unticked.
  if (consent && AgreeTggl) AgreeTggl->SetIsOnWithoutNotify(true);
}

void PrivacyPolicy::ScrollToTop() {
  if (Content) Content->SetNormalizedPosition({0, 1});
}
