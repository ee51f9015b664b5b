/*
 * Hands out numbered slots for objects and reuses released ones, most recently freed first; each
 * release changes the slot's generation, so older handles stop matching.
 */
#include "core/handle_table.h"

namespace core {

Handle HandleTable::Allocate(void* object) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.object = object;
  s.used = true;
  ++live_;
  return {index, s.generation};
}

void HandleTable::Release(Handle h) {
  // A second Release of the same handle ends here, so its slot is not listed as free twice.
  if (!IsValid(h)) return;
  Slot& s = slots_[h.index];
  s.object = nullptr;
  s.used = false;
  if (++s.generation == 0) s.generation = 1;  // 0 is reserved for "no object"
  free_.push_back(h.index);
  --live_;
}

HandleTable& HandleTable::Objects() {
  static HandleTable table;
  return table;
}

}  // namespace core
