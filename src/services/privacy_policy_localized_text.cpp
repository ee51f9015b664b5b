/*
 * Fills the text component on its own object with the label for its key; without a key or a text
 * component it changes nothing.
 */
#include "services/privacy_policy_localized_text.h"

#include "locale/localizator.h"
#include "platform/ui/text.h"
#include "services/privacy_policy_localizator.h"

void PrivacyPolicyLocalizedText::UpdateText() {
  if (key.empty()) return;
  auto* label = GetComponent<platform::ui::Text>();
  if (!label) return;
  const std::string text = PrivacyPolicyLocalizator::GetTextValue(services(), key);
  label->text = ToUpper ? Localizator::ToUpper(text) : text;
}
