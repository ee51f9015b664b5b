/*
 * Keeps world matrices for a tree of transforms and rebuilds them only when read. Each setter ends
 * in Touched, which stamps the transform with the next number of a shared counter. Children are
 * not visited on a change: a read takes the highest stamp from itself to the root and reuses its
 * cached matrix while that number still matches. World setters convert into the parent's space
 * first, so only local values are stored.
 */
#include "platform/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"

namespace platform {

namespace {
// One counter for all transforms, so the latest change anywhere holds the highest number; with a
// counter each, a parent going from 3 to 4 would stay hidden under a child at 9.
std::uint64_t g_version = 1;  // 64 bits: a long session never wraps it
}

void Transform::Touched() {
  version_ = ++g_version;
  if (owner_) owner_->OnTransformChanged();
}

std::uint64_t Transform::Stamp() const {
  std::uint64_t v = version_;
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
  return v;
}

unsigned Transform::version() const { return static_cast<unsigned>(Stamp()); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // A cycle would keep the walks up parent_, as in Stamp, from ever ending.
  for (const Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before parent_ changes, since both are worked out through it.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
  }
  // Needed even when nothing local changed: a child at 12 moved between parents at 5 and 7 keeps
  // Stamp 12 and would reuse the old parent's matrix.
  Touched();
  if (owner_) owner_->OnParentChanged();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  Touched();
}
void Transform::SetLocalRotation(const glm::quat& r) {
  localRotation_ = r;
  Touched();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  Touched();
}

const glm::mat4& Transform::localToWorld() const {
  const std::uint64_t stamp = Stamp();
  if (stamp == worldStamp_) return world_;
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(glm::mat4(1.0f), localScale_);
  world_ = parent_ ? parent_->localToWorld() * m : m;
  worldStamp_ = stamp;
  return world_;
}

const glm::mat4& Transform::worldToLocal() const {
  const std::uint64_t stamp = Stamp();
  if (stamp == inverseStamp_) return inverse_;
  inverse_ = glm::inverse(localToWorld());
  inverseStamp_ = stamp;
  return inverse_;
}

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f))
                 : localPosition_;
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(world, 1.0f)) : world);
}

void Transform::SetRotation(const glm::quat& world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

float Transform::eulerZ() const {
  const glm::quat q = rotation();
  // With w = z = 0.7071 and x = y = 0 this is atan2(1, 0), 90 degrees; results lie in -180 to 180.
  return glm::degrees(
      std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)));
}
float Transform::localEulerZ() const {
  const glm::quat& q = localRotation_;
  return glm::degrees(
      std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)));
}
void Transform::SetEulerZ(float degrees) {
  SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}
void Transform::SetLocalEulerZ(float degrees) {
  SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

}  // namespace platform
