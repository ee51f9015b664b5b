#include "scenes/menu_extras.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "levelplay/accessibility_settings.h"
#include "levelplay/checkpoint_look.h"
#include "levels/pellmar_level.h"
#include "locale/localizator.h"
#include "menu/level_object.h"
#include "menu/menu_sheduler.h"
#include "platform/animator.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "scenes/hud_template.h"
#include "scenes/menu_extras.h"
#include "scenes/tap_hand.h"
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

// Set to 1 when the hints are shown, which keeps them from coming back on later visits.
constexpr const char* kHintShownKey = "MenuTutorial.Shown";

// A missing catalog or an index past its end counts as no stars, so callers need no test of their
// own. The index must not be negative.
int Stars(int level) {
  PellmarLevel* catalog = PellmarLevel::instance.get();
  return catalog && level < catalog->GetLevelCount() ? catalog->GetProgress(level) : 0;
}

// The one move, played over and over: the dot runs into a checkpoint, the hand taps while it
// is inside, the green zone answers and the dot turns onto the next stretch. Under less motion
// it holds still at the tap.
void MakeMoveDemo(platform::Engine& e, platform::Transform* parent, glm::vec2 pos) {
  auto* demo = ui_kit::Place(e, "MoveDemo", parent, pos, {760, 420});
  platform::Transform* d = &demo->transform();
  // Right-to-left readers see the dot come in from the right, the hand on the left.
  if (Localizator::IsRightToLeft(Localizator::GetActiveLanguage()))
    d->SetLocalScale(glm::vec3(-1, 1, 1));
  const glm::vec2 from{-330, -40}, centre{-20, -40}, to{-20, 190};
  auto shape = [&](const char* name, glm::vec2 at, glm::vec2 size, platform::Color c) {
    RoundedImage* img = ui_kit::Shape(e, name, d, at, size, c, std::min(size.x, size.y) * 0.5f);
    img->raycastTarget = false;
    return img;
  };
  const platform::Color track{1, 1, 1, 0.22f};
  shape("TrackIn", (from + centre) * 0.5f, {centre.x - from.x + 14, 14}, track);
  shape("TrackOut", (centre + to) * 0.5f, {14, to.y - centre.y + 14}, track);
  RoundedImage* zones[3] = {
      shape("Red", centre, {220, 220}, CheckpointLook::ZoneColor(Zones::ZonesType::Red)),
      shape("Orange", centre, {150, 150}, CheckpointLook::ZoneColor(Zones::ZonesType::Orange)),
      shape("Green", centre, {84, 84}, CheckpointLook::ZoneColor(Zones::ZonesType::Green)),
  };
  RoundedImage* glow = shape("DotGlow", from, {84, 84}, colors::Text.WithAlpha(0.25f));
  RoundedImage* dot = shape("Dot", from, {46, 46}, colors::Text);
  const TapHand hand = MakeHandArt(e, d, {200, -120});
  hand.root->transform().SetLocalScale(glm::vec3(0.72f, 0.72f, 1));

  constexpr float kLoop = 2.35f, kArrive = 1.2f, kLeave = 2.0f;
  std::array<platform::Ref<RoundedImage>, 3> z{zones[0], zones[1], zones[2]};
  platform::Ref<RoundedImage> dotRef(dot), glowRef(glow);
  platform::Ref<RectTransform> fingers(hand.fingers);
  platform::Ref<RoundedImage> ripple(hand.ripple);
  const platform::Services* services = &e.services();
  auto* anim = demo->gameObject()->AddComponent<platform::Animator>();
  anim->updateMode = platform::Animator::UpdateMode::UnscaledTime;
  anim->AddState("Move", kLoop, true).AddTrack([=](float t) {
    if (!dotRef || !glowRef || !fingers || !ripple || !z[0] || !z[1] || !z[2]) return;
    const float s = AccessibilitySettings::ReducedMotion(*services) ? kArrive + 0.05f : t * kLoop;
    glm::vec2 at = to;
    if (s < kArrive)
      at = glm::mix(from, centre, s / kArrive);
    else if (s < kLeave)
      at = glm::mix(centre, to, (s - kArrive) / (kLeave - kArrive));
    const float alpha = std::clamp(std::min(s / 0.15f, (kLoop - s) / 0.15f), 0.0f, 1.0f);
    for (RoundedImage* img : {dotRef.get(), glowRef.get()}) {
      img->rectTransform()->anchoredPosition = at;
      img->color.a = (img == dotRef.get() ? 1.0f : 0.25f) * alpha;
    }
    // The press lands as the dot reaches the middle; the ring spreads from the fingertip.
    const float press = s > kArrive - 0.2f && s < kArrive + 0.2f
                            ? std::sin((s - kArrive + 0.2f) / 0.4f * 3.14159265f)
                            : 0.0f;
    hand.Pose(press, s < kArrive ? 0.0f : (s - kArrive) / 0.6f);
    // The green zone pops at the hit and the scored checkpoint settles dimmer until the loop
    // starts over.
    const float after = s < kArrive ? 0.0f : std::min(1.0f, (s - kArrive) / 0.35f);
    const float pop = 1.0f + 0.3f * std::sin(after * 3.14159265f);
    z[2]->transform().SetLocalScale(glm::vec3(pop, pop, 1));
    const float dim = s < kArrive ? 1.0f : 1.0f - 0.45f * after;
    for (std::size_t i = 0; i < 3; ++i) z[i]->color.a = 0.9f * (i == 2 ? 1.0f : dim);
  });
  anim->Play("Move");
}

// Welcome, the one move shown, one line on it, and Play: the way into the guided first level.
BeginTutorialWindow* MakeStartWindow(platform::Engine& e, platform::Transform* canvas) {
  RoundedImage* panel = nullptr;
  auto* w =
      MakeWindowRoot<BeginTutorialWindow>(e, canvas, "BeginTutorialWindow", {860, 1160}, &panel);
  platform::Transform* p = &panel->transform();
  auto* title = ui_kit::Place(e, "Title", p, {0, -110}, {760, 120}, {0.5f, 1});
  ui_kit::Label(e, &title->transform(), "Tutorial.Welcome", "Welcome!", 84, colors::Accent);
  MakeMoveDemo(e, p, {0, 170});
  auto* hint = ui_kit::Place(e, "Hint", p, {0, -180}, {780, 190});
  ui_kit::Label(e, &hint->transform(), "Tutorial.Hint", "Tap when the dot is inside a circle", 52,
                colors::Text);
  Button* play = ui_kit::MakeButton(e, "Play", p, {0, -440}, {480, 130}, "Button.Play", "Play",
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
  // Both are set by BuildMenuTutorial right after the component is added. The window is null when
  // there is no windows canvas, so Run tests before use.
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
    // The link goes both ways: the policy learns of the window, and the window gets a callback
    // into the policy's level loading. Without a policy the callback stays unset.
    policy->StartTutorialWindow = start;
    platform::Ref<PrivacyPolicy> ref(policy);
    start->Policy = [ref] {
      if (ref) ref->LoadLevelAfterPolicy();
    };
  }
  if (start && extras.menu) extras.menu->AllWindows.push_back(start);
  platform::GameObject* go = e.CreateObject("MenuTutorial");
  auto* hints = go->AddComponent<MenuTutorial>();
  // The bar is found by its name, so renaming "BottomBar" would leave it visible during the hints.
  if (extras.menu)
    for (platform::GameObject* bar : extras.menu->UI)
      if (bar && bar->name() == "BottomBar") hints->hideObjects.push_back(bar);
  auto* starter = go->AddComponent<MenuTutorialStarter>();
  starter->start = start;
  starter->hints = hints;
}

}  // namespace scenes
