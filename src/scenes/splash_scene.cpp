/*
 * Lays out the splash screen from ui_kit pieces and registers the builder under the name "Splash".
 * The still parts are placed first or left alone, while the dot, its tail and the bar's fill are
 * handed to SplashMotion. SplashLoad gets the same number of seconds as the motion, so the bar and
 * the wait share one length.
 */
#include "scenes/splash_scene.h"

#include "menu/load_scene_override.h"
#include "menu/splash_load.h"
#include "menu/splash_motion.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/menu_config.h"
#include "scenes/ui_kit.h"
#include "ui/rounded_image.h"

namespace scenes {

using namespace platform::ui;
namespace colors = ui_kit::colors;

void BuildSplashScene(platform::Scene& scene) {
  platform::Engine& e = scene.engine();
  ui_kit::EnsureTexts();
  // The splash's load goes through the loader, so it exists from here on.
  LoadSceneOverride::Ensure(e);
  Canvas* canvas = ui_kit::MakeCanvas(e, "Splash UI", 0);
  platform::Transform* root = &canvas->transform();
  auto* back = CreateUIObject(e, "Background", root)->GetComponent<RectTransform>();
  back->Stretch();
  auto* img = back->gameObject()->AddComponent<Image>();
  img->color = platform::Color{0.08f, 0.09f, 0.16f, 1};
  img->raycastTarget = false;
  auto* glow = ui_kit::Shape(e, "Glow", root, {0, 80}, {900, 900},
                             platform::Color{0.35f, 0.30f, 0.85f, 0.16f}, 450);
  glow->raycastTarget = false;
  // The logo's outline, which the dot runs round.
  auto* ring =
      ui_kit::Shape(e, "Outline", root, {0, 80}, {800, 800}, platform::Color{1, 1, 1, 0.16f}, 400);
  ring->outline = 5;
  ring->raycastTarget = false;
  platform::GameObject* motionObj = e.CreateObject("SplashMotion");
  // Inactive until the fields below are filled, so the motion wakes with its pieces, circle and
  // time in place.
  motionObj->SetActive(false);
  auto* motion = motionObj->AddComponent<SplashMotion>();
  // Repeats the outline's numbers (800 across, centred at {0, 80}); change them together or the
  // dot leaves the line.
  motion->Centre = {0, 80};
  motion->Radius = 400;
  // Ghosts shrink and fade along the tail: k = 0 is 70 units at alpha 0.5, k = 6 is 28 units at
  // alpha 0.11. They start at y = 480, the circle's top (80 + 400).
  for (int k = 0; k < 7; ++k) {
    const float size = 70.0f - 7.0f * static_cast<float>(k);
    auto* ghost =
        ui_kit::Shape(e, "Tail", root, {0, 480}, {size, size},
                      colors::Accent.WithAlpha(0.5f - 0.065f * static_cast<float>(k)), size * 0.5f);
    ghost->raycastTarget = false;
    motion->Tail.push_back(ghost->rectTransform());
  }
  auto* dot = ui_kit::Shape(e, "Dot", root, {0, 480}, {90, 90}, colors::Accent, 45);
  dot->raycastTarget = false;
  motion->Dot = dot->rectTransform();
  auto* title = ui_kit::Place(e, "Title", root, {0, 120}, {900, 220});
  ui_kit::Label(e, &title->transform(), "AppName", "Lumivo", 170, colors::Text);
  // A quiet loading cue: a thin bar that fills over the wait.
  auto* bar =
      ui_kit::Shape(e, "Loading", root, {0, -560}, {300, 8}, platform::Color{1, 1, 1, 0.12f}, 4);
  bar->raycastTarget = false;
  auto* fill = ui_kit::Shape(e, "Fill", &bar->transform(), {0, 0}, {0, 8},
                             colors::Accent.WithAlpha(0.8f), 4, {0, 0.5f});
  fill->raycastTarget = false;
  // With anchor and pivot both on the left edge, a growing width extends the fill rightwards only,
  // up to the bar's 300 units.
  fill->rectTransform()->pivot = {0, 0.5f};
  motion->Fill = fill->rectTransform();
  motion->FillWidth = 300;
  motion->Seconds = MenuConfig::Get().splashSeconds;
  motionObj->SetActive(true);
  e.CreateObject("SplashLoad")->AddComponent<SplashLoad>()->Wait = MenuConfig::Get().splashSeconds;
}

void RegisterSplashScene(platform::Engine& engine) {
  engine.RegisterScene("Splash", BuildSplashScene);
}

}  // namespace scenes
