// The stored skins list ("SkinsLogic.Save"): read against the authored list, written back.
#include <vector>

#include "fuzz_common.h"
#include "skins/skin_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static const std::vector<SaveStruct> authored = {
      {"Classic", SkinState::Current}, {"Star", SkinState::Buy}, {"Comet", SkinState::Ads}};
  const std::vector<SaveStruct> read = SkinsFromJson(fuzz::Text(data, size), authored);
  // What was read is stored again and must read back the same.
  if (SkinsFromJson(SkinsToJson(read), authored) != read) __builtin_trap();
  return 0;
}
