#pragma once
// The engine: scenes, objects, components, clocks, sequences and the frame order.
//
// Frame order: 1 input queued; 2 fixed steps (FixedUpdate, systems' physics pass, physics-step
// waits); 3 Start then Update; 4 frame waits and delayed calls; 5 LateUpdate; 6 rendering;
// 7 end-of-frame waits, deferred destroys, scene changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/callback_list.h"
#include "core/sequence_runner.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/template.h"
#include "platform/time.h"

namespace platform {

// Engine-wide services that take part in the frame (physics, rendering, UI).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FixedStep(Engine&) {}
  virtual void Render(Engine&) {}
  virtual void EndFrame(Engine&) {}
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  core::SequenceRunner& sequences() { return sequences_; }
  // The app's services for the scenes; components reach them through engine().services().
  Services& services() { return services_; }
  const Services& services() const { return services_; }

  // Systems are owned by the engine; the first of a type is returned by GetSystem.
  template <typename T, typename... Args>
  T* AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    systems_.push_back(std::move(s));
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder build);
  int SceneCount() const { return static_cast<int>(sceneBuilders_.size()); }
  bool HasScene(const std::string& name) const;
  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  // Immediate load: at the end of the running frame (at once outside a frame).
  bool LoadScene(const std::string& name);
  bool LoadScene(int index);
  // Asynchronous load: completes after at least one more frame.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  core::CallbackList<Scene&> sceneLoaded;

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
  // The template's own copy, built once under an inactive holder: read its components'
  // authored fields without instantiating it (no lifecycle calls run on it).
  GameObject* Prototype(const Template& tmpl);
  void Destroy(GameObject* go);  // at the end of the frame
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DontDestroyOnLoad(GameObject* go);  // moves a root object to the persistent scene

  // While a batch is open, creation calls (Awake, OnEnable) wait; closing the outermost batch
  // runs them in creation order. An Instantiate inside a creation call wakes only its own
  // objects, at once. Scene builders and Instantiate run inside a batch, so the
  // author can set fields before the component's creation call, as a scene file would.
  void BeginBatch() {
    ++batch_;
    batchStarts_.push_back(pendingCreation_.size());
  }
  void EndBatch();

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (c && Findable(c, includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c && Findable(c, includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  // Components ever added: while it stays the same, no new one can turn up in a search.
  uint64_t componentsAdded() const { return componentsAdded_; }
  // Whether FindObjectsOfType would list `c` now.
  bool IsFindable(const Component* c, bool includeInactive = false) const {
    return c && Findable(c, includeInactive);
  }
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  GameObject* Find(const std::string& name) const;
  // Set by the physics system: a collider's object (or an ancestor) moved.
  std::function<void(GameObject&)> colliderMoved;

  // One frame of `realDelta` seconds of real time.
  void Frame(double realDelta);
  bool inFrame() const { return inFrame_; }
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  // Ends every scene now (shutdown and tests).
  void UnloadAll();
  // Objects of every scene (persistent ones and template prototypes included) and live
  // components: what a scene leaves behind shows here (leak checks).
  std::size_t LiveObjectCount() const;
  std::size_t LiveComponentCount() const;

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component* c);
  void Unregister(Component* c);
  void RunCreation(Component* c);  // Awake (once) then OnEnable when enabled
  void RunDisable(Component* c);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void DoLoad(int index);
  bool Findable(const Component* c, bool includeInactive) const;
  uint64_t componentsAdded_ = 0;
  void CompactComponents();
  void FlushDestroys();
  void RunDestroyQueues();
  void UpdateClock();
  void RunStarts();

  Time time_;
  Input input_;
  core::SequenceRunner sequences_;
  Services services_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<Component*> components_;  // every live component, creation order
  bool componentsDirty_ = false;
  // Components still owed a Start, and those that have each per-frame call (creation order;
  // entries go null when a component leaves and are compacted at the end of the frame).
  // Only enabled components on active objects are in the hook lists: disabled checkpoints and
  // hidden decorations cost nothing per frame. Re-enabled components join at the end.
  std::vector<Ref<Component>> startList_;
  std::vector<Component*> hookLists_[3];
  void JoinHooks(Component* c);
  void LeaveHooks(Component* c);
  template <typename Fn>
  void RunHook(int list, unsigned hook, Fn call);
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;
  std::vector<Ref<Component>> pendingCreation_;
  GameObject* prototypeHolder_ = nullptr;
  std::vector<std::pair<std::uint64_t, Ref<GameObject>>> prototypes_;
  int batch_ = 0;
  std::vector<std::size_t> batchStarts_;  // where each open batch's creations begin
  bool inUpdatePass_ = false;
  int creationDepth_ = 0;      // inside Awake/OnEnable: destroys wait until it returns
  int pendingLoad_ = -1;       // scene index of an immediate load due at the end of the frame
  int pendingAsyncLoad_ = -1;  // scene index of the asynchronous load in progress
  std::shared_ptr<AsyncOperation> pendingAsync_;
  std::uint64_t asyncRequestedFrame_ = 0;
  double accumulator_ = 0;
  bool inFrame_ = false;
};

}  // namespace platform
