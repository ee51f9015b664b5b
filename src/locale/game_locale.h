#pragma once
// The language dropdown of the settings window: fills itself with every language's own name,
// starts on the stored (or the system's) language, and switches the game's language.
#include "core/callback_list.h"
#include "platform/engine.h"

namespace platform::ui {
class Dropdown;
}

class GameLocale : public platform::Component {
 public:
  static constexpr const char* kSaveKey = "GameLocale.CurrentLanguage.";

  platform::Ref<platform::ui::Dropdown> DropdownLanguage;

  void Awake() override;
  void OnDestroy() override;
  // Picks the language at start (stored index, else by system language) without a dropdown.
  static void ChooseStartLanguage(const platform::Services& services);

 private:
  void OnDropdown(int index);
  static void SaveAndUpdate(const platform::Services& services, platform::Engine* engine);
  core::ListenerId handler_ = 0;
};
