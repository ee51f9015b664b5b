#include "services/privacy_policy_localizator.h"

#include <array>

#include "core/log.h"
#include "platform/device.h"
#include "platform/services.h"

namespace {

struct Row {
  const char* key;
  const char* en;
  const char* ru;
};

constexpr std::array<Row, 5> kTable = {{
    {"PrivacyPolicyTitle", "Privacy policy", "Политика конфиденциальности"},
    {"Agree", "Agree", "Принять"},
    {"Waiver", "Waiver", "Отказ"},
    {"PersonalizedAds", "Personalized ads", "Персонализированная реклама"},
    {"Loading", "Loading...", "Загрузка..."},
}};

}  // namespace

std::string PrivacyPolicyLocalizator::Language(const platform::Services& services) {
  platform::Device* device = services.Get<platform::Device>();
  return device && device->SystemLanguage() == "Russian" ? "ru" : "en";
}

std::string PrivacyPolicyLocalizator::GetTextValue(const platform::Services& services,
                                                   const std::string& key) {
  return GetTextValue(key, Language(services));
}

std::string PrivacyPolicyLocalizator::GetTextValue(const std::string& key,
                                                   const std::string& language) {
  for (const Row& r : kTable)
    if (key == r.key) return language == "ru" ? r.ru : r.en;
  core::Log::Error("PrivacyPolicyLocalizator: no text for the key \"" + key + "\"");
  return {};
}
