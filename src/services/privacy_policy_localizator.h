#pragma once
// The consent window's fixed labels: its own English and Russian, and the game's texts for every
// other language, so a Japanese player is not asked to "Agree" in English.
#include <string>

namespace platform {
class Services;
}

class PrivacyPolicyLocalizator {
 public:
  static std::string GetTextValue(const platform::Services& services, const std::string& key);
  static std::string GetTextValue(const std::string& key, const std::string& language);
  // "ru" when the system language is Russian, otherwise "en" (which policy file to show).
  static std::string Language(const platform::Services& services);
  // The labels' language: the game's active one once its texts are read, else as Language.
  static std::string LabelLanguage(const platform::Services& services);
};
