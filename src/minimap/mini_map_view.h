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
class RectTransform;
}  // namespace platform::ui

class MiniMapView : public platform::Component {
 public:
  // The culling layer of everything the mini-map camera draws; the main camera leaves it out.
  static constexpr int Layer = 8;
  static constexpr unsigned LayerMask = 1u << Layer;

  platform::Camera* Camera = nullptr;
  platform::ui::RawImage* Raw = nullptr;
  // The display: in the corner the middle square of the camera's view; once it leaves the
  // corner the whole view, in the screen's shape, so grown to scale 1 it covers the screen.
  platform::ui::RectTransform* Display = nullptr;
  // Pixels of the render target; 0 follows the display: the display's share of the screen in
  // the corner, the whole screen once the display has grown at the finish.
  glm::ivec2 TargetSize{0, 0};
  // Lines whose width, colour or transform others may change.
  std::vector<platform::LineRenderer*> Watched;
  // Lines that keep their on-screen width while the display grows at the finish (their width
  // multiplier shrinks as the display's scale grows from its corner size).
  std::vector<platform::LineRenderer*> KeepScreenWidth;
  // In the corner the texture is drawn again at most every this many frames.
  int RedrawEvery = 2;
  // The map's panel in the corner, as the camera's clear colour; clear once it leaves.
  platform::Color Background{0, 0, 0, 0};
  // In the corner only the middle square of the view shows (the picture is as wide as the view).
  bool CropToSquare = true;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Something drawn on the map changed: redraw the texture (at the next allowed frame).
  static void MarkDirty(const platform::Services& services);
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
  float CornerShare() const;
  void ShowCorner(bool corner);
  static Look LookOf(const platform::LineRenderer& line);
  void Request();
  glm::ivec2 ScreenShare(float share) const;
  void Resize(glm::ivec2 size);

  glm::vec3 camPosition_{0.0f};
  float camRotation_ = 0;
  float camSize_ = 0;
  platform::Color camBackground_;
  std::vector<Look> looks_;
  float cornerScale_ = 0;
  bool grown_ = false;
  bool flying_ = false;
  glm::vec2 cornerAnchor_{0.0f}, cornerPosition_{0.0f};
  bool pending_ = false;
  int sinceRedraw_ = 0;
  int redraws_ = 0;
};
