/*
 * Gives a component its way to the engine through its owning object: the scene, clock, services
 * and sequence runner are reached via gameObject_. Sequences and delayed calls are filed under the
 * component's own address, and that key is what the stop-all and cancel calls use to find them
 * again.
 */
#include "platform/component.h"

#include "platform/engine.h"

namespace platform {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene* Component::scene() const { return gameObject_ ? gameObject_->scene() : nullptr; }
Engine& Component::engine() const { return gameObject_->scene()->engine(); }
const Time& Component::time() const { return engine().time(); }
Services& Component::services() const { return engine().services(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // On an inactive object only the flag changes, so neither OnEnable nor OnDisable runs here.
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  Engine& e = engine();
  if (on) {
    // During a batch the component waits in the pending list, so its hooks run once the whole
    // batch is built.
    if (e.batch_ > 0)
      e.pendingCreation_.push_back(this);
    else
      e.RunCreation(this);
  } else {
    e.RunDisable(this);
  }
}

core::SequenceId Component::StartSequence(core::Sequence seq) {
  // A sequence needs a live owner: an inactive object runs none (as deactivation stops them).
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return 0;
  return engine().sequences().Start(std::move(seq), reinterpret_cast<std::uintptr_t>(this));
}

void Component::StopSequence(core::SequenceId& id) {
  if (gameObject_) engine().sequences().Stop(id);
  id = 0;
}

void Component::StopAllSequences() {
  if (gameObject_) engine().sequences().StopOwner(reinterpret_cast<std::uintptr_t>(this));
}

core::SequenceId Component::Invoke(std::function<void()> fn, double delay) {
  return engine().sequences().Invoke(std::move(fn), delay, reinterpret_cast<std::uintptr_t>(this));
}

void Component::CancelInvoke() {
  engine().sequences().CancelInvokes(reinterpret_cast<std::uintptr_t>(this));
}

}  // namespace platform
