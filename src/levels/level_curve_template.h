#pragma once
// The template of a level's curve: an object with a closed BezierCurve and one BezierPoint
// child per anchor, at the anchor's position (z = 0). Copies of the template share the anchor
// list, so copying a LevelParams stays cheap.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"

class LevelCurveTemplate {
 public:
  using Anchors = std::vector<glm::vec2>;

  static platform::Template Make(const std::string& name, Anchors anchors);
  // Anchor count of a template made by Make without building it; -1 for any other template.
  static int AnchorCount(const platform::Template& tmpl);
  // Anchors of a template made by Make; nullptr for any other template.
  static const Anchors* GetAnchors(const platform::Template& tmpl);

  // The recipe stored in the template (public so the template can be recognised).
  struct Builder {
    std::string name;
    std::shared_ptr<const Anchors> anchors;
    platform::GameObject* operator()(platform::Engine& engine, platform::Transform* parent) const;
  };
};
