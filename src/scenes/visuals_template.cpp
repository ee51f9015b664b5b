#include "scenes/visuals_template.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "camera/background_color_change.h"
#include "camera/background_particles_movement.h"
#include "camera/cam_behaviour.h"
#include "camera/camera_movement.h"
#include "camera/color_scheme_control.h"
#include "camera/color_scheme_file.h"
#include "levelplay/appear_mode.h"
#include "levelplay/environment_generator.h"
#include "levelplay/following_object.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/line.h"
#include "levelplay/player_movement.h"
#include "levels/level_curve_template.h"
#include "scenes/particle_shapes.h"

#include "platform/render.h"
#include "platform/transform.h"

namespace scenes {

namespace {

using platform::Color;

// Behind everything the level draws.
constexpr int kBackgroundLayer = -20;
// Ambient followers run on levels up to this size; larger ones would crowd the rings (and the
// frame would grow with the level).
constexpr int kMaxAnchorsForFollowers = 40;

// A small glowing speck with a short tail, running around an offset ring of the level.
platform::Template MakeFollower(platform::Ref<ParticleShapes> shapes) {
  platform::Template t;
  t.name = "FollowingObject";
  t.build = [shapes](platform::Engine& e, platform::Transform* parent) {
    platform::GameObject* go = e.CreateObject("FollowingObject", parent);
    go->SetTag("Follow Objects");
    auto* sprite = go->AddComponent<platform::SpriteRenderer>();
    if (ParticleShapes* s = shapes.get()) sprite->sprite.texture = s->dot();
    sprite->size = glm::vec2(0.07f);
    sprite->color = Color{1, 1, 1, 0.85f};
    sprite->sortingOrder = -2;
    auto* trail = go->AddComponent<platform::TrailRenderer>();
    trail->time = 0.4f;
    trail->startWidth = 0.035f;
    trail->endWidth = 0;
    trail->startColor = Color{1, 1, 1, 0.45f};
    trail->endColor = Color{1, 1, 1, 0};
    trail->sortingOrder = -3;
    go->AddComponent<FollowingObject>()->Speed = 1.4f;
    return go;
  };
  return t;
}

platform::Gradient Ramp(Color top, Color bottom) {
  return platform::Gradient({{top, 0.0f}, {bottom, 1.0f}}, {{top.a, 0.0f}, {bottom.a, 1.0f}});
}

// A soft, slowly drifting layer of specks; `radius` is the area it fills around its object.
platform::ParticleSystem* MakeLayer(platform::Engine& e, platform::Transform* parent,
                                    const char* name, float radius, float sizeMin, float sizeMax,
                                    float rate, int order) {
  platform::GameObject* go = e.CreateObject(name, parent);
  auto* ps = go->AddComponent<platform::ParticleSystem>();
  ps->Seed(977u * static_cast<unsigned>(order + 1) + static_cast<unsigned>(radius * 10));
  ps->simulationSpace = platform::ParticleSystem::Space::Local;
  ps->looping = true;
  ps->duration = 7.0f;
  ps->startLifetime = 7.0f;
  ps->startSpeedMin = 0.04f;
  ps->startSpeedMax = 0.18f;
  ps->startSizeMin = sizeMin;
  ps->startSizeMax = sizeMax;
  ps->rateOverTime = rate;
  // A first handful at once: the layer is there from the first frame.
  ps->bursts.push_back({0.0f, static_cast<int>(rate * 4)});
  ps->shapeRadius = radius;
  ps->maxParticles = 120;
  ps->sizeOverLifetimeEnd = 0.6f;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime =
      platform::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}},
                         {{0.0f, 0.0f}, {1.0f, 0.3f}, {1.0f, 0.7f}, {0.0f, 1.0f}});
  ps->material.blend = platform::BlendMode::Additive;
  ps->sortingLayer = kBackgroundLayer + 1;
  ps->sortingOrder = order;
  return ps;
}

struct Layers {
  platform::GameObject* root = nullptr;
  platform::ParticleSystem* one = nullptr;
  platform::ParticleSystem* two = nullptr;
  platform::ParticleSystem* three = nullptr;
};

Layers MakeLayers(platform::Engine& e, const char* name, float radius, float scale) {
  Layers l;
  l.root = e.CreateObject(name);
  l.one = MakeLayer(e, &l.root->transform(), "Triangles1", radius, 0.25f * scale, 0.6f * scale,
                    1.5f, 0);
  l.two = MakeLayer(e, &l.root->transform(), "Triangles2", radius, 0.08f * scale, 0.2f * scale,
                    3.0f, 1);
  l.three = MakeLayer(e, &l.root->transform(), "Triangles3", radius, 0.03f * scale, 0.08f * scale,
                      5.0f, 2);
  return l;
}

// The win's burst of light over the revealed picture.
platform::GameObject* MakeWinBurst(platform::Engine& e) {
  platform::GameObject* go = e.CreateObject("WinParticle");
  auto* ps = go->AddComponent<platform::ParticleSystem>();
  ps->looping = false;
  ps->duration = 2.0f;
  ps->rateOverTime = 0;
  ps->bursts.push_back({0.0f, 70});
  ps->startLifetime = 1.6f;
  ps->startSpeedMin = 1.5f;
  ps->startSpeedMax = 5.0f;
  ps->startSizeMin = 0.06f;
  ps->startSizeMax = 0.2f;
  ps->shapeRadius = 0.5f;
  ps->gravityModifier = 0.05f;
  ps->sizeOverLifetimeEnd = 0.2f;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime = platform::Gradient({{Color{1.0f, 0.95f, 0.7f, 1}, 0.0f},
                                              {Color{1.0f, 0.75f, 0.9f, 1}, 0.5f},
                                              {Color{0.7f, 0.85f, 1.0f, 1}, 1.0f}},
                                             {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
  ps->material.blend = platform::BlendMode::Additive;
  ps->sortingOrder = 50;
  // It plays over the win window, which holds game time still.
  ps->useUnscaledTime = true;
  go->SetActive(false);
  return go;
}

// The level template as the level-play author made it, plus how its picture is revealed:
// offset lines take their colour from the scheme, the outline is drawn before the picture.
platform::Template WithReveal(platform::Template level) {
  platform::Template t = level;
  t.build = [build = level.build](platform::Engine& e, platform::Transform* parent) {
    platform::GameObject* root = build(e, parent);
    if (!root) return root;
    if (auto* line = root->GetComponent<Line>()) {
      for (platform::LineRenderer* l : {line->InnerLine, line->OutLine})
        if (l) l->startColor = l->endColor = Color::White();
    }
    if (auto* appear = root->GetComponentInChildren<AppearMode>(true)) {
      appear->SkipDrawAnimation = false;
      appear->DrawSpeed = 1.7f;
      appear->SwitchSpeed = 2.0f;
      // The picture stays unseen when the level lifts it out for the reveal, until it fades in.
      if (appear->SpriteRenderer) appear->SpriteRenderer->color.a = 0;
      if (appear->Gradient) appear->Gradient->Alpha = 0;
      if (platform::LineRenderer* o = appear->OutlineS) {
        o->startWidth = o->endWidth = 0.09f;
        o->startColor = o->endColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
        o->sortingOrder = 5;
      }
    }
    return root;
  };
  return t;
}

}  // namespace

void AddVisuals(platform::Engine& e, GameSheduler& controller) {
  CameraMovement* camMove = controller.CameraMovement;
  NotTested::CamBehaviour* roll = controller.CamBehaviour;
  platform::Camera* cam = camMove ? camMove->Cam : nullptr;
  if (!camMove || !cam) return;
  platform::GameObject* camObj = cam->gameObject();
  camObj->SetTag("MainCamera");
  controller.Base = WithReveal(controller.Base);

  // Camera values: a roll that keeps up with the turns, a brisk return to upright.
  if (roll) roll->Speed = 2.0f;
  camMove->SpeedCam = 1.25f;
  // The finish moves on without pauses: the camera pulls back, the map's line lands, the
  // picture's outline is drawn and the picture fades in, while the camera makes room below it
  // for the win window.
  camMove->DelayBetweenSwitch = 0.15f;
  camMove->SwitchSpeed = 1.4f;
  camMove->DelayBetweenAppear = 0.2f;
  camMove->DelayBetweenWin = 0.3f;
  camMove->WindowRoom = 0.44f;
  // The run view leads the dot and stands a little back from it, so more of the way ahead
  // shows above it, below the HUD.
  camMove->LeadAhead = 0.3f;
  // The score and the mini-map take about the top sixth of a phone's screen, the boost button
  // the bottom eighth's corner.
  camMove->HudTop = 0.17f;
  camMove->HudBottom = 0.12f;
  camMove->LeadEaseSpeed = 2.8f;
  camMove->CheckpointRoom = 0.45f;  // the outer zone and a little air
  cam->orthographicSize = 4.0f;
  camMove->MiniMapMovementCurve =
      platform::AnimationCurve({{0, 1, 0, 0}, {0.5f, 1.06f, 0, 0}, {1, 1, 0, 0}});

  // Background: a vertical ramp that drifts between the scheme's two ends.
  platform::GameObject* back = e.CreateObject("Background");
  auto* ramp = back->AddComponent<platform::GradientBackground>();
  ramp->sortingLayer = kBackgroundLayer;
  auto* cycle = back->AddComponent<BackgroundColorChange>();
  cycle->Back = ramp;
  cycle->GradientChangeSpeed = 0.12f;
  cycle->StartColor = Ramp(ramp->topColor, ramp->bottomColor);
  cycle->EndColor = cycle->StartColor;

  // Particle layers: the run's follow the camera, the finish's fill the top view.
  Layers game = MakeLayers(e, "GameTriangles", 4.5f, 1.0f);
  auto* follow = game.root->AddComponent<BackgroundParticlesMovement>();
  follow->Triangles = &game.root->transform();
  follow->Parent = &camObj->transform();
  follow->Center = &e.CreateObject("LevelCenter")->transform();
  Layers finish = MakeLayers(e, "FinishTriangles", 12.0f, 2.5f);
  finish.root->SetActive(false);
  camMove->GameTriangles = game.root;
  camMove->FinishTriangles = finish.root;
  camMove->Effects = game.root;
  camMove->WinParticle = MakeWinBurst(e);

  auto* shapes = back->AddComponent<ParticleShapes>();
  shapes->Triangles = {game.one, game.two, game.three, finish.one, finish.two, finish.three};
  shapes->Dots = {camMove->WinParticle->GetComponent<platform::ParticleSystem>()};

  // Ambient followers on the level's offset rings, on levels small enough for them.
  platform::GameObject* followers = e.CreateObject("Environment");
  auto* generator = followers->AddComponent<EnvironmentGenerator>();
  generator->FollowingObjectTemplate = MakeFollower(platform::Ref<ParticleShapes>(shapes));
  generator->FollowingParent = &followers->transform();
  generator->Type = EnvironmentGenerator::SpawnType::Chess;
  generator->InnerLineDelta = -0.55f;
  generator->OutLineDelta = 0.55f;
  const auto* anchors = LevelCurveTemplate::GetAnchors(GameSheduler::CurrentLevelParams.Curve);
  followers->SetActive(anchors && static_cast<int>(anchors->size()) <= kMaxAnchorsForFollowers);
  controller.Generator = generator;

  // The copy of the final view that screenshots use; it draws only when asked.
  platform::GameObject* screenObj = e.CreateObject("ScreenCamera");
  auto* screen = screenObj->AddComponent<platform::Camera>();
  screen->SetEnabled(false);
  screen->cullingMask = cam->cullingMask;
  camMove->ScreenCam = screen;

  // The scheme, last: the level is built by the time it is created.
  auto* scheme = e.CreateObject("ColorScheme")->AddComponent<ColorSchemeControl>();
  scheme->Colors = ColorSchemeFile::Get();
  scheme->RandomColor = true;
  controller.ColorSceme = scheme;
  ColorSchemeControl::ComponentStruct& k = scheme->Components;
  k.Background = cam;
  k.BackgroundCycle = cycle;
  if (PlayerMovement* dot = controller.Player) k.PrimaryTrail = dot->Trail;
  k.Triangle1 = game.one;
  k.Triangle2 = game.two;
  k.Triangle3 = game.three;
  k.TriangleFinish1 = finish.one;
  k.TriangleFinish2 = finish.two;
  k.TriangleFinish3 = finish.three;
}

}  // namespace scenes
