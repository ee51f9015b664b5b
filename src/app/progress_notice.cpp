/*
 * Turns the state of the preference store into toasts, each with a trace event when tracing is on.
 * Tell looks at the store at one moment, while ProgressWatch remembers the last stalled state and
 * speaks when it changes; both show their message through Show, which gets the wording from Text.
 */
#include "app/progress_notice.h"

#include <cstring>

#include "core/trace.h"
#include "locale/localizator.h"
#include "platform/device.h"
#include "platform/prefs.h"

namespace {

void Show(platform::Device& device, const char* key, const char* reason) {
  const std::string text = ProgressNotice::Text(key);
  device.ShowToast(text, ProgressNotice::kSeconds);
  if (core::Trace::Enabled()) core::Trace::Emit("toast", {{"text", text}, {"reason", reason}});
}

}  // namespace

std::string ProgressNotice::Text(const char* key) {
  std::string text = Localizator::LanguageCount() > 0 ? Localizator::GetTextValue(key) : "";
  // An empty text, from a missing table or an empty lookup, falls through to the English
  // sentences.
  if (!text.empty()) return text;
  if (std::strcmp(key, kNotRecoveredKey) == 0)
    return "Saved progress was damaged: some of it could not be recovered";
  if (std::strcmp(key, kStalledKey) == 0)
    return "Progress isn't being saved right now: the game keeps trying";
  if (std::strcmp(key, kSavedAgainKey) == 0) return "Progress is being saved again";
  return "Progress can't be saved on this device: it will be lost when the game closes";
}

bool ProgressNotice::Tell(const platform::PreferenceStore& prefs, platform::Device& device) {
  // Tested first, so a store with both troubles gets this toast alone.
  if (prefs.FellBackToMemory()) {
    Show(device, kTextKey, "prefs_memory_only");
    return true;
  }
  if (prefs.LostProgress()) {
    Show(device, kNotRecoveredKey, "prefs_not_recovered");
    return true;
  }
  return false;
}

void ProgressWatch::Update(const platform::PreferenceStore& prefs, platform::Device& device) {
  const bool stalled = prefs.WritesStalled();
  // stalled_ starts false, so a store that works from the start causes no toast.
  if (stalled == stalled_) return;
  stalled_ = stalled;
  if (stalled)
    Show(device, ProgressNotice::kStalledKey, "prefs_stalled");
  else
    Show(device, ProgressNotice::kSavedAgainKey, "prefs_saved_again");
}
