/*
 * Freezes the menu and then passes taps by hand to the one tile that may still react. Activate
 * switches off window buttons, scrolls and event systems in one go. From then on Update reads the
 * raw pointer events of each frame and starts a level when press and release land on the same
 * forced tile. Until Activate has run, Update does nothing.
 */
#include "tutorial/menu_tutorial.h"

#include "menu/level_object.h"
#include "menu/menu_sheduler.h"
#include "menu/scroll.h"
#include "menu/scroll_effect.h"
#include "platform/ui/event_system.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"
#include "ui/window.h"

namespace {
// The forced tile under a screen point, if any.
platform::GameObject* ForcedTileAt(platform::Engine& engine, glm::vec2 screen) {
  auto* ui = engine.GetSystem<platform::ui::UISystem>();
  if (!ui) return nullptr;
  platform::GameObject* go = ui->Raycast(engine, screen).gameObject();
  // The hit may be a child graphic of the tile, so the walk climbs the parents to the nearest
  // LevelObject. A tile that is not forced ends the search with null.
  for (; go; go = go->transform().parent() ? go->transform().parent()->gameObject() : nullptr)
    if (auto* tile = go->GetComponent<LevelObject>()) return tile->ForceActive() ? go : nullptr;
  return nullptr;
}
}  // namespace

void MenuTutorial::Activate() {
  platform::Engine& e = engine();
  for (Window* w : e.FindObjectsOfType<Window>(true)) w->SetIgnoreActivateButtons(true);
  for (Scroll* s : e.FindObjectsOfType<Scroll>()) s->SetEnabled(false);
  for (auto* s : e.FindObjectsOfType<platform::ui::ScrollRect>()) s->SetEnabled(false);
  for (auto* d : e.FindObjectsOfType<platform::ui::EventSystem>(true)) d->SetEnabled(false);
  MenuSheduler::ButtonsActive = false;
  // Level counts from zero, so 1 is the second level's tile.
  for (LevelObject* tile : e.FindObjectsOfType<LevelObject>(true))
    if (tile->Level == 1) tile->SetForceActive(true);
  for (ScrollEffect* fx : e.FindObjectsOfType<ScrollEffect>(true)) fx->DelayIdle = 0;
  for (platform::GameObject* go : hideObjects)
    if (go) go->SetActive(false);
  active_ = true;
}

void MenuTutorial::Update() {
  if (!active_) return;
  // The scene loader switches input back on one frame after a load: hint mode keeps it off.
  for (auto* d : engine().FindObjectsOfType<platform::ui::EventSystem>())
    if (d->enabled()) d->SetEnabled(false);
  for (const auto& ev : engine().input().events()) {
    if (ev.type == platform::PointerEvent::Type::Down) {
      pressed_ = ForcedTileAt(engine(), ev.position);
    } else if (ev.type == platform::PointerEvent::Type::Up) {
      platform::GameObject* up = ForcedTileAt(engine(), ev.position);
      // pressed_ is null when the press missed the tile, so without the test of `up` two misses
      // would match and a null object would be used.
      if (up && up == pressed_)
        if (auto* tile = up->GetComponent<LevelObject>()) tile->StartLevel();
      pressed_ = nullptr;
    }
  }
}
