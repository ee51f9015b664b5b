// The texts file: languages of keys to texts, then the lookups the interface makes.
#include "fuzz_common.h"
#include "locale/localizator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  Localizator::Clear();
  if (Localizator::LoadFromText(fuzz::Text(data, size), "locales.json")) {
    for (const std::string& name : Localizator::GetLanguages()) (void)Localizator::ToUpper(name);
    for (int i = 0; i < Localizator::LanguageCount() && i < 4; ++i) {
      const std::string code = Localizator::GetLanguageKey(i);
      (void)Localizator::GetTextValue("Play", code);
      (void)Localizator::Reverse(Localizator::GetTextValue("Level", code));
    }
  }
  Localizator::Clear();
  return 0;
}
