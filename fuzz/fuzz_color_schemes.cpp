// The colour schemes file (assets/config/color_schemes.json).
#include <vector>

#include "camera/color_scheme_file.h"
#include "fuzz_common.h"

// Input that is not JSON stops early; the rest reaches the scheme parser, whose result is dropped
// because a refusal is acceptable.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  auto json = platform::ParseJson(fuzz::Text(data, size), "color_schemes.json");
  if (!json) return 0;
  std::vector<std::string> skipped;
  (void)ColorSchemeFile::Parse(*json, "color_schemes.json", &skipped);
  return 0;
}
