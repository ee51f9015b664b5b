#pragma once
// A consent-window label filled from the window's own two-language table.
#include <string>

#include "platform/engine.h"

class PrivacyPolicyLocalizedText : public platform::Component {
 public:
  std::string key;
  bool ToUpper = false;
  void Start() override;
};
