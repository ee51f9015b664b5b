// The splash and menu tuning file (assets/config/menu.json).
#include "fuzz_common.h"
#include "scenes/menu_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  auto json = platform::ParseJson(fuzz::Text(data, size), "menu.json");
  if (json) (void)scenes::MenuConfig::Parse(*json, "menu.json");
  return 0;
}
