// A level file as the game reads it: JSON, then every field checked.
#include "fuzz_common.h"
#include "levels/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  auto json = platform::ParseJson(fuzz::Text(data, size), "level.json");
  if (!json) return 0;
  LevelFileOptions options;
  options.pictureExists = [](const std::string& picture) { return picture != "missing"; };
  auto level = leveldata::LevelFile::Parse(*json, "level.json", options);
  if (level) (void)LevelFile::PicturePath(level->picture);
  return 0;
}
