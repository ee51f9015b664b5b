#pragma once
// Picks the map's scales for the size of the level's picture, from an authored table.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/render.h"

class CameraMovement;

class MiniMapScaler : public platform::Component {
 public:
  struct MapParams {
    float PictureScale = 1;  // compared exactly with the picture's x scale
    glm::vec3 MapScale{1.0f};
    float LineWidth = 0.1f;
    float FinalScaleCoefficient = 1;
    glm::vec3 PlayerPointScale{1.0f};
  };

  platform::Transform* PlayerPoint = nullptr;
  platform::Transform* PlayerMiniMap = nullptr;
  platform::LineRenderer* TrailMiniMap = nullptr;
  ::CameraMovement* CameraMovement = nullptr;
  std::vector<MapParams> Params;

  void Start() override;
  // Applies every entry for this picture scale in order: the last match wins.
  void Apply(float pictureScale);
};
