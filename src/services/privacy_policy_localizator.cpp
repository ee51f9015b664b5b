/*
 * Finds the consent window's labels in a small built-in table and turns to the game's texts for
 * languages other than English and Russian. The overload that takes the services picks the
 * language and hands over to the one that searches the table. English is the last resort when the
 * game lacks the language or the text.
 */
#include "services/privacy_policy_localizator.h"

#include <array>

#include "core/log.h"
#include "locale/localizator.h"
#include "platform/device.h"
#include "platform/services.h"

namespace {

struct Row {
  const char* key;
  const char* en;
  const char* ru;
  const char* textKey;  // the same label in the game's texts, for every other language
};

// The size must match the number of rows: a spare element would have a null key, which the string
// comparison in GetTextValue cannot take.
constexpr std::array<Row, 5> kTable = {{
    {"PrivacyPolicyTitle", "Privacy policy", "Политика конфиденциальности", "Privacy.Title"},
    {"Agree", "Agree", "Принять", "Privacy.Accept"},
    {"Waiver", "Waiver", "Отказ", "Privacy.Waiver"},
    {"PersonalizedAds", "Personalized ads", "Персонализированная реклама",
     "Privacy.PersonalizedAds"},
    {"Loading", "Loading...", "Загрузка...", "Privacy.Loading"},
}};

}  // namespace

std::string PrivacyPolicyLocalizator::Language(const platform::Services& services) {
  platform::Device* device = services.Get<platform::Device>();
  return device && device->SystemLanguage() == "Russian" ? "ru" : "en";
}

std::string PrivacyPolicyLocalizator::LabelLanguage(const platform::Services& services) {
  return Localizator::LanguageCount() > 0 ? Localizator::GetActiveLanguage() : Language(services);
}

std::string PrivacyPolicyLocalizator::GetTextValue(const platform::Services& services,
                                                   const std::string& key) {
  return GetTextValue(key, LabelLanguage(services));
}

std::string PrivacyPolicyLocalizator::GetTextValue(const std::string& key,
                                                   const std::string& language) {
  for (const Row& r : kTable) {
    if (key != r.key) continue;
    if (language == "ru") return r.ru;
    // An index at or past the language count means that the game's texts do not have this
    // language.
    if (language == "en" || Localizator::GetLanguageIndex(language) >= Localizator::LanguageCount())
      return r.en;
    const std::string text = Localizator::GetTextValue(r.textKey, language);
    // An empty game text gives the English label instead of a blank one.
    return text.empty() ? r.en : text;
  }
  core::Log::Error("PrivacyPolicyLocalizator: no text for the key \"" + key + "\"");
  return {};
}
