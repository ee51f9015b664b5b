#pragma once
// "Level N" in the active language: the localized "Level" and the number, refreshed like a
// LocalizedText (menu tiles, window headers).
#include "locale/language_listener.h"
#include "platform/engine.h"

class LocalizedLevelText : public platform::Component, public LanguageListener {
 public:
  int Number = 1;  // as shown, from 1
  bool UpperCase = false;

  void OnEnable() override { UpdateText(); }
  void UpdateText() override;
};
