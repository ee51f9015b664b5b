/*
 * Keeps each object's effective active state and turns changes of it into creation or disable
 * calls. SetActive, OnParentChanged and Attach find out what changed, PropagateActive walks the
 * components and children, and the engine makes the calls, with creation put off while a batch is
 * open.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/engine.h"

namespace platform {

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  Untrack();
  for (auto& c : components_) c->gameObject_ = nullptr;
}

// The parent's cached value must already be right, so the refresh goes from the top down.
void GameObject::RefreshActiveCache() {
  const Transform* p = transform_.parent();
  activeInHierarchy_ = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  for (Transform* child : transform_.children()) child->gameObject()->RefreshActiveCache();
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  const bool was = activeInHierarchy();
  activeSelf_ = on;
  RefreshActiveCache();
  const bool now = activeInHierarchy();
  if (was != now) PropagateActive(now);
}

void GameObject::OnParentChanged() {
  if (destroyPending_) return;
  const bool was = activeInHierarchy_;
  RefreshActiveCache();
  // Moving under an inactive parent (or out of one) is an activation change too.
  if (was != activeInHierarchy_ && scene_) PropagateActive(activeInHierarchy_);
}

void GameObject::PropagateActive(bool nowActive) {
  Engine& e = scene_->engine();
  // Index loops: a creation call may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (nowActive) {
      if (e.batch_ > 0)
        e.pendingCreation_.push_back(c);
      else
        e.RunCreation(c);
    } else {
      // RunDisable alone leaves sequences running; deactivating the object ends them too.
      e.RunDisable(c);
      e.sequences().StopOwner(reinterpret_cast<std::uintptr_t>(c));
    }
    if (activeInHierarchy() != nowActive) return;  // a call changed it again
  }
  // Copied because the calls may change the child list. A child switched off itself was inactive
  // before and stays so, hence the activeSelf_ test.
  const auto kids = transform_.children();
  for (Transform* child : kids) {
    GameObject* go = child->gameObject();
    if (go->activeSelf_ && !go->destroyPending_) go->PropagateActive(nowActive);
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  Engine& e = scene_->engine();
  // Registered before any creation call, so searches made in Awake already find the component.
  e.Register(raw);
  if (!activeInHierarchy()) return;
  if (e.batch_ > 0)
    e.pendingCreation_.push_back(raw);
  else
    e.RunCreation(raw);
}

void GameObject::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
  if (it != components_.end()) components_.erase(it);
}

// Moving a parent moves its descendants' colliders, so the walk continues even where this object
// has none.
void GameObject::OnTransformChanged() {
  if (colliderCount > 0) {
    auto& hook = scene_->engine().colliderMoved;
    if (hook) hook(*this);
  }
  for (Transform* child : transform_.children()) child->gameObject()->OnTransformChanged();
}

}  // namespace platform
