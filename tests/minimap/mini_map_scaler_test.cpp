/*
 * Applies a picture scale to a table of map settings and checks what reaches the map's transform,
 * the player's icon, the trail and the camera. The fixture wires these targets by hand, so Apply
 * can be called directly without running a frame. One test uses a key that the table holds twice,
 * the other a key it does not hold.
 */
#include "minimap/mini_map_scaler.h"

#include <gtest/gtest.h>

#include "camera/camera_movement.h"
#include "platform/engine.h"

namespace {

struct ScalerFixture : ::testing::Test {
  platform::Engine engine;
  MiniMapScaler* scaler = nullptr;
  ::CameraMovement* camera = nullptr;

  ScalerFixture() {
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
    platform::GameObject* go = engine.CreateObject("Map");
    camera = engine.CreateObject("Camera")->AddComponent<::CameraMovement>();
    scaler = go->AddComponent<MiniMapScaler>();
    scaler->PlayerMiniMap = &go->transform();
    scaler->PlayerPoint = &engine.CreateObject("Icon", &go->transform())->transform();
    scaler->TrailMiniMap = go->AddComponent<platform::LineRenderer>();
    scaler->CameraMovement = camera;
    // No entry uses 0.5, so an unwanted write to the width shows up.
    scaler->TrailMiniMap->startWidth = scaler->TrailMiniMap->endWidth = 0.5f;
    scaler->Params = {{11.4286f, glm::vec3(2), 0.3f, 1.5f, glm::vec3(3)},
                      {10.0f, glm::vec3(4), 0.1f, 2.5f, glm::vec3(5)},
                      {11.4286f, glm::vec3(6), 0.2f, 3.5f, glm::vec3(7)}};
  }
};

TEST_F(ScalerFixture, EveryEntryForThePictureApplies_TheLastWins) {
  scaler->Apply(11.4286f);
  // The first and third entries share the key, and the third one's values remain: scale 6 rather
  // than 2.
  EXPECT_EQ(scaler->PlayerMiniMap->localScale(), glm::vec3(6));
  EXPECT_EQ(scaler->PlayerPoint->localScale(), glm::vec3(7));
  EXPECT_FLOAT_EQ(scaler->TrailMiniMap->startWidth, 0.2f);
  EXPECT_FLOAT_EQ(scaler->TrailMiniMap->endWidth, 0.2f);
  EXPECT_FLOAT_EQ(camera->PreviewCoefficient, 3.5f);
}

TEST_F(ScalerFixture, APictureScaleWithoutEntryChangesNothing) {
  scaler->Apply(11.43f);  // near an entry is not the entry
  EXPECT_EQ(scaler->PlayerMiniMap->localScale(), glm::vec3(1));
  EXPECT_FLOAT_EQ(scaler->TrailMiniMap->startWidth, 0.5f);
  EXPECT_FLOAT_EQ(camera->PreviewCoefficient, 1.0f);
}

}  // namespace
