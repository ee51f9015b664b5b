// Values read back from the preference store as texts the game parses: the energy clock's
// stored date-time ("EnergyManager.DateTime") and the stored language choice.
#include "fuzz_common.h"
#include "platform/device.h"
#include "platform/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string text = fuzz::Text(data, size);
  platform::PreferenceStore store;
  store.SetString("EnergyManager.DateTime", text);
  auto at = platform::Device::ParseUtc(store.GetString("EnergyManager.DateTime"));
  if (at) (void)platform::Device::FormatUtc(*at);
  (void)platform::Device::LanguageName(text);
  return 0;
}
