#include "scenes/checkpoint_template.h"

#include <cmath>

#include "levelplay/zone_control.h"
#include "levelplay/zones.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "scenes/economy_templates.h"

namespace scenes {

namespace {

platform::Color ZoneColor(Zones::ZonesType type) {
  switch (type) {
    case Zones::ZonesType::Red: return {0.95f, 0.25f, 0.3f, 0.9f};
    case Zones::ZonesType::Orange: return {1.0f, 0.7f, 0.2f, 0.9f};
    default: return {0.3f, 0.9f, 0.45f, 0.9f};
  }
}

void AddZone(platform::Engine& e, platform::Transform* group, ZoneControl* control, Zones::ZonesType type, float radius) {
  platform::GameObject* go = e.CreateObject(ZoneName(type), group);
  auto* collider = go->AddComponent<platform::CircleCollider2D>();
  collider->radius = radius;
  auto* zone = go->AddComponent<Zones>();
  zone->Control = control;
  zone->Type = type;
  auto* ring = go->AddComponent<platform::LineRenderer>();
  ring->useWorldSpace = false;
  ring->loop = true;
  ring->startWidth = ring->endWidth = 0.02f;
  ring->startColor = ring->endColor = ZoneColor(type);
  std::vector<glm::vec3> pts;
  constexpr int kSegments = 24;
  for (int i = 0; i < kSegments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSegments;
    pts.emplace_back(radius * std::cos(a), radius * std::sin(a), 0.0f);
  }
  ring->SetPositions(std::move(pts));
  if (type == Zones::ZonesType::Green) control->GreenZone = collider;
}

platform::Template Make(const GameplayConfig& c, bool tutorial) {
  platform::Template t;
  t.name = tutorial ? "TutorPoint" : "Point";
  t.build = [c, tutorial](platform::Engine& e, platform::Transform* parent) {
    platform::GameObject* root = e.CreateObject(tutorial ? "TutorCheckpoint" : "Checkpoint", parent);
    auto* control = root->AddComponent<ZoneControl>();
    platform::GameObject* group = e.CreateObject("Zone", &root->transform());
    control->Zone = &group->transform();
    // Outermost first, so a dot arriving meets them in that order.
    if (!tutorial) {
      AddZone(e, &group->transform(), control, Zones::ZonesType::Red, c.zoneRadiusRed);
      AddZone(e, &group->transform(), control, Zones::ZonesType::Orange, c.zoneRadiusOrange);
    }
    AddZone(e, &group->transform(), control, Zones::ZonesType::Green, c.zoneRadiusGreen);
    // Hidden until the level gives this checkpoint a coin.
    control->Coin = MakeCheckpointCoin(e, &root->transform(), c.zoneRadiusGreen * 0.9f);
    return root;
  };
  return t;
}

}  // namespace

platform::Template MakeCheckpointTemplate(const GameplayConfig& config) { return Make(config, false); }
platform::Template MakeTutorCheckpointTemplate(const GameplayConfig& config) { return Make(config, true); }

}  // namespace scenes
