#pragma once
// 2D trigger colliders as components. An object with a Rigidbody2D is a mover (its circle
// collider is swept every physics step); every other collider is a trigger. Enter and exit
// reach OnTriggerEnter2D / OnTriggerExit2D on the components of both objects.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/trigger_world.h"

namespace platform {

class Collider2D : public Component {
 public:
  glm::vec2 offset{0.0f};  // local units
  bool isTrigger = true;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Re-reads the shape after a change of its fields (radius, size, points).
  void Refresh();
  bool IsTouching(const Collider2D& other) const;
  BodyHandle body() const { return body_; }
  bool isMover() const { return mover_; }

 protected:
  virtual TriggerShape LocalShape() const = 0;
  virtual float MoverRadius() const { return 0.1f; }

 private:
  friend class Physics2D;
  BodyHandle body_{};
  bool mover_ = false;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;  // local units

 protected:
  TriggerShape LocalShape() const override { return CircleShape{offset, radius}; }
  float MoverRadius() const override;
};

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1.0f};  // local units

 protected:
  TriggerShape LocalShape() const override { return BoxShape{offset, size * 0.5f, 0.0f}; }
};

// A polygon read as an outline: a trigger for the area inside; its points are also the data
// the authoring tools and the appear effects read.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<glm::vec2> points;  // local units, closed
  const std::vector<glm::vec2>& GetPath() const { return points; }

 protected:
  TriggerShape LocalShape() const override;
};

// Marks the object's collider as the moving body (kinematic: moved by its transform).
class Rigidbody2D : public Component {
 public:
  // Places the body without sweeping the way there (respawn).
  void Teleport(const glm::vec3& position);
};

class Physics2D : public EngineSystem {
 public:
  explicit Physics2D(Engine& engine, float cellSize = 2.0f);
  ~Physics2D() override;
  void FixedStep(Engine& engine) override;
  TriggerWorld& world() { return world_; }

  void Add(Collider2D& c);
  void Remove(Collider2D& c, bool quiet);
  void Teleport(Collider2D& c, const glm::vec3& position);

 private:
  void Sync(Collider2D& c);
  Engine& engine_;
  TriggerWorld world_;
  std::vector<Ref<Collider2D>> movers_;
  std::vector<Ref<Collider2D>> dirty_;
};

}  // namespace platform
