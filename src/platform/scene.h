#pragma once
// A loaded scene: owns its objects. Scenes are registered with the engine by name; their index
// is the order of registration.
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"

namespace platform {

class Engine;

class Scene {
 public:
  Scene(Engine* engine, std::string name, int buildIndex)
      : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return *engine_; }
  bool isLoaded() const { return loaded_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  std::vector<GameObject*> rootObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class Engine;
  std::unique_ptr<GameObject> Take(GameObject* go);
  void Adopt(std::unique_ptr<GameObject> go);

  Engine* engine_;
  std::string name_;
  int buildIndex_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

// Progress of an asynchronous scene load.
struct AsyncOperation {
  float progress = 0;  // 0..1
  bool isDone = false;
};

}  // namespace platform
