#pragma once
// Tells the player, once at start-up, when the progress store could not be opened and this
// run keeps progress in memory only: a toast in the player's language, so nobody plays on
// believing their stars are kept.
#include <string>

namespace platform {
class Device;
class PreferenceStore;
}  // namespace platform

class ProgressNotice {
 public:
  static constexpr const char* kTextKey = "Toast.ProgressNotSaved";
  static constexpr double kSeconds = 6.0;  // a long sentence, read once

  // Shows the toast when `prefs` fell back to memory; true when it did.
  static bool Tell(const platform::PreferenceStore& prefs, platform::Device& device);
  // The text in the active language (English when the texts are not loaded).
  static std::string Text();
};
