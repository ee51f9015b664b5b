// The tutorial's parts on their own: the result buttons, the zones, the rating caption, the
// particle loop and the start window.
#include "tutorial/tutorial.h"

#include <gtest/gtest.h>

#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "locale/localizator.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "tutorial/begin_tutorial_window.h"
#include "tutorial/tutorial_points.h"
#include "tutorial/tutorial_zone.h"
#include "tutorial/zones_tutorial.h"

namespace {

// A bare engine with physics and preferences but no scene, so each test creates the objects it
// needs and fills in their fields by hand.
struct TutorialParts : ::testing::Test {
  platform::Engine engine;
  platform::PreferenceStore prefs;
  void SetUp() override {
    engine.AddSystem<platform::Physics2D>(engine);
    engine.services().Set<platform::PreferenceStore>(&prefs);
    GameSheduler::CurrentGameMode = GameSheduler::GameMode::Arcade;
    // Tutorial destroys its own object on level 3, for one, so the static level is set to the
    // first before a test adds the component.
    GameSheduler::CurrentLevel = 0;
    Localizator::Clear();
    // A fatal failure in SetUp skips the test body, so the caption checks never run against
    // missing strings.
    ASSERT_TRUE(Localizator::LoadFromText(
        R"({"en": {"Point.Bad": "Bad", "Point.Good": "Good", "Point.Excellent": "Excellent!"}})",
        "t"));
  }
  void TearDown() override {
    // prefs is declared after engine and is therefore destroyed before it; clearing the service
    // first keeps the engine's teardown from reaching a dead store.
    engine.services().Set<platform::PreferenceStore>(nullptr);
    Localizator::Clear();
  }
  void Frame() {
    engine.input().BeginFrame({}, false);
    engine.Frame(1.0 / 60);
  }
};

}  // namespace

TEST_F(TutorialParts, EachResultButtonSendsItsOwnNameThroughItsOwnEvent) {
  engine.BeginBatch();
  platform::GameObject* go = engine.CreateObject("Tutorial");
  auto* t = go->AddComponent<Tutorial>();
  platform::ui::Button* buttons[4];
  // The loop variable is a reference to the pointer, so each new button is stored in its array
  // slot.
  for (auto*& b : buttons) b = engine.CreateObject("Button")->AddComponent<platform::ui::Button>();
  t->Home = buttons[0];
  t->Restart = buttons[1];
  t->Share = buttons[2];
  t->Save = buttons[3];
  std::vector<std::string> home, restart, share, save;
  t->onTutorHome.Add([&](const std::string& n) { home.push_back(n); });
  t->onTutorRestart.Add([&](const std::string& n) { restart.push_back(n); });
  t->onTutorShare.Add([&](const std::string& n) { share.push_back(n); });
  t->onTutorSave.Add([&](const std::string& n) { save.push_back(n); });
  engine.EndBatch();
  Frame();
  // Every button is clicked once and every list must then hold exactly one name, so two swapped or
  // doubly bound buttons would show up as a wrong or extra entry.
  for (auto* b : buttons) b->onClick.Raise();
  EXPECT_EQ(home, (std::vector<std::string>{"tutorial_level_home"}));
  EXPECT_EQ(restart, (std::vector<std::string>{"tutorial_level_replay"}));
  EXPECT_EQ(share, (std::vector<std::string>{"tutorial_level_share"}));
  EXPECT_EQ(save, (std::vector<std::string>{"tutorial_level_save"}));
  // The buttons sit on objects of their own and outlive the tutorial, which makes a click after
  // its destruction possible.
  engine.Destroy(go);
  Frame();
  buttons[0]->onClick.Raise();  // the tutorial is gone: nothing, and no crash
  EXPECT_EQ(home.size(), 1u);
}

// The trigger callbacks are called directly and no frame runs, so the outcome depends on the
// zone's step and the dot's enabled state, not on where the colliders lie.
TEST_F(TutorialParts, AZoneActsOnceAndIsUsedUpWithoutActingWhenTheDotStands) {
  engine.BeginBatch();
  auto* t = engine.CreateObject("Tutorial")->AddComponent<Tutorial>();
  auto* dotObj = engine.CreateObject("Dot");
  auto* dot = dotObj->AddComponent<PlayerMovement>();
  auto* dotCollider = dotObj->AddComponent<platform::CircleCollider2D>();
  // Builds a zone with its own collider, the part that is switched off once the zone is used. It
  // has to be called inside a batch, as both uses below do.
  auto makeZone = [&](TutorialZone::TutorStep step) {
    auto* z = engine.CreateObject("Zone")->AddComponent<TutorialZone>();
    z->gameObject()->AddComponent<platform::CircleCollider2D>();
    z->Tutor = t;
    z->PointType = step;
    return z;
  };
  TutorialZone* standing = makeZone(TutorialZone::TutorStep::BlackScreen);
  TutorialZone* running = makeZone(TutorialZone::TutorStep::Tap);
  TutorialZone* stop = makeZone(TutorialZone::TutorStep::StopTime1);
  engine.EndBatch();
  dot->SetEnabled(false);
  standing->OnTriggerEnter2D(*dotCollider);
  EXPECT_FALSE(t->PointInProcess) << "a paused or dead dot gets no prompt";
  EXPECT_FALSE(standing->GetComponent<platform::Collider2D>()->enabled())
      << "but the zone is used up";
  dot->SetEnabled(true);
  // The dot is enabled now, so it is the StopTime1 step itself that raises no prompt while still
  // using up its zone.
  stop->OnTriggerEnter2D(*dotCollider);
  EXPECT_FALSE(t->PointInProcess);
  EXPECT_FALSE(stop->GetComponent<platform::Collider2D>()->enabled());
  // This Tap zone raises the prompt that the Off zone below must then leave alone.
  running->OnTriggerEnter2D(*dotCollider);
  EXPECT_TRUE(t->PointInProcess);
  EXPECT_FALSE(running->GetComponent<platform::Collider2D>()->enabled());
  // An Off zone while the dot is not in the green zone leaves the prompt up.
  TutorialZone* off = nullptr;
  engine.BeginBatch();
  off = makeZone(TutorialZone::TutorStep::Off);
  engine.EndBatch();
  off->OnTriggerEnter2D(*dotCollider);
  EXPECT_TRUE(t->PointInProcess);
}

TEST_F(TutorialParts, RatingCaptionParticleLoopAndStartWindow) {
  engine.BeginBatch();
  auto* label = engine.CreateObject("Rating");
  auto* mesh = label->AddComponent<platform::TextMesh>();
  auto* rating = label->AddComponent<ZonesTutorial>();
  rating->Text = mesh;
  auto* points = engine.CreateObject("Points")->AddComponent<TutorialPoints>();
  points->Particle = points->gameObject()->AddComponent<platform::ParticleSystem>();
  points->Period = 0.5f;
  engine.EndBatch();
  Frame();
  EXPECT_EQ(mesh->text, "Bad") << "before its first frame";
  // Each call replaces the caption at once; no frame runs between the call and the check.
  rating->ToExcelent();
  EXPECT_EQ(mesh->text, "Excellent!");
  rating->ToGood();
  EXPECT_EQ(mesh->text, "Good");

  points->PlayParticle();
  EXPECT_TRUE(points->IsLooping());
  points->PlayParticle();  // restarts: still one loop
  // A single stop must end the looping even after two plays in a row.
  points->StopParticle();
  EXPECT_FALSE(points->IsLooping());

  // The start window's Yes: the first level, "Tutorial" recorded once, the flag raised.
  BeginTutorialWindow::IsTutorial = false;
  // Counts the calls to Policy, the optional step that Yes runs when one is set.
  int bound = 0;
  auto* window = engine.CreateObject("BeginTutorialWindow")->AddComponent<BeginTutorialWindow>();
  window->Policy = [&] { ++bound; };
  window->Yes();
  EXPECT_EQ(bound, 1) << "the privacy component's step when one is bound";
  EXPECT_TRUE(BeginTutorialWindow::IsTutorial);
  // The flag is lowered between the two calls so that the second Yes has to raise it by itself.
  BeginTutorialWindow::IsTutorial = false;
  window->Policy = nullptr;
  // The second call covers a player whose "Tutorial" is already recorded, with no Policy set: the
  // value stays 1 and the flag still goes up.
  prefs.SetInt("Tutorial", 1);
  window->Yes();
  EXPECT_EQ(prefs.GetInt("Tutorial", 0), 1);
  EXPECT_TRUE(BeginTutorialWindow::IsTutorial);
  BeginTutorialWindow::IsTutorial = false;
}
