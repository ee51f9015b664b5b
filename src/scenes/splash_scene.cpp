/*
 * Registers the builder of the splash scene under its name and, when run, lays out a backdrop, a
 * glow, a dot and the title on one canvas. A separate object carries the SplashLoad component,
 * which gets its waiting time from the menu's configuration.
 */
#include "scenes/splash_scene.h"

#include "menu/load_scene_override.h"
#include "menu/splash_load.h"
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
  // Must come before the title is made: a label created while no language is loaded stays on its
  // fallback text and is not bound to its key.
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
  // A radius of 450 is half of the 900 side, so the rounded square becomes a circle; the dot below
  // does the same with 45 and 90.
  auto* glow = ui_kit::Shape(e, "Glow", root, {0, 80}, {900, 900},
                             platform::Color{0.35f, 0.30f, 0.85f, 0.16f}, 450);
  glow->raycastTarget = false;
  auto* dot = ui_kit::Shape(e, "Dot", root, {0, 330}, {90, 90}, colors::Accent, 45);
  dot->raycastTarget = false;
  auto* title = ui_kit::Place(e, "Title", root, {0, 120}, {900, 220});
  ui_kit::Label(e, &title->transform(), "AppName", "Lumivo", 170, colors::Text);
  e.CreateObject("SplashLoad")->AddComponent<SplashLoad>()->Wait = MenuConfig::Get().splashSeconds;
}

void RegisterSplashScene(platform::Engine& engine) {
  engine.RegisterScene("Splash", BuildSplashScene);
}

}  // namespace scenes
