/*
 * Lays a level out from its curve. SetCurve reads the anchors once and feeds the lines, the
 * checkpoints, the gate and the maximum score from them. It uses the start index, direction,
 * offset and checkpoint template as they stand at that moment, so these must be set beforehand.
 * RotateFinish later applies a rotation that was worked out during SetCurve.
 */
#include "levelplay/line.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/mathc.h"
#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/generate_cross_lines.h"
#include "levelplay/zone_control.h"
#include "platform/transform.h"

glm::quat Line::UpAlong(glm::vec2 dir) {
  if (dir.x == 0 && dir.y == 0) return glm::quat(1, 0, 0, 0);
  // atan2 measures from the x axis while local up is the y axis, a quarter turn further on. For
  // (1, 0) the angle is 0 - 90 = -90 degrees, which tips up over to the right.
  const float angle = std::atan2(dir.y, dir.x) - glm::half_pi<float>();
  return glm::angleAxis(angle, glm::vec3(0, 0, 1));
}

// Affects only checkpoints created afterwards, so it has to come before SetCurve.
void Line::SetTutor() { PointTemplate = TutorPointTemplate; }

void Line::SetPictureParams(const platform::Sprite& Image, const glm::vec3& Scale) {
  if (ResultPicture) {
    ResultPicture->sprite = Image;
    ResultPicture->transform().SetLocalScale(Scale);
  }
  if (ResultPictureMask) ResultPictureMask->sprite = Image;
}

void Line::SetCurve() {
  if (!Curve) return;
  const std::vector<BezierPoint*> anchors = Curve->GetAnchorPoints();
  const int n = static_cast<int>(anchors.size());
  std::vector<glm::vec3> positions;
  positions.reserve(anchors.size());
  // A null anchor still takes a slot, so that positions, ZonePoints and anchor indexes stay
  // aligned.
  for (BezierPoint* p : anchors) positions.push_back(p ? p->position() : glm::vec3(0.0f));

  for (auto* r : LineComponent)
    if (r) r->SetPositions(positions);
  std::vector<glm::vec2> flat(positions.begin(), positions.end());
  // The sign of the offset picks the side, so fabs keeps the two lines on opposite sides whatever
  // the sign of Delta.
  if (InnerLine)
    InnerLine->SetPositions(GenerateCrossLines::CreateShiftedLine(flat, -std::fabs(Delta)));
  if (OutLine) OutLine->SetPositions(GenerateCrossLines::CreateShiftedLine(flat, std::fabs(Delta)));

  // One slot per anchor; the start anchor's slot stays null, as does one whose checkpoint could
  // not be created, so readers must check.
  ZonePoints.assign(anchors.size(), nullptr);
  if (PointTemplate) {
    platform::Engine& e = engine();
    for (int i = 0; i < n; ++i) {
      if (i == StartPointIndex) {
        PlaceFinishLine(i, positions);
        continue;
      }
      platform::GameObject* cp = e.Instantiate(PointTemplate, &Curve->transform());
      if (!cp) continue;
      cp->transform().SetPosition(positions[static_cast<std::size_t>(i)]);
      cp->transform().SetRotation(glm::quat(1, 0, 0, 0));
      if (auto* zc = cp->GetComponent<ZoneControl>()) zc->AnchorIndex = i;
      ZonePoints[static_cast<std::size_t>(i)] = cp;
    }
  }
  const int k = GameSheduler::OldScoreSystemStatic ? 3 : 15;
  // The start has no checkpoint and does not count: ten anchors give 27 with a factor of 3, or 135
  // with 15.
  GameSheduler::SetMaxScore(k * (n - 1));
}

void Line::PlaceFinishLine(int i, const std::vector<glm::vec3>& P) {
  const int n = static_cast<int>(P.size());
  const int step = Direction == Dir::Counterclockwise ? 1 : -1;
  const int a = core::Mathc::ClosedClamp(i + step, n);
  const int b = core::Mathc::ClosedClamp(i - step, n);
  const glm::vec3 at = P[static_cast<std::size_t>(i)];
  // The gate first faces the next anchor in the direction of travel; the finish rotation faces the
  // one before the start, from which the run comes back.
  StartRotation = UpAlong(glm::vec2(P[static_cast<std::size_t>(a)] - at));
  FinishRotation = UpAlong(glm::vec2(P[static_cast<std::size_t>(b)] - at));
  if (!FinishLine) return;
  FinishLine->transform().SetPosition(at);
  FinishLine->transform().SetRotation(StartRotation);
}

void Line::RotateFinish() {
  if (FinishLine) FinishLine->transform().SetRotation(FinishRotation);
}
