#pragma once
// Trigger physics without an engine: static triggers (circle, box, polygon) and a few moving
// circles. Each Step sweeps every mover along the path it took since the previous step, so a
// fast mover never skips a small trigger, and reports enter / exit in the order the path meets
// them. A uniform grid keeps the cost independent of triggers far from the movers.
#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {

struct CircleShape {
  glm::vec2 center{0.0f};
  float radius = 0.5f;
};

// `angle` in radians, counterclockwise.
struct BoxShape {
  glm::vec2 center{0.0f};
  glm::vec2 halfExtents{0.5f};
  float angle = 0.0f;
};

// A closed outline triggers on the area inside it (and its rim); an open one on the line only,
// which only a mover with a radius can touch.
struct PolygonShape {
  std::vector<glm::vec2> points;
  bool closed = true;
};

using TriggerShape = std::variant<CircleShape, BoxShape, PolygonShape>;

// Names a body; a removed body's handle stays invalid even when its slot is reused.
struct BodyHandle {
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  uint32_t index = kNone;
  uint32_t generation = 0;

  friend bool operator==(const BodyHandle&, const BodyHandle&) = default;
};

enum class TriggerEventType { Enter, Exit };

struct TriggerEvent {
  BodyHandle mover;
  BodyHandle trigger;
  TriggerEventType type = TriggerEventType::Enter;
  uint64_t moverData = 0;
  uint64_t triggerData = 0;
  // Fraction of the mover's path in this step where it happened (0 for queued exits).
  float time = 0.0f;
};

// Where a trigger's local shape sits in the world; scale applies before rotation.
struct TriggerTransform {
  glm::vec2 position{0.0f};
  float angle = 0.0f;
  glm::vec2 scale{1.0f};
};

class TriggerWorld {
 public:
  // Cells should be about the size of a typical trigger; non-positive values fall back to 1.
  explicit TriggerWorld(float cellSize = 4.0f);

  // Invalid handle (and a log line) for a shape with non-finite numbers, a negative size or
  // too few points.
  BodyHandle AddTrigger(const TriggerShape& shape, const TriggerTransform& transform = {},
                        uint64_t userData = 0);
  BodyHandle AddMover(glm::vec2 position, float radius, uint64_t userData = 0);

  // Drops the body and its overlaps without events, along with queued events naming it: its
  // owner is going away and has nobody left to tell.
  void Remove(BodyHandle body);
  bool IsValid(BodyHandle body) const;
  bool IsTrigger(BodyHandle body) const;
  bool IsMover(BodyHandle body) const;

  // Disabling a body that touches another queues the exit at once; the next Step reports it
  // before anything else. Enabling raises enters through the next Step's sweep.
  bool SetEnabled(BodyHandle body, bool enabled);
  bool IsEnabled(BodyHandle body) const;

  bool SetShape(BodyHandle trigger, const TriggerShape& shape);
  bool SetTransform(BodyHandle trigger, const TriggerTransform& transform);
  const TriggerShape* GetShape(BodyHandle trigger) const;

  // The mover's path this step runs from its position at the previous Step to this one.
  bool SetPosition(BodyHandle mover, glm::vec2 position);
  // Moves without a path (respawn): the next Step tests only the new place.
  bool Teleport(BodyHandle mover, glm::vec2 position);
  bool SetRadius(BodyHandle mover, float radius);
  glm::vec2 GetPosition(BodyHandle mover) const;

  uint64_t GetUserData(BodyHandle body) const;
  void SetUserData(BodyHandle body, uint64_t userData);

  // Triggers the mover touched at the end of the last Step (plus none that were disabled since).
  std::vector<BodyHandle> GetOverlaps(BodyHandle mover) const;
  bool IsTouching(BodyHandle mover, BodyHandle trigger) const;

  // Events of this step, per mover in the order its path met them. The list stays untouched
  // by calls made while it is walked; the next Step replaces it.
  const std::vector<TriggerEvent>& Step();
  const std::vector<TriggerEvent>& LastEvents() const { return events_; }

  void SetCellSize(float cellSize);
  float CellSize() const { return cellSize_; }
  size_t TriggerCount() const { return triggerCount_; }

 private:
  enum class Kind : uint8_t { Free, Trigger, Mover };
  struct CellRange {
    int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  };
  struct Body {
    Kind kind = Kind::Free;
    bool enabled = true;
    uint32_t generation = 0;
    uint64_t userData = 0;
    // Triggers.
    TriggerShape localShape;
    TriggerTransform transform;
    TriggerShape worldShape;
    glm::vec2 boundsMin{0.0f}, boundsMax{0.0f};
    CellRange cells;
    bool oversized = false;
    uint32_t stamp = 0;
    // Movers.
    glm::vec2 previous{0.0f}, current{0.0f};
    float radius = 0.0f;
    std::vector<uint32_t> overlaps;  // sorted trigger slots
  };

  Body* Get(BodyHandle body, Kind kind);
  const Body* Get(BodyHandle body, Kind kind) const;
  const Body* GetAny(BodyHandle body) const;
  BodyHandle HandleOf(uint32_t slot) const { return {slot, bodies_[slot].generation}; }
  uint32_t Allocate();
  void UpdateWorldShape(uint32_t slot);
  void Insert(uint32_t slot);
  void Erase(uint32_t slot);
  uint64_t CellKey(int32_t x, int32_t y) const;
  int32_t CellCoord(float v) const;
  void QueueExit(uint32_t mover, uint32_t trigger);
  void StepMover(uint32_t slot);
  void GatherCandidates(const Body& mover, std::vector<uint32_t>& out);

  float cellSize_;
  std::vector<Body> bodies_;
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> movers_;     // slots, in creation order
  std::vector<uint32_t> oversized_;  // triggers too large for the grid, always tested
  std::unordered_map<uint64_t, std::vector<uint32_t>> grid_;
  std::vector<TriggerEvent> pending_;
  std::vector<TriggerEvent> events_;
  size_t triggerCount_ = 0;
  uint32_t stamp_ = 0;
  // Scratch kept between steps so a Step does not allocate.
  std::vector<uint32_t> candidates_;
  std::vector<uint32_t> nextOverlaps_;
  struct Timed {
    float time;
    int order;
    TriggerEvent event;
  };
  std::vector<Timed> timed_;
  std::vector<glm::vec2> intervals_;  // (from, to) fractions of a path
  std::vector<glm::vec2> pieces_;
  std::vector<float> crossings_;
};

}  // namespace platform
