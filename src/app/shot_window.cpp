#include "app/shot_window.h"

#include "locale/localizator.h"
#include "platform/backend.h"
#include "ui/window.h"

namespace lumivo {

core::Result<void> OpenWindowNamed(platform::Engine& engine, const std::string& name) {
  std::string known;
  for (Window* w : engine.FindObjectsOfType<Window>(true)) {
    if (w->gameObject()->name() == name) {
      w->OpenWindow();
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
