/*
 * Opens parts of the running scene by object name and checks language codes. OpenWindowNamed tries
 * the packs page, the two kinds of window and then the dropdowns, and stops at the first match.
 * OpenInTurn calls it for each name in a comma-separated list and returns at the first failure,
 * leaving earlier windows as they are.
 */
#include "app/shot_window.h"

#include "locale/localizator.h"
#include "menu/menu_sheduler.h"
#include "platform/backend.h"
#include "platform/game_object.h"
#include "platform/ui/dropdown.h"
#include "services/dorvik_window.h"
#include "ui/window.h"

namespace lumivo {

core::Result<void> OpenWindowNamed(platform::Engine& engine, const std::string& name) {
  // The menu's packs page is a page, not a window, but opens the same way.
  if (MenuSheduler* menu = MenuSheduler::instance.get();
      menu && menu->ExtraLevelsPage && menu->ExtraLevelsPage->name() == name) {
    menu->ExtraLevelsPage->SetActive(true);
    return {};
  }
  std::string known;
  for (Window* w : engine.FindObjectsOfType<Window>(true)) {
    if (w->gameObject()->name() == name) {
      w->OpenWindow();
      return {};
    }
    // Names are gathered during the search, ready for the error at the end.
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
  // A list control opens the same way (the settings' language list).
  for (auto* d : engine.FindObjectsOfType<platform::ui::Dropdown>()) {
    if (d->gameObject()->name() == name) {
      d->Show();
      return {};
    }
  }
  return core::Fail("--open " + name + ": no such window here (" + known + ")");
}

core::Result<void> OpenInTurn(platform::Engine& engine, const std::string& names,
                              const std::function<void()>& settle) {
  size_t start = 0;
  // For A,B the first pass opens A and moves start to 2; the second finds no comma, opens B and
  // leaves the loop. The <= lets an empty list or a trailing comma reach the lookup as an empty
  // name.
  while (start <= names.size()) {
    const size_t comma = names.find(',', start);
    const std::string name =
        names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (auto opened = OpenWindowNamed(engine, name); !opened) return opened;
    // Runs before the next lookup, so the next name is sought in the settled scene.
    if (settle) settle();
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return {};
}

core::Result<void> CheckLanguageCode(const std::string& code) {
  // With no languages loaded the comparison below would refuse every code.
  if (Localizator::LanguageCount() == 0)
    Localizator::Load(platform::AssetsPath() + "/locales.json");
  // An index at or past the count stands for an unknown code.
  if (Localizator::GetLanguageIndex(code) < Localizator::LanguageCount()) return {};
  std::string codes;
  for (int i = 0; i < Localizator::LanguageCount(); ++i)
    codes += (i ? " " : "") + Localizator::GetLanguageKey(i);
  return core::Fail("--language " + code + ": not a language of the texts file (" + codes + ")");
}

}  // namespace lumivo
