#include "scenes/minimap_template.h"

#include <cmath>

#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "minimap/main_mini_map.h"
#include "minimap/map_doubler.h"
#include "minimap/mini_map_backdrop.h"
#include "minimap/mini_map_controller.h"
#include "minimap/mini_map_outline.h"
#include "minimap/mini_map_player_object.h"
#include "minimap/mini_map_scaler.h"
#include "minimap/mini_map_view.h"
#include "minimap/minimap_logic.h"
#include "platform/ui.h"
#include "scenes/safe_area.h"
#include "scenes/ui_kit.h"
#include "ui/rounded_image.h"

namespace scenes {

namespace {

using platform::Color;

// Corner display: the camera's view scaled down, cropped to the square in its middle that holds
// the picture.
constexpr float kDisplayScale = 0.22f;
constexpr glm::vec2 kReference{1080.0f, 1920.0f};
constexpr float kMargin = 40.0f;
constexpr int kCanvasOrder = 5;  // over the HUD, under the windows
constexpr platform::Color kPanel{0.07f, 0.08f, 0.19f, 1};

platform::LineRenderer* MapLine(platform::Engine& e, platform::Transform* parent, const char* name,
                                float width, Color color, int order) {
  platform::GameObject* go = e.CreateObject(name, parent);
  auto* line = go->AddComponent<platform::LineRenderer>();
  line->layer = MiniMapView::Layer;
  line->startWidth = line->endWidth = width;
  line->startColor = line->endColor = color;
  line->sortingOrder = order;
  return line;
}

// A ring through `radius`; a ring as wide as twice its radius is a filled disc.
platform::LineRenderer* Ring(platform::Engine& e, platform::Transform* parent, const char* name,
                             float radius, float width, Color color, int order) {
  platform::LineRenderer* line = MapLine(e, parent, name, width, color, order);
  line->useWorldSpace = false;
  line->loop = true;
  std::vector<glm::vec3> ring;
  constexpr int kSteps = 20;
  for (int i = 0; i < kSteps; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSteps;
    ring.emplace_back(radius * std::cos(a), radius * std::sin(a), 0.0f);
  }
  line->SetPositions(std::move(ring));
  return line;
}

Color Opaque(Color c) { return Color{c.r, c.g, c.b, 1}; }

}  // namespace

MiniMapParts MakeMiniMap(platform::Engine& e, const MiniMapLinks& links) {
  MiniMapParts parts;
  // The level's own colour ties the map to the picture; a level without one gets a teal.
  Color accent = GameSheduler::CurrentLevelParams.StartColor;
  if (accent.a <= 0) accent = ui_kit::colors::Secondary;
  accent = Opaque(accent);

  // World lines, drawn only by the map's camera. The map lies on the level itself (scale 1 at
  // the origin), so at the finish its line lands on the picture's outline.
  parts.root = e.CreateObject("MiniMap");
  platform::Transform* root = &parts.root->transform();
  platform::LineRenderer* outline =
      MapLine(e, root, "Outline", 0.09f, Color{0.27f, 0.30f, 0.46f, 1}, 0);
  outline->useWorldSpace = true;
  platform::LineRenderer* trail =
      MapLine(e, root, "VisitedTrail", 0.5f, Color::Lerp(kPanel, accent, 0.5f), 1);
  trail->useWorldSpace = true;
  parts.line = MapLine(e, root, "ProgressLine", 0.2f, accent, 2);
  parts.line->useWorldSpace = false;
  // The HUD pulses this one's width multiplier between 0.01 and 0.025 and tints it per zone.
  parts.flashLine = MapLine(e, &parts.line->transform(), "FlashLine", 5.0f, Color::White(), 3);
  parts.flashLine->useWorldSpace = false;
  parts.flashLine->widthMultiplier = 0.01f;

  platform::GameObject* tailObj = e.CreateObject("DotTail", root);
  auto* tail = tailObj->AddComponent<platform::TrailRenderer>();
  tail->layer = MiniMapView::Layer;
  tail->sortingOrder = 4;
  tail->time = 0.45f;
  tail->startWidth = 0.3f;
  tail->endWidth = 0.0f;
  tail->startColor = Color::White();
  tail->endColor = Color{accent.r, accent.g, accent.b, 0};
  tail->emitting = false;

  platform::GameObject* icon = e.CreateObject("PlayerIcon", root);
  Ring(e, &icon->transform(), "Halo", 0.5f, 0.12f, accent, 5);
  Ring(e, &icon->transform(), "Dot", 0.15f, 0.3f, Color::White(), 6);
  icon->SetActive(false);

  auto* map = parts.root->AddComponent<MainMiniMap>();
  map->Line = parts.line;
  map->PlayerIcon = &icon->transform();
  map->TooLargeSegment = 1.5f;
  map->DivideCoefficient = 4.0f;
  parts.map = map;

  auto* doubler = parts.root->AddComponent<MapDoubler>();
  doubler->Original = parts.line;
  doubler->Local = parts.flashLine;

  auto* controller = parts.root->AddComponent<MiniMapController>();
  controller->Progress = links.progress;
  controller->Player = links.player;
  controller->MapTrail = trail;
  parts.controller = controller;

  auto* shape = parts.root->AddComponent<MiniMapOutline>();
  shape->Player = links.player;
  shape->Outline = outline;

  parts.logic = tailObj->AddComponent<MinimapLogic>();
  parts.logic->MapTrail = tail;

  platform::GameObject* proxy = e.CreateObject("MapPlayer", root);
  parts.playerObject = proxy->AddComponent<MiniMapPlayerObject>();
  parts.playerObject->Progress = links.progress;

  auto* scaler = parts.root->AddComponent<MiniMapScaler>();
  scaler->PlayerMiniMap = root;
  scaler->PlayerPoint = &icon->transform();
  scaler->TrailMiniMap = trail;
  scaler->CameraMovement = links.cameraMovement;
  // A smaller picture fills the map at a closer zoom: its lines and icon are thinned to match.
  scaler->Params = {{10.6667f, glm::vec3(1), 0.46f, 1.0f, glm::vec3(0.95f, 0.95f, 1)},
                    {11.4286f, glm::vec3(1), 0.5f, 1.0f, glm::vec3(1, 1, 1)},
                    {11.4541f, glm::vec3(1), 0.5f, 1.0f, glm::vec3(1, 1, 1)}};
  parts.scaler = scaler;

  // The camera: its size and place follow the top view (set when the picture is fitted).
  platform::GameObject* camObj = e.CreateObject("MiniMapCamera");
  camObj->transform().SetPosition(glm::vec3(0, 0, -10));
  parts.camera = camObj->AddComponent<platform::Camera>();
  parts.camera->orthographicSize = 9.0f;
  parts.camera->backgroundColor = Color{0, 0, 0, 0};
  parts.camera->depth = -10;
  // The panel and the outline are drawn once and copied into every redraw of the map.
  auto* backdrop = outline->gameObject()->AddComponent<MiniMapBackdrop>();
  backdrop->layer = MiniMapView::Layer;
  backdrop->sortingOrder = -1;
  backdrop->Outline = outline;
  backdrop->Camera = parts.camera;
  outline->SetEnabled(false);
  if (links.mainCamera) links.mainCamera->cullingMask &= ~MiniMapView::LayerMask;

  // The display, on a canvas of its own.
  platform::ui::Canvas* canvas = ui_kit::MakeCanvas(e, "MiniMapCanvas", kCanvasOrder);
  platform::Transform* canvasRoot = &canvas->transform();
  parts.mainCanvas = platform::ui::CreateUIObject(e, "MainCanvas", canvasRoot)
                         ->GetComponent<platform::ui::RectTransform>();
  parts.mainCanvas->Stretch();
  const float side = kReference.x * kDisplayScale;
  // Inside the safe area, level with the score.
  const glm::vec2 centre{-(kMargin + side * 0.5f), -(SafeArea::Top(e) + side * 0.5f)};
  // The panel itself is the camera's clear colour; this is only its rim.
  RoundedImage* frame = ui_kit::Shape(e, "MiniMapFrame", canvasRoot, centre, glm::vec2(side + 8),
                                      ui_kit::colors::PanelEdge, 10, {1, 1});
  frame->outline = 4;
  frame->raycastTarget = false;
  parts.display = ui_kit::Place(e, "MiniMapDisplay", canvasRoot, centre, kReference, {1, 1});
  parts.display->transform().SetLocalScale(glm::vec3(kDisplayScale, kDisplayScale, 1));
  parts.raw = parts.display->gameObject()->AddComponent<platform::ui::RawImage>();
  parts.raw->raycastTarget = false;

  parts.view = camObj->AddComponent<MiniMapView>();
  parts.view->Camera = parts.camera;
  parts.view->Raw = parts.raw;
  parts.view->Display = parts.display;
  parts.view->Background = kPanel;
  parts.view->Watched = {parts.line, parts.flashLine, trail};
  parts.view->KeepScreenWidth = {parts.line, trail};

  parts.hideAtWin = {frame->gameObject(), outline->gameObject(), icon, tailObj};
  return parts;
}

}  // namespace scenes
