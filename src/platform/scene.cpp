/*
 * Owns the scene's objects and passes ownership in and out. Each object stores its own index in
 * the array, so removal needs no search, and any change to the array must keep those indices
 * right.
 */
#include "platform/scene.h"

#include <algorithm>

#include "platform/engine.h"

namespace platform {

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto go = std::make_unique<GameObject>(this, std::move(name));
  GameObject* raw = go.get();
  raw->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  if (parent) raw->transform().SetParent(parent, false);
  return raw;
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

std::unique_ptr<GameObject> Scene::Take(GameObject* go) {
  const std::size_t i = go->sceneIndex_;
  // An object held by another scene fails this test and yields null.
  if (i >= objects_.size() || objects_[i].get() != go) return nullptr;
  auto out = std::move(objects_[i]);
  // The last object fills the gap, so order is not kept: taking A from A, B, C leaves C, B.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->sceneIndex_ = i;
  }
  objects_.pop_back();
  return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> go) {
  go->scene_ = this;
  go->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(go));
}

}  // namespace platform
