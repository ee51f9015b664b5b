#pragma once
// An authored object recipe (what an editor's prefab is): the scene author fills it in code and
// the game instantiates it at run time.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class Engine;
class GameObject;
class Transform;

inline std::uint64_t NextTemplateId() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}

struct Template {
  std::string name;
  // Builds one copy under `parent` (nullptr: scene root) and returns its root.
  std::function<GameObject*(Engine&, Transform* parent)> build;
  // Copies share the id (and so the prototype); every new template gets its own.
  std::uint64_t id = NextTemplateId();
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace platform
