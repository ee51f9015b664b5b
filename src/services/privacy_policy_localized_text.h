#pragma once
// A consent-window label filled from the window's own table; it follows a language change as
// every other label does.
#include <string>

#include "locale/language_listener.h"
#include "platform/engine.h"

class PrivacyPolicyLocalizedText : public platform::Component, public LanguageListener {
 public:
  std::string key;
  bool ToUpper = false;
  void Start() override { UpdateText(); }
  void UpdateText() override;
};
