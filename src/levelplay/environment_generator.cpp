/*
 * Populates the level curve with followers. SetCurve walks the anchor indices from 2 to n - 1, and
 * Spawn clones the template for each and passes on the curve, offset, start index and direction.
 */
#include "levelplay/environment_generator.h"

#include "levelplay/bezier_curve.h"
#include "levelplay/following_object.h"

void EnvironmentGenerator::SetCurve(BezierCurve* Cur, Line::Dir Direction) {
  if (!gameObject()->activeInHierarchy()) return;
  Curve = Cur;
  if (!Curve) return;
  const int n = Curve->pointCount();
  int made = 0;
  for (int s = 2; s <= n - 1; ++s) {
    if (Type == SpawnType::Parallel) {
      Spawn(InnerLineDelta, s, Direction);
      Spawn(OutLineDelta, s, Direction);
    } else {
      // The rings alternate: index 2 goes inside, 3 outside, 4 inside.
      Spawn(made % 2 == 0 ? InnerLineDelta : OutLineDelta, s, Direction);
      ++made;
    }
  }
}

void EnvironmentGenerator::Spawn(float delta, int start, Line::Dir direction) {
  if (!FollowingObjectTemplate) return;
  platform::GameObject* go = engine().Instantiate(FollowingObjectTemplate, FollowingParent);
  if (!go) return;
  if (auto* f = go->GetComponent<FollowingObject>()) f->SetCurve(Curve, delta, start, direction);
}
