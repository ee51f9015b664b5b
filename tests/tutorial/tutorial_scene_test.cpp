// The guided first level in the real "Game" scene: prompts, the do-not-tap hint, analytics,
// the half speed and the re-armed zones after a continue.
#include <gtest/gtest.h>

#include <algorithm>

#include "../levelplay/game_scene_fixture.h"
#include "platform/animator.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "tutorial/tutor_coin.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_zone.h"

namespace {

struct TutorialScene : GameSceneFixture {
  Tutorial* T() { return engine.FindObjectOfType<Tutorial>(); }
  bool Shown(platform::TextMesh* t) { return t && t->gameObject()->activeSelf(); }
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
  RewardAds::ShowReward(0);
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

TEST_F(TutorialScene, OtherLevelsAndWinnersPlayWithoutGuidance) {
  Load(Square(), 2);
  Frame();
  EXPECT_EQ(T(), nullptr);
  engine.UnloadAll();
  prefs.SetInt("TutorialLevelComplite", 1);
  Load(Square(), 0);
  Frame();
  EXPECT_EQ(T(), nullptr) << "a player who has won a level is not taught again";
  BeginTutorialWindow::IsTutorial = true;
  engine.UnloadAll();
  Load(Square(), 0);
  Frame();
  EXPECT_NE(T(), nullptr) << "unless the start window asked for it";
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
