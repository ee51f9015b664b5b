/*
 * Runs the life of scenes, objects and components: creation hooks, the frame, destruction and
 * scene loads. A component enters through Register and wakes in RunCreation, which puts it in the
 * hook lists that Frame walks and in the list of owed Starts; RunDisable or Unregister takes it
 * out of the hook lists. inFrame_, creationDepth_ and batch_ decide whether a destroy or a load
 * happens at once or is queued for a later point. Lists that running hooks may be walking are
 * nulled in place and compacted afterwards.
 */
#include "platform/engine.h"

#include <algorithm>

#include "core/log.h"

namespace platform {

Engine::Engine() : persistent_(std::make_unique<Scene>(this, "DontDestroyOnLoad", -1)) {
  active_ = std::make_unique<Scene>(this, "Untitled", -1);
}

Engine::~Engine() { UnloadAll(); }

void Engine::UnloadAll() {
  for (Scene* s : {active_.get(), persistent_.get()}) {
    if (!s) continue;
    while (!s->objects_.empty()) {
      auto roots = s->rootObjects();
      for (GameObject* r : roots) DestroyNow(r);
    }
  }
  prototypeHolder_ = nullptr;
  prototypes_.clear();
}

// --- registration and lifecycle -------------------------------------------------------------

void Engine::Register(Component* c) {
  c->registryIndex_ = components_.size();
  components_.push_back(c);
  ++componentsAdded_;
}

void Engine::JoinHooks(Component* c) {
  const unsigned kHookBits[3] = {Component::kUpdateHook, Component::kLateUpdateHook,
                                 Component::kFixedUpdateHook};
  for (int l = 0; l < 3; ++l) {
    // A slot of 0 or more means already listed. A set bit means the empty base hook has run once
    // for this component, so it is not listed for that hook again.
    if (c->hookSlot_[l] >= 0 || (c->unusedHooks_ & kHookBits[l])) continue;
    c->hookSlot_[l] = long(hookLists_[l].size());
    hookLists_[l].push_back(c);
  }
  if (!c->started_ && !c->inStartList_) {
    c->inStartList_ = true;
    startList_.emplace_back(c);
  }
}

void Engine::LeaveHooks(Component* c) {
  for (int l = 0; l < 3; ++l) {
    if (c->hookSlot_[l] < 0) continue;
    // Nulled, not erased: RunHook may be walking this list, and erasing would shift the components
    // it has yet to call.
    hookLists_[l][std::size_t(c->hookSlot_[l])] = nullptr;
    c->hookSlot_[l] = -1;
  }
}

template <typename Fn>
void Engine::RunHook(int l, unsigned hook, Fn call) {
  // Index loop with the size fixed at the start: components joining now wait for the next
  // frame, except those an Update switched back on (run after the others, below).
  std::vector<Component*>& list = hookLists_[l];
  const std::size_t count = list.size();
  bool holes = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c) {
      holes = true;
      continue;
    }
    if (!c->started_) continue;
    call(c);
    // The slot is compared first: if the call ended the component, its slot was cleared and `c`
    // may be gone, so its flags must not be read.
    if (list[i] == c && (c->unusedHooks_ & hook)) {  // the class has no such call
      list[i] = nullptr;
      c->hookSlot_[l] = -1;
      holes = true;
    } else if (list[i] == nullptr) {
      holes = true;
    }
  }
  // Components re-enabled during the Update pass: Start if owed, then their Update.
  for (std::size_t i = count; l == 0 && i < list.size(); ++i) {
    Component* c = list[i];
    if (!c) {
      holes = true;
      continue;
    }
    // A newly created component lacks the flag and waits for the next frame. One re-enabled by
    // these late Updates has it and is reached too, as the loop rereads the size.
    if (!c->joinsThisPass_) continue;
    c->joinsThisPass_ = false;
    if (!c->isActiveAndEnabled()) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      if (list[i] != c || !c->isActiveAndEnabled()) {
        holes = holes || list[i] == nullptr;
        continue;
      }
    }
    call(c);
    if (list[i] == c && (c->unusedHooks_ & hook)) {
      list[i] = nullptr;
      c->hookSlot_[l] = -1;
      holes = true;
    } else if (list[i] == nullptr) {
      holes = true;
    }
  }
  if (!holes) return;
  // Closes the gaps with the order kept: [A, null, B] becomes [A, B] and B's slot goes from 2 to
  // 1. A slot cleared behind the loops above is found by the next pass.
  std::size_t w = 0;
  for (std::size_t r = 0; r < list.size(); ++r) {
    if (!list[r]) continue;
    list[w] = list[r];
    list[w]->hookSlot_[l] = long(w);
    ++w;
  }
  list.resize(w);
}

void Engine::Unregister(Component* c) {
  LeaveHooks(c);
  if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
    components_[c->registryIndex_] = nullptr;
    componentsDirty_ = true;
  }
}

void Engine::CompactComponents() {
  if (!componentsDirty_) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < components_.size(); ++r) {
    if (!components_[r]) continue;
    components_[w] = components_[r];
    components_[w]->registryIndex_ = w;
    ++w;
  }
  components_.resize(w);
  componentsDirty_ = false;
}

// Runs Awake once and OnEnable once per enabling. On an inactive object it returns with awoken_
// unchanged, so a first Awake stays owed until a later call finds the object active.
void Engine::RunCreation(Component* c) {
  if (c->destroyPending_ || !c->gameObject_ || c->gameObject_->destroyPending_ ||
      !c->gameObject_->activeInHierarchy())
    return;
  ++creationDepth_;
  const bool reEnabled = c->awoken_;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Asked again because Awake may have disabled, deactivated or destroyed its own object.
  if (!c->destroyPending_ && !c->gameObject_->destroyPending_ &&
      c->gameObject_->activeInHierarchy() && c->enabled_ && !c->onEnableCalled_) {
    // Set and joined before the hook runs, so an OnEnable that disables its own component gets its
    // OnDisable and leaves the lists again.
    c->onEnableCalled_ = true;
    JoinHooks(c);
    // A component switched back on by an earlier Update (the dot on the first press) runs in
    // this very pass, so the press moves it in the frame it came.
    if (inUpdatePass_ && reEnabled && c->hookSlot_[0] >= 0) c->joinsThisPass_ = true;
    c->OnEnable();
  }
  --creationDepth_;
  FlushDestroys();
}

// Outside a frame, destroys asked for during creation calls run once those calls returned.
void Engine::FlushDestroys() {
  if (inFrame_ || creationDepth_ > 0 || batch_ > 0) return;
  RunDestroyQueues();
}

// Destroys may ask for more destroys (an OnDestroy that ends another object): run to empty.
void Engine::RunDestroyQueues() {
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    // The queue is moved out so an OnDestroy can add requests to the member while this one is
    // walked; the outer loop then picks them up. An empty Ref belongs to an object already gone.
    auto goQueue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : goQueue)
      if (r) DestroyNow(r.get());
    auto cQueue = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (auto& r : cQueue)
      if (r) DestroyComponentNow(r.get());
  }
}

void Engine::RunDisable(Component* c) {
  if (!c->onEnableCalled_) return;
  c->onEnableCalled_ = false;
  LeaveHooks(c);
  c->OnDisable();
}

void Engine::EndBatch() {
  if (batch_ <= 0) return;
  // Where this batch began in pendingCreation_. If an outer batch starts at 0 and an inner one at
  // 3, the inner end pops the 3 and returns, and the outer end wakes everything from 0 on.
  const std::size_t start = batchStarts_.back();
  batchStarts_.pop_back();
  // A batch nested in builder code belongs to the enclosing one: its objects wake with the
  // scene, in creation order.
  if (--batch_ > 0) return;
  // Take the entries out first: a creation call may Instantiate, whose batch then wakes only
  // its own objects.
  std::vector<Ref<Component>> mine(pendingCreation_.begin() + long(start), pendingCreation_.end());
  pendingCreation_.resize(start);
  for (auto& r : mine)
    if (Component* c = r.get()) RunCreation(c);
  FlushDestroys();
}

// --- scenes ---------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder build) {
  sceneBuilders_.emplace_back(std::move(name), std::move(build));
}

bool Engine::HasScene(const std::string& name) const {
  for (auto& [n, b] : sceneBuilders_)
    if (n == name) return true;
  return false;
}

bool Engine::LoadScene(const std::string& name) {
  for (std::size_t i = 0; i < sceneBuilders_.size(); ++i)
    if (sceneBuilders_[i].first == name) return LoadScene(static_cast<int>(i));
  core::Log::Error("LoadScene: no scene named \"" + name + "\"");
  return false;
}

bool Engine::LoadScene(int index) {
  if (index < 0 || index >= SceneCount()) {
    core::Log::Error("LoadScene: no scene with index " + std::to_string(index));
    return false;
  }
  // Inside a frame the running hooks still use the old scene, so just the index is kept and Frame
  // loads it at the end; a later request in the same frame replaces it.
  if (inFrame_) {
    pendingLoad_ = index;
  } else {
    DoLoad(index);
  }
  return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  for (std::size_t i = 0; i < sceneBuilders_.size(); ++i) {
    if (sceneBuilders_[i].first != name) continue;
    pendingAsync_ = op;
    pendingAsyncLoad_ = static_cast<int>(i);
    asyncRequestedFrame_ = time_.frameCount;
    op->progress = 0.1f;
    return op;
  }
  core::Log::Error("LoadSceneAsync: no scene named \"" + name + "\"");
  op->isDone = true;
  return op;
}

void Engine::DoLoad(int index) {
  // Old scene: every object ends (disabled, destroyed) before the new one is built.
  if (active_) {
    while (!active_->objects_.empty()) {
      auto roots = active_->rootObjects();
      for (GameObject* r : roots) DestroyNow(r);
    }
  }
  sequences_.SetClock({time_.time, time_.realtimeSinceStartup, time_.frameCount});
  // Made active before the builder runs, since CreateObject without a parent puts objects in
  // active_. The batch holds back Awake until the whole scene stands, and sceneLoaded is raised
  // after that.
  active_ = std::make_unique<Scene>(this, sceneBuilders_[index].first, index);
  BeginBatch();
  sceneBuilders_[index].second(*active_);
  EndBatch();
  CompactComponents();
  sceneLoaded.Raise(*active_);
}

// --- objects --------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  Scene* s = parent ? parent->gameObject()->scene() : active_.get();
  return s->CreateObject(std::move(name), parent);
}

GameObject* Engine::Instantiate(const Template& tmpl, Transform* parent) {
  if (!tmpl) {
    core::Log::Error("Instantiate: empty template \"" + tmpl.name + "\"");
    return nullptr;
  }
  // Components wake when the outermost batch ends, with the whole tree in place, so an Awake can
  // find its siblings and children.
  BeginBatch();
  GameObject* go = tmpl.build(*this, parent);
  EndBatch();
  return go;
}

GameObject* Engine::Prototype(const Template& tmpl) {
  if (!tmpl) return nullptr;
  // One prototype is kept per template id; if the cached object has died its Ref is empty and a
  // new one is built.
  for (auto& [key, ref] : prototypes_)
    if (key == tmpl.id && ref) return ref.get();
  if (!prototypeHolder_) {
    prototypeHolder_ = persistent_->CreateObject("Prototypes");
    // The inactive holder makes RunCreation turn back, so components built under it are not woken
    // when the batch ends.
    prototypeHolder_->SetActive(false);
  }
  BeginBatch();
  GameObject* go = tmpl.build(*this, &prototypeHolder_->transform());
  EndBatch();
  prototypes_.emplace_back(tmpl.id, go);
  return go;
}

void Engine::Destroy(GameObject* go) {
  if (!go || go->destroyPending_) return;
  if (!inFrame_ && creationDepth_ == 0 && batch_ == 0) {
    DestroyNow(go);
    return;
  }
  go->destroyPending_ = true;
  destroyQueue_.push_back(go);
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  if (!inFrame_ && creationDepth_ == 0 && batch_ == 0) {
    DestroyComponentNow(c);
    return;
  }
  c->destroyPending_ = true;
  destroyComponentQueue_.push_back(c);
}

void Engine::DestroyImmediate(GameObject* go) {
  if (go) DestroyNow(go);
}

void Engine::DestroyComponentNow(Component* c) {
  if (!c->IsAlive() || !c->gameObject_) return;
  RunDisable(c);
  sequences_.StopOwner(reinterpret_cast<std::uintptr_t>(c));
  if (c->awoken_) c->OnDestroy();
  Unregister(c);
  c->gameObject_->RemoveComponent(c);
}

void Engine::DestroyNow(GameObject* root) {
  if (!root || !root->IsAlive()) return;
  std::vector<GameObject*> all;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    all.push_back(g);
    for (Transform* t : g->transform().children()) stack.push_back(t->gameObject());
  }
  std::vector<Ref<GameObject>> refs(all.begin(), all.end());
  for (GameObject* g : all) {
    g->destroyPending_ = true;
    for (auto& c : g->components_) {
      RunDisable(c.get());
      sequences_.StopOwner(reinterpret_cast<std::uintptr_t>(c.get()));
    }
  }
  for (auto& r : refs) {
    if (!r) continue;
    for (std::size_t i = 0; i < r->components_.size(); ++i) {
      Component* c = r->components_[i].get();
      if (c->awoken_) {
        // Cleared first so a nested destroy of the same object does not run OnDestroy twice.
        // Components that never woke get none.
        c->awoken_ = false;
        c->OnDestroy();
      }
    }
  }
  for (auto& r : refs) {
    if (!r) continue;
    for (auto& c : r->components_) {
      Unregister(c.get());
      c->Untrack();
    }
  }
  // Children first, so no parent pointer dangles while the tree goes.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    GameObject* g = it->get();
    if (!g) continue;
    // Walks a copy, because SetParent changes the list of children.
    for (Transform* t : std::vector<Transform*>(g->transform().children())) t->SetParent(nullptr);
    g->transform().SetParent(nullptr);
    auto owned = g->scene_->Take(g);
  }
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->transform().parent()) go->transform().SetParent(nullptr, true);
  if (go->scene_ == persistent_.get()) return;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // Scenes own their objects one by one, so each descendant has to be moved, not just the root.
    if (auto owned = g->scene_->Take(g)) persistent_->Adopt(std::move(owned));
    for (Transform* t : g->transform().children()) stack.push_back(t->gameObject());
  }
}

bool Engine::Findable(const Component* c, bool includeInactive) const {
  if (!c->gameObject_ || c->destroyPending_ || c->gameObject_ == prototypeHolder_) return false;
  if (includeInactive) {
    // The holder is inactive, so its prototypes could turn up just in this case; walking up the
    // parents keeps anything below it out of the results.
    for (const Transform* t = &c->gameObject_->transform(); t; t = t->parent())
      if (t->gameObject() == prototypeHolder_) return false;
    return true;
  }
  return c->gameObject_->activeInHierarchy();
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (Scene* s : {active_.get(), persistent_.get()})
    for (auto& o : s->objects_)
      if (o->tag() == tag && o->activeInHierarchy() && !o->destroyPending_) out.push_back(o.get());
  return out;
}

GameObject* Engine::Find(const std::string& name) const {
  for (Scene* s : {active_.get(), persistent_.get()})
    for (auto& o : s->objects_)
      if (o->name() == name && o->activeInHierarchy() && !o->destroyPending_) return o.get();
  return nullptr;
}

// --- the frame ------------------------------------------------------------------------------

void Engine::UpdateClock() {
  sequences_.SetClock({time_.time, time_.realtimeSinceStartup, time_.frameCount});
}

void Engine::Frame(double realDelta) {
  inFrame_ = true;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime += realDelta;
  time_.realtimeSinceStartup += realDelta;
  // Caps a long frame and treats a negative scale as 0: with a maximum of 0.1, a 0.5 s frame at
  // scale 2 advances game time by 0.2 s. The unscaled clocks above take the full 0.5.
  const double scaled =
      std::min(realDelta, time_.maximumDeltaTime) * std::max(0.0, time_.timeScale);
  const double frameStart = time_.time;

  // Start runs before an object's first physics step and first Update.
  RunStarts();

  // 2. Fixed steps on scaled time; none while the time scale is 0.
  accumulator_ += scaled;
  // A fixed step of 0 or less would keep the loop below from ending, hence the fallback.
  const double step = time_.fixedDeltaTime > 0 ? time_.fixedDeltaTime : 0.005;
  // With a step of 0.02, a 0.05 s frame runs two steps and carries 0.01 over. The tiny tolerance
  // keeps rounding from pushing a due step into the next frame.
  while (accumulator_ >= step - 1e-9) {
    accumulator_ -= step;
    time_.fixedTime += step;
    time_.time = time_.fixedTime;
    time_.deltaTime = step;
    time_.inFixedStep = true;
    UpdateClock();
    RunHook(2, Component::kFixedUpdateHook, [](Component* c) { c->FixedUpdate(); });
    for (auto& s : systems_) s->FixedStep(*this);
    time_.inFixedStep = false;
    sequences_.ResumePhysicsStep();
  }
  // Any steps left the clock at fixed time; it returns to frame time, which also holds the
  // remainder not yet stepped.
  time_.time = frameStart + scaled;
  time_.deltaTime = scaled;
  UpdateClock();

  // 3. Start (for anything created during the steps), then Update.
  RunStarts();
  inUpdatePass_ = true;
  RunHook(0, Component::kUpdateHook, [](Component* c) { c->Update(); });
  inUpdatePass_ = false;

  // 4. Frame waits, then delayed calls.
  sequences_.ResumeFrame();

  // 5. After-frame updates.
  RunHook(1, Component::kLateUpdateHook, [](Component* c) { c->LateUpdate(); });

  // 6. Rendering.
  for (auto& s : systems_) s->Render(*this);

  // 7. End of frame.
  sequences_.ResumeEndOfFrame();
  for (auto& s : systems_) s->EndFrame(*this);
  // Still inside the frame, so destroys asked for by an OnDestroy join the queues being drained,
  // and a scene load is put off to the lines below.
  RunDestroyQueues();

  inFrame_ = false;
  if (pendingLoad_ >= 0) {
    const int idx = pendingLoad_;
    pendingLoad_ = -1;
    DoLoad(idx);
  } else if (pendingAsyncLoad_ >= 0 && time_.frameCount > asyncRequestedFrame_) {
    const int idx = pendingAsyncLoad_;
    pendingAsyncLoad_ = -1;
    // Taken out before the load, so the new scene's hooks can ask for another async load. A
    // request from frame 10 is served at the end of frame 11 at the earliest, and an ordinary
    // pending load goes first.
    auto op = std::move(pendingAsync_);
    if (op) op->progress = 0.9f;
    DoLoad(idx);
    if (op) {
      op->progress = 1.0f;
      op->isDone = true;
    }
  }
  CompactComponents();
}

void Engine::RunStarts() {
  // Only components still owed a Start; an inactive one keeps waiting for its activation.
  if (startList_.empty()) return;
  // The size is reread each turn, so an active component created by a Start gets its own in the
  // same pass.
  for (std::size_t i = 0; i < startList_.size(); ++i) {
    Component* c = startList_[i].get();
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  // Disabled ones leave too: enabling runs OnEnable, which brings them back.
  std::erase_if(startList_, [](const Ref<Component>& r) {
    if (r && (r->started_ || !r->isActiveAndEnabled())) r->inStartList_ = false;
    return !r || !r->inStartList_;
  });
}

void Engine::SendApplicationPause(bool paused) {
  // Indexed, as a handler may add components and make the vector reallocate; empty slots left by
  // Unregister are skipped.
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

std::size_t Engine::LiveObjectCount() const {
  std::size_t n = 0;
  for (const Scene* scene : {active_.get(), persistent_.get()})
    if (scene)
      for (const auto& o : scene->objects()) n += o ? 1 : 0;
  return n;
}

std::size_t Engine::LiveComponentCount() const {
  std::size_t n = 0;
  // Cleared slots are not counted, so the number is right before compaction too.
  for (const Component* c : components_) n += c ? 1 : 0;
  return n;
}

}  // namespace platform
