// GetCameraColor and VisualRotateWithCamera: decorations that take their look from the camera.
#include <gtest/gtest.h>

#include "camera/get_camera_color.h"
#include "camera/visual_rotate_with_camera.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/transform.h"
#include "platform/ui/image.h"

namespace {

// Sets up two cameras, so a decoration has to choose the right one; cam points to the one it
// should follow.
struct CameraDecor : ::testing::Test {
  platform::Engine engine;
  platform::Camera* cam = nullptr;
  CameraDecor() {
    engine.AddSystem<platform::RenderSystem>(nullptr, nullptr);
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
    // A render-to-texture camera first: it is never the main one.
    auto* map = engine.CreateObject("MapCamera")->AddComponent<platform::Camera>();
    // The transparent black background differs from the main camera's in every channel, so a
    // colour taken from this camera would fail the comparison.
    map->targetSize = {64, 64};
    map->backgroundColor = platform::Color{0, 0, 0, 0};
    platform::GameObject* camObj = engine.CreateObject("Main Camera");
    cam = camObj->AddComponent<platform::Camera>();
    cam->backgroundColor = platform::Color{0.2f, 0.1f, 0.4f, 1};
  }
  // Unloads while the engine member is still alive, since members are destroyed after this body.
  ~CameraDecor() override { engine.UnloadAll(); }
};

TEST_F(CameraDecor, ImageAndSpriteTakeTheMainCameraBackground) {
  platform::GameObject* go = engine.CreateObject("Cover");
  auto* sprite = go->AddComponent<platform::SpriteRenderer>();
  auto* image = engine.CreateObject("Panel")->AddComponent<platform::ui::Image>();
  go->AddComponent<GetCameraColor>();
  // The same component serves both kinds of target, each found on the object it was added to.
  image->gameObject()->AddComponent<GetCameraColor>();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(sprite->color, cam->backgroundColor);
  EXPECT_EQ(image->color, cam->backgroundColor);
}

TEST_F(CameraDecor, RollsWithTheCameraEveryFrame) {
  platform::GameObject* go = engine.CreateObject("Badge");
  go->AddComponent<VisualRotateWithCamera>();
  engine.Frame(1.0 / 60);
  // The turn comes after a first frame, so a roll copied only at start would not pass.
  cam->transform().SetEulerZ(35);
  engine.Frame(1.0 / 60);
  // Two unit vectors have a dot product of 1 only when they point the same way, which avoids
  // comparing angles that may differ by a full turn.
  EXPECT_NEAR(glm::dot(go->transform().up(), cam->transform().up()), 1, 1e-5);
  engine.DestroyImmediate(cam->gameObject());
  engine.Frame(1.0 / 60);  // a camera gone is no crash
}

}  // namespace
