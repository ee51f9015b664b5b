#pragma once
// The level scene's mini-map: its lines on their own culling layer, the camera that draws
// them into a texture, and the corner display on a canvas of its own (the HUD hides at the
// finish, the display flies to the middle of the screen).
#include "platform/engine.h"
#include "platform/render.h"

class CameraMovement;
class MainMiniMap;
class MiniMapController;
class MiniMapPlayerObject;
class MiniMapScaler;
class MiniMapView;
class MinimapLogic;
class PlayerMovement;
class ProgressControl;
namespace platform::ui {
class RawImage;
class RectTransform;
}  // namespace platform::ui

namespace scenes {

// What the map needs from the rest of the scene.
struct MiniMapLinks {
  ProgressControl* progress = nullptr;
  PlayerMovement* player = nullptr;
  platform::Camera* mainCamera = nullptr;  // leaves the map's layer out of its view
  ::CameraMovement* cameraMovement = nullptr;
};

// The pieces the camera, the HUD and the controller refer to.
struct MiniMapParts {
  platform::GameObject* root = nullptr;  // the map's world lines
  MainMiniMap* map = nullptr;
  MiniMapController* controller = nullptr;
  MiniMapPlayerObject* playerObject = nullptr;
  MinimapLogic* logic = nullptr;
  MiniMapScaler* scaler = nullptr;
  MiniMapView* view = nullptr;
  platform::Camera* camera = nullptr;
  platform::LineRenderer* line =
      nullptr;  // the progress line, flown onto the picture at the finish
  platform::LineRenderer* flashLine = nullptr;  // its copy that the HUD flashes on each hit
  platform::ui::RectTransform* display = nullptr;
  platform::ui::RawImage* raw = nullptr;
  platform::ui::RectTransform* mainCanvas = nullptr;  // the full-screen rect the display grows to
  // Hidden at the win: the corner's panel, the faint outline, the icon and the dot's tail.
  std::vector<platform::GameObject*> hideAtWin;
};

MiniMapParts MakeMiniMap(platform::Engine& e, const MiniMapLinks& links);

}  // namespace scenes
