#pragma once
// Listeners that code adds and removes. A listener may add or remove listeners (itself included)
// while the list is being raised: removals take effect at once, additions from the next raise.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace core {

using ListenerId = std::uint64_t;

template <typename... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId Add(Fn fn) {
    const ListenerId id = ++next_id_;
    entries_.push_back({id, std::move(fn), false});
    return id;
  }

  // Removing an unknown or already removed id does nothing.
  void Remove(ListenerId id) {
    for (auto& e : entries_) {
      if (e.id == id && !e.removed) {
        e.removed = true;
        ++removed_;
      }
    }
    Compact();
  }

  void Clear() {
    for (auto& e : entries_) e.removed = true;
    removed_ = entries_.size();
    Compact();
  }

  void Raise(Args... args) {
    ++depth_;
    const std::size_t count = entries_.size();  // listeners added now wait for the next raise
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].removed) continue;
      Fn fn = entries_[i].fn;  // a copy: the listener may remove itself and its lambda with it
      fn(args...);
    }
    --depth_;
    Compact();
  }

  std::size_t Count() const { return entries_.size() - removed_; }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    ListenerId id;
    Fn fn;
    bool removed;
  };
  void Compact() {
    if (depth_ > 0 || removed_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    removed_ = 0;
  }

  std::vector<Entry> entries_;
  ListenerId next_id_ = 0;
  std::size_t removed_ = 0;
  int depth_ = 0;
};

// Bindable events: listener lists the scene author binds; some carry one string (analytics names).
using Event = CallbackList<>;
using StringEvent = CallbackList<const std::string&>;

}  // namespace core
