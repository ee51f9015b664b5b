#pragma once
// A label that shows a number through a text of the active language ("+{0} ms"), and follows a
// language change like any other text.
#include <string>

#include "locale/language_listener.h"
#include "platform/engine.h"

class FormatLabel : public platform::Component, public LanguageListener {
 public:
  std::string key;       // the text with "{0}" where the number goes
  std::string fallback;  // when no language has `key`
  void OnEnable() override { UpdateText(); }
  void UpdateText() override;
  void SetValue(int value);
  // `format` with every "{0}" replaced by `value`.
  static std::string Format(const std::string& format, int value);

 private:
  int value_ = 0;
};
