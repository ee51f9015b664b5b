/*
 * Picks one alignment from the active language each time the object is enabled; a language change
 * while it stays enabled is not picked up here.
 */
#include "uihelpers/input_field_reverse.h"

#include "locale/localizator.h"
#include "platform/ui/text.h"

// Compares the exact code; "iw" is the older code for Hebrew.
bool InputFieldReverse::IsReversedLanguage(const std::string& code) {
  return code == "ar" || code == "fa" || code == "iw";
}

void InputFieldReverse::OnEnable() {
  using platform::ui::TextAnchor;
  const TextAnchor a = IsReversedLanguage(Localizator::GetActiveLanguage()) ? TextAnchor::UpperRight
                                                                            : TextAnchor::UpperLeft;
  if (InputField) InputField->alignment = a;
  if (TextField) TextField->alignment = a;
}
