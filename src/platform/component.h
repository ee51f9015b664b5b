#pragma once
// Base of every game component. The engine calls the lifecycle hooks in its frame order:
// Awake (creation), OnEnable, Start (before the first Update), Update, LateUpdate,
// FixedUpdate (each physics step), OnTriggerEnter2D / OnTriggerExit2D, OnDisable, OnDestroy,
// OnApplicationPause, OnApplicationFocus.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/handle_table.h"
#include "core/sequence.h"
#include "platform/ref.h"

namespace platform {

class GameObject;
class Transform;
class Engine;
class Scene;
class Collider2D;
class Services;
struct Time;

class Component : public core::Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  Scene* scene() const;
  Engine& engine() const;
  const Time& time() const;
  Services& services() const;  // the app's services, through the engine

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;

  // Timed sequences owned by this component: deactivating or destroying the object ends them.
  core::SequenceId StartSequence(core::Sequence seq);
  void StopSequence(core::SequenceId& id);  // clears id
  void StopAllSequences();
  // A call after `delay` seconds of scaled game time.
  core::SequenceId Invoke(std::function<void()> fn, double delay);
  void CancelInvoke();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions only note that the class has no such call, so the engine stops calling
  // it: a frame costs nothing for components that do not update.
  virtual void Update() { unusedHooks_ |= kUpdateHook; }
  virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
  virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable is owed
  bool started_ = false;
  bool destroyPending_ = false;
  std::size_t registryIndex_ = 0;
  static constexpr unsigned kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4;
  unsigned unusedHooks_ = 0;
  bool inStartList_ = false;
  bool joinsThisPass_ = false;       // re-enabled by an earlier Update of the running pass
  long hookSlot_[3] = {-1, -1, -1};  // place in the engine's Update, LateUpdate, FixedUpdate lists
};

// Unity-style alias kept for readability of game code: every component can be enabled.
using Behaviour = Component;

}  // namespace platform
