/*
 * Makes templates that carry a shared anchor list inside their build function, and builds the
 * curve object from that list when the function is called. The two query methods look inside the
 * function, so they need no engine and create no objects.
 */
#include "levels/level_curve_template.h"

#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"

platform::Template LevelCurveTemplate::Make(const std::string& name, Anchors anchors) {
  Builder builder{name, std::make_shared<const Anchors>(std::move(anchors))};
  return platform::Template{name, std::move(builder)};
}

const LevelCurveTemplate::Anchors* LevelCurveTemplate::GetAnchors(const platform::Template& tmpl) {
  // target gives null unless the stored callable is exactly a Builder, which is how other
  // templates, and empty ones, are told apart.
  const Builder* b = tmpl.build.target<Builder>();
  return b && b->anchors ? b->anchors.get() : nullptr;
}

int LevelCurveTemplate::AnchorCount(const platform::Template& tmpl) {
  const Anchors* a = GetAnchors(tmpl);
  return a ? static_cast<int>(a->size()) : -1;
}

platform::GameObject* LevelCurveTemplate::Builder::operator()(platform::Engine& engine,
                                                              platform::Transform* parent) const {
  platform::GameObject* root = engine.CreateObject(name, parent);
  auto* curve = root->AddComponent<BezierCurve>();
  curve->SetClose(true);
  // Without a list the result is a closed curve with no points.
  if (!anchors) return root;
  int i = 0;
  for (const glm::vec2& a : *anchors) {
    platform::GameObject* go =
        engine.CreateObject("Point " + std::to_string(i++), &root->transform());
    go->transform().SetLocalPosition(glm::vec3(a, 0.0f));
    auto* point = go->AddComponent<BezierPoint>();
    // Taken after the move to the anchor, so the point starts with no difference between its last
    // and present position.
    point->lastPosition = point->position();
    point->SetCurve(curve);
  }
  return root;
}
