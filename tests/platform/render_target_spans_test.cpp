// On the software screen a render target (the mini-map) is drawn span by span into pixels of
// our own, while the renderer still draws what we cannot (a multiply) and copies the target.
// Whichever side draws or reads must see the other's latest drawing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/image.h"

namespace platform {
namespace {

void ExpectNear(const uint8_t* p, int r, int g, int b, const char* what) {
  EXPECT_NEAR(p[0], r, 2) << what;
  EXPECT_NEAR(p[1], g, 2) << what;
  EXPECT_NEAR(p[2], b, 2) << what;
}

TEST(RenderTargetSpans, EachSideSeesTheOthersDrawing) {
  auto backend = CreateHeadlessBackend(64, 40);
  Graphics& g = backend->graphics();
  const TextureId rt = g.CreateRenderTarget(32, 32);
  ASSERT_TRUE(g.SetTarget(rt));
  g.Clear(Color::White());
  g.DrawRect(0, 0, 16, 32, Color{0, 0, 1, 1});                           // ours
  g.DrawRect(16, 0, 16, 16, Color{0.5f, 1, 1, 1}, BlendMode::Multiply);  // the renderer's
  const Image inside = g.ReadPixels();
  ASSERT_EQ(inside.width, 32);
  ExpectNear(inside.At(4, 4), 0, 0, 255, "our rectangle, read on the target");
  ExpectNear(inside.At(20, 4), 128, 255, 255, "the renderer's multiply, read on the target");

  ASSERT_TRUE(g.SetTarget(0));
  g.Clear(Color::Black());
  g.Copy(rt, RectI{0, 0, 32, 32});  // the renderer copies it
  const glm::vec2 right[4] = {{32, 0}, {64, 0}, {64, 32}, {32, 32}};
  g.DrawQuad(rt, right, UvRect{}, Color::White(), BlendMode::Alpha);  // we copy it
  const Image im = g.ReadPixels();
  for (int dx : {0, 32}) {
    ExpectNear(im.At(4 + dx, 4), 0, 0, 255,
               dx ? "our copy: the blue half" : "renderer's copy: the blue half");
    ExpectNear(im.At(20 + dx, 4), 128, 255, 255,
               dx ? "our copy: the multiply" : "renderer's copy: the multiply");
    ExpectNear(im.At(20 + dx, 24), 255, 255, 255,
               dx ? "our copy: the clear colour" : "renderer's copy: the clear colour");
  }
  ExpectNear(im.At(10, 36), 0, 0, 0, "below both copies");
}

}  // namespace
}  // namespace platform
