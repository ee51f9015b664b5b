// The preference file's bytes (a file on the player's disk can hold anything): judged damaged
// or not and every stored value read, as at start-up; a damaged one is then read row by row as
// before it is set aside. The seeds are real store files the game wrote
// (tools/make_store_corpus.sh), so mutations land inside SQLite's pages and reach its reading.
#include "fuzz_common.h"
#include "platform/prefs_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string bytes = fuzz::Text(data, size);
  platform::PrefValues values;
  std::string reason;
  if (platform::PrefsDatabase::ReadImage(bytes, values, &reason) ==
      platform::PrefsDatabase::Opened::Damaged) {
    platform::PrefValues saved;
    bool complete = false;
    platform::PrefsDatabase::SalvageImage(bytes, saved, &complete);
  }
  return 0;
}
