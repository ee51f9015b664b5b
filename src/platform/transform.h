#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = false);

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);

  glm::vec3 position() const;  // world
  glm::quat rotation() const;  // world
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);

  // Rotation about z in degrees, the only rotation a 2D game turns.
  float eulerZ() const;
  void SetEulerZ(float degrees);
  void SetLocalEulerZ(float degrees);
  float localEulerZ() const;

  // Kept until this transform or an ancestor changes: followers set their world position every
  // physics step, and every parent up the chain would be multiplied out (and inverted) again.
  const glm::mat4& localToWorld() const;
  const glm::mat4& worldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  // Bumped on every change of this transform or an ancestor; cheap change detection.
  unsigned version() const;

 private:
  void Touched();
  // The latest change stamp of this transform and its ancestors (stamps only grow).
  std::uint64_t Stamp() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::uint64_t version_ = 1;
  mutable glm::mat4 world_{1.0f};
  mutable glm::mat4 inverse_{1.0f};
  mutable std::uint64_t worldStamp_ = 0, inverseStamp_ = 0;
};

}  // namespace platform
