#include "scenes/effects_template.h"

#include <cmath>

#include "camera/color_scheme_control.h"
#include "levelplay/boost_control.h"
#include "levelplay/boost_effect_controller.h"
#include "levelplay/combo_particle_controller.h"
#include "levelplay/followers_crossed.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "levelplay/player_visual.h"
#include "levelplay/ring_particle_controller.h"
#include "levelplay/tap_timing_offset.h"
#include "levelplay/wave.h"
#include "camera/camera_movement.h"
#include "platform/animator.h"
#include "platform/render.h"
#include "platform/render/procedural_textures.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "scenes/particle_shapes.h"
#include "scenes/ui_kit.h"
#include "ui/rounded_image.h"
#include "ui/ui_elements.h"

namespace scenes {

namespace {

using platform::Color;
namespace colors = ui_kit::colors;

// Zone colours of the hit effects; the zones' own look uses the same three.
const Color kGreen{0.36f, 0.95f, 0.55f, 1};
const Color kOrange{1.0f, 0.72f, 0.22f, 1};
const Color kRed{1.0f, 0.36f, 0.40f, 1};

platform::Gradient Fade(Color c, float peak = 1.0f) {
  return platform::Gradient({{c, 0.0f}, {Color::Lerp(c, Color::White(), 0.35f), 1.0f}},
                            {{peak, 0.0f}, {peak * 0.8f, 0.5f}, {0.0f, 1.0f}});
}

platform::Graphics* GraphicsOf(platform::Engine& e) {
  auto* rs = e.GetSystem<platform::RenderSystem>();
  return rs ? rs->graphics() : nullptr;
}

platform::TextureId Ring(platform::Engine& e, float thickness = 0.16f) {
  platform::Graphics* g = GraphicsOf(e);
  return g ? platform::ProceduralTextures::Ring(*g, thickness) : 0;
}

platform::TextureId Disc(platform::Engine& e, float softness = 0.0f) {
  platform::Graphics* g = GraphicsOf(e);
  return g ? platform::ProceduralTextures::Disc(*g, softness) : 0;
}

platform::ParticleSystem* OneShot(platform::GameObject* go, int count, float life) {
  auto* ps = go->AddComponent<platform::ParticleSystem>();
  ps->looping = false;
  ps->playOnAwake = false;
  ps->duration = life;
  ps->rateOverTime = 0;
  ps->bursts.push_back({0.0f, count});
  ps->startLifetime = life;
  ps->sortingOrder = 12;
  return ps;
}

// The ring of a hit: a ring that spreads from the zone's middle, with sparks (orange and
// green) and a soft flash (green only) nested under it.
platform::Template RingTemplate(platform::Engine& e, platform::Ref<ParticleShapes> shapes) {
  platform::Template t;
  t.name = "HitRing";
  const platform::TextureId ring = Ring(e), glow = Disc(e, 0.9f);
  t.build = [ring, glow, shapes](platform::Engine& en, platform::Transform* parent) {
    platform::GameObject* go = en.CreateObject("HitRing", parent);
    auto* ps = OneShot(go, 1, 0.45f);
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->startSizeMin = ps->startSizeMax = 0.32f;
    ps->sizeOverLifetimeEnd = 3.4f;
    ps->texture.texture = ring;
    ps->simulationSpace = platform::ParticleSystem::Space::Local;
    platform::GameObject* sparksObj = en.CreateObject("Sparks", &go->transform());
    auto* sparks = OneShot(sparksObj, 10, 0.5f);
    sparks->startSpeedMin = 1.2f;
    sparks->startSpeedMax = 2.4f;
    sparks->startSizeMin = 0.07f;
    sparks->startSizeMax = 0.13f;
    sparks->shapeRadius = 0.08f;
    sparks->sizeOverLifetimeEnd = 0.3f;
    if (ParticleShapes* s = shapes.get()) sparks->texture.texture = s->spark();
    platform::GameObject* flashObj = en.CreateObject("Flash", &go->transform());
    auto* flash = OneShot(flashObj, 1, 0.3f);
    flash->startSpeedMin = flash->startSpeedMax = 0;
    flash->startSizeMin = flash->startSizeMax = 0.9f;
    flash->sizeOverLifetimeEnd = 1.4f;
    flash->texture.texture = glow;
    flash->material.blend = platform::BlendMode::Additive;
    flash->sortingOrder = 11;
    return go;
  };
  return t;
}

// The burst of a green hit: triangles thrown out from the dot.
platform::Template ComboTemplate(platform::Ref<ParticleShapes> shapes, Color tint) {
  platform::Template t;
  t.name = "ComboBurst";
  t.build = [shapes, tint](platform::Engine& en, platform::Transform* parent) {
    platform::GameObject* go = en.CreateObject("ComboBurst", parent);
    auto* ps = OneShot(go, 14, 0.7f);
    ps->startSpeedMin = 1.0f;
    ps->startSpeedMax = 2.6f;
    ps->startSizeMin = 0.06f;
    ps->startSizeMax = 0.14f;
    ps->sizeOverLifetimeEnd = 0.2f;
    ps->gravityModifier = 0.04f;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = Fade(tint);
    ps->material.blend = platform::BlendMode::Additive;
    if (ParticleShapes* s = shapes.get()) ps->texture.texture = s->triangle();
    return go;
  };
  return t;
}

// A round button low in the corner: the charge as a ring around it, a bolt (boost) or a film
// camera (video) inside.
void MakeBoostButton(platform::Engine& e, UIElements& hud, BoostControl& boost) {
  using namespace platform::ui;
  platform::Transform* r = &hud.transform();
  const glm::vec2 corner{1, 0};
  auto* holder = ui_kit::Place(e, "Boost", r, {-150, 230}, {210, 210}, corner);
  platform::Transform* h = &holder->transform();
  auto* back = ui_kit::Shape(e, "Back", h, {0, 0}, {180, 180}, Color{0.05f, 0.06f, 0.14f, 0.6f}, 90);
  auto* track = CreateUIObject(e, "Track", h)->GetComponent<RectTransform>();
  track->sizeDelta = {210, 210};
  auto* trackImg = track->gameObject()->AddComponent<Image>();
  trackImg->sprite.texture = Ring(e, 0.12f);
  trackImg->color = Color{1, 1, 1, 0.18f};
  trackImg->raycastTarget = false;
  auto* fillRt = CreateUIObject(e, "Fill", h)->GetComponent<RectTransform>();
  fillRt->sizeDelta = {210, 210};
  auto* fill = fillRt->gameObject()->AddComponent<Image>();
  fill->sprite.texture = trackImg->sprite.texture;
  fill->color = colors::Accent;
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Radial360;
  fill->fillOrigin = 2;
  fill->fillAmount = 0;
  fill->raycastTarget = false;

  // The bolt: three slanted bars in a zig-zag.
  auto* bolt = ui_kit::Place(e, "BoostIcon", h, {0, 0}, {120, 120});
  const struct {
    glm::vec2 pos, size;
    float angle;
  } bars[] = {{{8, 28}, {26, 78}, -28}, {{0, 0}, {62, 22}, 12}, {{-8, -28}, {26, 78}, -28}};
  for (const auto& b : bars) {
    auto* bar = ui_kit::Shape(e, "Bar", &bolt->transform(), b.pos, b.size, colors::Accent, 9);
    bar->raycastTarget = false;
    bar->transform().SetLocalEulerZ(b.angle);
  }
  // The video: a film camera, body and lens.
  auto* video = ui_kit::Place(e, "AdsIcon", h, {0, 0}, {120, 120});
  auto* body = ui_kit::Shape(e, "Body", &video->transform(), {-10, 0}, {70, 52}, colors::Secondary, 12);
  body->raycastTarget = false;
  auto* lens = ui_kit::Shape(e, "Lens", &video->transform(), {36, 0}, {26, 40}, colors::Secondary, 8);
  lens->raycastTarget = false;

  auto* button = back->gameObject()->AddComponent<Button>();
  button->interactable = false;
  button->colors.disabledColor = Color{1, 1, 1, 0.45f};
  platform::Ref<BoostControl> ref(&boost);
  button->onClick.Add([ref] {
    if (ref) ref->OnButton();
  });
  boost.BoostButton = button;
  boost.FillImage = fill;
  boost.BoostIcon = bolt->gameObject();
  boost.AdsIcon = video->gameObject();
}

const ColorSchemeControl::ColorStruct* ChosenScheme(const GameSheduler& controller) {
  const ColorSchemeControl* scheme = controller.ColorSceme;
  if (!scheme) return nullptr;
  for (const auto& c : scheme->Colors)
    if (c.name == scheme->Color) return &c;
  return nullptr;
}

}  // namespace

void AddRunEffects(platform::Engine& e, GameSheduler& controller, UIElements& hud) {
  PlayerMovement* dot = controller.Player;
  if (!dot) return;
  platform::GameObject* dotObj = dot->gameObject();
  platform::Ref<ParticleShapes> shapes(e.FindObjectOfType<ParticleShapes>(true));
  const ColorSchemeControl::ColorStruct* scheme = ChosenScheme(controller);
  const Color trailColor = scheme ? scheme->PrimaryTrail : Color{1, 0.9f, 0.7f, 1};
  const Color glowColor = scheme ? scheme->SecondaryTrail : Color{1, 0.8f, 0.5f, 1};

  // Hit rings and green bursts, each from its pool.
  // Objects are built inactive and woken once their references are in.
  platform::GameObject* fx = e.CreateObject("HitEffects");
  fx->SetActive(false);
  auto* rings = fx->AddComponent<RingParticleController>();
  rings->GradGreen = Fade(kGreen);
  rings->GradOrange = Fade(kOrange);
  rings->GradRed = Fade(kRed);
  rings->particleTemplate = RingTemplate(e, shapes);
  platform::GameObject* comboObj = e.CreateObject("ComboBursts");
  comboObj->SetActive(false);
  auto* combo = comboObj->AddComponent<ComboParticleController>();
  combo->particleTemplate = ComboTemplate(shapes, glowColor);
  fx->SetActive(true);
  comboObj->SetActive(true);

  // The wave from the dot on a green hit.
  platform::GameObject* waveObj = e.CreateObject("PlayerWave", &dotObj->transform());
  auto* waveSprite = waveObj->AddComponent<platform::SpriteRenderer>();
  waveSprite->sprite.texture = Ring(e, 0.22f);
  waveSprite->size = glm::vec2(1.3f);
  waveSprite->color = (scheme ? scheme->PlayerWave : Color::White()).WithAlpha(0);
  waveSprite->sortingOrder = 8;
  auto* wave = waveObj->AddComponent<Wave>();
  wave->Sprite = waveSprite;
  wave->ScaleProgress = platform::AnimationCurve({{0, 0.15f, 0, 2.2f}, {1, 1, 0.3f, 0}});
  wave->AlphaProgress = platform::AnimationCurve({{0, 0.9f, 0, 0}, {1, 0, -1.2f, 0}});
  dot->WaveObject = wave;

  // The dot's visual turns along each leg: a short glow streams behind it.
  platform::Transform* visual = nullptr;
  for (platform::Transform* c : dotObj->transform().children())
    if (c->gameObject()->name() == "Visual") visual = c;
  if (visual) {
    platform::GameObject* tailObj = e.CreateObject("Tail", visual);
    tailObj->transform().SetLocalPosition(glm::vec3(0, -0.07f, 0));
    auto* tail = tailObj->AddComponent<platform::SpriteRenderer>();
    tail->sprite.texture = Disc(e, 0.9f);
    tail->size = glm::vec2(0.14f, 0.3f);
    tail->color = trailColor.WithAlpha(0.7f);
    tail->sortingOrder = 9;
    auto* pv = dotObj->AddComponent<PlayerVisual>();
    pv->SetVisualPivot(visual);
    // The pop of a hit, on the core so the death's shrink of the visual keeps its own scale.
    for (platform::Transform* c : visual->children()) {
      if (c->gameObject()->name() != "Core") continue;
      auto* anim = c->gameObject()->AddComponent<platform::Animator>();
      platform::Transform* core = c;
      anim->AddState("Idle", 0);
      anim->AddState("Scale", 0.22f).AddTrack([core](float t) {
        const float s = 1.0f + 0.4f * std::sin(t * 3.14159265f);
        core->SetLocalScale(glm::vec3(s, s, 1));
      });
      dot->PlayerSpriteStructure = anim;
    }
  }

  // The particle trail: triangles shed behind the dot, larger with each green in a row.
  platform::GameObject* trailObj = e.CreateObject("TriangleTrail", &dotObj->transform());
  auto* tri = trailObj->AddComponent<platform::ParticleSystem>();
  tri->rateOverTime = 26;
  tri->startLifetime = 0.55f;
  tri->startSpeedMin = 0.05f;
  tri->startSpeedMax = 0.25f;
  tri->startSizeMin = tri->startSizeMax = 0;
  tri->sizeOverLifetimeEnd = 0.1f;
  tri->maxParticles = 40;
  tri->shapeRadius = 0.03f;
  tri->colorOverLifetimeEnabled = true;
  tri->colorOverLifetime = Fade(trailColor, 0.9f);
  tri->sortingOrder = 7;
  if (ParticleShapes* s = shapes.get()) tri->texture.texture = s->triangle();
  dot->TriangleTrail = tri;

  // Combos: two sparkle systems around the dot while the streak is at its top.
  for (int k = 0; k < 2; ++k) {
    platform::GameObject* cObj = e.CreateObject(k == 0 ? "Combo1" : "Combo2", &dotObj->transform());
    auto* c = cObj->AddComponent<platform::ParticleSystem>();
    c->playOnAwake = false;
    c->rateOverTime = k == 0 ? 14.0f : 8.0f;
    c->startLifetime = 0.5f;
    c->startSpeedMin = 0.3f;
    c->startSpeedMax = 0.9f;
    c->startSizeMin = 0.05f;
    c->startSizeMax = k == 0 ? 0.1f : 0.16f;
    c->shapeRadius = 0.1f;
    c->maxParticles = 30;
    c->sizeOverLifetimeEnd = 0.2f;
    c->colorOverLifetimeEnabled = true;
    c->colorOverLifetime = Fade(k == 0 ? glowColor : Color{1, 0.92f, 0.6f, 1});
    c->material.blend = platform::BlendMode::Additive;
    c->sortingOrder = 8;
    if (ParticleShapes* s = shapes.get()) c->texture.texture = k == 0 ? s->spark() : s->triangle();
    c->Stop(true, true);
    dot->Combos.push_back(c);
  }

  // Two companions beside the dot; they come with the top streak and swap sides at turns.
  platform::GameObject* pair = e.CreateObject("Followers", &dotObj->transform());
  pair->SetActive(false);
  auto* followers = pair->AddComponent<FollowersCrossed>();
  for (int k = 0; k < 2; ++k) {
    platform::GameObject* f = e.CreateObject(k == 0 ? "Follower1" : "Follower2", &pair->transform());
    f->transform().SetLocalPosition(glm::vec3(k == 0 ? -0.17f : 0.17f, -0.08f, 0));
    auto* sprite = f->AddComponent<platform::SpriteRenderer>();
    sprite->sprite.texture = Disc(e, 0.5f);
    sprite->size = glm::vec2(0.085f);
    sprite->color = glowColor.WithAlpha(0);
    sprite->sortingOrder = 9;
    auto* ftrail = f->AddComponent<platform::TrailRenderer>();
    ftrail->time = 0.35f;
    ftrail->startWidth = 0.045f;
    ftrail->endWidth = 0;
    ftrail->startColor = glowColor.WithAlpha(0.7f);
    ftrail->endColor = glowColor.WithAlpha(0);
    ftrail->sortingOrder = 6;
    (k == 0 ? followers->Follower1 : followers->Follower2) = &f->transform();
    (k == 0 ? followers->FollowerSprite1 : followers->FollowerSprite2) = sprite;
    (k == 0 ? followers->FollowerTrail1 : followers->FollowerTrail2) = ftrail;
  }
  // Woken once its references are in: it records the start places and hides the pair.
  pair->SetActive(true);
  dot->FollowingCrossed = followers;

  // The speed run's streaks, held by the camera so they rush past the screen.
  if (CameraMovement* cm = controller.CameraMovement; cm && cm->Cam) {
    platform::GameObject* streakObj = e.CreateObject("BoostEffect", &cm->Cam->transform());
    streakObj->transform().SetLocalPosition(glm::vec3(0, 0, 10));
    auto* streaks = streakObj->AddComponent<platform::ParticleSystem>();
    streaks->simulationSpace = platform::ParticleSystem::Space::Local;
    streaks->rateOverTime = 36;
    streaks->startLifetime = 0.7f;
    streaks->startSpeedMin = 7;
    streaks->startSpeedMax = 11;
    streaks->startSizeMin = 0.5f;
    streaks->startSizeMax = 0.9f;
    streaks->shapeRadius = 4.5f;
    streaks->shapeArcDegrees = 1;
    streaks->shapeRotationDegrees = 180;
    streaks->maxParticles = 40;
    streaks->material.blend = platform::BlendMode::Additive;
    streaks->sortingOrder = 30;
    if (ParticleShapes* s = shapes.get()) streaks->texture.texture = s->streak();
    auto* effect = streakObj->AddComponent<BoostEffectController>();
    effect->Renderer = streaks;
    effect->material = &streaks->material;
    effect->mainColor = glowColor.WithAlpha(0.55f);
  }

  // The boost and its button.
  platform::GameObject* boostObj = e.CreateObject("BoostControl");
  boostObj->SetActive(false);
  auto* boost = boostObj->AddComponent<BoostControl>();
  boost->Player = dot;
  MakeBoostButton(e, hud, *boost);
  boostObj->SetActive(true);

  // Slow screens: the dot's collider trails it by the player's tap-timing offset.
  dotObj->AddComponent<TapTimingOffset>();
}

}  // namespace scenes
