// The splash wait and the loader's per-load steps.
#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "economy/currency_manager.h"
#include "menu/load_scene_override.h"
#include "menu/singleton.h"
#include "menu/splash_load.h"
#include "menu/splash_motion.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

// The loader's steps are replaced by counters, and two small scenes are registered: a splash that
// waits five seconds and a menu with one button. Tests load them through the engine or
// LoadSceneOverride and compare how often the steps ran, the menu was built and the button was
// clicked. The singleton test uses the same scenes to cross a scene change, while the splash
// motion test at the end runs on an engine of its own.
struct Flow : UiFixture {
  int rateChecks = 0, coinClears = 0, menus = 0;
  Flow() {
    LoadSceneOverride::Steps().RateCheck = [this] { ++rateChecks; };
    LoadSceneOverride::Steps().ClearTemporaryCoins = [this] { ++coinClears; };
    engine.RegisterScene("Splash", [](platform::Scene& s) {
      s.engine().CreateObject("SplashLoad")->AddComponent<SplashLoad>()->Wait = 5;
    });
    engine.RegisterScene("Menu", [this](platform::Scene& s) {
      ++menus;
      s.engine().CreateObject("EventSystem")->AddComponent<platform::ui::EventSystem>();
      auto* canvas = platform::ui::CreateUIObject(s.engine(), "Canvas", nullptr);
      canvas->AddComponent<platform::ui::Canvas>();
      auto* b = platform::ui::CreateUIObject(s.engine(), "Button", &canvas->transform());
      b->GetComponent<platform::ui::RectTransform>()->sizeDelta = {400, 400};
      b->AddComponent<platform::ui::Image>();
      b->AddComponent<platform::ui::Button>()->onClick.Add([this] { ++clicks; });
    });
    LoadSceneOverride::Ensure(engine);
  }
  // The steps are reached through a static call and their lambdas hold this fixture's address, so
  // they must be emptied before the fixture is gone.
  ~Flow() override { LoadSceneOverride::Steps() = {}; }
  int clicks = 0;
};

TEST_F(Flow, TheSplashWaitsFiveRealSecondsEvenWithGameTimeStopped) {
  engine.LoadScene("Splash");
  engine.time().timeScale = 0;  // a window holding game time at 0 does not stretch the wait
  // 295 frames of a sixtieth are about 4.92 seconds, just short of the wait; the ten after them
  // reach 305 frames, about 5.08 seconds.
  for (int i = 0; i < 60 * 5 - 5; ++i) Frame();
  EXPECT_EQ(menus, 0);
  Frames(10);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(rateChecks, 2) << "asynchronous: at the request and at the start of the load";
  EXPECT_EQ(coinClears, 2) << "asynchronous: at the request and when the load is done";
}

TEST_F(Flow, AnImmediateLoadRunsEachStepOnceAndTheFirstFrameTakesNoTap) {
  CurrencyManager::AddCurrency(CurrencyType::Temporary, 5);
  // With false the load is immediate: the menu is already built when the call returns, so the
  // counters are checked without stepping a frame.
  LoadSceneOverride::LoadScene("Menu", false);
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Temporary), 0) << "the run's coins go";
  EXPECT_EQ(rateChecks, 1);
  EXPECT_EQ(coinClears, 1);
  ASSERT_EQ(menus, 1);
  const glm::vec2 centre{540, 960};
  Tap(centre);  // down in the first frame of the scene: no control sees it
  Frames(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(Logged("Input Off"));
  EXPECT_TRUE(Logged("Input On"));
  Tap(centre);
  Frame();
  EXPECT_EQ(clicks, 1) << "from the next frame on input works";
}

}  // namespace

namespace {

TEST_F(Flow, ASingletonLivesAcrossScenesAndALaterCopyRemovesItself) {
  engine.LoadScene("Splash");
  platform::GameObject* first = engine.CreateObject("Keep");
  first->AddComponent<Singleton>();
  // A frame passes before the second copy is made, so the first has already become the instance;
  // whichever comes first is the one that stays.
  Frame();
  platform::GameObject* second = engine.CreateObject("Keep again");
  second->AddComponent<Singleton>();
  Frame();
  EXPECT_EQ(engine.Find("Keep again"), nullptr);
  engine.LoadScene("Menu");
  EXPECT_EQ(engine.Find("Keep"), first) << "persistent";
  // The later copy's removal must leave the instance pointing at the first one, not cleared or
  // replaced.
  EXPECT_EQ(Singleton::instance.get(), first->GetComponent<Singleton>());
}

}  // namespace

// The splash moves from its first frame: the dot runs round the logo, ahead of its tail, and
// the loading bar fills with the wait, also with game time stopped.
TEST(SplashMotionTest, TheDotRunsRoundFromTheFirstFrameAndTheBarFillsWithTheWait) {
  platform::Engine engine;
  platform::GameObject* go = engine.CreateObject("Motion");
  // Kept inactive while the fields are filled in, so the component first wakes with its dot, tail,
  // bar and wait time set.
  go->SetActive(false);
  auto* m = go->AddComponent<SplashMotion>();
  auto rect = [&](const char* name) {
    return platform::ui::CreateUIObject(engine, name, nullptr)
        ->GetComponent<platform::ui::RectTransform>();
  };
  m->Dot = rect("Dot");
  m->Tail = {rect("Tail")};
  m->Fill = rect("Fill");
  m->Seconds = 2;
  go->SetActive(true);
  engine.time().timeScale = 0;
  engine.Frame(1.0 / 60);
  const glm::vec2 first = m->Dot->anchoredPosition;
  EXPECT_NEAR(glm::length(first - m->Centre), m->Radius, 1e-3f) << "on the outline at once";
  EXPECT_NE(first, m->Tail[0]->anchoredPosition);
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  // This is the straight distance from the starting point, not the way travelled. A dot that came
  // full circle in these 60 frames would measure near zero, so a change of speed can upset this
  // check.
  EXPECT_GT(glm::length(m->Dot->anchoredPosition - first), 100.0f) << "it moves";
  // 61 frames are about 1.02 of the 2 seconds, so the bar is near 0.51 of its width, inside the
  // tolerance of 0.05.
  EXPECT_NEAR(m->Fill->sizeDelta.x, m->FillWidth * 0.5f, m->FillWidth * 0.05f);
  // Now 181 frames have run, about 3 seconds: past the wait, the bar stays at its full width and
  // does not grow on.
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(m->Fill->sizeDelta.x, m->FillWidth) << "full when the wait is over";
}
