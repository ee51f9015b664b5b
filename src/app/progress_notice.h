#pragma once
// Tells the player when progress is not kept: once at start-up when the progress store could
// not be opened (this run keeps progress in memory only) or a damaged file could not be fully
// recovered, and during the run whenever writes stop reaching the disk and once they reach it
// again. A toast in the player's language, so nobody plays on believing their stars are kept.
#include <string>

namespace platform {
class Device;
class PreferenceStore;
}  // namespace platform

class ProgressNotice {
 public:
  static constexpr const char* kTextKey = "Toast.ProgressNotSaved";
  static constexpr const char* kNotRecoveredKey = "Toast.ProgressNotRecovered";
  static constexpr const char* kStalledKey = "Toast.ProgressNotReaching";
  static constexpr const char* kSavedAgainKey = "Toast.ProgressSavedAgain";
  static constexpr double kSeconds = 6.0;  // a long sentence, read once

  // Shows the start-up toast when `prefs` fell back to memory or lost progress; true when it did.
  static bool Tell(const platform::PreferenceStore& prefs, platform::Device& device);
  // The text of `key` in the active language (English when the texts are not loaded).
  static std::string Text(const char* key = kTextKey);
};

// Watches the store once a frame and toasts each change between "writes reach the disk" and
// "writes wait": the first refused write, then the commit that empties the queue.
class ProgressWatch {
 public:
  void Update(const platform::PreferenceStore& prefs, platform::Device& device);

 private:
  bool stalled_ = false;
};
