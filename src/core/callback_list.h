#pragma once
// Listeners that code adds and removes. A listener may add or remove listeners (itself included)
// while the list is being raised: removals take effect at once, additions from the next raise.
// A listener may even destroy the list's owner (a scene load): the raise then ends there.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace core {

using ListenerId = std::uint64_t;

template <typename... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;

  CallbackList() = default;
  // A copy has its listeners, not its life.
  CallbackList(const CallbackList& other)
      : entries_(other.entries_), next_id_(other.next_id_), removed_(other.removed_) {}
  CallbackList& operator=(const CallbackList& other) {
    entries_ = other.entries_;
    next_id_ = other.next_id_;
    removed_ = other.removed_;
    return *this;
  }
  ~CallbackList() { *alive_ = false; }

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
    const std::shared_ptr<bool> alive = alive_;
    ++depth_;
    const std::size_t count = entries_.size();  // listeners added now wait for the next raise
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].removed) continue;
      Fn fn = entries_[i].fn;  // a copy: the listener may remove itself and its lambda with it
      fn(args...);
      if (!*alive) return;  // the list went with its owner: touch nothing of it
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
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Bindable events: listener lists the scene author binds; some carry one string (analytics names).
using Event = CallbackList<>;
using StringEvent = CallbackList<const std::string&>;

}  // namespace core
