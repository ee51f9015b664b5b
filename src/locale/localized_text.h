#pragma once
// A label bound to a text key: refills itself when enabled and on every language change.
#include <string>

#include "locale/language_listener.h"
#include "platform/engine.h"

class LocalizedText : public platform::Component, public LanguageListener {
 public:
  std::string key;  // empty: the authored text stays untouched
  bool UpperCase = false;

  void OnEnable() override { UpdateText(); }
  void UpdateText() override;
  // Refreshes every label of the open scenes that follows the language (after a change).
  static void UpdateAll(platform::Engine& engine);
};

// Upper-cases the label of its object when enabled.
class UpperCase : public platform::Component {
 public:
  void OnEnable() override;
};
