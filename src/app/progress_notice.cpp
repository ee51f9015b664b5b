/*
 * Shows a toast and traces it when the preference store has fallen back to memory, and otherwise
 * does nothing.
 */
#include "app/progress_notice.h"

#include "core/trace.h"
#include "locale/localizator.h"
#include "platform/device.h"
#include "platform/prefs.h"

std::string ProgressNotice::Text() {
  // The texts are asked only when a language is loaded; an empty answer also leads to the English
  // sentence.
  std::string text = Localizator::LanguageCount() > 0 ? Localizator::GetTextValue(kTextKey) : "";
  if (text.empty())
    text = "Progress can't be saved on this device: it will be lost when the game closes";
  return text;
}

bool ProgressNotice::Tell(const platform::PreferenceStore& prefs, platform::Device& device) {
  if (!prefs.FellBackToMemory()) return false;
  const std::string text = Text();
  device.ShowToast(text, kSeconds);
  if (core::Trace::Enabled())
    core::Trace::Emit("toast", {{"text", text}, {"reason", "prefs_memory_only"}});
  return true;
}
