#pragma once
// What each component is to the UI system (a graphic, a layout controller, a layer cache, a
// mask, a scroll view, a rect), worked out once per component: the UI walks every object of
// every canvas several times a frame, and asking each component with a cast every time cost
// more than the walk itself.
#include <cstdint>
#include <unordered_map>

#include "platform/engine.h"

namespace platform::ui {

class ComponentKinds {
 public:
  enum : uint8_t {
    kGraphic = 1,
    kLayout = 2,
    kLayerCache = 4,
    kMask = 8,
    kScroll = 16,
    kRect = 32,
  };
  // Forgets everything once components were added since (an address may then be reused).
  void Sync(const Engine& engine);
  uint8_t Of(const Component* c);
  // Every kind among the object's components.
  uint8_t OfObject(const GameObject& go);

 private:
  std::unordered_map<const Component*, uint8_t> kinds_;
  uint64_t at_ = ~uint64_t(0);
};

}  // namespace platform::ui
