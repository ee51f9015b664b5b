/*
 * Builds the speed-run effect as a child of the player's dot and gathers its parts, an aura and a
 * pool of lines, in one SpeedRunLook. The root stays inactive until the parts are connected.
 * Without a player it returns null before creating anything.
 */
#include "scenes/speed_run_template.h"

#include "camera/camera_movement.h"
#include "levelplay/boost_effect_controller.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "levelplay/speed_run_look.h"
#include "platform/render.h"
#include "platform/render/procedural_textures.h"
#include "platform/transform.h"

namespace scenes {

namespace {
// The lines are all created up front and handed over in look->Lines.
constexpr int kLines = 18;
}  // namespace

SpeedRunLook* AddSpeedRunLook(platform::Engine& e, GameSheduler& controller,
                              platform::SpriteRenderer* tail) {
  PlayerMovement* dot = controller.Player;
  if (!dot) return nullptr;
  platform::GameObject* root = e.CreateObject("BoostEffect", &dot->gameObject()->transform());
  // Anything added to the root belongs between this call and the matching SetActive(true), so that
  // it is filled in before the object goes live.
  root->SetActive(false);
  auto* aura = root->AddComponent<platform::SpriteRenderer>();
  auto* rs = e.GetSystem<platform::RenderSystem>();
  if (platform::Graphics* g = rs ? rs->graphics() : nullptr)
    aura->sprite.texture = platform::ProceduralTextures::Disc(*g, 0.9f);
  aura->size = glm::vec2(0.32f);
  aura->sortingOrder = 8;
  aura->material.blend = platform::BlendMode::Alpha;
  auto* effect = root->AddComponent<BoostEffectController>();
  effect->Renderer = aura;
  // Points into the aura itself, so changes made through it show on that sprite.
  effect->material = &aura->material;

  auto* look = root->AddComponent<SpeedRunLook>();
  look->Aura = aura;
  look->Tail = tail;
  look->Dot = dot;
  // View is set only when the controller has a camera movement.
  if (CameraMovement* cm = controller.CameraMovement) look->View = cm->Cam;
  for (int i = 0; i < kLines; ++i) {
    platform::GameObject* lineObj = e.CreateObject("SpeedLine", &root->transform());
    auto* line = lineObj->AddComponent<platform::LineRenderer>();
    // The points are in world coordinates, so the lines are not dragged along with the dot
    // although they are its descendants.
    line->useWorldSpace = true;
    // Over the background, under the way and its checkpoints: they never hide the play.
    line->sortingOrder = -1;
    line->material.blend = platform::BlendMode::Additive;
    look->Lines.push_back(line);
  }
  root->SetActive(true);
  return look;
}

}  // namespace scenes
