#pragma once
// What the app hands the scenes: one object of each type (the preference store, the device, the
// web, the analytics, the game's catalog and sounds...), found by type. The registry owns
// nothing; whoever registers an object keeps it alive until it is removed or the registry is
// cleared. Platform code knows none of the game's types: each type gets its key on first use.
#include <cstddef>
#include <type_traits>
#include <vector>

namespace platform {

class Services {
 public:
  // The type is always named (Set<platform::Web>(&web)): a derived object is still found by the
  // type its users ask for.
  template <typename T>
  void Set(std::type_identity_t<T>* service) {
    const std::size_t k = Key<T>();
    if (k >= slots_.size()) slots_.resize(k + 1, nullptr);
    slots_[k] = service;
  }
  template <typename T>
  T* Get() const {
    const std::size_t k = Key<T>();
    return k < slots_.size() ? static_cast<T*>(slots_[k]) : nullptr;
  }
  // Removes `service` only while it is the one registered: a later owner is left alone.
  template <typename T>
  void Remove(const T* service) {
    if (Get<T>() == service) Set<T>(nullptr);
  }
  void Clear() { slots_.clear(); }

 private:
  static std::size_t NextKey() {
    static std::size_t next = 0;
    return next++;
  }
  template <typename T>
  static std::size_t Key() {
    static const std::size_t key = NextKey();
    return key;
  }
  std::vector<void*> slots_;
};

}  // namespace platform
