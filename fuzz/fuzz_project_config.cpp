// The project configuration (assets/config/project.json): identities, service hosts and the
// content bundle's key and limits; the store address is built from what it read.
#include "fuzz_common.h"
#include "levels/project_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  auto json = platform::ParseJson(fuzz::Text(data, size), "project.json");
  if (!json) return 0;
  auto config = AndroidProjectConfig::Parse(*json, "project.json");
  if (config) (void)config->StoreUrl();
  return 0;
}
