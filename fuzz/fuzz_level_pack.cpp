// A pack file of extra levels: the pack's fields and each of its levels.
#include "fuzz_common.h"
#include "levels/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  auto json = platform::ParseJson(fuzz::Text(data, size), "pack.json");
  if (!json) return 0;
  LevelFileOptions options;
  options.pictureExists = [](const std::string& picture) { return picture != "missing"; };
  (void)leveldata::LevelFile::ParsePack(*json, "pack.json", options);
  return 0;
}
