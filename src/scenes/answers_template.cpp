/*
 * Builds the objects that answer a tap and a miss during a run, and wires them to the HUD, the
 * camera and the gameplay radii. Both answers follow one order: create the object, switch it off,
 * add its component, fill the fields, switch it on. The texts and the flash hang under the HUD,
 * while the miss mark is an object of its own in the level.
 */
#include "scenes/answers_template.h"

#include "camera/camera_movement.h"
#include "levelplay/checkpoint_look.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/hit_answer.h"
#include "levelplay/miss_answer.h"
#include "platform/render.h"
#include "platform/render/procedural_textures.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "scenes/gameplay_config.h"
#include "scenes/ui_kit.h"
#include "ui/ui_elements.h"

namespace scenes {

namespace {
using platform::Color;
using namespace platform::ui;
namespace colors = ui_kit::colors;

// Gives texture 0 when there is no render system or no graphics, so the scene can still be built
// without a renderer.
platform::TextureId DiscTexture(platform::Engine& e) {
  auto* rs = e.GetSystem<platform::RenderSystem>();
  platform::Graphics* g = rs ? rs->graphics() : nullptr;
  return g ? platform::ProceduralTextures::Disc(*g) : 0;
}

// A cross in a ring, in the miss colour, over everything on the level.
platform::GameObject* MissMark(platform::Engine& e) {
  platform::GameObject* go = e.CreateObject("MissMark");
  const float r = GameplayConfig::Get().zoneRadiusRed;
  auto* rs = e.GetSystem<platform::RenderSystem>();
  platform::Graphics* g = rs ? rs->graphics() : nullptr;
  auto* ring = go->AddComponent<platform::SpriteRenderer>();
  ring->sprite.texture = g ? platform::ProceduralTextures::Ring(*g, 0.12f) : 0;
  // All the mark's sizes scale with the red zone's radius: at r = 0.5 the ring is 1.1 across and
  // each bar 0.65 by 0.11.
  ring->size = glm::vec2(r * 2.2f);
  ring->color = colors::Lose;
  ring->sortingOrder = 14;
  const platform::TextureId disc = DiscTexture(e);
  // The cross is the disc texture squashed into two thin bars, turned 45 degrees either way and
  // sorted one step above the ring.
  for (float angle : {45.0f, -45.0f}) {
    platform::GameObject* bar = e.CreateObject("Bar", &go->transform());
    bar->transform().SetLocalEulerZ(angle);
    auto* s = bar->AddComponent<platform::SpriteRenderer>();
    s->sprite.texture = disc;
    s->size = glm::vec2(r * 1.3f, r * 0.22f);
    s->color = colors::Lose;
    s->sortingOrder = 15;
  }
  go->SetActive(false);
  return go;
}
}  // namespace

void AddAnswers(platform::Engine& e, GameSheduler& controller, UIElements& hud) {
  platform::Transform* r = &hud.transform();
  CameraMovement* cm = controller.CameraMovement;

  // The praise word, the green-streak count under it.
  platform::GameObject* hitObj = e.CreateObject("HitAnswer");
  // Kept off until every field below is set, so the component is not active while half filled.
  hitObj->SetActive(false);
  auto* hit = hitObj->AddComponent<HitAnswer>();
  auto* holder = ui_kit::Place(e, "Praise", r, {0, 150}, {640, 240});
  auto* wordRt = ui_kit::Place(e, "Word", &holder->transform(), {0, 40}, {640, 130});
  const Color green =
      Color::Lerp(CheckpointLook::ZoneColor(Zones::ZonesType::Green), Color::White(), 0.35f);
  hit->Word = ui_kit::Label(e, &wordRt->transform(), "", "", 96, green);
  auto* comboRt = ui_kit::Place(e, "Combo", &holder->transform(), {0, -65}, {400, 90});
  hit->Combo = ui_kit::Label(e, &comboRt->transform(), "", "", 64, colors::Accent);
  hit->Holder = holder;
  // The camera movement may be missing, in which case the answer is handed a null camera.
  hit->Camera = cm ? cm->Cam : nullptr;
  hit->GreenRadius = GameplayConfig::Get().zoneRadiusGreen;
  hitObj->SetActive(true);

  // The miss: the mark, a tint over the whole screen, the camera to shake.
  platform::GameObject* missObj = e.CreateObject("MissAnswer");
  missObj->SetActive(false);
  auto* miss = missObj->AddComponent<MissAnswer>();
  miss->Mark = MissMark(e);
  auto* flash = CreateUIObject(e, "MissFlash", r)->GetComponent<RectTransform>();
  flash->Stretch();
  miss->Flash = flash->gameObject()->AddComponent<Image>();
  // Starts fully transparent, since this image covers the whole screen, and takes no raycasts, so
  // it cannot swallow taps meant for what lies beneath.
  miss->Flash->color = colors::Lose.WithAlpha(0);
  miss->Flash->raycastTarget = false;
  miss->CameraTransform = cm ? cm->CamTransform : nullptr;
  miss->Sound = 6;
  missObj->SetActive(true);
}

}  // namespace scenes
