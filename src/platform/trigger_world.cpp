/*
 * Reports when moving circles enter and leave trigger shapes, and at what fraction of their path.
 * Triggers are stored in world space and filed in a hash grid by their bounds; movers stay out of
 * it. Setters only change state, and Step then sweeps each enabled mover from its previous to its
 * current position, turns the stretches inside each nearby trigger into spans of 0 to 1, and
 * compares them with the overlaps kept from the step before. Those overlap lists hold sorted slot
 * numbers, which the binary searches rely on. Exits caused by switching a body off wait in
 * pending_ for the next Step.
 */
#include "platform/trigger_world.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>
#include <string>
#include <utility>

#include "core/log.h"

namespace platform {
namespace {

// A trigger covering more cells than this lives outside the grid and is always tested: one
// huge outline must not fill thousands of cells.
constexpr int64_t kMaxCellsPerTrigger = 4096;
// A path longer than this many cells tests every trigger instead of walking the cells.
constexpr int64_t kMaxQueryCells = 1024;
constexpr float kTiny = 1e-12f;

// Zero when the two directions are parallel, which the outline crossing test relies on.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Angle in radians; (1,0) turned by pi/2 becomes (0,1).
glm::vec2 Rotate(glm::vec2 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Part of the path p0 + t*d, t in [0, 1], strictly inside the circle.
bool CircleSpan(glm::vec2 p0, glm::vec2 d, glm::vec2 c, float radius, glm::vec2& span) {
  // Solves |f + t*d| = radius as a*t*t + b*t + cc = 0. From (-2,0) along (4,0) past a unit circle
  // at the origin: a = 16, b = -16, cc = 3, disc = 64, so the span is 0.25 to 0.75.
  const glm::vec2 f = p0 - c;
  const float cc = f.x * f.x + f.y * f.y - radius * radius;
  const float a = d.x * d.x + d.y * d.y;
  // A mover at rest has no path to divide by: it is inside for the whole step or not at all.
  if (a < kTiny) {
    span = {0.0f, 1.0f};
    return cc < 0.0f;
  }
  const float b = 2.0f * (f.x * d.x + f.y * d.y);
  const float disc = b * b - 4.0f * a * cc;
  // A path that just grazes the circle has disc = 0 and does not count as contact.
  if (disc <= 0.0f) return false;
  const float root = std::sqrt(disc);
  const float lo = std::max((-b - root) / (2.0f * a), 0.0f);
  const float hi = std::min((-b + root) / (2.0f * a), 1.0f);
  span = {lo, hi};
  // Clamping to the path leaves lo >= hi when the crossing lies before its start or past its end.
  return lo < hi;
}

// Part of the path strictly inside the axis-aligned box [lo, hi].
bool BoxSpan(glm::vec2 p0, glm::vec2 d, glm::vec2 lo, glm::vec2 hi, glm::vec2& span) {
  // Each axis narrows the interval in which the path lies between the two sides. With sides -1 and
  // 1, p = -3 and v = 4, the axis allows 0.5 to 1.
  float from = 0.0f, to = 1.0f;
  for (int axis = 0; axis < 2; ++axis) {
    const float p = p0[axis], v = d[axis];
    // Parallel to these sides the division is unusable, so the start alone decides; lying exactly
    // on a side is outside.
    if (std::abs(v) < 1e-9f) {
      if (p <= lo[axis] || p >= hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - p) / v, t2 = (hi[axis] - p) / v;
    // Moving in the negative direction meets the far side first.
    if (t1 > t2) std::swap(t1, t2);
    from = std::max(from, t1);
    to = std::min(to, t2);
    if (from >= to) return false;
  }
  span = {from, to};
  return true;
}

// Adds one convex piece's span to a running hull: pieces of a convex region meet the path in
// one interval, so the union of their spans is that interval.
void Grow(bool hit, glm::vec2 piece, bool& any, glm::vec2& hull) {
  if (!hit) return;
  hull = any ? glm::vec2{std::min(hull.x, piece.x), std::max(hull.y, piece.y)} : piece;
  any = true;
}

// The path in a frame where the box is axis-aligned around the origin.
bool RoundedBoxSpan(glm::vec2 p0, glm::vec2 d, glm::vec2 h, float r, glm::vec2& span) {
  bool any = false;
  glm::vec2 piece;
  Grow(BoxSpan(p0, d, {-h.x - r, -h.y}, {h.x + r, h.y}, piece), piece, any, span);
  // At r = 0 the first rectangle is already the whole box.
  if (r > 0.0f) {
    Grow(BoxSpan(p0, d, {-h.x, -h.y - r}, {h.x, h.y + r}, piece), piece, any, span);
    for (const glm::vec2 corner :
         {glm::vec2{-h.x, -h.y}, glm::vec2{h.x, -h.y}, glm::vec2{h.x, h.y}, glm::vec2{-h.x, h.y}}) {
      Grow(CircleSpan(p0, d, corner, r, piece), piece, any, span);
    }
  }
  return any;
}

// Part of the path within r of the segment a-b.
bool CapsuleSpan(glm::vec2 p0, glm::vec2 d, glm::vec2 a, glm::vec2 b, float r, glm::vec2& span) {
  if (r <= 0.0f) return false;
  const glm::vec2 ab = b - a;
  const float length = std::sqrt(ab.x * ab.x + ab.y * ab.y);
  // An edge with two equal points has no direction to normalise; what remains is a circle around
  // the point.
  if (length < 1e-6f) return CircleSpan(p0, d, a, r, span);
  // u runs along the segment and v across it. In that frame the band around the segment is an
  // axis-aligned box, and path times stay the same because the frame only turns and shifts.
  const glm::vec2 u = ab / length, v{-u.y, u.x};
  const glm::vec2 rel = p0 - a;
  const glm::vec2 lp{rel.x * u.x + rel.y * u.y, rel.x * v.x + rel.y * v.y};
  const glm::vec2 ld{d.x * u.x + d.y * u.y, d.x * v.x + d.y * v.y};
  bool any = false;
  glm::vec2 piece;
  Grow(BoxSpan(lp, ld, {0.0f, -r}, {length, r}, piece), piece, any, span);
  Grow(CircleSpan(p0, d, a, r, piece), piece, any, span);
  Grow(CircleSpan(p0, d, b, r, piece), piece, any, span);
  return any;
}

// Counts the edges a ray towards +x crosses; an odd count is inside. Comparing both ends with the
// same strict > counts a vertex shared by two edges once, and it also keeps horizontal edges away
// from the division.
bool InsidePolygon(const std::vector<glm::vec2>& pts, glm::vec2 p) {
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const glm::vec2 a = pts[i], b = pts[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

// Sorts spans and joins the ones that touch.
void Merge(std::vector<glm::vec2>& spans) {
  if (spans.size() < 2) return;
  std::sort(spans.begin(), spans.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
  size_t out = 0;
  for (size_t i = 1; i < spans.size(); ++i) {
    // <= joins spans that only meet, so 0 to 0.3 and 0.3 to 0.6 become 0 to 0.6 and no Exit and
    // Enter pair appears at 0.3. Sorting by start means only the last kept span can reach the next
    // one.
    if (spans[i].x <= spans[out].y) {
      spans[out].y = std::max(spans[out].y, spans[i].y);
    } else {
      spans[++out] = spans[i];
    }
  }
  spans.resize(out + 1);
}

// Turns away bad numbers before bounds and grid cells are derived from them. Zero sizes pass, and
// an open polygon may be a single edge of two points. On failure `why` holds the text for the log.
bool ValidShape(const TriggerShape& shape, std::string& why) {
  if (const auto* c = std::get_if<CircleShape>(&shape)) {
    if (!Finite(c->center) || !std::isfinite(c->radius) || c->radius < 0.0f) {
      why = "circle needs a finite center and a radius >= 0";
      return false;
    }
  } else if (const auto* b = std::get_if<BoxShape>(&shape)) {
    if (!Finite(b->center) || !Finite(b->halfExtents) || !std::isfinite(b->angle) ||
        b->halfExtents.x < 0.0f || b->halfExtents.y < 0.0f) {
      why = "box needs finite numbers and half extents >= 0";
      return false;
    }
  } else {
    const auto& p = std::get<PolygonShape>(shape);
    const size_t needed = p.closed ? 3 : 2;
    if (p.points.size() < needed) {
      why = "polygon needs at least " + std::to_string(needed) + " points, has " +
            std::to_string(p.points.size());
      return false;
    }
    for (const glm::vec2 pt : p.points) {
      if (!Finite(pt)) {
        why = "polygon point is not finite";
        return false;
      }
    }
  }
  return true;
}

// Negative scale is allowed: it mirrors points, while radii and half extents use its absolute
// value.
bool ValidTransform(const TriggerTransform& t) {
  return Finite(t.position) && std::isfinite(t.angle) && Finite(t.scale);
}

}  // namespace

// Positions are divided by the cell size, so zero, negative, NaN or infinite sizes fall back to 1.
TriggerWorld::TriggerWorld(float cellSize)
    : cellSize_(cellSize > 0.0f && std::isfinite(cellSize) ? cellSize : 1.0f) {}

// Reuses the slot freed last before growing bodies_. AddTrigger and AddMover take their Body
// reference only after this call.
uint32_t TriggerWorld::Allocate() {
  if (!freeSlots_.empty()) {
    const uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  bodies_.emplace_back();
  return static_cast<uint32_t>(bodies_.size() - 1);
}

TriggerWorld::Body* TriggerWorld::Get(BodyHandle body, Kind kind) {
  return const_cast<Body*>(std::as_const(*this).Get(body, kind));
}

const TriggerWorld::Body* TriggerWorld::Get(BodyHandle body, Kind kind) const {
  const Body* b = GetAny(body);
  return b && b->kind == kind ? b : nullptr;
}

// A slot can be reused, so the generation must match too. If a handle names slot 3 at generation 1
// and that body is removed, the slot moves to generation 2 and the old handle finds nothing, even
// with a new body there.
const TriggerWorld::Body* TriggerWorld::GetAny(BodyHandle body) const {
  if (body.index >= bodies_.size()) return nullptr;
  const Body& b = bodies_[body.index];
  return b.kind != Kind::Free && b.generation == body.generation ? &b : nullptr;
}

bool TriggerWorld::IsValid(BodyHandle body) const { return GetAny(body) != nullptr; }
bool TriggerWorld::IsTrigger(BodyHandle body) const { return Get(body, Kind::Trigger); }
bool TriggerWorld::IsMover(BodyHandle body) const { return Get(body, Kind::Mover); }

BodyHandle TriggerWorld::AddTrigger(const TriggerShape& shape, const TriggerTransform& transform,
                                    uint64_t userData) {
  // Both checks come before Allocate, so a refused trigger takes no slot.
  std::string why;
  if (!ValidShape(shape, why)) {
    core::Log::Warning("TriggerWorld: trigger not added: " + why);
    return {};
  }
  if (!ValidTransform(transform)) {
    core::Log::Warning("TriggerWorld: trigger not added: transform is not finite");
    return {};
  }
  const uint32_t slot = Allocate();
  Body& b = bodies_[slot];
  b.kind = Kind::Trigger;
  b.enabled = true;
  b.userData = userData;
  b.localShape = shape;
  b.transform = transform;
  // Gathering counts its stamps from 1, so 0 means not yet taken.
  b.stamp = 0;
  // Insert picks cells from the bounds this computes, so the order matters. No event is raised
  // here; a mover already standing inside gets its Enter at time 0 in the next Step.
  UpdateWorldShape(slot);
  Insert(slot);
  ++triggerCount_;
  return HandleOf(slot);
}

BodyHandle TriggerWorld::AddMover(glm::vec2 position, float radius, uint64_t userData) {
  if (!Finite(position) || !std::isfinite(radius) || radius < 0.0f) {
    core::Log::Warning("TriggerWorld: mover not added: needs a finite position and radius >= 0");
    return {};
  }
  const uint32_t slot = Allocate();
  Body& b = bodies_[slot];
  b.kind = Kind::Mover;
  b.enabled = true;
  b.userData = userData;
  // Equal ends make an empty path, so a new mover does not sweep in from a former user of the
  // slot.
  b.previous = b.current = position;
  b.radius = radius;
  b.overlaps.clear();
  movers_.push_back(slot);
  return HandleOf(slot);
}

// Raises no Exit, and drops queued events that name the body. Stale handles are ignored.
void TriggerWorld::Remove(BodyHandle body) {
  const Body* found = GetAny(body);
  if (!found) return;
  const uint32_t slot = body.index;
  Body& b = bodies_[slot];
  if (b.kind == Kind::Trigger) {
    Erase(slot);
    // Overlap lists store bare slot numbers without a generation. An entry left behind would count
    // as an overlap with the next body given this slot.
    for (const uint32_t m : movers_) {
      auto& list = bodies_[m].overlaps;
      const auto it = std::lower_bound(list.begin(), list.end(), slot);
      if (it != list.end() && *it == slot) list.erase(it);
    }
    --triggerCount_;
  } else {
    movers_.erase(std::find(movers_.begin(), movers_.end(), slot));
  }
  std::erase_if(pending_,
                [&](const TriggerEvent& e) { return e.mover == body || e.trigger == body; });
  b.kind = Kind::Free;
  // From here on, handles to the removed body fail the check in GetAny.
  ++b.generation;
  // Also frees the point lists of a polygon, which a free slot would otherwise hold on to.
  b.localShape = CircleShape{};
  b.worldShape = CircleShape{};
  b.overlaps.clear();
  freeSlots_.push_back(slot);
}

// Copies handles and user data at once, so later changes to them do not alter the event. Its time
// is 0 because it belongs to no path.
void TriggerWorld::QueueExit(uint32_t mover, uint32_t trigger) {
  pending_.push_back({HandleOf(mover), HandleOf(trigger), TriggerEventType::Exit,
                      bodies_[mover].userData, bodies_[trigger].userData, 0.0f});
}

// Switching off ends contacts right away in the overlap lists, while the Exit events arrive with
// the next Step. Switching on raises nothing itself: the next Step finds what is inside. Off and
// on again between two steps therefore gives an Exit followed by an Enter. Asking for the current
// state succeeds and does nothing.
bool TriggerWorld::SetEnabled(BodyHandle body, bool enabled) {
  if (!GetAny(body)) return false;
  Body& b = bodies_[body.index];
  if (b.enabled == enabled) return true;
  b.enabled = enabled;
  if (b.kind == Kind::Mover) {
    if (!enabled) {
      for (const uint32_t t : b.overlaps) QueueExit(body.index, t);
      b.overlaps.clear();
    }
    // Whatever it did while switched off is not a path.
    b.previous = b.current;
  } else if (!enabled) {
    // The trigger keeps its grid cells while off; StepMover skips it by its flag.
    for (const uint32_t m : movers_) {
      auto& list = bodies_[m].overlaps;
      const auto it = std::lower_bound(list.begin(), list.end(), body.index);
      if (it == list.end() || *it != body.index) continue;
      list.erase(it);
      QueueExit(m, body.index);
    }
  }
  return true;
}

bool TriggerWorld::IsEnabled(BodyHandle body) const {
  const Body* b = GetAny(body);
  return b && b->enabled;
}

bool TriggerWorld::SetShape(BodyHandle trigger, const TriggerShape& shape) {
  Body* b = Get(trigger, Kind::Trigger);
  if (!b) return false;
  std::string why;
  if (!ValidShape(shape, why)) {
    core::Log::Warning("TriggerWorld: shape kept: " + why);
    return false;
  }
  b->localShape = shape;
  // Erase finds the trigger by its stored cells, so it must run before Insert overwrites them.
  Erase(trigger.index);
  UpdateWorldShape(trigger.index);
  Insert(trigger.index);
  return true;
}

// Triggers are not swept: the next Step tests each mover's path against the final placement,
// however far the trigger moved.
bool TriggerWorld::SetTransform(BodyHandle trigger, const TriggerTransform& transform) {
  Body* b = Get(trigger, Kind::Trigger);
  if (!b) return false;
  if (!ValidTransform(transform)) {
    core::Log::Warning("TriggerWorld: transform kept: the new one is not finite");
    return false;
  }
  b->transform = transform;
  Erase(trigger.index);
  UpdateWorldShape(trigger.index);
  Insert(trigger.index);
  return true;
}

// Gives the shape as it was set, before the transform. The pointer leads into the body, so
// SetShape or Remove changes what it points at.
const TriggerShape* TriggerWorld::GetShape(BodyHandle trigger) const {
  const Body* b = Get(trigger, Kind::Trigger);
  return b ? &b->localShape : nullptr;
}

bool TriggerWorld::SetPosition(BodyHandle mover, glm::vec2 position) {
  Body* b = Get(mover, Kind::Mover);
  if (!b || !Finite(position)) return false;
  // Moves just the end of the path. Several calls between steps count as one straight line from
  // the last stepped position to the final one.
  b->current = position;
  if (!b->enabled) b->previous = position;
  return true;
}

bool TriggerWorld::Teleport(BodyHandle mover, glm::vec2 position) {
  Body* b = Get(mover, Kind::Mover);
  if (!b || !Finite(position)) return false;
  // Moving both ends leaves no path, so nothing between the two places is touched. The next Step
  // reports Exits and Enters at time 0.
  b->current = b->previous = position;
  return true;
}

bool TriggerWorld::SetRadius(BodyHandle mover, float radius) {
  Body* b = Get(mover, Kind::Mover);
  if (!b || !std::isfinite(radius) || radius < 0.0f) return false;
  b->radius = radius;
  return true;
}

glm::vec2 TriggerWorld::GetPosition(BodyHandle mover) const {
  const Body* b = Get(mover, Kind::Mover);
  return b ? b->current : glm::vec2{0.0f};
}

uint64_t TriggerWorld::GetUserData(BodyHandle body) const {
  const Body* b = GetAny(body);
  // 0 is also a possible stored value; IsValid tells the two cases apart.
  return b ? b->userData : 0;
}

void TriggerWorld::SetUserData(BodyHandle body, uint64_t userData) {
  if (GetAny(body)) bodies_[body.index].userData = userData;
}

// The state after the last Step, less any trigger removed or switched off since, in slot order.
std::vector<BodyHandle> TriggerWorld::GetOverlaps(BodyHandle mover) const {
  std::vector<BodyHandle> out;
  if (const Body* b = Get(mover, Kind::Mover)) {
    for (const uint32_t t : b->overlaps) out.push_back(HandleOf(t));
  }
  return out;
}

bool TriggerWorld::IsTouching(BodyHandle mover, BodyHandle trigger) const {
  const Body* b = Get(mover, Kind::Mover);
  if (!b || !Get(trigger, Kind::Trigger)) return false;
  return std::binary_search(b->overlaps.begin(), b->overlaps.end(), trigger.index);
}

void TriggerWorld::UpdateWorldShape(uint32_t slot) {
  Body& b = bodies_[slot];
  const TriggerTransform& t = b.transform;
  // Scales, then rotates, then moves a local point.
  const auto place = [&](glm::vec2 p) { return t.position + Rotate(p * t.scale, t.angle); };
  if (const auto* c = std::get_if<CircleShape>(&b.localShape)) {
    // A circle stays a circle under uneven scale by taking the larger factor: radius 2 with scale
    // (1,3) becomes 6.
    const float r = c->radius * std::max(std::abs(t.scale.x), std::abs(t.scale.y));
    const glm::vec2 center = place(c->center);
    b.worldShape = CircleShape{center, r};
    b.boundsMin = center - r;
    b.boundsMax = center + r;
  } else if (const auto* box = std::get_if<BoxShape>(&b.localShape)) {
    const BoxShape w{place(box->center), box->halfExtents * glm::abs(t.scale),
                     box->angle + t.angle};
    const float c = std::abs(std::cos(w.angle)), s = std::abs(std::sin(w.angle));
    // Half size of the upright box around the turned one: half extents (2,1) at 90 degrees give
    // (1,2).
    const glm::vec2 extent{c * w.halfExtents.x + s * w.halfExtents.y,
                           s * w.halfExtents.x + c * w.halfExtents.y};
    b.worldShape = w;
    b.boundsMin = w.center - extent;
    b.boundsMax = w.center + extent;
  } else {
    PolygonShape w = std::get<PolygonShape>(b.localShape);
    // Starts inside out so that the first point sets both corners.
    b.boundsMin = glm::vec2{std::numeric_limits<float>::max()};
    b.boundsMax = glm::vec2{std::numeric_limits<float>::lowest()};
    for (glm::vec2& p : w.points) {
      p = place(p);
      b.boundsMin = glm::min(b.boundsMin, p);
      b.boundsMax = glm::max(b.boundsMax, p);
    }
    b.worldShape = std::move(w);
  }
}

int32_t TriggerWorld::CellCoord(float v) const {
  // floor, not truncation, keeps cells equally wide around zero: with size 2, -1 falls in cell -1
  // and 5 in cell 2.
  const float cell = std::floor(v / cellSize_);
  // A float beyond the integer range has no defined conversion, so far positions share the
  // outermost cells. The limit of 2^30 also keeps the cell loops from overflowing.
  return static_cast<int32_t>(std::clamp(cell, -1073741824.0f, 1073741824.0f));
}

uint64_t TriggerWorld::CellKey(int32_t x, int32_t y) const {
  // Going through uint32_t stops a negative y from spreading its sign bits over the x half: (1,-1)
  // gives 0x00000001FFFFFFFF.
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

void TriggerWorld::Insert(uint32_t slot) {
  Body& b = bodies_[slot];
  b.cells = {CellCoord(b.boundsMin.x), CellCoord(b.boundsMin.y), CellCoord(b.boundsMax.x),
             CellCoord(b.boundsMax.y)};
  // Both end cells count, so bounds from 0 to 10 at size 1 cover 11 * 11 = 121 cells. Each side
  // can pass 2^31, hence 64 bits.
  const int64_t count =
      (int64_t{b.cells.x1} - b.cells.x0 + 1) * (int64_t{b.cells.y1} - b.cells.y0 + 1);
  b.oversized = count > kMaxCellsPerTrigger;
  if (b.oversized) {
    oversized_.push_back(slot);
    return;
  }
  for (int32_t y = b.cells.y0; y <= b.cells.y1; ++y) {
    for (int32_t x = b.cells.x0; x <= b.cells.x1; ++x) grid_[CellKey(x, y)].push_back(slot);
  }
}

void TriggerWorld::Erase(uint32_t slot) {
  Body& b = bodies_[slot];
  if (b.oversized) {
    std::erase(oversized_, slot);
    b.oversized = false;
    return;
  }
  for (int32_t y = b.cells.y0; y <= b.cells.y1; ++y) {
    for (int32_t x = b.cells.x0; x <= b.cells.x1; ++x) {
      const auto it = grid_.find(CellKey(x, y));
      if (it == grid_.end()) continue;
      auto& list = it->second;
      const auto at = std::find(list.begin(), list.end(), slot);
      // Order within a cell has no meaning, so the last entry fills the gap instead of shifting
      // the rest.
      if (at != list.end()) {
        *at = list.back();
        list.pop_back();
      }
      // Dropping empty cells keeps moving triggers from leaving a trail of them in the map.
      if (list.empty()) grid_.erase(it);
    }
  }
  b.cells = {};
}

// An unusable size changes nothing. Otherwise triggers leave through their stored cells and are
// filed again, and one may switch between the grid and oversized_ as its cell count changes.
void TriggerWorld::SetCellSize(float cellSize) {
  if (!(cellSize > 0.0f) || !std::isfinite(cellSize) || cellSize == cellSize_) return;
  for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
    if (bodies_[slot].kind == Kind::Trigger) Erase(slot);
  }
  cellSize_ = cellSize;
  for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
    if (bodies_[slot].kind == Kind::Trigger) Insert(slot);
  }
}

void TriggerWorld::GatherCandidates(const Body& mover, std::vector<uint32_t>& out) {
  out.clear();
  // A new number outdates the marks of earlier calls at once, so a trigger lying in many cells is
  // taken once per mover. When the counter wraps to 0, old marks could match again and are
  // cleared.
  if (++stamp_ == 0) {
    for (Body& b : bodies_) b.stamp = 0;
    stamp_ = 1;
  }
  const auto take = [&](uint32_t slot) {
    Body& b = bodies_[slot];
    if (b.stamp == stamp_) return;
    b.stamp = stamp_;
    out.push_back(slot);
  };
  // Triggers touched last step are tested even if they moved away, so their exit is raised.
  for (const uint32_t t : mover.overlaps) take(t);
  for (const uint32_t t : oversized_) take(t);

  // The box around the whole swept circle. Trigger bounds do not include the mover's radius, so it
  // is added here.
  const glm::vec2 lo = glm::min(mover.previous, mover.current) - mover.radius;
  const glm::vec2 hi = glm::max(mover.previous, mover.current) + mover.radius;
  const int32_t x0 = CellCoord(lo.x), y0 = CellCoord(lo.y);
  const int32_t x1 = CellCoord(hi.x), y1 = CellCoord(hi.y);
  // 32 by 32 cells are still walked; 40 by 40 make 1600 and test each trigger instead.
  if ((int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1) > kMaxQueryCells) {
    for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
      if (bodies_[slot].kind == Kind::Trigger) take(slot);
    }
    return;
  }
  for (int32_t y = y0; y <= y1; ++y) {
    for (int32_t x = x0; x <= x1; ++x) {
      const auto it = grid_.find(CellKey(x, y));
      if (it == grid_.end()) continue;
      for (const uint32_t t : it->second) take(t);
    }
  }
}

void TriggerWorld::StepMover(uint32_t slot) {
  // Fills the shared scratch list; the buffers here are members, so their storage serves the next
  // mover too.
  GatherCandidates(bodies_[slot], candidates_);
  const Body& mover = bodies_[slot];
  const glm::vec2 p0 = mover.previous, d = mover.current - mover.previous;
  const float r = mover.radius;
  const glm::vec2 lo = glm::min(mover.previous, mover.current) - r;
  const glm::vec2 hi = glm::max(mover.previous, mover.current) + r;
  timed_.clear();
  nextOverlaps_.clear();

  for (const uint32_t t : candidates_) {
    const Body& trigger = bodies_[t];
    intervals_.clear();
    // A cheap rejection before the exact tests, strict like them: bounds that merely touch are no
    // contact.
    const bool overlapsBounds = trigger.boundsMin.x < hi.x && trigger.boundsMax.x > lo.x &&
                                trigger.boundsMin.y < hi.y && trigger.boundsMax.y > lo.y;
    if (trigger.enabled && overlapsBounds) {
      glm::vec2 span;
      if (const auto* c = std::get_if<CircleShape>(&trigger.worldShape)) {
        // A moving circle against a circle is a moving point against one with the sum of both
        // radii.
        if (CircleSpan(p0, d, c->center, c->radius + r, span)) intervals_.push_back(span);
      } else if (const auto* box = std::get_if<BoxShape>(&trigger.worldShape)) {
        // Turns the path into the box's own frame. d is a direction, so it is rotated but not
        // shifted.
        const glm::vec2 lp = Rotate(p0 - box->center, -box->angle), ld = Rotate(d, -box->angle);
        if (RoundedBoxSpan(lp, ld, box->halfExtents, r, span)) intervals_.push_back(span);
      } else {
        const auto& poly = std::get<PolygonShape>(trigger.worldShape);
        const auto& pts = poly.points;
        // A closed outline also has the edge from the last point back to the first: four points
        // make four edges, or three when open.
        const size_t edges = poly.closed ? pts.size() : pts.size() - 1;
        for (size_t i = 0; i < edges; ++i) {
          // Covers contact with the outline within r. CapsuleSpan refuses r = 0, so a mover
          // without a radius never touches an open polygon.
          if (CapsuleSpan(p0, d, pts[i], pts[(i + 1) % pts.size()], r, span)) {
            intervals_.push_back(span);
          }
        }
        if (poly.closed) {
          // Inside the area: split the path where it crosses the outline, test each piece.
          crossings_.assign({0.0f, 1.0f});
          for (size_t i = 0; i < pts.size(); ++i) {
            const glm::vec2 q = pts[i], e = pts[(i + 1) % pts.size()] - q;
            // Solves p0 + at*d = q + along*e. Parallel edges give no single crossing and are
            // skipped; so are all edges for a mover at rest, which leaves one piece from 0 to 1.
            const float denom = Cross(d, e);
            if (std::abs(denom) < kTiny) continue;
            const float at = Cross(q - p0, e) / denom, along = Cross(q - p0, d) / denom;
            if (at > 0.0f && at < 1.0f && along >= 0.0f && along <= 1.0f) crossings_.push_back(at);
          }
          std::sort(crossings_.begin(), crossings_.end());
          for (size_t i = 0; i + 1 < crossings_.size(); ++i) {
            const float a = crossings_[i], b = crossings_[i + 1];
            // A path through a vertex can record the same time twice, leaving an empty piece.
            if (b <= a) continue;
            // Between two crossings the path does not change sides, so its midpoint speaks for the
            // whole piece.
            if (InsidePolygon(pts, p0 + d * (0.5f * (a + b)))) intervals_.push_back({a, b});
          }
        }
        // Outline bands overlap the inner pieces. Unjoined, passing from one to the other would
        // look like leaving and entering.
        Merge(intervals_);
      }
    }

    // Walk the spans from the state reported last step.
    bool inside = std::binary_search(mover.overlaps.begin(), mover.overlaps.end(), t);
    const auto emit = [&](TriggerEventType type, float time) {
      timed_.push_back(
          {time,
           static_cast<int>(t),
           {HandleOf(slot), HandleOf(t), type, mover.userData, trigger.userData, time}});
    };
    // No contact at the start although the last step ended inside, as after a teleport or a moved
    // trigger. Spans of 0.4 to 0.7 then give Exit at 0, Enter at 0.4 and Exit at 0.7.
    if (inside && (intervals_.empty() || intervals_.front().x > 0.0f)) {
      emit(TriggerEventType::Exit, 0.0f);
      inside = false;
    }
    for (const glm::vec2 span : intervals_) {
      if (!inside) {
        emit(TriggerEventType::Enter, span.x);
        inside = true;
      }
      // A span reaching 1 is still open at the end of the path, so it raises no Exit and the
      // trigger goes into the next overlap list.
      if (span.y < 1.0f) {
        emit(TriggerEventType::Exit, span.y);
        inside = false;
      }
    }
    if (inside) nextOverlaps_.push_back(t);
  }

  // Path order; at one instant leave before entering, then by trigger for a stable order.
  std::sort(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
    if (a.time != b.time) return a.time < b.time;
    if (a.event.type != b.event.type) return a.event.type == TriggerEventType::Exit;
    return a.order < b.order;
  });
  // Appended behind queued exits and earlier movers, so times are ordered within one mover, not
  // across the list.
  for (const Timed& e : timed_) events_.push_back(e.event);
  // Candidates come in gathering order, but the searches in overlaps need ascending slots.
  std::sort(nextOverlaps_.begin(), nextOverlaps_.end());
  // Done after the loop, which still reads the old list; that list then becomes the scratch
  // buffer.
  bodies_[slot].overlaps.swap(nextOverlaps_);
}

const std::vector<TriggerEvent>& TriggerWorld::Step() {
  // Exits queued since the last Step come first. The returned list is this same buffer, so the
  // next Step replaces its contents.
  events_.swap(pending_);
  pending_.clear();
  for (const uint32_t slot : movers_) {
    if (bodies_[slot].enabled) StepMover(slot);
    // Runs after the sweep and for disabled movers too, so the next path starts where this one
    // ended.
    bodies_[slot].previous = bodies_[slot].current;
  }
  return events_;
}

}  // namespace platform
