// The privacy consent: first start, accepting, the ads switch, refusing and withdrawing; the
// analytics gate follows the stored consent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/app.h"
#include "app/services_boot.h"
#include "locale/localizator.h"
#include "locale/localized_text.h"
#include "menu/load_scene_override.h"
#include "platform/analytics.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "services/privacy_policy.h"
#include "services/privacy_policy_localizator.h"
#include "services/privacy_policy_localized_text.h"
#include "services_fixture.h"
#include "ui/window.h"

namespace {

// Builds a small menu around a PrivacyPolicy component, drives it through its methods and compares
// the windows, the stored keys, the static isPersonalizedAds and the analytics consent. Loading
// the scene runs BuildMenu, which replaces the pointers held here, so a pointer copied before a
// reload must not be used after it. prefs and analytics outlive the reload, which lets a test play
// a later start. The label test works on the text tables instead, and ConsentAtStart boots a whole
// headless App.
struct PrivacyPolicyTest : ServicesFixture {
  PrivacyPolicy* policy = nullptr;
  Window* policyWindow = nullptr;
  Window* tutorialWindow = nullptr;
  platform::GameObject* levels = nullptr;
  int menuBuilds = 0;
  int firstLevelStarts = 0;
  std::unique_ptr<platform::AnalyticsService> analytics;
  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path sink =
      std::filesystem::temp_directory_path() / ("lumivo-consent-" + std::to_string(::getpid()));

  PrivacyPolicyTest() {
    auto opened = platform::AnalyticsService::Open({sink.string()});
    analytics = std::move(opened.value());
    engine.services().Set<platform::AnalyticsService>(analytics.get());
    engine.RegisterScene("Menu", [this](platform::Scene&) { BuildMenu(); });
  }
  // The order matters: objects go first, while the service they may use is still registered; the
  // registry then drops its raw pointer before the service is destroyed, and the folder is removed
  // last.
  ~PrivacyPolicyTest() override {
    engine.UnloadAll();
    engine.services().Set<platform::AnalyticsService>(nullptr);
    analytics.reset();
    std::filesystem::remove_all(sink);
  }

  platform::GameObject* Child(const char* name, platform::Transform* parent) {
    return engine.CreateObject(name, parent);
  }
  void BuildMenu() {
    ++menuBuilds;
    LoadSceneOverride::Ensure(engine);
    auto* root = engine.CreateObject("PrivacyPolicy");
    policy = root->AddComponent<PrivacyPolicy>();
    auto* pw = Child("PolicyWindow", nullptr);
    policyWindow = pw->AddComponent<Window>();
    pw->SetActive(false);
    auto* tw = Child("TutorialWindow", nullptr);
    tutorialWindow = tw->AddComponent<Window>();
    tw->SetActive(false);
    policy->PolicyWindow = policyWindow;
    policy->StartTutorialWindow = tutorialWindow;
    levels = Child("Levels", nullptr);
    policy->HideObjects = {levels};
    platform::Transform* p = &pw->transform();
    policy->MainObjects = Child("Main", p);
    policy->LoadingTxt = Child("Loading", p);
    policy->CloseBtn = Child("Close", p);
    policy->AgreeBtn = Child("AgreeRow", p);
    policy->DisagreeBtn = Child("Disagree", p);
    policy->TextButtonWaiver = Child("Withdraw", p);
    policy->PersonilizedAds = Child("AdsRow", p);
    policy->AgreeButton =
        Child("Agree", &policy->AgreeBtn->transform())->AddComponent<platform::ui::Button>();
    policy->AgreeTggl = Child("Check", p)->AddComponent<platform::ui::Toggle>();
    // Both toggles get their starting state without notification, so building the menu does not
    // pass for a tick by the player.
    policy->AgreeTggl->SetIsOnWithoutNotify(false);
    policy->PersonalizedAdsTggl =
        Child("Ads", &policy->PersonilizedAds->transform())->AddComponent<platform::ui::Toggle>();
    // On is the state that a first acceptance stores as PersonalizedAds_SaveKey = 1 when the
    // player never touches the switch.
    policy->PersonalizedAdsTggl->SetIsOnWithoutNotify(true);
    // The listener holds a Ref, not the raw pointer: once a reload has destroyed the component,
    // the Ref tests false and the call is skipped.
    platform::Ref<PrivacyPolicy> ref(policy);
    policy->AgreeTggl->onValueChanged.Add([ref](bool on) {
      if (ref) ref->CheckBoxLink(on);
    });
    policy->StartFirstLevel = [this] { ++firstLevelStarts; };
  }
  // The two frames let the new menu's components start before a test looks at them.
  void EnterMenu() {
    engine.LoadScene("Menu");
    Frames(2);
  }
};

TEST_F(PrivacyPolicyTest, FirstStartNeedsTheTickBeforeAcceptingAndThenLeadsToTheTutorial) {
  EnterMenu();
  EXPECT_TRUE(policyWindow->gameObject()->activeSelf());
  EXPECT_FALSE(policy->PersonilizedAds->activeSelf());
  EXPECT_FALSE(policy->CloseBtn->activeSelf());
  EXPECT_FALSE(policy->TextButtonWaiver->activeSelf());
  EXPECT_TRUE(policy->AgreeBtn->activeSelf());
  EXPECT_FALSE(levels->activeSelf());
  EXPECT_FALSE(policy->AgreeButton->interactable);
  EXPECT_FALSE(analytics->Consent());

  // SetIsOn notifies, unlike the call in BuildMenu, so the tick reaches CheckBoxLink, which makes
  // the Agree button usable.
  policy->AgreeTggl->SetIsOn(true);
  EXPECT_TRUE(policy->AgreeButton->interactable);
  policy->Agree();
  Frames(1);
  EXPECT_EQ(prefs.GetInt("PrivacyAgree_SaveKey"), 1);
  EXPECT_EQ(prefs.GetInt("PersonalizedAds_SaveKey"), 1) << "the switch's authored state";
  EXPECT_TRUE(PrivacyPolicy::isPersonalizedAds);
  EXPECT_TRUE(analytics->Consent());
  EXPECT_FALSE(policyWindow->gameObject()->activeSelf());
  EXPECT_TRUE(tutorialWindow->gameObject()->activeSelf());
  policy->LoadLevelAfterPolicy();
  EXPECT_EQ(firstLevelStarts, 1);
  EXPECT_EQ(prefs.GetInt("Tutorial"), 1);
  // A repeated call must not start the level again, so the count stays at 1.
  policy->LoadLevelAfterPolicy();
  EXPECT_EQ(firstLevelStarts, 1);
}

TEST_F(PrivacyPolicyTest, RefusingOnTheFirstStartQuitsAndAcceptingUntickedCountsAsRefusing) {
  EnterMenu();
  policy->Agree();  // the box is not ticked
  EXPECT_TRUE(device.QuitRequested());
  // The default of -1 tells a stored refusal (0) from a key that was never written.
  EXPECT_EQ(prefs.GetInt("PrivacyAgree_SaveKey", -1), 0);
  EXPECT_FALSE(analytics->Consent());
}

TEST_F(PrivacyPolicyTest, WithConsentTheTutorialOpensAtOnceAndTheAdsSwitchIsStoredOnClose) {
  prefs.SetInt("PrivacyAgree_SaveKey", 1);
  EnterMenu();
  EXPECT_TRUE(tutorialWindow->gameObject()->activeSelf());
  EXPECT_FALSE(policyWindow->gameObject()->activeSelf());
  // Finishes the tutorial by hand, window and key, so that the check after Close can tell whether
  // it would be offered a second time.
  tutorialWindow->CloseWindow();
  prefs.SetInt("Tutorial", 1);

  policy->OpenFromMenu();
  Frames(1);
  EXPECT_TRUE(policy->PersonilizedAds->activeSelf());
  EXPECT_TRUE(policy->CloseBtn->activeSelf());
  EXPECT_TRUE(policy->TextButtonWaiver->activeSelf());
  EXPECT_FALSE(policy->AgreeBtn->activeSelf());
  policy->PersonalizedAdsTggl->SetIsOn(false);
  policy->Close();
  Frames(1);
  EXPECT_EQ(prefs.GetInt("PersonalizedAds_SaveKey", -1), 0);
  EXPECT_FALSE(PrivacyPolicy::isPersonalizedAds);
  EXPECT_EQ(prefs.GetInt("PrivacyAgree_SaveKey"), 1) << "closing the settings keeps the consent";
  EXPECT_FALSE(tutorialWindow->gameObject()->activeSelf()) << "the tutorial is not offered again";
  // Set back to true so that the next menu has to read the stored 0. Left at false, the check
  // below would pass even if nothing were read.
  PrivacyPolicy::isPersonalizedAds = true;

  // A later start reads the stored choice.
  EnterMenu();
  EXPECT_FALSE(policy->PersonalizedAdsTggl->isOn());
  EXPECT_FALSE(PrivacyPolicy::isPersonalizedAds);
  // The flag is static and would otherwise carry this test's choice into the next one in the same
  // process.
  PrivacyPolicy::isPersonalizedAds = true;
}

TEST_F(PrivacyPolicyTest, WithdrawingReloadsTheMenuAndAsksAgain) {
  prefs.SetInt("PrivacyAgree_SaveKey", 1);
  prefs.SetInt("Tutorial", 1);
  // Opened by hand, so that the closed gate after Waiver is a real change.
  analytics->SetConsent(true);
  EnterMenu();
  // Taken after the first build, so builds + 1 means exactly one reload. The window checks below
  // then read the pointers of the new menu.
  const int builds = menuBuilds;
  policy->Waiver();
  Frames(2);
  EXPECT_EQ(menuBuilds, builds + 1);
  // Withdrawing stores the same 0 as refusing on the first start, but the game keeps running and
  // shows the question again.
  EXPECT_FALSE(device.QuitRequested());
  EXPECT_EQ(prefs.GetInt("PrivacyAgree_SaveKey", -1), 0);
  EXPECT_FALSE(analytics->Consent());
  EXPECT_TRUE(policyWindow->gameObject()->activeSelf());
  EXPECT_TRUE(policy->AgreeBtn->activeSelf());
}

TEST_F(PrivacyPolicyTest, LabelsFollowTheGameLanguage) {
  // Replaces the fixture's table with one whose gaps and differing words show which source a text
  // came from.
  Localizator::Clear();
  Localizator::LoadFromText(
      R"({"en": {"Privacy.Accept": "Accept"}, "ru": {"Privacy.Accept": "Принять"},
          "ja": {"Privacy.Title": "プライバシーポリシー", "Privacy.Accept": "同意する"},
          "de": {"Privacy.Title": "Datenschutz"}})",
      "test texts");
  // English and Russian are the window's own; any other language takes the game's texts, and
  // a text the language lacks falls back to English rather than a blank button.
  struct Case {
    const char* language;
    const char* title;
    const char* agree;
  } cases[] = {{"ru", "Политика конфиденциальности", "Принять"},
               {"ja", "プライバシーポリシー", "同意する"},
               {"de", "Datenschutz", "Accept"},
               {"en", "Privacy policy", "Agree"}};
  // The rows tell the sources apart. "en" expects "Agree" although the table says "Accept", so the
  // window's own text wins. "de" has a title but no Privacy.Accept, so its button shows "Accept",
  // the table's English entry and not the window's own "Agree".
  for (const Case& c : cases) {
    Localizator::SetActiveLanguage(c.language);
    EXPECT_EQ(PrivacyPolicyLocalizator::GetTextValue(engine.services(), "PrivacyPolicyTitle"),
              c.title);
    auto* go = engine.CreateObject("Label");
    auto* text = go->AddComponent<platform::ui::Text>();
    auto* label = go->AddComponent<PrivacyPolicyLocalizedText>();
    label->key = "Agree";
    label->ToUpper = true;
    Frames(1);
    EXPECT_EQ(text->text, Localizator::ToUpper(c.agree)) << c.language;
    // Removed at once, so each language is checked on a freshly made label.
    engine.DestroyImmediate(go);
  }

  // A label already on screen follows a change of language.
  Localizator::SetActiveLanguage("en");
  auto* go = engine.CreateObject("Label");
  auto* text = go->AddComponent<platform::ui::Text>();
  go->AddComponent<PrivacyPolicyLocalizedText>()->key = "Agree";
  Frames(1);
  Localizator::SetActiveLanguage("ja");
  // UpdateAll also reaches the privacy label and changes its text directly, with no frame in
  // between.
  LocalizedText::UpdateAll(engine);
  EXPECT_EQ(text->text, "同意する");

  // Before the texts are read the system language picks between the two own languages.
  Localizator::Clear();
  ::setenv("LUMIVO_LANGUAGE", "ru", 1);
  // With the table cleared, LUMIVO_LANGUAGE decides: "ru" gives the Russian text, while "ja" is
  // neither of the window's own languages and gives the English one.
  EXPECT_EQ(PrivacyPolicyLocalizator::GetTextValue(engine.services(), "Agree"), "Принять");
  ::setenv("LUMIVO_LANGUAGE", "ja", 1);
  EXPECT_EQ(PrivacyPolicyLocalizator::GetTextValue(engine.services(), "Agree"), "Agree");
  ::unsetenv("LUMIVO_LANGUAGE");
  // An unknown key yields an empty string and a log line that names the key.
  EXPECT_EQ(PrivacyPolicyLocalizator::GetTextValue(engine.services(), "Nope"), "");
  EXPECT_TRUE(Logged("no text for the key \"Nope\""));
}

// At start the analytics gate follows the stored agreement only: nothing stored is no consent.
TEST(ConsentAtStart, OnlyAStoredAgreementSwitchesAnalyticsOn) {
  const auto sink = std::filesystem::temp_directory_path() /
                    ("lumivo-start-consent-" + std::to_string(::getpid()));
  struct Case {
    const char* name;
    int stored;  // -1: nothing stored
    bool consent;
  };
  for (const Case& c :
       {Case{"nothing stored", -1, false}, Case{"agreed", 1, true}, Case{"refused", 0, false}}) {
    SCOPED_TRACE(c.name);
    auto app = lumivo::App::Create(lumivo::AppOptions::Headless(90, 160));
    ASSERT_TRUE(app) << app.error();
    auto opened = platform::AnalyticsService::Open({sink.string()});
    ASSERT_TRUE(opened) << opened.error();
    opened.value()->SetConsent(!c.consent);  // the opposite, so that the start must set it
    (*app)->SetAnalytics(std::move(opened.value()));
    // Written before BootServices, which sets the gate from it. A negative value leaves the key
    // absent, a different case from a stored 0, though both must end without consent.
    if (c.stored >= 0) (*app)->prefs().SetInt(PrivacyPolicy::PrivacyAgree_SaveKey, c.stored);
    platform::Services& services = (*app)->engine().services();
    services.Set<platform::PreferenceStore>(&(*app)->prefs());
    lumivo::BootServices(**app);
    auto* analytics = services.Get<platform::AnalyticsService>();
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->Consent(), c.consent);
    (*app)->engine().UnloadAll();
    // The registry holds raw pointers into this round's App, so it is emptied before `app` goes
    // out of scope.
    services.Clear();
  }
  std::filesystem::remove_all(sink);
}

}  // namespace
