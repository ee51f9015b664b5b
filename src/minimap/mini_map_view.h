#pragma once
// The mini-map's camera drawing into the texture that the HUD's raw image shows. The texture is
// redrawn only when something on the map changed: the map's components say so through
// MarkDirty, and the camera's own pose, size and the watched lines' looks are compared here
// each frame (the HUD flashes and the finish flight change those from outside).
#include <vector>

#include <glm/glm.hpp>

#include "platform/color.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/render.h"

namespace platform::ui {
class RawImage;
}

class MiniMapView : public platform::Component {
 public:
  // The culling layer of everything the mini-map camera draws; the main camera leaves it out.
  static constexpr int Layer = 8;
  static constexpr unsigned LayerMask = 1u << Layer;

  static platform::Ref<MiniMapView> instance;

  platform::Camera* Camera = nullptr;
  platform::ui::RawImage* Raw = nullptr;
  // Pixels of the render target; 0 takes half the screen size at start.
  glm::ivec2 TargetSize{0, 0};
  // Lines whose width, colour or transform others may change.
  std::vector<platform::LineRenderer*> Watched;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Something drawn on the map changed: redraw the texture this frame.
  static void MarkDirty();
  // Texture redraws asked for so far (for tests and the benchmark).
  int Redraws() const { return redraws_; }

 private:
  struct Look {
    float startWidth = 0, endWidth = 0, widthMultiplier = 0;
    platform::Color startColor, endColor;
    unsigned transformVersion = 0;
    bool enabled = false;
    bool operator==(const Look&) const = default;
  };
  static Look LookOf(const platform::LineRenderer& line);
  void Request();

  glm::vec3 camPosition_{0.0f};
  float camRotation_ = 0;
  float camSize_ = 0;
  platform::Color camBackground_;
  std::vector<Look> looks_;
  int redraws_ = 0;
};
