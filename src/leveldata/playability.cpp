/*
 * Tests a closed polygon of anchors in two ways that share the distance helpers of vec2.h. The
 * load check takes the anchor count first, then the scale and coordinate bounds, and measures zone
 * distances only when those hold, stopping once it has enough problems. The builder's check turns
 * gameplay values and a speed into margins, then reports each broken rule with the anchors
 * involved. Its wrapper turns away short or non-finite input before the geometry runs and hands
 * back just the texts.
 */
#include "leveldata/playability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace leveldata {
namespace {

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// The arguments must match the specifiers in `fmt` (%zu for an index); text past 255 characters is
// cut.
std::string Format(const char* fmt, auto... args) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

std::string AnchorField(std::size_t i) { return "anchors[" + std::to_string(i) + "]"; }

// Legs a-b and c-d cross or touch.
bool LegsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  // Each sign tells on which side of one leg's line an end of the other lies. For (0,0)-(2,2) and
  // (0,2)-(2,0) the values are 4, -4, -4 and 4: both pairs differ in sign, so the legs cross.
  const double d1 = Cross(b - a, c - a);
  const double d2 = Cross(b - a, d - a);
  const double d3 = Cross(d - c, a - c);
  const double d4 = Cross(d - c, b - c);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    return true;
  }
  // Touching counts too; the clearance rule normally reports it first.
  return (d1 == 0 && DistanceToSegment(c, a, b) == 0) ||
         (d2 == 0 && DistanceToSegment(d, a, b) == 0) ||
         (d3 == 0 && DistanceToSegment(a, c, d) == 0) ||
         (d4 == 0 && DistanceToSegment(b, c, d) == 0);
}

}  // namespace

std::vector<LevelPlayability::Problem> LevelPlayability::Find(const std::vector<Vec2>& anchors,
                                                              int start,
                                                              const std::array<double, 3>& scale,
                                                              double outerZoneRadius,
                                                              std::size_t maxProblems) {
  std::vector<Problem> out;
  auto full = [&] { return out.size() >= maxProblems; };
  const std::size_t n = anchors.size();
  // Comes first because the leg check below costs n * n distances, about a million at the limit.
  if (n > kMaxAnchors) {
    out.push_back(
        {"anchors", std::to_string(n) + " anchors (at most " + std::to_string(kMaxAnchors) + ")"});
    return out;
  }
  for (std::size_t i = 0; i < 3 && !full(); ++i) {
    const double s = scale[i];
    // Written as a negated range so that NaN, which fails both comparisons, is reported too.
    if (!(s >= kMinScale && s <= kMaxScale))
      out.push_back({"scale[" + std::to_string(i) + "]",
                     Number(s) + " is outside " + Number(kMinScale) + " to " + Number(kMaxScale)});
  }
  for (std::size_t i = 0; i < n && !full(); ++i) {
    const Vec2 a = anchors[i];
    if (std::abs(a.x) > kMaxCoordinate || std::abs(a.y) > kMaxCoordinate)
      out.push_back({AnchorField(i), "[" + Number(a.x) + ", " + Number(a.y) + "] is past " +
                                         Number(kMaxCoordinate) +
                                         " units from the origin, where zones stop working"});
  }
  if (!out.empty()) return out;

  // In double: the coordinates may be far from the origin, where float products lose the gap.
  const double radius = outerZoneRadius;
  // The start anchor is exempt from both zone checks, yet its two legs are still tested against
  // the checkpoints.
  auto isCheckpoint = [&](std::size_t i) { return static_cast<int>(i) != start; };
  // Two checkpoints whose outer zones meet: a press would count for the wrong one.
  for (std::size_t j = 0; j < n && !full(); ++j) {
    if (!isCheckpoint(j)) continue;
    // With i below j each pair is seen once, and the later anchor is the one named as the field.
    for (std::size_t i = 0; i < j && !full(); ++i) {
      if (!isCheckpoint(i)) continue;
      const double d = Distance(anchors[j], anchors[i]);
      if (d < 2 * radius)
        out.push_back({AnchorField(j), "its zones overlap those of " + AnchorField(i) + " (" +
                                           Number(d) + " apart, at least " + Number(2 * radius) +
                                           ")"});
    }
  }
  // A leg through a checkpoint it does not end at: the dot enters that checkpoint's zones
  // and leaves them untapped, which loses the run.
  for (std::size_t i = 0; i < n && !full(); ++i) {
    const std::size_t j = (i + 1) % n;
    for (std::size_t k = 0; k < n && !full(); ++k) {
      // A leg's own ends lie at distance 0 from it and would be reported every time.
      if (k == i || k == j || !isCheckpoint(k)) continue;
      const double d = DistanceToSegment(anchors[k], anchors[i], anchors[j]);
      if (d < radius)
        out.push_back({AnchorField(k), "the leg " + AnchorField(i) + " to " + AnchorField(j) +
                                           " passes " + Number(d) +
                                           " from it, through its outer zone (radius " +
                                           Number(radius) + ")"});
    }
  }
  return out;
}

PlayabilityRules PlayabilityRules::For(const GameplayConfig& config, double speed) {
  PlayabilityRules r;
  // Two outer zones side by side plus the margin: a red radius of 0.38 gives 0.76 + zoneMargin.
  r.minAnchorGap = 2 * config.zoneRadiusRed + config.zoneMargin;
  // Never below minAnchorGap, which lets the pairwise gap check skip neighbours. At speed 4 with
  // 0.5 s to react, a leg needs at least 2 units.
  r.minSegment = std::max(speed * config.minReactionTime, r.minAnchorGap);
  // Takes the wider of the red zone and half the gate, because the clearance check treats all
  // anchors alike and isn't told which is the start.
  r.legClearance = std::max(config.zoneRadiusRed, config.finishGateWidth / 2) + config.zoneMargin;
  r.minTurnDegrees = config.minTurnDegrees;
  r.minCornerDegrees = config.minCornerDegrees;
  return r;
}

std::vector<Violation> Playability::Find(const std::vector<Vec2>& p, const PlayabilityRules& rules,
                                         bool localOnly) {
  std::vector<Violation> out;
  const std::size_t n = p.size();
  // An empty answer here doesn't mean playable; the count is reported by Problems.
  if (n < 3) return out;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const double len = Distance(p[i], p[j]);
    if (len < rules.minSegment) {
      out.push_back(
          {Format("segment %zu-%zu is %.3f long (at least %.3f)", i, j, len, rules.minSegment),
           {i, j}});
    }
    // Adding n before subtracting keeps the unsigned index from wrapping below zero at anchor 0.
    const Vec2 prev = p[(i + n - 1) % n];
    // The change of heading, not the corner itself: straight on is 0, a square corner 90, and a
    // turn of 170 leaves a 10 degree corner. A zero-length leg gives 0, so it counts as in line.
    const double turn = AngleBetweenDeg(p[i] - prev, p[j] - p[i]);
    if (turn < rules.minTurnDegrees) {
      out.push_back(
          {Format("anchor %zu turns only %.1f degrees (in line with its neighbours)", i, turn),
           {i}});
    } else if (180 - turn < rules.minCornerDegrees) {
      out.push_back({Format("anchor %zu is a %.1f degree spike (at least %.1f)", i, 180 - turn,
                            rules.minCornerDegrees),
                     {i}});
    }
  }
  // The rules above cost one pass over the anchors; those below compare pairs, so their cost grows
  // with the square of the count.
  if (localOnly) return out;

  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t k = i + 2; k < n; ++k) {
      if (i == 0 && k == n - 1) continue;  // neighbours: the segment rule covers them
      const double d = Distance(p[i], p[k]);
      if (d < rules.minAnchorGap) {
        out.push_back(
            {Format("anchors %zu and %zu are %.3f apart: their zones overlap (at least %.3f)", i, k,
                    d, rules.minAnchorGap),
             {i, k}});
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    for (std::size_t k = 0; k < n; ++k) {
      if (k == i || k == j) continue;
      const double d = DistanceToSegment(p[k], p[i], p[j]);
      if (d < rules.legClearance) {
        out.push_back({Format("segment %zu-%zu passes %.3f from anchor %zu (at least %.3f)", i, j,
                              d, k, rules.legClearance),
                       {k, i, j}});
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    for (std::size_t k = i + 2; k < n; ++k) {
      const std::size_t l = (k + 1) % n;
      // The last leg ends at anchor 0 and so shares it with the first leg, which would count as
      // touching.
      if (l == i) continue;
      if (LegsMeet(p[i], p[j], p[k], p[l])) {
        out.push_back({Format("segments %zu-%zu and %zu-%zu cross", i, j, k, l), {i, j, k, l}});
      }
    }
  }
  return out;
}

std::vector<std::string> Playability::Problems(const std::vector<Vec2>& anchors, int point,
                                               const PlayabilityRules& rules) {
  std::vector<std::string> out;
  if (anchors.size() < 3) {
    out.push_back(Format("only %zu anchors (at least 3)", anchors.size()));
    return out;
  }
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    // NaN makes every comparison in the rules false, so such an anchor would pass them unnoticed;
    // hence the early return after this loop.
    if (!std::isfinite(anchors[i].x) || !std::isfinite(anchors[i].y)) {
      out.push_back(Format("anchor %zu is not a finite number", i));
    }
  }
  if (!out.empty()) return out;
  // A bad start doesn't end the check, since the polygon rules don't depend on it.
  if (point < 0 || std::size_t(point) >= anchors.size()) {
    out.push_back(
        Format("start point %d is not an anchor index (0..%zu)", point, anchors.size() - 1));
  }
  for (auto& v : Find(anchors, rules)) out.push_back(std::move(v.what));
  return out;
}

}  // namespace leveldata
