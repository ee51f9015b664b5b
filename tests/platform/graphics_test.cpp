/*
 * Checks drawing, blending, clipping, render targets and texture loading against a headless 64 by
 * 48 backend. Each test runs on its own fixture, so textures, cached paths and draw counts start
 * anew with a fresh backend. The drawing tests clear the target, draw, then read the pixels back
 * and compare bytes with values worked out by hand. Readback follows the current target, so the
 * order of target switches, clears and reads matters.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/backend.h"

namespace platform {
namespace {

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = CreateHeadlessBackend(64, 48);
    g_ = &backend_->graphics();
  }
  // RGBA bytes of one pixel of the current target.
  std::vector<int> Pixel(int x, int y) {
    // The returned pointer leads into this image, so the image must stay alive until the four
    // bytes are copied out as ints.
    const Image im = g_->ReadPixels();
    const uint8_t* p = im.At(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
  // The size check stops the loop from reading past the end of `want`. The tolerance of 2 absorbs
  // rounding: half of 255 is 127.5 and may come back as 127 or 128.
  static void ExpectNear(const std::vector<int>& got, const std::vector<int>& want,
                         const std::string& what) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], want[i], 2) << what << ", channel " << i;
  }

  std::unique_ptr<Backend> backend_;
  // Borrowed from `backend_`, so it is usable only while the backend lives.
  Graphics* g_ = nullptr;
};

TEST_F(GraphicsTest, ClearAndRectReadBack) {
  EXPECT_EQ(g_->OutputSize(), glm::ivec2(64, 48));
  g_->Clear(Color{0, 0, 1, 1});
  // The last two sizes are width and height: the rect covers x 10 to 30 and y 10 to 20, which puts
  // x 35 beyond its right edge.
  g_->DrawRect(10, 10, 20, 10, Color{1, 0, 0, 1});
  ExpectNear(Pixel(15, 15), {255, 0, 0, 255}, "inside the rect");
  ExpectNear(Pixel(5, 5), {0, 0, 255, 255}, "outside the rect");
  ExpectNear(Pixel(35, 15), {0, 0, 255, 255}, "right of the rect");
}

TEST_F(GraphicsTest, TexturedQuadSamplesTheTexture) {
  const uint8_t px[8] = {255, 0, 0, 255, 0, 255, 0, 255};  // red | green
  const TextureId tex = g_->CreateTexture(2, 1, px);
  ASSERT_NE(tex, 0u);
  EXPECT_EQ(g_->TextureSize(tex), glm::ivec2(2, 1));
  // Two texels stretched over 64 pixels give each a half 32 pixels wide. Without smoothing the
  // halves meet in a hard edge, so x 10 is plain red and x 50 plain green.
  g_->SetTextureSmooth(tex, false);
  g_->Clear(Color::Black());
  const glm::vec2 corners[4] = {{0, 0}, {64, 0}, {64, 48}, {0, 48}};
  g_->DrawQuad(tex, corners, UvRect{}, Color::White(), BlendMode::None);
  ExpectNear(Pixel(10, 20), {255, 0, 0, 255}, "left half");
  ExpectNear(Pixel(50, 20), {0, 255, 0, 255}, "right half");

  // Flipped uv mirrors it; vertex colour tints it.
  g_->DrawQuad(tex, corners, UvRect{1, 0, 0, 1}, Color{0.5f, 0.5f, 0.5f, 1}, BlendMode::None);
  // With u running from 1 down to 0 the green texel lands on the left, and the tint halves it: 255
  // * 0.5 = 127.5, within the tolerance of 128.
  ExpectNear(Pixel(10, 20), {0, 128, 0, 255}, "mirrored, tinted left half");
}

TEST_F(GraphicsTest, BlendModes) {
  struct Case {
    BlendMode mode;
    Color src;
    std::vector<int> want;
  };
  const Color base{0.4f, 0.4f, 0.4f, 1};  // 102
  // Worked from the base of 102. Alpha: 255 * 0.5 + 102 * 0.5 = 178.5. Additive: 102 + 102 = 204,
  // 51 + 102 = 153, 0 + 102 = 102. Multiply: 102 * 0.5 = 51, 102 * 1 = 102, 102 * 0 = 0. None: the
  // source simply replaces the base.
  const Case cases[] = {
      {BlendMode::Alpha, Color{1, 1, 1, 0.5f}, {178, 178, 178}},
      {BlendMode::Additive, Color{0.4f, 0.2f, 0, 1}, {204, 153, 102}},
      {BlendMode::Multiply, Color{0.5f, 1, 0, 1}, {51, 102, 0}},
      {BlendMode::None, Color{0.1f, 0.2f, 0.3f, 1}, {26, 51, 77}},
  };
  for (const Case& c : cases) {
    // Blending depends on what is already there, so the base is laid down again before each mode.
    g_->Clear(base);
    g_->DrawRect(0, 0, 64, 48, c.src, c.mode);
    std::vector<int> got = Pixel(30, 30);
    // The expected values hold colour only, and the comparison demands equal lengths, so alpha is
    // dropped.
    got.resize(3);
    ExpectNear(got, c.want, "blend mode " + std::to_string(static_cast<int>(c.mode)));
  }
}

TEST_F(GraphicsTest, IndexedGeometryWithVertexColours) {
  g_->Clear(Color::Black());
  const Vertex v[4] = {
      {{0, 0}, Color{1, 0, 0, 1}, {}},
      {{64, 0}, Color{1, 0, 0, 1}, {}},
      {{64, 48}, Color{0, 0, 1, 1}, {}},
      {{0, 48}, Color{0, 0, 1, 1}, {}},
  };
  // Two triangles share the diagonal from corner 0 to corner 2 and together cover the screen.
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  g_->DrawGeometry(0, v, 4, idx, 6, BlendMode::Alpha);
  const Image im = g_->ReadPixels();
  // Red fades out over 48 rows. Row 2 has its centre at 2.5, so red is about (1 - 2.5 / 48) * 255
  // = 242; row 45 mirrors that for blue, and row 24 sits near the middle at about 125.
  EXPECT_GT(im.At(32, 2)[0], 230);
  EXPECT_GT(im.At(32, 45)[2], 230);
  EXPECT_NEAR(im.At(32, 24)[0], 128, 12) << "colours are interpolated down the quad";
  // The clear and the readback leave the count alone, and both triangles go out as one call.
  EXPECT_EQ(g_->DrawCalls(), 1);
}

TEST_F(GraphicsTest, RenderTargetDrawsOffscreenThenComposites) {
  const TextureId target = g_->CreateRenderTarget(16, 16);
  ASSERT_NE(target, 0u);
  ASSERT_TRUE(g_->SetTarget(target));
  EXPECT_EQ(g_->OutputSize(), glm::ivec2(16, 16));
  g_->Clear(Color{0, 1, 0, 1});
  // Read while the target is still set, so the image has the target's size and not the screen's.
  const Image offscreen = g_->ReadPixels();
  ASSERT_EQ(offscreen.width, 16);
  EXPECT_EQ(offscreen.At(8, 8)[1], 255);

  // Zero selects the screen again. This has to come before the target is drawn as a texture, or it
  // would be drawn into itself.
  ASSERT_TRUE(g_->SetTarget(0));
  g_->Clear(Color::Black());
  // The 16 by 16 target is stretched to 32 by 32, so (16, 16) lies inside it and (50, 40) outside.
  const glm::vec2 corners[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
  g_->DrawQuad(target, corners, UvRect{}, Color::White(), BlendMode::Alpha);
  ExpectNear(Pixel(16, 16), {0, 255, 0, 255}, "target drawn on screen");
  ExpectNear(Pixel(50, 40), {0, 0, 0, 255}, "outside the drawn target");
}

TEST_F(GraphicsTest, ClipLimitsDrawing) {
  g_->Clear(Color::Black());
  // The clip keeps the left 32 columns of a rect that would otherwise fill the screen.
  g_->SetClip(RectI{0, 0, 32, 48});
  g_->DrawRect(0, 0, 64, 48, Color::White());
  g_->SetClip(std::nullopt);
  ExpectNear(Pixel(10, 10), {255, 255, 255, 255}, "inside the clip");
  ExpectNear(Pixel(50, 10), {0, 0, 0, 255}, "outside the clip");
}

TEST_F(GraphicsTest, MissingAndBrokenPicturesBecomeThePlaceholderWithOneLogLine) {
  std::vector<std::string> lines;
  auto old = core::Log::SetSink([&](core::LogLevel, std::string_view l) { lines.emplace_back(l); });
  const auto dir = std::filesystem::temp_directory_path();
  const std::string missing = (dir / "lumivo_missing_sprite.png").string();
  const std::string broken = (dir / "lumivo_broken_sprite.png").string();
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // load.
  std::ofstream(broken) << "garbage";

  const TextureId a = g_->LoadTexture(missing);
  const TextureId again = g_->LoadTexture(missing);
  const TextureId b = g_->LoadTexture(broken);
  // The capturing sink refers to the local `lines`, so the old one goes back before any assertion
  // can leave the test early.
  core::Log::SetSink(old);
  std::filesystem::remove(broken);

  EXPECT_NE(a, 0u);
  EXPECT_EQ(a, g_->PlaceholderTexture());
  EXPECT_EQ(again, a);
  EXPECT_EQ(b, g_->PlaceholderTexture());
  // Three loads give two lines: the second request for the missing path must be answered without
  // logging again.
  ASSERT_EQ(lines.size(), 2u) << "one line per bad file, not per request";
  EXPECT_NE(lines[0].find(missing), std::string::npos);
  EXPECT_NE(lines[1].find(broken), std::string::npos);

  // The placeholder is a loud magenta/black checker.
  g_->Clear(Color::White());
  const glm::vec2 corners[4] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
  g_->DrawQuad(a, corners, UvRect{}, Color::White(), BlendMode::None);
  ExpectNear(Pixel(1, 1), {255, 0, 255, 255}, "checker cell");
  ExpectNear(Pixel(5, 1), {0, 0, 0, 255}, "neighbouring checker cell");

  g_->DestroyTexture(a);  // shared: ignored
  EXPECT_TRUE(g_->IsValid(g_->PlaceholderTexture()));
}

TEST_F(GraphicsTest, LoadTextureCachesByPathUntilDestroyed) {
  Image im(5, 3);
  std::fill(im.rgba.begin(), im.rgba.end(), 200);
  const std::string path =
      (std::filesystem::temp_directory_path() / "lumivo_sprite_ok.png").string();
  ASSERT_TRUE(Graphics::SavePng(im, path).ok());
  const TextureId t = g_->LoadTexture(path);
  EXPECT_NE(t, g_->PlaceholderTexture());
  EXPECT_EQ(g_->TextureSize(t), glm::ivec2(5, 3));
  EXPECT_EQ(g_->LoadTexture(path), t);
  g_->DestroyTexture(t);
  EXPECT_FALSE(g_->IsValid(t));
  // Destroying the texture must also forget its path, or this load would return the dead id. The
  // file is therefore removed only after the reload.
  const TextureId reloaded = g_->LoadTexture(path);
  EXPECT_NE(reloaded, t);
  EXPECT_TRUE(g_->IsValid(reloaded));
  std::filesystem::remove(path);
}

TEST_F(GraphicsTest, UpdateTextureReplacesPixels) {
  const uint8_t red[4] = {255, 0, 0, 255};
  const uint8_t blue[4] = {0, 0, 255, 255};
  const TextureId t = g_->CreateTexture(1, 1, red);
  // The call takes no size, so the buffer must match the texture: 1 * 1 pixel of 4 bytes.
  ASSERT_TRUE(g_->UpdateTexture(t, blue));
  EXPECT_FALSE(g_->UpdateTexture(g_->WhiteTexture(), blue)) << "the shared white stays white";
  const glm::vec2 corners[4] = {{0, 0}, {64, 0}, {64, 48}, {0, 48}};
  g_->DrawQuad(t, corners, UvRect{}, Color::White(), BlendMode::None);
  ExpectNear(Pixel(20, 20), {0, 0, 255, 255}, "updated texture");
}

}  // namespace
}  // namespace platform
