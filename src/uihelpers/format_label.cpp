/*
 * Puts a number into a translated text and redraws the label when the number or the language
 * changes.
 */
#include "uihelpers/format_label.h"

#include "locale/localizator.h"
#include "platform/ui/text.h"

std::string FormatLabel::Format(const std::string& format, int value) {
  std::string out = format;
  const std::string number = std::to_string(value);
  // The search resumes after the inserted digits, so each placeholder is visited once: "+{0} ms"
  // with 25 gives "+25 ms".
  for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at))
    out.replace(at, 3, number), at += number.size();
  return out;
}

void FormatLabel::UpdateText() {
  auto* text = GetComponent<platform::ui::Text>();
  if (!text) return;
  const std::string t = key.empty() ? "" : Localizator::GetTextValue(key);
  text->text = Format(t.empty() ? fallback : t, value_);
}

void FormatLabel::SetValue(int value) {
  value_ = value;
  UpdateText();
}
