#pragma once
// The consent window's fixed labels in two languages: Russian on a Russian device, English
// everywhere else.
#include <string>

namespace platform {
class Services;
}

class PrivacyPolicyLocalizator {
 public:
  static std::string GetTextValue(const platform::Services& services, const std::string& key);
  static std::string GetTextValue(const std::string& key, const std::string& language);
  // "ru" when the system language is Russian, otherwise "en".
  static std::string Language(const platform::Services& services);
};
