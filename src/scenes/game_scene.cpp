/*
 * Builds the playable level scene in one pass: the controller and level template first, then
 * services, HUD and windows, camera, touch input, the dot and the mini-map, and last the layers
 * that decorate or teach. GameSheduler is the hub: many parts made here are stored in its fields,
 * and parts that need each other are joined by pointers once both exist. The order of the steps is
 * therefore part of the design, since a block can use just what earlier blocks have made.
 */
#include "scenes/game_scene.h"

#include "ads/reward_ads.h"
#include "audio/sound_connector.h"
#include "camera/cam_behaviour.h"
#include "camera/camera_movement.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/hide_objects_control.h"
#include "levelplay/player_death.h"
#include "levelplay/player_input_manager.h"
#include "levelplay/player_movement.h"
#include "levelplay/player_speed_control.h"
#include "levelplay/points_difficult.h"
#include "levelplay/progress_control.h"
#include "levelplay/size_limitter.h"
#include "levelplay/trail_disabler.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/render/procedural_textures.h"
#include "platform/scene.h"
#include "scenes/economy_setup.h"
#include "scenes/effects_template.h"
#include "scenes/gameplay_config.h"
#include "scenes/hud_template.h"
#include "scenes/level_economy.h"
#include "scenes/level_template.h"
#include "scenes/minimap_template.h"
#include "scenes/tutorial_template.h"
#include "scenes/visuals_template.h"
#include "scenes/window_templates.h"
#include "services/analytics.h"
#include "services/event_sender.h"
#include "services/send_with_firebase.h"
#include "ui/pause_on_focus_loss.h"
#include "ui/pause_window.h"
#include "ui/ui_elements.h"
#include "ui/window_end.h"
#include "ui/window_lose.h"

namespace scenes {

namespace {

// Death effect: a short burst at the dot.
platform::Template MakeBurst(const char* name, int count, platform::Color color) {
  // The lambda keeps the name as a bare pointer, so it must outlive the template; the callers
  // below pass string literals, which do. The particle object itself is made when build runs,
  // under the parent given then.
  platform::Template t;
  t.name = name;
  t.build = [name, count, color](platform::Engine& e, platform::Transform* parent) {
    platform::GameObject* go = e.CreateObject(name, parent);
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    // No steady emission: the whole count comes out at time 0 and, with looping off, it does not
    // repeat. Particles live 0.6 s, a little longer than the 0.5 s duration.
    ps->rateOverTime = 0;
    ps->bursts.push_back({0.0f, count});
    ps->startLifetime = 0.6f;
    ps->startSpeedMin = 0.5f;
    ps->startSpeedMax = 1.5f;
    ps->startSizeMin = 0.03f;
    ps->startSizeMax = 0.08f;
    ps->startColor = color;
    return go;
  };
  return t;
}

}  // namespace

void BuildGameScene(platform::Scene& scene) {
  platform::Engine& e = scene.engine();
  const GameplayConfig& config = GameplayConfig::Get();

  // The controller comes first: its creation builds the level before the dot's own creation.
  platform::GameObject* controllerObj = e.CreateObject("GameSheduler");
  auto* controller = controllerObj->AddComponent<GameSheduler>();
  controller->OldScoreSystem = false;
  auto* progress = controllerObj->AddComponent<ProgressControl>();
  auto* difficult = controllerObj->AddComponent<PointsDifficult>();
  difficult->Progress = progress;
  controller->Progress = progress;
  controller->Base = MakeLevelTemplate(config);

  // Services of the scene.
  EnsureEconomy(e);
  RewardAds* rewards = AddRewardServices(e);
  e.CreateObject("SoundConnector")->AddComponent<SoundConnector>();
  auto* sender = e.CreateObject("EventSender")->AddComponent<EventSender>();
  platform::GameObject* analyticsObj = e.CreateObject("Analytics");
  analyticsObj->AddComponent<Analytics>();
  analyticsObj->AddComponent<SendWithFirebase>();
  // The listeners can be called after the sender is gone, so they hold a Ref and test it at each
  // call; such an event is dropped. The same lambda goes into each list and passes on the string
  // it is given.
  platform::Ref<EventSender> senderRef(sender);
  auto send = [senderRef](const std::string& name) {
    if (senderRef) senderRef->Send(name);
  };
  controller->onGameLose.Add(send);
  controller->onGameWin.Add(send);
  rewards->pointRespawnIndexed.Add(send);
  rewards->addStarIndexed.Add(send);
  rewards->doubleCoinsIndexed.Add(send);

  // HUD and windows.
  UIElements* ui = MakeHud(e);
  platform::GameObject* hud = ui->gameObject();
  controller->UIElements = ui;
  const GameWindows windows = MakeGameWindows(e);
  // The window fields are filled before the next lines subscribe through them; a subscription
  // moved above its assignment would go through a field not yet set.
  controller->LoseWindow = windows.lose;
  controller->WinWindow = windows.win;
  controller->PauseWindow = windows.pause;
  controller->LoseWindow->onLevelRestart.Add(send);
  controller->PauseWindow->onLevelRestart.Add(send);
  controllerObj->AddComponent<PauseOnFocusLoss>();
  controller->WinWindow->onLevelRestart.Add(send);

  // Camera.
  platform::GameObject* camObj = e.CreateObject("Main Camera");
  camObj->transform().SetPosition(glm::vec3(0, 0, -10));
  auto* cam = camObj->AddComponent<platform::Camera>();
  cam->orthographicSize = 3.5f;
  cam->backgroundColor = platform::Color{0.08f, 0.09f, 0.16f, 1};
  auto* camMove = camObj->AddComponent<CameraMovement>();
  camMove->Cam = cam;
  camMove->CamTransform = &camObj->transform();
  camMove->UI = hud;
  controller->CameraMovement = camMove;

  auto* hide = e.CreateObject("HideObjects")->AddComponent<HideObjectsControl>();
  controller->Hide = hide;
  auto* limiter = e.CreateObject("SizeLimitter")->AddComponent<SizeLimitter>();
  limiter->CamMovement = camMove;
  controller->SizeLimitter = limiter;

  // The touch area reads presses before the dot moves in the same frame.
  auto* input = e.CreateObject("TouchArea")->AddComponent<PlayerInputManager>();
  input->UI = ui;
  ConnectTouchArea(*ui, *input);

  // The dot.
  platform::GameObject* dotObj = e.CreateObject("Player");
  auto* dot = dotObj->AddComponent<PlayerMovement>();
  // The starting speed is 2.3 by default, halfway between the 1.8 and 2.8 that PlayerSpeedControl
  // gets as its range.
  dot->Speed = config.extraSpeed;
  dot->AccelerateCurve = platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
  dot->DecelerateCurve = platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
  dot->Progress = progress;
  // The dot is given an address, not a copy, so the shared config must live at least as long as
  // the dot.
  dot->Config = &SharedGameConfig();
  auto* dotCollider = dotObj->AddComponent<platform::CircleCollider2D>();
  dotCollider->radius = config.dotRadius;
  dotObj->AddComponent<platform::Rigidbody2D>();
  // The look sits in a child of the dot, so it can be turned or scaled without touching the
  // collider and body on the root.
  platform::GameObject* visual = e.CreateObject("Visual", &dotObj->transform());
  // The dot: a bright core in a warm ring, so it reads on top of the white level line.
  auto* rs = e.GetSystem<platform::RenderSystem>();
  // With no render system or no graphics, g is null and the sprites get texture 0; the objects are
  // still made and wired the same way.
  platform::Graphics* g = rs ? rs->graphics() : nullptr;
  auto* glow = visual->AddComponent<platform::SpriteRenderer>();
  glow->sprite.texture = g ? platform::ProceduralTextures::Disc(*g, 0.9f) : 0;
  // Sizes follow the dot's radius. With the default 0.05 the glow is 0.35 wide, the ring 0.18 and
  // the core 0.12, which leaves 0.03 of ring showing around the core; the collider is 0.1 across.
  // Changing the radius changes both look and contact.
  glow->size = glm::vec2(config.dotRadius * 7.0f);
  glow->color = platform::Color{1.0f, 0.72f, 0.3f, 0.55f};
  glow->sortingOrder = 9;
  platform::GameObject* coreObj = e.CreateObject("Core", &visual->transform());
  auto* ring = coreObj->AddComponent<platform::SpriteRenderer>();
  ring->sprite.texture = g ? platform::ProceduralTextures::Disc(*g) : 0;
  ring->size = glm::vec2(config.dotRadius * 3.6f);
  ring->color = platform::Color{1.0f, 0.62f, 0.18f, 1.0f};
  ring->sortingOrder = 10;
  // Ring and core share one object and one disc texture; sorting order 11 over 10 puts the smaller
  // one in front.
  auto* core = coreObj->AddComponent<platform::SpriteRenderer>();
  core->sprite.texture = ring->sprite.texture;
  core->size = glm::vec2(config.dotRadius * 2.4f);
  core->sortingOrder = 11;
  platform::GameObject* trailObj = e.CreateObject("Trail", &dotObj->transform());
  auto* trail = trailObj->AddComponent<platform::TrailRenderer>();
  trail->time = 0.6f;
  trail->startWidth = config.dotRadius * 1.6f;
  trail->emitting = false;
  trailObj->AddComponent<TrailDisabler>()->trail = trail;
  dot->Trail = trail;
  controller->Trail = trailObj;
  AddLevelEconomy(e, {dot, &visual->transform(), {glow, ring, core}, trail, cam, hud});
  // These fields belong to objects built before the dot, so they cannot be set any earlier.
  controller->Player = dot;
  input->Character = dot;
  camMove->PlayersObjects.push_back(dotObj);

  // The mini-map, after the dot: its player marker follows the dot's moves of the same frame.
  MiniMapParts mini = MakeMiniMap(e, {progress, dot, cam, camMove});
  // The mini-map's pieces go to their users here: the marker to the dot, the map to progress and
  // controller, the display parts to the camera mover.
  dot->MapObject = mini.playerObject;
  progress->MainMiniMap = mini.map;
  controller->Map = mini.map;
  hide->MiniMaps = mini.hideAtWin;
  camMove->MiniMap = mini.camera;
  camMove->MiniMapDisplay = mini.display;
  camMove->MiniMapRaw = mini.raw;
  camMove->MiniMapLine = mini.line;
  camMove->MainCanvas = mini.mainCanvas;
  ui->MapLine = mini.flashLine;

  auto* death = dotObj->AddComponent<PlayerDeath>();
  // Death is given the visual child rather than the root, which carries the body and collider.
  death->Player = &visual->transform();
  death->MainCamera = cam;
  death->Fail = MakeBurst("Fail", 12, platform::Color{1, 0.4f, 0.4f, 1});
  death->DeathTemplate = MakeBurst("Death", 24, platform::Color{1, 1, 1, 1});
  // Slow motion: game time dips and comes back to normal.
  death->TimeCurve = platform::AnimationCurve({{0, 1, 0, 0}, {0.25f, 0.35f, 0, 0}, {1, 1, 0, 0}});
  controller->Death = death;

  // After the dot, so its ramp starts from the dot's authored speed.
  auto* speed = dotObj->AddComponent<PlayerSpeedControl>();
  speed->Player = dot;
  speed->Diapozone = {config.speedMin, config.speedMax};
  speed->LevelStep = config.levelStep;

  // After the controller: the roll's limit needs the level's average segment length.
  auto* roll = camObj->AddComponent<NotTested::CamBehaviour>();
  roll->Camera = &camObj->transform();
  controller->CamBehaviour = roll;

  // Both calls take the controller with its fields filled, so they stay below the wiring. The
  // effects come second, as they expect the scheme to be in place.
  AddVisuals(e, *controller);
  AddRunEffects(e, *controller, *ui);

  // The first level teaches: prompts, frame and hint over the level, zones along its curve.
  if (GameSheduler::IsFirstMainLevel() && WantsTutorial(e.services()))
    AddTutorial(e, {controller, dot, &camObj->transform(), ui, windows.win, send});
}

void RegisterGameScene(platform::Engine& engine) { engine.RegisterScene("Game", BuildGameScene); }

}  // namespace scenes
