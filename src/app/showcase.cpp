/*
 * Fills a scene with samples of the engine's renderers: a gradient background, an outline,
 * sprites, a trail, particles and text. BuildShowcase sets up the camera, places the samples in
 * world units and finally calls BuildShowcaseUi for the widgets. The running dot and the spinner
 * move through the Orbit and Spin components, which work out their pose from the clock. One disc
 * texture from DotTexture is shared by the sprites and particle systems that need a round shape.
 */
#include "app/showcase.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/render/procedural_textures.h"

namespace lumivo {

namespace {

using platform::Color;

// Moves in a circle so its trail has something to draw.
class Orbit : public platform::Component {
 public:
  glm::vec3 center{0.0f};
  float radius = 1.0f;
  float speed = 1.5f;  // radians per second
  void Update() override {
    // The angle comes from total time and not from a sum of frame steps, so the frame rate doesn't
    // change the path. At 1.5 radians per second a lap takes about 4.2 seconds.
    const float a = float(time().time) * speed;
    transform().SetPosition(center + glm::vec3(std::cos(a), std::sin(a), 0.0f) * radius);
  }
};

// Turns its object about the Z axis; at 30 degrees per second a full turn takes 12 seconds.
class Spin : public platform::Component {
 public:
  float degreesPerSecond = 30.0f;
  void Update() override { transform().SetLocalEulerZ(float(time().time) * degreesPerSecond); }
};

platform::TextureId DotTexture(platform::Engine& e) {
  auto* rs = e.GetSystem<platform::RenderSystem>();
  // Gives 0 when there is no render system or it has no graphics, so the scene can still be built
  // without them.
  return rs && rs->graphics() ? platform::ProceduralTextures::Disc(*rs->graphics(), 0.75f) : 0;
}

}  // namespace

void BuildShowcase(platform::Scene& scene) {
  platform::Engine& e = scene.engine();
  auto* camObj = scene.CreateObject("Main Camera");
  auto* cam = camObj->AddComponent<platform::Camera>();
  camObj->transform().SetPosition({0.0f, 0.2f, 0.0f});
  cam->orthographicSize = 8.6f;
  cam->backgroundColor = Color{0.08f, 0.09f, 0.14f, 1};

  auto* bg = scene.CreateObject("Background")->AddComponent<platform::GradientBackground>();
  // A colour that fails to parse falls back to a default Color.
  bg->topColor = Color::FromHex("#2B3A67FF").value_or({});
  bg->bottomColor = Color::FromHex("#0E1428FF").value_or({});
  bg->sortingLayer = -10;

  const platform::TextureId dot = DotTexture(e);

  // A closed polygon line with a gradient, like a level's outline.
  auto* lineObj = scene.CreateObject("Outline");
  auto* line = lineObj->AddComponent<platform::LineRenderer>();
  std::vector<glm::vec3> star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners lie 36 degrees apart, and the added quarter turn puts the first at the top. Even
    // corners use the outer radius and odd ones the inner, which makes a five-pointed star: i = 0
    // gives (0, 5.2), from 2.8 plus the centre height of 2.4.
    const float a = float(i) / 10.0f * 6.2831853f + 1.5708f;
    const float r = i % 2 ? 1.4f : 2.8f;
    star.emplace_back(std::cos(a) * r, std::sin(a) * r + 2.4f, 0.0f);
  }
  line->SetPositions(star);
  // Joins the last corner to the first, so the first isn't repeated in the list.
  line->loop = true;
  line->startWidth = line->endWidth = 0.12f;
  line->useGradient = true;
  // The second list holds opacity and position pairs, here fully opaque from end to end.
  line->colorGradient.SetKeys({{Color::FromHex("#FF6B6BFF").value_or({}), 0.0f},
                               {Color::FromHex("#FFD93DFF").value_or({}), 0.5f},
                               {Color::FromHex("#6BCB77FF").value_or({}), 1.0f}},
                              {{1.0f, 0.0f}, {1.0f, 1.0f}});

  // Sprites: zone circles in the three scoring colours.
  const Color zones[3] = {Color{0.95f, 0.3f, 0.3f, 0.35f}, Color{1.0f, 0.65f, 0.2f, 0.45f},
                          Color{0.35f, 0.85f, 0.4f, 0.7f}};
  const float radii[3] = {0.9f, 0.6f, 0.32f};
  for (int i = 0; i < 3; ++i) {
    auto* z = scene.CreateObject("Zone")->AddComponent<platform::SpriteRenderer>();
    // This is the star's top corner, so the circles sit on the outline.
    z->transform().SetPosition({0.0f, 5.2f, 0.0f});
    z->sprite.texture = dot;
    // The size is a full width, so the radius is doubled: 0.9 gives 1.8.
    z->size = glm::vec2(radii[i] * 2);
    z->color = zones[i];
    // The order rises as the circles shrink, so the small ones are drawn over the large ones.
    z->sortingOrder = i;
  }

  // A dot with a trail, running in a circle.
  auto* runner = scene.CreateObject("Dot");
  auto* orbit = runner->AddComponent<Orbit>();
  // Shares the star's centre. A radius of 2.0 lies between the star's 1.4 and 2.8, so the dot
  // crosses the outline as it runs.
  orbit->center = {0.0f, 2.4f, 0.0f};
  orbit->radius = 2.0f;
  auto* trail = runner->AddComponent<platform::TrailRenderer>();
  // At the orbit's speed 0.8 seconds covers 1.2 radians, about a fifth of the circle.
  trail->time = 0.8f;
  trail->startWidth = 0.25f;
  trail->startColor = Color{1, 1, 1, 0.9f};
  trail->endColor = Color{0.4f, 0.7f, 1, 0};
  trail->sortingOrder = 5;
  auto* head = runner->AddComponent<platform::SpriteRenderer>();
  head->sprite.texture = dot;
  head->size = {0.4f, 0.4f};
  // One above the trail, so the dot is drawn over its own tail.
  head->sortingOrder = 6;

  // Particles with colour over lifetime, and a nested burst that plays with the parent.
  auto* fx = scene.CreateObject("Sparks");
  fx->transform().SetPosition({0.0f, -1.4f, 0.0f});
  auto* ps = fx->AddComponent<platform::ParticleSystem>();
  ps->texture.texture = dot;
  // At 40 a second and 1.4 seconds of life, about 56 particles are alive at once.
  ps->rateOverTime = 40;
  ps->startLifetime = 1.4f;
  ps->startSpeedMin = 1.0f;
  ps->startSpeedMax = 2.2f;
  ps->startSizeMin = 0.08f;
  ps->startSizeMax = 0.22f;
  ps->gravityModifier = 0.15f;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime.SetKeys({{Color::FromHex("#FFE66DFF").value_or({}), 0},
                                 {Color::FromHex("#FF6B6BFF").value_or({}), 1}},
                                {{1, 0}, {0, 1}});
  ps->material.blend = platform::BlendMode::Additive;
  auto* child = scene.CreateObject("Ring", &fx->transform());
  auto* ring = child->AddComponent<platform::ParticleSystem>();
  ring->texture.texture = dot;
  // No steady stream: the ring's particles come only from the burst of 24 at time 0.
  ring->rateOverTime = 0;
  ring->bursts = {{0.0f, 24}};
  ring->duration = 1.0f;
  ring->startLifetime = 0.9f;
  ring->startSpeedMin = ring->startSpeedMax = 2.5f;
  ring->startSizeMin = ring->startSizeMax = 0.12f;
  ring->startColor = Color{0.6f, 0.9f, 1, 1};

  // Text in every script the game's languages need.
  const char* lines[] = {"Lumivo — tap in the zones",
                         "Привет, мир",
                         "Γειά σου κόσμε",
                         "مرحبا بالعالم",
                         "שלום עולם",
                         "สวัสดีชาวโลก",
                         "你好，世界",
                         "こんにちは世界",
                         "안녕하세요 세계"};
  // The bound is written out, so it has to change together with the list above.
  for (int i = 0; i < 9; ++i) {
    auto* t = scene.CreateObject("Text")->AddComponent<platform::TextMesh>();
    t->text = lines[i];
    t->characterSize = 0.42f;
    // Rows are 0.58 apart, wider than the character size of 0.42, and run from y = -3.0 down to
    // -7.64.
    t->transform().SetPosition({0.0f, -3.0f - 0.58f * float(i), 0.0f});
    t->color = i == 0 ? Color{1, 0.85f, 0.35f, 1} : Color{0.92f, 0.94f, 1, 1};
    t->sortingOrder = 10;
  }
  auto* spinObj = scene.CreateObject("Spinner");
  spinObj->transform().SetPosition({0.0f, 2.4f, 0.0f});
  spinObj->AddComponent<Spin>();
  auto* sq = spinObj->AddComponent<platform::SpriteRenderer>();
  sq->size = {0.5f, 0.5f};
  sq->color = Color{0.9f, 0.5f, 1.0f, 0.9f};
  // A white texture shows the sprite's own colour as a plain square; without graphics it is 0, as
  // in DotTexture.
  sq->sprite.texture =
      e.GetSystem<platform::RenderSystem>() && e.GetSystem<platform::RenderSystem>()->graphics()
          ? e.GetSystem<platform::RenderSystem>()->graphics()->WhiteTexture()
          : 0;

  BuildShowcaseUi(scene);
}

}  // namespace lumivo
