// The cross-promotion service's answer as the menu's promotion button reads it: the real
// component on an engine without graphics, one frame per answer.
#include <memory>

#include "fuzz_common.h"
#include "platform/engine.h"
#include "services/kestro_ads_ui.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static auto* engine = [] {
    auto* e = new platform::Engine();
    e->RegisterScene("Fuzz", [](platform::Scene&) {});
    e->LoadScene("Fuzz");
    return e;
  }();
  KestroAdsUI::dataWWW = fuzz::Text(data, size);
  if (KestroAdsUI::dataWWW.empty()) return 0;  // the button waits for an answer
  platform::GameObject* go = engine->CreateObject("Promotion");
  go->AddComponent<KestroAdsUI>();
  engine->Frame(1.0 / 60);
  engine->DestroyImmediate(go);
  KestroAdsUI::dataWWW.clear();
  return 0;
}
