// The guided first level in the real "Game" scene: prompts, the do-not-tap hint, analytics,
// the half speed and the re-armed zones after a continue.
#include <gtest/gtest.h>

#include <algorithm>

#include "../levelplay/game_scene_fixture.h"
#include "levels/pellmar_level.h"
#include "platform/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tutorial/tutor_coin.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_zone.h"

namespace {

struct TutorialScene : GameSceneFixture {
  Tutorial* T() { return engine.FindObjectOfType<Tutorial>(); }
  bool Shown(platform::ui::Text* t) { return t && t->gameObject()->activeSelf(); }
  bool PromptUp() { return T() && (Shown(T()->TutorText) || Shown(T()->TutorText2)); }
  bool CoinPulsing() {
    auto* coin = engine.FindObjectOfType<TutorCoin>(true);
    return coin && coin->gameObject()->activeSelf() && T()->CoinPulse != 0;
  }
  bool HintPlaying() { return T()->AnimatorText && T()->AnimatorText->IsInState("TutorTapAppear"); }
  bool InGreen() { return Dot().GetCurrentZone() == Zones::ZonesType::Green; }
};

}  // namespace

TEST_F(TutorialScene, PromptWaitsForAGreenTapAndComesBackAtTheNextCheckpoint) {
  Load(Square(), 0);
  Frame();
  ASSERT_NE(T(), nullptr);
  ASSERT_EQ(T()->TutorZones.size(), 3u) << "one prompt zone before each checkpoint";
  Press();  // starts the dot
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"tutorial_level_start_game_1"}));
  RunFor(0.6);
  EXPECT_NEAR(Dot().GetSpeed(), scenes::GameplayConfig::Get().speedMin * 0.5f, 0.02)
      << "the first level runs at half speed";

  // The first checkpoint comes near: the framed prompt.
  ASSERT_TRUE(RunUntil([&] { return PromptUp(); }, 10));
  EXPECT_TRUE(Shown(T()->TutorText));
  EXPECT_TRUE(T()->FrameWindow->activeSelf());
  EXPECT_TRUE(T()->PointInProcess);
  EXPECT_FALSE(CoinPulsing()) << "the first prompt has no coin";

  // A tap before the green zone changes nothing: no turn, no loss, the prompt stays.
  ASSERT_FALSE(InGreen());
  Press();
  EXPECT_TRUE(PromptUp());
  EXPECT_FALSE(HintPlaying());
  EXPECT_FALSE(G().isLose);

  // The tap in the green zone puts the prompt and its frame away.
  ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  EXPECT_FALSE(PromptUp());
  EXPECT_FALSE(T()->FrameWindow->activeSelf());
  EXPECT_FALSE(T()->PointInProcess);

  // The next checkpoint: the second prompt with the coin pulsing in its green zone.
  ASSERT_TRUE(RunUntil([&] { return PromptUp(); }, 10));
  EXPECT_TRUE(Shown(T()->TutorText2));
  EXPECT_TRUE(CoinPulsing());
  EXPECT_EQ(T()->TutorText2->text, "Tap!");
  ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  EXPECT_FALSE(PromptUp());
  EXPECT_FALSE(CoinPulsing()) << "the pulse stops with its prompt";
  EXPECT_EQ(T()->CoinPulse, 0);

  // A tap on the straight with no prompt waiting: the do-not-tap hint.
  ASSERT_TRUE(RunUntil([&] { return Dot().TapCounter == 0; }, 2)) << "out of the checkpoint";
  ASSERT_FALSE(PromptUp());
  Press();
  EXPECT_TRUE(HintPlaying());
  EXPECT_FALSE(G().isLose);
}

TEST_F(TutorialScene, OnlyTheFirstTwoStartsSendTheirNamesAndAContinueReArmsEveryTrigger) {
  Load(Square(), 0);
  Frame();
  Press();
  // Miss the first checkpoint: the dot runs through its green zone untapped.
  ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }, 20));
  auto* first = T()->TutorZones.front()->GetComponent<platform::Collider2D>();
  EXPECT_FALSE(first->enabled()) << "a zone acts once";

  G().LoseWindow->CloseWindow();  // as the continue button does before the video
  RewardAds::ShowReward(RewardKind::Continue);
  EXPECT_TRUE(first->enabled()) << "every trigger acts again after a continue";
  ASSERT_TRUE(RunUntil([&] { return !G().isLose && !Dot().enabled(); }, 10));
  RunFor(0.5);
  Press();  // the second start
  for (int i = 0; i < 2; ++i) PlayerInputManager::onPointerDownStartPlayerEvent().Raise();
  const auto sent = Analytics();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "tutorial_level_start_game_1"), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "tutorial_level_start_game_2"), 1);
  EXPECT_EQ(T()->count, 4);
  // After the continue the dot meets the re-armed zone again: the prompt is back.
  EXPECT_TRUE(RunUntil([&] { return PromptUp(); }, 10));
}

TEST_F(TutorialScene, OtherLevelsPlayWithoutGuidance) {
  Load(Square(), 2);
  Frame();
  EXPECT_EQ(T(), nullptr);
}

// The guidance stays on the first level until that level itself has been won once.
TEST_F(TutorialScene, GuidanceLastsUntilTheFirstLevelIsWon) {
  MainLevelFiles files;
  for (const char* name : {"A", "B", "C"}) {
    LevelParams p;
    p.Name = name;
    p.Curve = LevelCurveTemplate::Make(name, Square());
    files.Levels.push_back(p);
  }
  LevelCatalogLoader::CreateCatalog(engine, files);
  auto play = [&](int level) {
    Load(Square(), level);  // a scene load, as replay and the menu do: the catalog stays
    Frame();
  };
  BeginTutorialWindow::IsTutorial = true;  // the welcome window's Play
  play(0);
  ASSERT_NE(T(), nullptr);
  Press();
  ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }, 20)) << "the first checkpoint missed";

  play(0);  // replay after the loss: the start window's flag is spent by now
  EXPECT_FALSE(BeginTutorialWindow::IsTutorial);
  EXPECT_NE(T(), nullptr) << "a loss does not end the guidance";

  play(2);  // a win elsewhere raises the old flag but teaches nothing about the first level
  Press();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  ASSERT_TRUE(RunUntil([&] { return WinWindowOpen(); }, 20));
  ASSERT_EQ(prefs.GetInt("TutorialLevelComplite"), 1);
  play(0);
  ASSERT_NE(T(), nullptr);

  Press();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  ASSERT_TRUE(RunUntil([&] { return WinWindowOpen(); }, 20));
  EXPECT_GT(PellmarLevel::instance->GetProgress(0), 0);
  play(0);
  EXPECT_EQ(T(), nullptr) << "won once: the replay plays on its own";
}

TEST_F(TutorialScene, ResultButtonsSendTheirOwnNamesAndAStrayTutorialRemovesItself) {
  Load(Square(), 0);
  Frame();
  Tutorial* t = T();
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->Home, nullptr);
  ASSERT_NE(t->Restart, nullptr);
  // The tutorial's result screen is the win window: its home and replay buttons.
  EXPECT_EQ(t->Home->gameObject()->name(), "Home");
  EXPECT_EQ(t->Restart->gameObject()->name(), "Replay");
  EXPECT_EQ(t->Home->gameObject()->GetComponentInParent<WindowEnd>(), G().WinWindow);
  ASSERT_NE(t->Share, nullptr);
  ASSERT_NE(t->Save, nullptr);
  EXPECT_EQ(t->Save->gameObject()->GetComponentInParent<WindowEnd>(), G().WinWindow);

  // The same component on another level destroys its object before its first frame.
  GameSheduler::CurrentLevel = 3;
  platform::GameObject* stray = engine.CreateObject("Stray");
  std::vector<std::string> names;
  auto* other = stray->AddComponent<Tutorial>();
  other->onTutorTapDown.Add([&](const std::string& n) { names.push_back(n); });
  platform::Ref<platform::GameObject> ref(stray);
  Frame();
  Frame();
  EXPECT_FALSE(ref) << "destroyed";
  GameSheduler::CurrentLevel = 0;
}
