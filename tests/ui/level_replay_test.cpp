/*
 * Checks that Reload on the win, lose and pause windows loads the level scene again. The fixture's
 * scene builder counts its runs in builds and collects the windows' restart events in sent, so a
 * reload shows as one more build. With no EnergyManager the restart names are sent; with one, the
 * reload is silent, and at zero energy it is refused and the energy window opens instead.
 */
#include "ui/level_replay.h"

#include <gtest/gtest.h>

#include "economy/energy_manager.h"
#include "levelplay/game_sheduler.h"
#include "menu/load_scene_override.h"
#include "platform/scene.h"
#include "ui/pause_window.h"
#include "ui/window_end.h"
#include "ui/window_lose.h"

namespace {

// A level scene holding the three result windows and an energy notice.
struct Replay : ::testing::Test {
  platform::Engine engine;
  int builds = 0;
  WindowEnd* win = nullptr;
  WindowLose* lose = nullptr;
  PauseWindow* pause = nullptr;
  Window* energyWindow = nullptr;
  std::vector<std::string> sent;

  Replay() {
    // Levels count from 0 and the event names from 1, so 4 gives "Level_5" in the expected names.
    GameSheduler::CurrentLevel = 4;
    engine.RegisterScene("Game", [this](platform::Scene& s) {
      // Runs on every load and points win, lose and pause at the new windows; a pointer copied
      // before a reload would be stale.
      ++builds;
      auto make = [&](auto* w) {
        w->gameObject()->SetActive(false);
        return w;
      };
      energyWindow = make(s.CreateObject("EnergyWindow")->AddComponent<Window>());
      win = make(s.CreateObject("WinWindow")->AddComponent<WindowEnd>());
      lose = make(s.CreateObject("LoseWindow")->AddComponent<WindowLose>());
      pause = make(s.CreateObject("PauseWindow")->AddComponent<PauseWindow>());
      for (auto* ev : {&win->onLevelRestart, &lose->onLevelRestart, &pause->onLevelRestart})
        ev->Add([this](const std::string& n) { sent.push_back(n); });
      win->EnergyWindow = lose->EnergyWindow = pause->EnergyWindow = energyWindow;
    });
    engine.LoadScene("Game");
    LoadSceneOverride::Ensure(engine);
  }
  ~Replay() override {
    // sent is declared after engine and would be destroyed first, so the scene goes while the
    // listeners' target still exists.
    engine.UnloadAll();
    GameSheduler::CurrentLevel = 0;
  }
  void Frame() { engine.Frame(1.0 / 60); }
};

}  // namespace

TEST_F(Replay, WithoutAnEnergyPoolReplayReloadsAndSendsTheRestartNames) {
  struct Case {
    const char* name;
    // Takes the fixture and looks the window up when called, because the case before it has
    // already replaced all three.
    std::function<void(Replay&)> reload;
    std::vector<std::string> names;
  } cases[] = {
      {"win", [](Replay& r) { r.win->Reload(); }, {"Event_Restart_Level_5"}},
      {"lose",
       [](Replay& r) { r.lose->Reload(); },
       {"Event_Restart_Level_5", "Event_Restart_Level_5_Dot_-2"}},
      {"pause",
       [](Replay& r) { r.pause->Reload(); },
       {"Event_Restart_Level_5", "Event_Restart_Level_5_Dot_-2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    const int before = builds;
    c.reload(*this);
    EXPECT_EQ(sent, c.names);
    Frame();
    EXPECT_EQ(builds, before + 1) << "the level scene is loaded again";
  }
}

TEST_F(Replay, WithEnergyReplayReloadsQuietlyAndWithoutItOpensTheEnergyWindow) {
  auto* energy = engine.CreateObject("Energy")->AddComponent<EnergyManager>();
  // The pool has to outlive the first reload, since the second half drains the same one.
  engine.DontDestroyOnLoad(energy->gameObject());
  engine.time().timeScale = 1;
  lose->SetOpenByEvent();
  lose->OpenWindow();
  const int before = builds;
  lose->Reload();
  EXPECT_TRUE(sent.empty()) << "the energy pool counts restarts itself";
  Frame();
  EXPECT_EQ(builds, before + 1);

  // Spends the whole balance, leaving nothing for the next replay.
  energy->DecrementEnergy(energy->GetEnergy());
  lose->SetOpenByEvent();
  lose->OpenWindow();
  lose->Reload();
  Frame();
  // The one extra build is still the one from the first half.
  EXPECT_EQ(builds, before + 1) << "no reload without energy";
  EXPECT_TRUE(lose->gameObject()->activeSelf()) << "the lose window stays";
  EXPECT_TRUE(energyWindow->gameObject()->activeSelf());
}
