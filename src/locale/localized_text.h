#pragma once
// A label bound to a text key: refills itself when enabled and on every language change.
#include <string>

#include "platform/engine.h"

class LocalizedText : public platform::Component {
 public:
  std::string key;         // empty: the authored text stays untouched
  bool UpperCase = false;

  void OnEnable() override { UpdateText(); }
  void UpdateText();
  // Refreshes every label of the open scenes (after a language change).
  static void UpdateAll(platform::Engine& engine);
};

// Upper-cases the label of its object when enabled.
class UpperCase : public platform::Component {
 public:
  void OnEnable() override;
};
