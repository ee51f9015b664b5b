#include "scenes/effects_template.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "camera/camera_movement.h"
#include "camera/color_scheme_control.h"
#include "core/log.h"
#include "levelplay/boost_control.h"
#include "levelplay/boost_effect_controller.h"
#include "levelplay/checkpoint_color_set.h"
#include "levelplay/checkpoint_look.h"
#include "levelplay/combo_particle_controller.h"
#include "levelplay/followers_crossed.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/line.h"
#include "levelplay/player_death.h"
#include "levelplay/player_movement.h"
#include "levelplay/player_visual.h"
#include "levelplay/ring_particle_controller.h"
#include "levelplay/size_limitter.h"
#include "levelplay/speed_run_look.h"
#include "levelplay/tap_timing_offset.h"
#include "levelplay/trail_corners.h"
#include "levelplay/trail_disabler.h"
#include "levelplay/wave.h"
#include "levelplay/zone_control.h"
#include "minimap/main_mini_map.h"
#include "minimap/mini_map_controller.h"
#include "minimap/mini_map_outline.h"
#include "minimap/mini_map_view.h"
#include "platform/animator.h"
#include "platform/render.h"
#include "platform/render/procedural_textures.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "scenes/answers_template.h"
#include "scenes/particle_shapes.h"
#include "scenes/speed_run_template.h"
#include "scenes/ui_kit.h"
#include "ui/rounded_image.h"
#include "ui/ui_elements.h"

namespace scenes {

namespace {

using platform::Color;
namespace colors = ui_kit::colors;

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
    ps->sizeOverLifetimeEnd = 1.9f;
    ps->texture.texture = ring;
    ps->simulationSpace = platform::ParticleSystem::Space::Local;
    platform::GameObject* sparksObj = en.CreateObject("Sparks", &go->transform());
    auto* sparks = OneShot(sparksObj, 6, 0.45f);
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
    flash->startSizeMin = flash->startSizeMax = 0.24f;
    flash->sizeOverLifetimeEnd = 1.0f;
    flash->texture.texture = glow;
    flash->material.blend = platform::BlendMode::Alpha;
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
    auto* ps = OneShot(go, 10, 0.7f);
    ps->startSpeedMin = 1.0f;
    ps->startSpeedMax = 2.6f;
    ps->startSizeMin = 0.06f;
    ps->startSizeMax = 0.14f;
    ps->sizeOverLifetimeEnd = 0.2f;
    ps->gravityModifier = 0.04f;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = Fade(tint);
    ps->material.blend = platform::BlendMode::Alpha;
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
  auto* back =
      ui_kit::Shape(e, "Back", h, {0, 0}, {180, 180}, Color{0.05f, 0.06f, 0.14f, 0.6f}, 90);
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

  // The boost: two chevrons pointing ahead.
  auto* bolt = ui_kit::Place(e, "BoostIcon", h, {0, 0}, {120, 120});
  for (float y : {18.0f, -22.0f})
    for (float side : {-1.0f, 1.0f}) {
      auto* bar =
          ui_kit::Shape(e, "Bar", &bolt->transform(), {side * 17, y}, {22, 58}, colors::Accent, 11);
      bar->raycastTarget = false;
      bar->transform().SetLocalEulerZ(side * 45.0f);
    }
  // The video: a film camera, body and lens.
  auto* video = ui_kit::Place(e, "AdsIcon", h, {0, 0}, {120, 120});
  auto* body =
      ui_kit::Shape(e, "Body", &video->transform(), {-10, 0}, {70, 52}, colors::Secondary, 12);
  body->raycastTarget = false;
  auto* lens =
      ui_kit::Shape(e, "Lens", &video->transform(), {36, 0}, {26, 40}, colors::Secondary, 8);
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

// The death: the dot breaks into triangles and sparks in the scheme's colours, then a ring.
platform::Template DeathBurst(platform::Engine& e, platform::Ref<ParticleShapes> shapes,
                              const char* name, int count, Color tint, bool ring) {
  platform::Template t;
  t.name = name;
  const platform::TextureId ringTex = Ring(e);
  t.build = [shapes, name, count, tint, ring, ringTex](platform::Engine& en,
                                                       platform::Transform* parent) {
    platform::GameObject* go = en.CreateObject(name, parent);
    // The pieces drift and fade through the whole wait before the lose window.
    auto* ps = OneShot(go, count, ring ? 1.9f : 0.8f);
    ps->playOnAwake = true;
    ps->startSpeedMin = ring ? 0.4f : 0.8f;
    ps->startSpeedMax = ring ? 1.6f : 2.8f;
    ps->startSizeMin = 0.08f;
    ps->startSizeMax = 0.2f;
    ps->sizeOverLifetimeEnd = 0.3f;
    ps->gravityModifier = 0.03f;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = Fade(tint);
    ps->material.blend = platform::BlendMode::Alpha;
    if (ParticleShapes* s = shapes.get()) ps->texture.texture = s->triangle();
    if (ring) {
      // A quick ring, then a slow wide one that is still spreading when the window comes.
      for (int k = 0; k < 2; ++k) {
        platform::GameObject* r = en.CreateObject("Ring", &go->transform());
        auto* rp = OneShot(r, 1, k == 0 ? 0.5f : 1.8f);
        rp->playOnAwake = true;
        rp->startSpeedMin = rp->startSpeedMax = 0;
        rp->startSizeMin = rp->startSizeMax = 0.2f;
        rp->sizeOverLifetimeEnd = k == 0 ? 5.0f : 12.0f;
        rp->texture.texture = ringTex;
        rp->colorOverLifetimeEnabled = true;
        rp->colorOverLifetime = Fade(tint, k == 0 ? 1.0f : 0.6f);
      }
    }
    return go;
  };
  return t;
}

// The way already run: a bright trail in the scheme's colour over a soft glow; the way ahead
// stays a quieter line.
void StyleTheWay(platform::Engine& e, GameSheduler& controller,
                 const ColorSchemeControl::ColorStruct* scheme) {
  PlayerMovement* dot = controller.Player;
  if (!dot || !dot->Trail) return;
  platform::TrailRenderer* trail = dot->Trail;
  const Color bright = scheme ? scheme->PrimaryTrail : Color{1, 0.9f, 0.7f, 1};
  const Color glow = scheme ? scheme->SecondaryTrail : Color{1, 0.8f, 0.5f, 1};
  trail->time = std::numeric_limits<float>::infinity();
  trail->minVertexDistance = 0.06f;
  trail->startWidth = trail->endWidth = 0.075f;
  trail->startColor = trail->endColor = bright;
  trail->sortingOrder = 3;
  platform::GameObject* glowObj = e.CreateObject("TrailGlow", &trail->transform());
  // The glow is drawn from few points (each costs the frame), one at every turn.
  auto* corners = glowObj->AddComponent<TrailCorners>();
  auto* halo = glowObj->AddComponent<platform::TrailRenderer>();
  corners->Trail = halo;
  corners->Dot = dot;
  halo->time = trail->time;
  halo->minVertexDistance = 0.6f;
  halo->startWidth = halo->endWidth = 0.095f;
  halo->startColor = halo->endColor = glow.WithAlpha(0.3f);
  halo->material.blend = platform::BlendMode::Alpha;
  halo->sortingOrder = 2;
  halo->emitting = false;
  glowObj->AddComponent<TrailDisabler>()->trail = halo;
  dot->TrailGlow = halo;
  if (CameraMovement* cm = controller.CameraMovement) cm->WayTrail = trail;

  if (::Line* line = controller.Line) {
    const Color ahead = scheme ? scheme->PrimaryLine : Color{0.95f, 0.95f, 1, 1};
    for (platform::LineRenderer* l : line->LineComponent)
      if (l) {
        l->startWidth = l->endWidth = 0.04f;
        l->startColor = l->endColor = ahead.WithAlpha(0.5f);
      }
    for (platform::LineRenderer* l : {line->InnerLine, line->OutLine})
      if (l) l->startWidth = l->endWidth = 0.028f;
  }
}

// Checkpoints: their zone patterns, the scheme's backing and pip.
void StyleCheckpoints(platform::Engine& e, ParticleShapes* shapes) {
  const platform::TextureId disc = Disc(e);
  for (CheckpointLook* look : e.FindObjectsOfType<CheckpointLook>(true)) {
    for (std::size_t k = 0; k < look->ZoneSprites.size(); ++k)
      if (platform::SpriteRenderer* s = look->ZoneSprites[k])
        s->sprite.texture = shapes ? shapes->zone(static_cast<int>(k)) : 0;
    if (look->Stamp) look->Stamp->sprite.texture = disc;
    if (look->Control && look->Control->Coin)
      for (platform::SpriteRenderer* c :
           look->Control->Coin->GetComponentsInChildren<platform::SpriteRenderer>(true))
        c->sprite.texture = disc;
    if (auto* colors = look->GetComponent<CheckpointColorSet>()) {
      if (colors->Bottom) {
        colors->Bottom->sprite.texture = disc;
        colors->Bottom->color.a = 0.7f;
      }
      if (colors->Top) colors->Top->sprite.texture = disc;
    }
  }
}

// The mini-map's panel and lines in the scheme's colours.
void StyleMiniMap(platform::Engine& e, const ColorSchemeControl::ColorStruct* scheme) {
  if (!scheme) return;
  if (MiniMapView* view = e.services().Get<MiniMapView>())
    view->Background =
        Color::Lerp(scheme->BottomSprite, scheme->Background, 0.35f).WithAlpha(0.82f);
  if (auto* outline = e.FindObjectOfType<MiniMapOutline>(true); outline && outline->Outline)
    outline->Outline->startColor = outline->Outline->endColor =
        scheme->MiddleCheckpoint.WithAlpha(0.35f);
  if (MiniMapController* map = MiniMapController::instance.get(); map && map->MapTrail)
    map->MapTrail->startColor = map->MapTrail->endColor = scheme->SecondaryTrail.WithAlpha(0.45f);
  if (auto* progress = e.FindObjectOfType<MainMiniMap>(true); progress && progress->Line)
    progress->Line->startColor = progress->Line->endColor = scheme->PrimaryTrail;
}

// Colours the run's pieces in the scheme picked for the scene. Created after the scheme, so
// its creation call runs once the level is built and the scheme chosen.
class RunLook : public platform::Component {
 public:
  GameSheduler* Controller = nullptr;
  platform::Ref<ParticleShapes> Shapes;
  platform::GameObject* ComboObject = nullptr;
  ComboParticleController* Combo = nullptr;
  platform::SpriteRenderer* WaveSprite = nullptr;
  platform::SpriteRenderer* Tail = nullptr;
  platform::ParticleSystem* Triangles = nullptr;
  std::vector<platform::ParticleSystem*> Combos;
  FollowersCrossed* Followers = nullptr;
  BoostEffectController* Boost = nullptr;
  SpeedRunLook* Speed = nullptr;

  void Awake() override {
    if (!Controller) return;
    platform::Engine& e = engine();
    const ColorSchemeControl::ColorStruct* scheme = ChosenScheme(*Controller);
    const Color trail = scheme ? scheme->PrimaryTrail : Color{1, 0.9f, 0.7f, 1};
    const Color glow = scheme ? scheme->SecondaryTrail : Color{1, 0.8f, 0.5f, 1};
    if (Combo && ComboObject) {
      Combo->particleTemplate = ComboTemplate(Shapes, glow);
      ComboObject->SetActive(true);
    }
    if (WaveSprite) WaveSprite->color = (scheme ? scheme->PlayerWave : Color::White()).WithAlpha(0);
    if (Tail) Tail->color = trail.WithAlpha(0.7f);
    if (Triangles) Triangles->colorOverLifetime = Fade(trail, 0.9f);
    for (std::size_t k = 0; k < Combos.size(); ++k)
      if (Combos[k]) Combos[k]->colorOverLifetime = Fade(k == 0 ? glow : Color{1, 0.92f, 0.6f, 1});
    if (Followers) {
      // Warm against every scheme's cool track: they must read as the dot's own.
      const Color warm = Color::Lerp(colors::Accent, Color::White(), 0.3f);
      for (platform::SpriteRenderer* sp : {Followers->FollowerSprite1, Followers->FollowerSprite2})
        if (sp) sp->color = warm.WithAlpha(sp->color.a);
      for (platform::TrailRenderer* t : {Followers->FollowerTrail1, Followers->FollowerTrail2})
        if (t) {
          t->startColor = colors::Accent.WithAlpha(0.6f);
          t->endColor = t->startColor;
        }
    }
    if (Boost) Boost->mainColor = Color::Lerp(glow, Color::White(), 0.4f).WithAlpha(0.8f);
    if (Speed) Speed->LineColor = Color::Lerp(glow, Color::White(), 0.6f).WithAlpha(1.0f);
    StyleTheWay(e, *Controller, scheme);
    StyleCheckpoints(e, Shapes.get());
    StyleMiniMap(e, scheme);
    if (PlayerDeath* death = Controller->Death) {
      death->Fail = DeathBurst(e, Shapes, "Fail", 14,
                               CheckpointLook::ZoneColor(Zones::ZonesType::Red), false);
      death->DeathTemplate = DeathBurst(e, Shapes, "Death", 26, trail, true);
    }
  }
};

}  // namespace

void AddRunEffects(platform::Engine& e, GameSheduler& controller, UIElements& hud) {
  PlayerMovement* dot = controller.Player;
  if (!dot) return;
  platform::GameObject* dotObj = dot->gameObject();
  platform::Ref<ParticleShapes> shapes(e.FindObjectOfType<ParticleShapes>(true));
  // Colours are the scheme's, filled in once it is chosen (RunLook below).
  const Color trailColor = Color::White(), glowColor = Color::White();
  platform::GameObject* lookObj = e.CreateObject("RunLook");
  lookObj->SetActive(false);
  auto* look = lookObj->AddComponent<RunLook>();
  look->Controller = &controller;
  look->Shapes = shapes;

  // Hit rings and green bursts, each from its pool.
  // Objects are built inactive and woken once their references are in.
  platform::GameObject* fx = e.CreateObject("HitEffects");
  fx->SetActive(false);
  auto* rings = fx->AddComponent<RingParticleController>();
  // The zones' own colours, as the checkpoints show them.
  rings->GradGreen = Fade(CheckpointLook::ZoneColor(Zones::ZonesType::Green));
  rings->GradOrange = Fade(CheckpointLook::ZoneColor(Zones::ZonesType::Orange));
  rings->GradRed = Fade(CheckpointLook::ZoneColor(Zones::ZonesType::Red));
  rings->particleTemplate = RingTemplate(e, shapes);
  platform::GameObject* comboObj = e.CreateObject("ComboBursts");
  comboObj->SetActive(false);
  auto* combo = comboObj->AddComponent<ComboParticleController>();
  look->Combo = combo;
  look->ComboObject = comboObj;
  fx->SetActive(true);

  // The wave from the dot on a green hit.
  platform::GameObject* waveObj = e.CreateObject("PlayerWave", &dotObj->transform());
  auto* waveSprite = waveObj->AddComponent<platform::SpriteRenderer>();
  waveSprite->sprite.texture = Ring(e, 0.22f);
  waveSprite->size = glm::vec2(0.95f);
  waveSprite->color = Color::White().WithAlpha(0);
  look->WaveSprite = waveSprite;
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
    look->Tail = tail;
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
  tri->rateOverTime = 18;
  tri->startLifetime = 0.55f;
  tri->startSpeedMin = 0.05f;
  tri->startSpeedMax = 0.25f;
  tri->startSizeMin = tri->startSizeMax = 0;
  tri->sizeOverLifetimeEnd = 0.1f;
  tri->maxParticles = 24;
  tri->shapeRadius = 0.03f;
  tri->colorOverLifetimeEnabled = true;
  tri->colorOverLifetime = Fade(trailColor, 0.9f);
  tri->sortingOrder = 7;
  // The stages' sizes are the particles' spans; drawn at a third of them they stay specks.
  tri->scaleMultiplier = 0.28f;
  if (ParticleShapes* s = shapes.get()) tri->texture.texture = s->triangle();
  dot->TriangleTrail = tri;
  look->Triangles = tri;

  // Combos: two sparkle systems around the dot while the streak is at its top.
  for (int k = 0; k < 2; ++k) {
    platform::GameObject* cObj = e.CreateObject(k == 0 ? "Combo1" : "Combo2", &dotObj->transform());
    auto* c = cObj->AddComponent<platform::ParticleSystem>();
    c->playOnAwake = false;
    c->rateOverTime = k == 0 ? 8.0f : 5.0f;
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
    c->material.blend = platform::BlendMode::Alpha;
    c->sortingOrder = 8;
    if (ParticleShapes* s = shapes.get()) c->texture.texture = k == 0 ? s->spark() : s->triangle();
    c->Stop(true, true);
    dot->Combos.push_back(c);
    look->Combos.push_back(c);
  }

  // Two companions beside the dot; they come with the top streak and swap sides at turns.
  platform::GameObject* pair = e.CreateObject("Followers", &dotObj->transform());
  pair->SetActive(false);
  auto* followers = pair->AddComponent<FollowersCrossed>();
  for (int k = 0; k < 2; ++k) {
    platform::GameObject* f =
        e.CreateObject(k == 0 ? "Follower1" : "Follower2", &pair->transform());
    f->transform().SetLocalPosition(glm::vec3(k == 0 ? -0.17f : 0.17f, -0.08f, 0));
    auto* sprite = f->AddComponent<platform::SpriteRenderer>();
    sprite->sprite.texture = Disc(e, 0.5f);
    sprite->size = glm::vec2(0.11f);
    sprite->color = glowColor.WithAlpha(0);
    sprite->sortingOrder = 9;
    auto* ftrail = f->AddComponent<platform::TrailRenderer>();
    ftrail->time = 0.3f;
    ftrail->minVertexDistance = 0.12f;
    ftrail->startWidth = 0.045f;
    ftrail->endWidth = 0;
    ftrail->startColor = glowColor.WithAlpha(0.7f);
    ftrail->endColor = ftrail->startColor;
    ftrail->sortingOrder = 6;
    (k == 0 ? followers->Follower1 : followers->Follower2) = &f->transform();
    (k == 0 ? followers->FollowerSprite1 : followers->FollowerSprite2) = sprite;
    (k == 0 ? followers->FollowerTrail1 : followers->FollowerTrail2) = ftrail;
  }
  // Woken once its references are in: it records the start places and hides the pair.
  pair->SetActive(true);
  dot->FollowingCrossed = followers;
  look->Followers = followers;

  // The speed run: a glow on the dot, its tail drawn out, lines rushing past.
  if (SpeedRunLook* speed = AddSpeedRunLook(e, controller, look->Tail)) {
    look->Boost = speed->GetComponent<BoostEffectController>();
    look->Speed = speed;
  }

  lookObj->SetActive(true);

  // The boost and its button.
  platform::GameObject* boostObj = e.CreateObject("BoostControl");
  boostObj->SetActive(false);
  auto* boost = boostObj->AddComponent<BoostControl>();
  boost->Player = dot;
  MakeBoostButton(e, hud, *boost);
  boostObj->SetActive(true);

  // The top view fits the picture to the real screen, tall phones and tablets alike.
  if (SizeLimitter* limiter = controller.SizeLimitter)
    if (platform::Graphics* g = GraphicsOf(e)) {
      const glm::ivec2 px = g->OutputSize();
      if (px.x > 0 && px.y > 0) {
        // The same shares of the screen as authored for the reference canvas.
        limiter->SizeLimitterRect *= glm::vec2(px) / limiter->CanvasSize;
        limiter->CanvasSize = glm::vec2(px);
        // The win panel is at most about 940 canvas units high; the canvas scales with the
        // geometric mean of the two screen sides against the 1080 x 1920 reference.
        if (CameraMovement* cm = controller.CameraMovement) {
          const float scale =
              std::sqrt(static_cast<float>(px.x) / 1080.0f * static_cast<float>(px.y) / 1920.0f);
          cm->WindowRoom = std::clamp(940.0f / (static_cast<float>(px.y) / scale), 0.3f, 0.6f);
          // The score and coins (left) and the mini-map (right) reach about 330 canvas units
          // down, the boost button about 230 up: their share of this screen's height.
          if (cm->HudTop > 0) {
            const float canvasHeight = static_cast<float>(px.y) / scale;
            cm->HudTop = std::clamp(330.0f / canvasHeight, 0.1f, 0.3f);
            cm->HudBottom = std::clamp(230.0f / canvasHeight, 0.0f, 0.2f);
          }
        }
      }
    }

  // Slow screens: the dot's collider trails it by the player's tap-timing offset.
  dotObj->AddComponent<TapTimingOffset>();

  AddAnswers(e, controller, hud);
}

}  // namespace scenes
