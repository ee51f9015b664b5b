// The rate prompt: when it is due, what each star does, and the mirrored row.
#include <gtest/gtest.h>

#include "menu/menu_sheduler.h"
#include "platform/ui.h"
#include "scenes/services_objects.h"
#include "services/rate_call.h"
#include "services/rate_reverse.h"
#include "services/rate_window.h"
#include "services_fixture.h"

namespace {

// Plays the rate prompt from counting starts to the player's answer, on a menu built in code.
// RateCall::CheckOnSceneLoad counts starts in prefs and sets willShow when the prompt is due; a
// RateCall that starts while the flag is set opens the window, and RateButtons takes the chosen
// star, counted from 0. Entered and willShow are static, so they are reset around each test, while
// the counters in prefs survive MakeMenu and let one test span many starts.
struct RatePromptTest : ServicesFixture {
  MenuSheduler* menu = nullptr;
  RateWindow* window = nullptr;
  std::vector<platform::ui::Image*> stars;
  platform::GameObject *main = nullptr, *form = nullptr, *thanks = nullptr;

  RatePromptTest() {
    RateCall::Entered = false;
    RateCall::willShow = false;
  }
  ~RatePromptTest() override {
    RateCall::Entered = false;
    RateCall::willShow = false;
  }

  // The menu as the rate prompt sees it: its controller at `level`, a RateCall and its window.
  RateCall* MakeMenu(int level) {
    engine.UnloadAll();
    engine.BeginBatch();
    menu = engine.CreateObject("Menu")->AddComponent<MenuSheduler>();
    menu->CurrentLevel = level;
    auto* w = engine.CreateObject("RateWindow");
    window = w->AddComponent<RateWindow>();
    main = engine.CreateObject("Main", &w->transform());
    form = engine.CreateObject("Form", &w->transform());
    thanks = engine.CreateObject("Thanks", &w->transform());
    window->AndroidWindow = main;
    window->InputWindow = form;
    window->Thanks = thanks;
    window->On.path = "on.png";
    window->Off.path = "off.png";
    stars.clear();
    for (int i = 0; i < 5; ++i) {
      auto* s = engine.CreateObject("Star", &main->transform());
      stars.push_back(s->AddComponent<platform::ui::Image>());
      s->AddComponent<platform::ui::Button>();
    }
    window->Stars = stars;
    // Hidden from the outset, so an active window after the frame below means that the RateCall
    // opened it.
    w->SetActive(false);
    auto* call = engine.CreateObject("RateCall")->AddComponent<RateCall>();
    call->RateWindow = window;
    scenes::ConnectRateCall(*call);
    engine.EndBatch();
    engine.Frame(1.0 / 60);  // Start: the RateCall becomes the instance
    return call;
  }
  // One game start: the process counts nothing yet; then loads from the menu.
  bool StartGameAndPlay(int menuLoads) {
    // With Entered cleared, the first check counts as a new start and the rest as further loads:
    // StartGameAndPlay(3) is one start and two loads.
    RateCall::Entered = false;
    for (int i = 0; i < menuLoads; ++i) RateCall::CheckOnSceneLoad();
    return RateCall::willShow;
  }
};

TEST_F(RatePromptTest, DueAtTheSecondLoadOfTheFirstStartThenEverySixStarts) {
  MakeMenu(3);
  RateCall::Entered = false;
  RateCall::CheckOnSceneLoad();  // counts the start only
  EXPECT_FALSE(RateCall::willShow);
  EXPECT_EQ(prefs.GetInt("RateCall.Enters."), 1);
  RateCall::CheckOnSceneLoad();  // the next load from the menu
  EXPECT_TRUE(RateCall::willShow);
  EXPECT_EQ(prefs.GetInt("RateCall.RatePeriod."), 6);
  EXPECT_EQ(prefs.GetInt("RateCall.Enters."), 0);

  MakeMenu(3);  // a RateCall starting opens the due prompt
  EXPECT_TRUE(window->gameObject()->activeSelf());
  EXPECT_FALSE(RateCall::willShow);

  // Counts the starts that are not due. The sixth ends the loop before the increment, leaving 5,
  // hence the + 1 below; the limit of 20 keeps a prompt that never comes from looping forever.
  int startsUntilDue = 0;
  while (!StartGameAndPlay(3) && startsUntilDue < 20) ++startsUntilDue;
  EXPECT_EQ(startsUntilDue + 1, 6) << "the next prompt comes after six further starts";
}

// Once answered, the prompt never comes back: it would block every later tile tap.
TEST_F(RatePromptTest, AnAnsweredPromptIsNeverDueAgain) {
  MakeMenu(3);
  window->CallWindow();
  Frames(1);
  window->RateButtons(4);
  // 65 frames of 1/60 s are about 1.08 s, enough for the delayed step after a star to run.
  Frames(65);
  ASSERT_EQ(prefs.GetInt("RateWindow.Appear."), 1);
  window->CloseWindow();
  // Twenty starts would cover three periods of six, so a prompt that still came back would show
  // here.
  for (int start = 0; start < 20; ++start) EXPECT_FALSE(StartGameAndPlay(4));
  RateCall::willShow = true;  // due from before the answer
  MakeMenu(3);
  EXPECT_FALSE(window->gameObject()->activeSelf());
  EXPECT_FALSE(RateCall::willShow);
}

TEST_F(RatePromptTest, BelowLevelThreeItIsNeverDue) {
  MakeMenu(2);
  for (int start = 0; start < 30; ++start) EXPECT_FALSE(StartGameAndPlay(4));
  // Starts are counted below level three too; it is the level that holds the prompt back, not a
  // low count.
  EXPECT_GE(prefs.GetInt("RateCall.Enters."), 30);
}

TEST_F(RatePromptTest, WithoutAWindowTheDuePromptWaits) {
  RateCall* call = MakeMenu(5);
  call->RateWindow = nullptr;
  RateCall::willShow = true;
  call->CallAfterCheck();
  // The flag stays set when there is no window to open, so the prompt is not lost.
  EXPECT_TRUE(RateCall::willShow);
}

TEST_F(RatePromptTest, LowStarsAskForACommentHighStarsOpenTheStore) {
  MakeMenu(3);
  window->CallWindow();
  Frames(1);
  // Index 2 is the third star: stars 0 to 2 light up, 3 and 4 stay off.
  window->RateButtons(2);
  EXPECT_EQ(stars[2]->sprite.path, "on.png");
  EXPECT_EQ(stars[3]->sprite.path, "off.png");
  // The buttons are locked until the page changes, so a second tap cannot alter the choice; they
  // are usable again once the form is up.
  EXPECT_FALSE(stars[0]->GetComponent<platform::ui::Button>()->interactable);
  Frames(30);  // half a second
  EXPECT_TRUE(main->activeSelf());
  Frames(35);
  EXPECT_FALSE(main->activeSelf());
  EXPECT_TRUE(form->activeSelf());
  EXPECT_TRUE(stars[0]->GetComponent<platform::ui::Button>()->interactable);
  // Reaching the form is not yet an answer. The key becomes 1 when the comment is sent.
  EXPECT_EQ(prefs.GetInt("RateWindow.Appear."), 0);
  window->SendComment();
  EXPECT_TRUE(thanks->activeSelf());
  EXPECT_EQ(prefs.GetInt("RateWindow.Appear."), 1);
  EXPECT_TRUE(opened.empty());

  // Forgets the answer just given, so that the high-star path starts from an unanswered prompt.
  prefs.DeleteAll();
  window->CloseWindow();
  window->CallWindow();  // opening again resets the pages
  Frames(1);
  EXPECT_TRUE(main->activeSelf());
  EXPECT_FALSE(thanks->activeSelf());
  // Index 3, the fourth star, is the lowest that opens the store; index 2 above led to the form.
  window->RateButtons(3);
  Frames(65);
  EXPECT_TRUE(thanks->activeSelf());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.lumivogames.lumivo");
  EXPECT_EQ(prefs.GetInt("RateWindow.Appear."), 1);

  window->Appear();
  EXPECT_FALSE(window->gameObject()->activeSelf()) << "answered players are not asked again";
}

TEST_F(RatePromptTest, RightToLeftLanguagesMirrorTheStars) {
  engine.BeginBatch();
  auto* row = engine.CreateObject("Row");
  // Kept inactive while the stars are added, so the component has the full row when it is first
  // shown.
  row->SetActive(false);
  auto* reverse = row->AddComponent<RateReverse>();
  for (int i = 0; i < 5; ++i) {
    auto* rt = platform::ui::CreateUIObject(engine, "Star", &row->transform())
                   ->GetComponent<platform::ui::RectTransform>();
    // The stars stand at x = 0, 100, 200, 300 and 400. Mirrored, star 0 moves to 400 and star 4 to
    // 0.
    rt->anchoredPosition = {100.0f * float(i), 0};
    reverse->Stars.push_back(rt);
  }
  engine.EndBatch();
  Localizator::SetActiveLanguage("ar");
  row->SetActive(true);
  EXPECT_EQ(reverse->Stars[0]->anchoredPosition.x, 400);
  EXPECT_EQ(reverse->Stars[4]->anchoredPosition.x, 0);
  // Hiding and showing the row again applies the new language. The stars must return to their
  // first places, not be mirrored a second time.
  row->SetActive(false);
  Localizator::SetActiveLanguage("en");
  row->SetActive(true);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(reverse->Stars[i]->anchoredPosition.x, 100.0f * float(i));
}

}  // namespace
