// The services in the real menu: the consent window on a first start, the rate prompt when
// due, and their places in the settings window.
#include <gtest/gtest.h>

#include "menu/load_scene_override.h"
#include "menu_fixture.h"
#include "platform/ui/input_field.h"
#include "services/privacy_policy.h"
#include "services/rate_call.h"
#include "services/rate_window.h"
#include "ui/window.h"

namespace {

// Stored keys or RateCall's flags are set before Open(), because the menu acts on them while it is
// being entered; the tests then drive it with taps, frames and scene loads, and read back windows,
// flags and keys. RateCall::Entered and willShow are static and outlive the fixture's engine, so
// the destructor puts both back to false. Without that, a prompt left due by one test would open
// over the menu of the next one.
struct MenuServicesTest : MenuFixture {
  ~MenuServicesTest() override {
    RateCall::Entered = false;
    RateCall::willShow = false;
  }
};

TEST_F(MenuServicesTest, AFirstStartShowsTheConsentWindowOverTheMenuUntilAccepted) {
  prefs.DeleteKey("PrivacyAgree_SaveKey");
  Open();
  PrivacyPolicy* policy = PrivacyPolicy::instance.get();
  ASSERT_TRUE(policy);
  ASSERT_TRUE(policy->PolicyWindow);
  EXPECT_TRUE(policy->PolicyWindow->gameObject()->activeSelf());
  EXPECT_FALSE(MenuSheduler::ButtonsActive) << "the menu waits behind the window";
  EXPECT_FALSE(policy->PrivacyPolicyTxt->text.empty()) << "the packaged policy text is shown";
  // Consent takes two steps: the toggle only unlocks the button, and the tap on the button is what
  // stores the key, closes the window and gives the menu its buttons back.
  EXPECT_FALSE(policy->AgreeButton->interactable);

  Tap(Centre(policy->AgreeTggl->gameObject()));
  EXPECT_TRUE(policy->AgreeTggl->isOn());
  EXPECT_TRUE(policy->AgreeButton->interactable);
  Tap(Centre(policy->AgreeButton->gameObject()));
  Frames(30);
  EXPECT_EQ(prefs.GetInt("PrivacyAgree_SaveKey"), 1);
  EXPECT_FALSE(policy->PolicyWindow->gameObject()->activeSelf());
  EXPECT_TRUE(MenuSheduler::ButtonsActive);

  // Reopened from the settings: the ads switch, withdrawing and closing.
  policy->OpenFromMenu();
  Frames(30);
  // With consent already stored the same window offers closing in place of agreeing, and closing
  // it must leave the key at 1.
  EXPECT_TRUE(policy->PersonilizedAds->activeSelf());
  EXPECT_TRUE(policy->CloseBtn->activeSelf());
  EXPECT_FALSE(policy->AgreeBtn->activeSelf());
  Tap(Centre(policy->CloseBtn));
  Frames(30);
  EXPECT_FALSE(policy->PolicyWindow->gameObject()->activeSelf());
  EXPECT_EQ(prefs.GetInt("PrivacyAgree_SaveKey"), 1);
}

TEST_F(MenuServicesTest, ADuePromptOpensOnEnteringTheMenu) {
  // Entering the menu uses the flag up: it must be true before Open(), and it is false again once
  // the prompt is showing.
  RateCall::willShow = true;
  Open();
  RateCall* rate = RateCall::instance.get();
  ASSERT_TRUE(rate);
  ASSERT_TRUE(rate->RateWindow);
  EXPECT_TRUE(rate->RateWindow->gameObject()->activeSelf());
  EXPECT_FALSE(RateCall::willShow);
  Frame({}, true);  // the back key
  Frames(30);
  EXPECT_FALSE(rate->RateWindow->gameObject()->activeSelf()) << "the back key closes the prompt";
}

TEST_F(MenuServicesTest, TheSceneFlowCountsStartsAndTheNextMenuVisitAsksForTheRating) {
  // Levels 0 to 3 are stored as won before the menu opens, so the current level is at least 3,
  // which the assertion below confirms before any load is counted.
  for (int i = 0; i < 4; ++i) prefs.SetInt("PellmarLevel.Progress." + std::to_string(i), 3);
  RateCall::Entered = false;
  RateCall::willShow = false;
  Open();
  ASSERT_TRUE(MenuSheduler::instance);
  ASSERT_GE(MenuSheduler::instance->GetCurrentLevel(), 3);
  LoadSceneOverride::LoadScene("Game", false);  // the first load of this start only counts it
  Frames(2);
  EXPECT_EQ(prefs.GetInt("RateCall.Enters."), 1);
  EXPECT_FALSE(RateCall::willShow);
  LoadSceneOverride::LoadScene("Menu", false);  // from a scene without a RateCall: no check
  Frames(2);
  EXPECT_FALSE(RateCall::instance->RateWindow->gameObject()->activeSelf());
  LoadSceneOverride::LoadScene("Game", false);  // from the menu: due now
  Frames(2);
  EXPECT_TRUE(RateCall::willShow);
  LoadSceneOverride::LoadScene("Menu", false);
  Frames(2);
  // The instance is read afresh after the loads, not kept in a pointer from the first menu, since
  // each visit to the menu builds its objects anew.
  ASSERT_TRUE(RateCall::instance);
  EXPECT_TRUE(RateCall::instance->RateWindow->gameObject()->activeSelf());
  EXPECT_EQ(prefs.GetInt("RateCall.RatePeriod."), 6);
}

TEST_F(MenuServicesTest, ALowRatingTakesATypedCommentAndTheFormIsEmptyNextTime) {
  RateCall::willShow = true;
  Open();
  RateWindow* rate = RateCall::instance->RateWindow;
  Frames(60);
  Tap(Centre(rate->Stars[1]->gameObject()));  // two stars
  Frames(70);                                 // a second of real time, then the next page
  ASSERT_TRUE(rate->InputWindow->activeInHierarchy());
  platform::ui::InputField* box = rate->CommentField;
  ASSERT_TRUE(box);
  EXPECT_TRUE(
      UiFixture::Named(box->gameObject(), "Label")->GetComponent<platform::ui::Text>()->enabled())
      << "the placeholder asks for the comment";

  Tap(Centre(box->gameObject()));
  ASSERT_TRUE(box->isFocused());
  EXPECT_TRUE(engine.input().textInputWanted()) << "the keyboard comes up";
  // The frame is stepped by hand so that text events can be put into the input before the engine
  // runs. Return between the two pieces of text adds a line break and does not submit, so the box
  // holds both lines.
  engine.input().BeginFrame({}, false);
  engine.input().SetTextEvents({{platform::TextEvent::Type::Text, "Too fast"},
                                {platform::TextEvent::Type::Key, {}, platform::EditKey::Return},
                                {platform::TextEvent::Type::Text, "for me"}});
  engine.Frame(1.0 / 60);
  EXPECT_EQ(box->text(), "Too fast\nfor me");

  // Emptied here so that the search below sees only what is traced from the tap on Send onwards.
  trace.clear();
  platform::GameObject* send = UiFixture::Named(rate->InputWindow, "Send");
  Tap(Centre(send));
  EXPECT_FALSE(engine.input().textInputWanted()) << "sending puts the keyboard away";
  EXPECT_TRUE(rate->Thanks->activeSelf());
  EXPECT_EQ(prefs.GetInt(RateWindow::kAppearKey), 1);
  bool reported = false;
  // Both pieces must stand in the same trace line. The line break appears there escaped, as a
  // backslash and an n, so the search text doubles the backslash.
  for (const std::string& l : trace)
    reported |= l.find("\"input\"") != std::string::npos &&
                l.find("Too fast\\nfor me") != std::string::npos;
  EXPECT_TRUE(reported) << "the stream shows what was typed (it is sent nowhere)";

  // The same window and box are used again, so an empty text shows that the old comment was
  // cleared and not that a new box was built.
  rate->CloseWindow();
  Frames(30);
  rate->CallWindow();
  Frames(30);
  EXPECT_EQ(box->text(), "");
}

}  // namespace
