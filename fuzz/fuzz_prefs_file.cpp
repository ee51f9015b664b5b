// The preference file's bytes (a file on the player's disk can hold anything): judged damaged
// or not and every stored value read, as at start-up.
#include "fuzz_common.h"
#include "platform/prefs_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  platform::PrefValues values;
  std::string reason;
  (void)platform::PrefsDatabase::ReadImage(fuzz::Text(data, size), values, &reason);
  return 0;
}
