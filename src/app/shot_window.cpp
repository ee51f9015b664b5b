#include "app/shot_window.h"

#include "locale/localizator.h"
#include "menu/menu_sheduler.h"
#include "platform/game_object.h"
#include "platform/backend.h"
#include "services/dorvik_window.h"
#include "ui/window.h"

namespace lumivo {

core::Result<void> OpenWindowNamed(platform::Engine& engine, const std::string& name) {
  // The menu's packs page is a page, not a window, but opens the same way.
  if (MenuSheduler* menu = MenuSheduler::instance.get(); menu && menu->ExtraLevelsPage &&
                                                           menu->ExtraLevelsPage->name() == name) {
    menu->ExtraLevelsPage->SetActive(true);
    return {};
  }
  std::string known;
  for (Window* w : engine.FindObjectsOfType<Window>(true)) {
    if (w->gameObject()->name() == name) {
      w->OpenWindow();
      return {};
    }
    known += (known.empty() ? "" : ", ") + w->gameObject()->name();
  }
  // The promotion's small window is of its own kind.
  for (Dorvik::Window* w : engine.FindObjectsOfType<Dorvik::Window>(true)) {
    if (w->gameObject()->name() == name) {
      w->Open();
      return {};
    }
    known += (known.empty() ? "" : ", ") + w->gameObject()->name();
  }
  return core::Fail("--open " + name + ": no such window here (" + known + ")");
}

core::Result<void> CheckLanguageCode(const std::string& code) {
  if (Localizator::LanguageCount() == 0) Localizator::Load(platform::AssetsPath() + "/locales.json");
  if (Localizator::GetLanguageIndex(code) < Localizator::LanguageCount()) return {};
  std::string codes;
  for (int i = 0; i < Localizator::LanguageCount(); ++i)
    codes += (i ? " " : "") + Localizator::GetLanguageKey(i);
  return core::Fail("--language " + code + ": not a language of the texts file (" + codes + ")");
}

}  // namespace lumivo
