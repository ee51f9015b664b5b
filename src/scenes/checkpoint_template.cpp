#include "scenes/checkpoint_template.h"

#include <cmath>

#include "levelplay/checkpoint_color_set.h"
#include "levelplay/checkpoint_look.h"
#include "levelplay/zone_control.h"
#include "levelplay/zones.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "scenes/economy_templates.h"

namespace scenes {

namespace {

// Zone discs by nesting: the outer zone draws first, the inner one on top.
int ZoneKind(Zones::ZonesType type) {
  return type == Zones::ZonesType::Red ? 0 : type == Zones::ZonesType::Orange ? 1 : 2;
}

platform::SpriteRenderer* Disc(platform::Engine& e, platform::Transform* parent, const char* name,
                               float diameter, platform::Color color, int order) {
  platform::GameObject* go = e.CreateObject(name, parent);
  auto* sprite = go->AddComponent<platform::SpriteRenderer>();
  sprite->size = glm::vec2(diameter);
  sprite->color = color;
  sprite->sortingOrder = order;
  return sprite;
}

void AddZone(platform::Engine& e, platform::Transform* group, ZoneControl* control,
             CheckpointLook* look, Zones::ZonesType type, float radius) {
  platform::GameObject* go = e.CreateObject(ZoneName(type), group);
  auto* collider = go->AddComponent<platform::CircleCollider2D>();
  collider->radius = radius;
  auto* zone = go->AddComponent<Zones>();
  zone->Control = control;
  zone->Type = type;
  // The disc's texture (a pattern per zone) is handed in with the scene's shapes.
  auto* disc = go->AddComponent<platform::SpriteRenderer>();
  disc->size = glm::vec2(2 * radius);
  disc->color = CheckpointLook::ZoneColor(type).WithAlpha(0.9f);
  disc->sortingOrder = 1 + ZoneKind(type);
  look->ZoneSprites[static_cast<std::size_t>(ZoneKind(type))] = disc;
  if (type == Zones::ZonesType::Green) control->GreenZone = collider;
}

platform::Template Make(const GameplayConfig& c, bool tutorial) {
  platform::Template t;
  t.name = tutorial ? "TutorPoint" : "Point";
  t.build = [c, tutorial](platform::Engine& e, platform::Transform* parent) {
    platform::GameObject* root =
        e.CreateObject(tutorial ? "TutorCheckpoint" : "Checkpoint", parent);
    root->SetActive(false);
    auto* control = root->AddComponent<ZoneControl>();
    auto* look = root->AddComponent<CheckpointLook>();
    look->Control = control;
    auto* colors = root->AddComponent<CheckpointColorSet>();
    const float outer = tutorial ? c.zoneRadiusGreen : c.zoneRadiusRed;
    // A backing disc in the scheme's colour lifts the zones off the background.
    colors->Bottom = Disc(e, &root->transform(), "Bottom", 2 * outer * 1.08f,
                          platform::Color{0, 0, 0, 0.45f}, 0);
    platform::GameObject* group = e.CreateObject("Zone", &root->transform());
    control->Zone = &group->transform();
    // Outermost first, so a dot arriving meets them in that order.
    if (!tutorial) {
      AddZone(e, &group->transform(), control, look, Zones::ZonesType::Red, c.zoneRadiusRed);
      AddZone(e, &group->transform(), control, look, Zones::ZonesType::Orange, c.zoneRadiusOrange);
    }
    AddZone(e, &group->transform(), control, look, Zones::ZonesType::Green, c.zoneRadiusGreen);
    // The anchor's pip, and the stamp a tap leaves.
    colors->Top = Disc(e, &root->transform(), "Top", 0.06f, platform::Color::White(), 5);
    look->Stamp = Disc(e, &root->transform(), "Stamp", 0.2f, platform::Color::White(), 6);
    look->StampSize = 2 * c.zoneRadiusGreen * 0.8f;
    // Hidden until the level gives this checkpoint a coin.
    control->Coin = MakeCheckpointCoin(e, &root->transform(), c.zoneRadiusGreen * 0.9f);
    root->SetActive(true);
    return root;
  };
  return t;
}

}  // namespace

platform::Template MakeCheckpointTemplate(const GameplayConfig& config) {
  return Make(config, false);
}
platform::Template MakeTutorCheckpointTemplate(const GameplayConfig& config) {
  return Make(config, true);
}

}  // namespace scenes
