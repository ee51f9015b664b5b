#include "levelplay/size_limitter.h"

#include <gtest/gtest.h>

namespace {

// The top view must show the whole picture on any screen: both of its sides fit the rect.
TEST(SizeLimitter, TheTopViewFitsBothSidesOfThePicture) {
  struct Case {
    glm::vec2 canvas, rect, picture;
    float size;  // half the view height, world units
  };
  const Case cases[] = {
      // The reference screen and a square rect: a square picture of side 10 fills 1000 of 1080.
      {{1080, 1920}, {1000, 1000}, {10, 10}, 9.6f},
      // A tall picture on the same screen is limited by its height.
      {{1080, 1920}, {1000, 1000}, {5, 10}, 9.6f},
      // A rect as high as the screen but narrow: the width decides, not the taller side.
      {{1080, 1920}, {500, 1920}, {10, 10}, 19.2f},
      // A 3:4 tablet with a wide rect: the height decides.
      {{1536, 2048}, {1400, 700}, {10, 10}, 14.6286f},
  };
  for (const Case& c : cases) {
    SizeLimitter s;
    s.CanvasSize = c.canvas;
    s.SizeLimitterRect = c.rect;
    const float size = s.CameraSizeFor(c.picture, glm::vec3(1));
    EXPECT_NEAR(size, c.size, 1e-3f)
        << c.canvas.x << "x" << c.canvas.y << " rect " << c.rect.x << "x" << c.rect.y;
    // Whatever the case, the picture is inside the rect's share of the view.
    const float aspect = c.canvas.x / c.canvas.y;
    EXPECT_LE(c.picture.y / (2 * size), c.rect.y / c.canvas.y + 1e-4f);
    EXPECT_LE(c.picture.x / (2 * size * aspect), c.rect.x / c.canvas.x + 1e-4f);
  }
}

}  // namespace
