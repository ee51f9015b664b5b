/*
 * Runs the casts once per component address, keeps the result as a bit mask and ORs the masks for
 * a whole object. Callers run Sync before lookups, since a new component may sit at a cached
 * address.
 */
#include "platform/ui/component_kinds.h"

#include "platform/ui/graphic.h"
#include "platform/ui/layer_cache.h"
#include "platform/ui/layout_controller.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace platform::ui {

void ComponentKinds::Sync(const Engine& engine) {
  if (engine.componentsAdded() == at_) return;
  at_ = engine.componentsAdded();
  kinds_.clear();
}

uint8_t ComponentKinds::Of(const Component* c) {
  auto [it, fresh] = kinds_.try_emplace(c, uint8_t(0));
  // Zero is a valid stored answer, so `fresh` and not the value tells whether the casts ran.
  if (!fresh) return it->second;
  uint8_t k = 0;
  if (dynamic_cast<const Graphic*>(c)) k |= kGraphic;
  if (dynamic_cast<const LayoutController*>(c)) k |= kLayout;
  if (dynamic_cast<const LayerCache*>(c)) k |= kLayerCache;
  if (dynamic_cast<const RectMask2D*>(c)) k |= kMask;
  if (dynamic_cast<const ScrollRect*>(c)) k |= kScroll;
  if (dynamic_cast<const RectTransform*>(c)) k |= kRect;
  it->second = k;
  return k;
}

uint8_t ComponentKinds::OfObject(const GameObject& go) {
  uint8_t k = 0;
  for (const auto& c : go.components()) k |= Of(c.get());
  return k;
}

}  // namespace platform::ui
