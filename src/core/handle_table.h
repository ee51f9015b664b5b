#pragma once
// Handles {index, generation} that can tell whether what they name still lives.
#include <cstdint>
#include <vector>

namespace core {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live slot
  bool operator==(const Handle&) const = default;
};

class HandleTable {
 public:
  Handle Allocate(void* object);
  void Release(Handle h);
  bool IsValid(Handle h) const {
    return h.generation != 0 && h.index < slots_.size() &&
           slots_[h.index].generation == h.generation;
  }
  void* Get(Handle h) const { return IsValid(h) ? slots_[h.index].object : nullptr; }
  std::size_t LiveCount() const { return live_; }

  // The table every tracked engine object registers in.
  static HandleTable& Objects();

 private:
  struct Slot {
    void* object = nullptr;
    std::uint32_t generation = 1;
    bool used = false;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

// Base of anything a weak reference can point at: it registers on construction and its
// handle goes stale on destruction (or earlier, when the engine destroys it).
class Tracked {
 public:
  Tracked() : handle_(HandleTable::Objects().Allocate(this)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { Untrack(); }
  Handle handle() const { return handle_; }
  bool IsAlive() const { return HandleTable::Objects().IsValid(handle_); }

 protected:
  // Makes every reference answer "destroyed" while the memory still exists (deferred destroy).
  void Untrack() {
    if (handle_.generation != 0) HandleTable::Objects().Release(handle_);
    handle_ = {};
  }

 private:
  Handle handle_;
};

// A weak reference: answers nullptr / false once its target was destroyed.
template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* target) : ptr_(target), handle_(target ? target->handle() : Handle{}) {}
  template <typename U>
  Weak(const Weak<U>& other)
      : ptr_(other.get()), handle_(other.get() ? other.get()->handle() : Handle{}) {}

  T* get() const { return HandleTable::Objects().IsValid(handle_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Weak& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Weak(); }

 private:
  T* ptr_ = nullptr;
  Handle handle_{};
};

}  // namespace core
