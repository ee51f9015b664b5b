#pragma once
// Anything that shows a text of the active language and must follow a language change: the
// settings' language switch refreshes every one of them in the open scene.
class LanguageListener {
 public:
  virtual ~LanguageListener() = default;
  virtual void UpdateText() = 0;
};
