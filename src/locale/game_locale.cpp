#include "locale/game_locale.h"

#include "locale/localizator.h"
#include "locale/localized_text.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/ui/dropdown.h"

void GameLocale::ChooseStartLanguage(const platform::Services& services) {
  auto* device = services.Get<platform::Device>();
  // A forced language (LUMIVO_LANGUAGE, sim and shot --language) wins and is not stored, so
  // the player's own choice is back once it is gone.
  if (const std::string forced = device ? device->LanguageOverride() : ""; !forced.empty()) {
    Localizator::activeLanguage = Localizator::CodeForSystemLanguage(forced);
    return;
  }
  auto* prefs = services.Get<platform::PreferenceStore>();
  const int stored = prefs ? prefs->GetInt(kSaveKey, -1) : -1;
  if (stored == -1) {
    // The table's code is taken as it is, present in the texts file or not.
    Localizator::activeLanguage =
        Localizator::CodeForSystemLanguage(device ? device->SystemLanguage() : "");
  } else {
    Localizator::activeLanguage = Localizator::GetLanguageKey(stored);
  }
  SaveAndUpdate(services, nullptr);
}

void GameLocale::Awake() {
  if (auto* dd = DropdownLanguage.get()) {
    dd->ClearOptions();
    dd->AddOptions(Localizator::GetLanguages());
  }
  ChooseStartLanguage(services());
  LocalizedText::UpdateAll(engine());
  if (auto* dd = DropdownLanguage.get()) {
    dd->SetValueWithoutNotify(Localizator::GetLanguageIndex(Localizator::activeLanguage));
    handler_ = dd->onValueChanged.Add([this](int i) { OnDropdown(i); });
  }
}

void GameLocale::OnDestroy() {
  if (auto* dd = DropdownLanguage.get()) dd->onValueChanged.Remove(handler_);
}

void GameLocale::OnDropdown(int index) {
  Localizator::activeLanguage = Localizator::GetLanguageKey(index);
  SaveAndUpdate(services(), &engine());
}

void GameLocale::SaveAndUpdate(const platform::Services& services, platform::Engine* engine) {
  if (auto* prefs = services.Get<platform::PreferenceStore>())
    prefs->SetInt(kSaveKey, Localizator::GetLanguageIndex(Localizator::activeLanguage));
  if (engine) LocalizedText::UpdateAll(*engine);
}
