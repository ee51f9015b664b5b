#include "scenes/menu_extras.h"

#include <algorithm>

#include "levels/pellmar_level.h"
#include "menu/level_object.h"
#include "menu/menu_sheduler.h"
#include "platform/animator.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "scenes/hud_template.h"
#include "scenes/menu_extras.h"
#include "scenes/ui_kit.h"
#include "scenes/window_templates.h"
#include "services/privacy_policy.h"
#include "tutorial/begin_tutorial_window.h"
#include "tutorial/menu_tutorial.h"
#include "ui/rounded_image.h"

namespace scenes {

namespace {

using namespace platform::ui;
using ui_kit::ButtonStyle;
namespace colors = ui_kit::colors;

constexpr const char* kHintShownKey = "MenuTutorial.Shown";

int Stars(int level) {
  PellmarLevel* catalog = PellmarLevel::instance.get();
  return catalog && level < catalog->GetLevelCount() ? catalog->GetProgress(level) : 0;
}

// Welcome, one line on what to do, and Play: the way into the guided first level.
BeginTutorialWindow* MakeStartWindow(platform::Engine& e, platform::Transform* canvas) {
  RoundedImage* panel = nullptr;
  auto* w =
      MakeWindowRoot<BeginTutorialWindow>(e, canvas, "BeginTutorialWindow", {860, 720}, &panel);
  platform::Transform* p = &panel->transform();
  auto* title = ui_kit::Place(e, "Title", p, {0, -120}, {760, 120}, {0.5f, 1});
  ui_kit::Label(e, &title->transform(), "Tutorial.Welcome", "Welcome!", 84, colors::Accent);
  auto* hint = ui_kit::Place(e, "Hint", p, {0, 30}, {700, 220});
  ui_kit::Label(e, &hint->transform(), "Tutorial.Hint", "Tap when the dot is inside a circle", 52,
                colors::Text);
  Button* play = ui_kit::MakeButton(e, "Play", p, {0, -230}, {480, 130}, "Button.Play", "Play",
                                    ButtonStyle::Primary);
  platform::Ref<BeginTutorialWindow> ref(w);
  play->onClick.Add([ref] {
    if (ref) ref->Yes();
  });
  return w;
}

// Opens the start window for a new player when no privacy flow is there to do it, and puts the
// menu into hint mode once, the first time back after the guided level.
class MenuTutorialStarter : public platform::Component {
 public:
  BeginTutorialWindow* start = nullptr;
  MenuTutorial* hints = nullptr;
  void Start() override { StartSequence(Run()); }

 private:
  core::Sequence Run() {
    co_await core::Wait::Frame();  // the privacy flow, when there is one, has started by now
    platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
    if (!prefs) co_return;
    if (!PrivacyPolicy::instance && start && prefs->GetInt("Tutorial", 0) == 0 && Stars(0) == 0) {
      start->SetOpenByEvent();
      start->OpenWindow();
      co_return;
    }
    if (hints && Stars(0) > 0 && Stars(1) == 0 && prefs->GetInt(kHintShownKey, 0) == 0) {
      prefs->SetInt(kHintShownKey, 1);
      hints->Activate();
      for (LevelObject* tile : engine().FindObjectsOfType<LevelObject>())
        if (tile->ForceActive()) Ring(*tile);
    }
  }

  // A ring that breathes around the one tile that still answers.
  void Ring(LevelObject& tile) {
    auto* rt = tile.GetComponent<RectTransform>();
    const glm::vec2 size = rt ? rt->rect().size() : glm::vec2(300);
    const float d = std::max(size.x, size.y) * 1.15f;
    RoundedImage* ring = ui_kit::Shape(engine(), "HintRing", &tile.transform(), {0, 0}, {d, d},
                                       colors::Accent, d * 0.5f);
    ring->outline = 10;
    ring->raycastTarget = false;
    auto* anim = ring->gameObject()->AddComponent<platform::Animator>();
    anim->updateMode = platform::Animator::UpdateMode::UnscaledTime;
    platform::Ref<RoundedImage> r(ring);
    anim->AddState("Breathe", 1.2f, true).AddTrack([r](float t) {
      if (!r) return;
      const float k = 0.5f - 0.5f * std::cos(t * 6.2831853f);
      r->transform().SetLocalScale(glm::vec3(1.0f + 0.08f * k, 1.0f + 0.08f * k, 1));
      r->color.a = 0.55f + 0.45f * k;
    });
    anim->Play("Breathe");
    // A hand tapping just under it, and what to do in words above the (hidden) bottom bar.
    MakeTapHand(engine(), &tile.transform(), {0, -190});
    if (Canvas* canvas = rt ? rt->rootCanvas() : nullptr) {
      auto* line = ui_kit::Place(engine(), "HintText", &canvas->transform(), {0, 170}, {900, 110},
                                 {0.5f, 0});
      ui_kit::Label(engine(), &line->transform(), "Menu.NextLevelHint",
                    "Tap to play the next level", 54, colors::Text);
    }
  }
};

}  // namespace

void BuildMenuTutorial(platform::Engine& e, const MenuExtras& extras) {
  BeginTutorialWindow* start = extras.windows ? MakeStartWindow(e, extras.windows) : nullptr;
  if (PrivacyPolicy* policy = e.FindObjectOfType<PrivacyPolicy>(true); policy && start) {
    policy->StartTutorialWindow = start;
    platform::Ref<PrivacyPolicy> ref(policy);
    start->Policy = [ref] {
      if (ref) ref->LoadLevelAfterPolicy();
    };
  }
  if (start && extras.menu) extras.menu->AllWindows.push_back(start);
  platform::GameObject* go = e.CreateObject("MenuTutorial");
  auto* hints = go->AddComponent<MenuTutorial>();
  if (extras.menu)
    for (platform::GameObject* bar : extras.menu->UI)
      if (bar && bar->name() == "BottomBar") hints->hideObjects.push_back(bar);
  auto* starter = go->AddComponent<MenuTutorialStarter>();
  starter->start = start;
  starter->hints = hints;
}

}  // namespace scenes
