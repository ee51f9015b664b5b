// The coins and skins tuning file (assets/config/game.json).
#include "fuzz_common.h"
#include "levels/game_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  auto json = platform::ParseJson(fuzz::Text(data, size), "game.json");
  if (json) (void)GameConfig::Parse(*json, "game.json");
  return 0;
}
