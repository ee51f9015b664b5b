#pragma once
// An authored object recipe (what an editor's prefab is): the scene author fills it in code and
// the game instantiates it at run time.
#include <functional>
#include <string>

namespace platform {

class Engine;
class GameObject;
class Transform;

struct Template {
  std::string name;
  // Builds one copy under `parent` (nullptr: scene root) and returns its root.
  std::function<GameObject*(Engine&, Transform* parent)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace platform
