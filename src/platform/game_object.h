/*
 * Holds a list of uniquely owned components beside an embedded transform and answers typed queries
 * over them with dynamic_cast. Searches toward the root follow the transform's parent links,
 * searches toward the leaves follow its children, and each step gets back from a transform to its
 * object through gameObject(). New components enter through Attach, which takes ownership.
 * Activity is held twice, as the object's own flag and as a cached flag for the whole chain of
 * ancestors; the downward search relies on the cached one.
 */
#pragma once
// A scene object: name, tag, active flag, transform and the components it owns.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/transform.h"

namespace platform {

class Scene;

class GameObject : public core::Tracked {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool destroyPending() const { return destroyPending_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  // Creation runs Awake and OnEnable at once when the object is active.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move empties c. The object keeps ownership, so the caller must not delete
    // the result.
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    // The first match in list order wins, and a base class as T matches derived components too.
    // Components marked for destruction are passed over, so a later match or null can come back
    // while the dying one is still listed.
    for (auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Gathers the whole subtree before taking the first entry, so it costs a full search. A match
    // on this object comes before one on a child.
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(this, includeInactive, out);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    // Starts with this object's own transform, so a match here beats one on an ancestor.
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Called by Transform; keeps physics in step with moved colliders.
  void OnTransformChanged();
  // Called by Transform after a change of parent.
  void OnParentChanged();
  int colliderCount = 0;

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  // Runs Awake/OnEnable or OnDisable for this object and its children after a change.
  void PropagateActive(bool nowActive);
  void RemoveComponent(Component* c);
  void RefreshActiveCache();

  template <typename T>
  static void CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out) {
    // An inactive object ends the search of its whole branch, since everything below it is
    // inactive in the hierarchy as well.
    if (!includeInactive && !go->activeInHierarchy()) return;
    for (auto& c : go->components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : go->transform_.children())
      CollectInChildren<T>(child->gameObject(), includeInactive, out);
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // cached: activeSelf and every ancestor active
  bool destroyPending_ = false;
  std::size_t sceneIndex_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
  // Defined after GameObject because the body needs the complete class. A component without an
  // object finds nothing.
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace platform
