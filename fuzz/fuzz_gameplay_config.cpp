// The level geometry and pace tuning file (assets/config/gameplay.json).
#include "fuzz_common.h"
#include "scenes/gameplay_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  auto json = platform::ParseJson(fuzz::Text(data, size), "gameplay.json");
  if (json) (void)scenes::GameplayConfig::Parse(*json, "gameplay.json");
  return 0;
}
