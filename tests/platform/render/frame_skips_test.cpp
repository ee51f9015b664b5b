// What a frame leaves out, and only that: a sprite wholly off the screen (before its corners
// are worked out), while one that reaches a single pixel onto it, however its parents turn
// and scale it, is drawn; and the clear under a full-screen backdrop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace platform {
namespace {

struct SpriteCull : ::testing::Test {
  // 40 x 40 pixels showing world [-5, 5] both ways: 4 pixels a unit.
  std::unique_ptr<Backend> backend = CreateHeadlessBackend(40, 40);
  Engine engine;
  Transform* parent = nullptr;
  SpriteRenderer* sprite = nullptr;
  void SetUp() override {
    engine.AddSystem<RenderSystem>(&backend->graphics(), &backend->text());
    Camera* cam = engine.CreateObject("Cam")->AddComponent<Camera>();
    cam->backgroundColor = Color::Black();
    GameObject* p = engine.CreateObject("Parent");
    parent = &p->transform();
    GameObject* s = engine.CreateObject("Sprite", parent);
    sprite = s->AddComponent<SpriteRenderer>();
    const uint8_t white[4] = {255, 255, 255, 255};
    sprite->sprite.texture = backend->graphics().CreateTexture(1, 1, white);
    sprite->size = glm::vec2(2, 1);  // 8 x 4 pixels unscaled
  }
  // Geometry calls of one frame, and whether any screen pixel is lit.
  int Frame(bool& lit) {
    Graphics& g = backend->graphics();
    g.ResetStats();
    engine.Frame(1.0 / 60);
    const int calls = g.DrawCalls();
    const Image im = g.ReadPixels();
    lit = false;
    for (std::size_t i = 0; i < im.rgba.size(); i += 4) lit = lit || im.rgba[i] > 0;
    return calls;
  }
};

TEST_F(SpriteCull, OnlyWhatReachesTheScreenIsDrawn) {
  struct Case {
    const char* what;
    glm::vec3 parentAt;
    float parentTurn, parentScale;
    glm::vec3 at;  // the sprite's local position
    float turn, scale;
    bool shows;
  };
  const Case cases[] = {
      {"in the middle", {0, 0, 0}, 0, 1, {0, 0, 0}, 0, 1, true},
      {"far to the left", {0, 0, 0}, 0, 1, {-40, 0, 0}, 0, 1, false},
      {"a little past the top", {0, 0, 0}, 0, 1, {0, 7, 0}, 0, 1, false},
      {"a sliver over the right edge", {0, 0, 0}, 0, 1, {5.8f, 0, 0}, 0, 1, true},
      // Where the parent's map puts it: by its place alone it would be far to the right.
      {"turned back by its parent", {20, 0, 0}, 180, 1, {25.8f, 0, 0}, 0, 1, true},
      {"scaled up by its parent", {0, 0, 0}, 0, 3, {2.3f, 0, 0}, 0, 1, true},
      {"scaled down off the screen", {0, 0, 0}, 0, 0.5f, {13, 0, 0}, 0, 1, false},
      {"its own turn and scale", {20, 0, 0}, 0, 1, {-12.1f, 0, 0}, 45, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parent->SetLocalPosition(c.parentAt);
    parent->SetLocalEulerZ(c.parentTurn);
    parent->SetLocalScale(glm::vec3(c.parentScale));
    sprite->transform().SetLocalPosition(c.at);
    sprite->transform().SetLocalEulerZ(c.turn);
    sprite->transform().SetLocalScale(glm::vec3(c.scale));
    bool lit = false;
    const int calls = Frame(lit);
    EXPECT_EQ(lit, c.shows);
    EXPECT_EQ(calls > 0, c.shows) << "a sprite off the screen makes no geometry";
  }
}

TEST(ScreenBackdrop, SparesTheClearOnlyWhileItIsOn) {
  std::unique_ptr<Backend> backend = CreateHeadlessBackend(8, 8);
  Engine engine;
  auto* rs = engine.AddSystem<RenderSystem>(&backend->graphics(), &backend->text());
  rs->clearColor = Color{0, 0, 1, 1};
  Graphics& g = backend->graphics();
  auto corner = [&] { return int(g.ReadPixels().At(0, 0)[0]); };
  auto paintRed = [&] {
    g.SetTarget(0);
    g.DrawRect(0, 0, 8, 8, Color{1, 0, 0, 1});
  };
  paintRed();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(corner(), 0) << "cleared to blue";
  GameObject* back = engine.CreateObject("Backdrop");
  back->AddComponent<ScreenBackdrop>();
  paintRed();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(corner(), 255) << "not cleared under the backdrop";
  back->SetActive(false);
  paintRed();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(corner(), 0) << "cleared again once it is off";
}

}  // namespace
}  // namespace platform
