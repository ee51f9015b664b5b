/*
 * Connects collider components to a TriggerWorld and turns its events into calls on components.
 * Enabling a collider adds a body, disabling switches the body off, and destroying or refreshing
 * removes it. Each FixedStep first brings the bodies up to date with their transforms, then steps
 * the world and delivers the enter and exit events. Bodies carry a packed handle instead of a
 * pointer, because handlers may destroy colliders while events are still waiting to be delivered.
 */
#include "platform/physics2d.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The index fills the upper 32 bits and the generation the lower ones: index 3 with generation 7
// becomes 0x0000000300000007. Unpack takes it apart the same way.
std::uint64_t Pack(core::Handle h) { return (std::uint64_t(h.index) << 32) | h.generation; }

// Answers nullptr when the handle no longer leads to an object, or when the object is not a
// collider. The pointer from the table is read as core::Tracked first, since a void pointer cannot
// be cast dynamically.
Collider2D* Unpack(std::uint64_t data) {
  core::Handle h{std::uint32_t(data >> 32), std::uint32_t(data & 0xFFFFFFFFu)};
  void* p = core::HandleTable::Objects().Get(h);
  return p ? dynamic_cast<Collider2D*>(static_cast<core::Tracked*>(p)) : nullptr;
}

// Drops the depth and turns the angle from degrees into radians.
TriggerTransform WorldPose(const Transform& t) {
  const glm::vec3 p = t.position();
  const glm::vec3 s = t.lossyScale();
  return {glm::vec2(p), glm::radians(t.eulerZ()), glm::vec2(s)};
}

// The engine is asked for only once the component has an object; without one, or without a physics
// system, the answer is nullptr and the callers do nothing.
Physics2D* SystemOf(Component& c) {
  return c.gameObject() ? c.engine().GetSystem<Physics2D>() : nullptr;
}

}  // namespace

void Collider2D::OnEnable() {
  if (auto* p = SystemOf(*this)) p->Add(*this);
}
void Collider2D::OnDisable() {
  if (auto* p = SystemOf(*this)) p->Remove(*this, false);
}
void Collider2D::OnDestroy() {
  if (auto* p = SystemOf(*this)) p->Remove(*this, true);
}
// The body has to go first: for a collider that still has a valid one, Add only switches it on and
// updates its placement, and the new shape would not be read.
void Collider2D::Refresh() {
  if (!isActiveAndEnabled()) return;
  if (auto* p = SystemOf(*this)) {
    p->Remove(*this, true);
    p->Add(*this);
  }
}

// The world is asked with the mover first and the other body second, so the pair is turned round
// when only `other` moves. Two triggers never count as touching.
bool Collider2D::IsTouching(const Collider2D& other) const {
  auto* p = const_cast<Collider2D*>(this)->gameObject() ? engine().GetSystem<Physics2D>() : nullptr;
  if (!p) return false;
  if (mover_) return p->world().IsTouching(body_, other.body_);
  if (other.mover_) return p->world().IsTouching(other.body_, body_);
  return false;
}

// A mover stays a circle under uneven scale and takes the larger side; mirroring does not matter.
// Radius 0.5 at scale (-2, 1) gives 0.5 * 2 = 1.
float CircleCollider2D::MoverRadius() const {
  const glm::vec3 s = transform().lossyScale();
  return radius * std::max(std::abs(s.x), std::abs(s.y));
}

TriggerShape PolygonCollider2D::LocalShape() const {
  std::vector<glm::vec2> pts = points;
  for (auto& p : pts) p += offset;
  return PolygonShape{std::move(pts), true};
}

// The world's body is moved along with the transform; otherwise the next FixedStep would pass the
// new place on as ordinary movement and sweep the way there.
void Rigidbody2D::Teleport(const glm::vec3& position) {
  transform().SetPosition(position);
  if (auto* c = GetComponent<Collider2D>())
    if (auto* p = engine().GetSystem<Physics2D>()) p->Teleport(*c, position);
}

Physics2D::Physics2D(Engine& engine, float cellSize) : engine_(engine), world_(cellSize) {
  // Only triggers that have a body are noted, since FixedStep reads the position of enabled movers
  // anyway. A collider that moves several times between steps is listed several times, which only
  // repeats the same update.
  engine_.colliderMoved = [this](GameObject& go) {
    for (auto* c : go.GetComponents<Collider2D>())
      if (!c->mover_ && c->body_.index != BodyHandle::kNone) dirty_.push_back(c);
  };
}

// The hook holds `this`, so it must not stay behind in the engine.
Physics2D::~Physics2D() { engine_.colliderMoved = nullptr; }

// Either wakes the body kept since the collider was disabled, or makes a new one.
void Physics2D::Add(Collider2D& c) {
  if (c.body_.index != BodyHandle::kNone && world_.IsValid(c.body_)) {
    world_.SetEnabled(c.body_, true);
    Sync(c);
    return;
  }
  // Decided when the body is made: a Rigidbody2D added later takes effect only once the body is
  // rebuilt, for example through Refresh.
  c.mover_ = c.GetComponent<Rigidbody2D>() != nullptr;
  // Counts bodies, not enabled colliders: it goes up once here and down once when Remove drops the
  // body, and disabling leaves it alone.
  c.gameObject()->colliderCount += 1;
  const std::uint64_t data = Pack(c.handle());
  if (c.mover_) {
    const glm::vec3 p = c.transform().position();
    c.body_ = world_.AddMover(glm::vec2(p) + c.offset, c.MoverRadius(), data);
    movers_.push_back(&c);
  } else {
    c.body_ = world_.AddTrigger(c.LocalShape(), WorldPose(c.transform()), data);
  }
}

// `quiet` drops the body altogether; without it the body is only switched off. A collider without
// a body is passed over, so a second removal does no harm.
void Physics2D::Remove(Collider2D& c, bool quiet) {
  if (c.body_.index == BodyHandle::kNone) return;
  if (!quiet) {
    // Disabling keeps the body so the world can report the exit of what it touched.
    world_.SetEnabled(c.body_, false);
    return;
  }
  world_.Remove(c.body_);
  c.body_ = {};
  if (c.gameObject()) c.gameObject()->colliderCount -= 1;
  std::erase_if(movers_, [&](const Ref<Collider2D>& r) { return !r || r.get() == &c; });
}

void Physics2D::Teleport(Collider2D& c, const glm::vec3& position) {
  if (c.mover_ && world_.IsValid(c.body_)) world_.Teleport(c.body_, glm::vec2(position) + c.offset);
}

// Movers get their radius here as well, which FixedStep leaves out: it updates only their
// position.
void Physics2D::Sync(Collider2D& c) {
  if (!world_.IsValid(c.body_)) return;
  if (c.mover_) {
    world_.SetPosition(c.body_, glm::vec2(c.transform().position()) + c.offset);
    world_.SetRadius(c.body_, c.MoverRadius());
  } else {
    world_.SetTransform(c.body_, WorldPose(c.transform()));
  }
}

// The order matters: triggers and movers must both be in place before Step, or its events would
// describe old positions.
void Physics2D::FixedStep(Engine&) {
  for (auto& r : dirty_)
    if (r) Sync(*r);
  dirty_.clear();
  // Dead references go first, because the loop below uses each one without a check.
  std::erase_if(movers_, [](const Ref<Collider2D>& r) { return !r; });
  for (auto& r : movers_)
    if (world_.IsEnabled(r->body_))
      world_.SetPosition(r->body_, glm::vec2(r->transform().position()) + r->offset);
  const auto events = world_.Step();  // a copy: handlers may add or remove colliders
  for (const TriggerEvent& e : events) {
    // Looked up per event, not once for all, as an earlier handler may have destroyed either
    // collider; the event is then skipped.
    Collider2D* mover = Unpack(e.moverData);
    Collider2D* trigger = Unpack(e.triggerData);
    if (!mover || !trigger) continue;
    // These notice whether the first delivery destroyed one of the two, in which case the second
    // is left out.
    Ref<Collider2D> mref(mover), tref(trigger);
    auto deliver = [&](Collider2D* to, Collider2D& other) {
      GameObject* go = to->gameObject();
      if (!go) return;
      // The handlers run over a copy of the list, so they may add or destroy components of this
      // object. Those added meanwhile do not get this event, and those destroyed or disabled
      // before their turn are skipped.
      std::vector<Ref<Component>> targets;
      for (auto& comp : go->components()) targets.emplace_back(comp.get());
      for (auto& t : targets) {
        if (!t || !t->isActiveAndEnabled()) continue;
        if (e.type == TriggerEventType::Enter)
          t->OnTriggerEnter2D(other);
        else
          t->OnTriggerExit2D(other);
      }
    };
    // The trigger's object hears of the contact before the mover's.
    deliver(trigger, *mover);
    if (mref && tref) deliver(mover, *trigger);
  }
}

}  // namespace platform
