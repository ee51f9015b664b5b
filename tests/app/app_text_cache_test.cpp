// The frame loop lets the text cache forget: every score, coin count and timer is a new string,
// and a cache that never learns a frame has passed keeps a texture for each one for good.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace {

TEST(AppTextCache, StringsOfPastFramesLeaveTheCacheAndTheirTextures) {
  auto made = lumivo::App::Create(lumivo::AppOptions::Headless(90, 160));
  ASSERT_TRUE(made) << made.error();
  lumivo::App& app = *made.value();
  platform::TextRenderer& text = app.backend().text();
  ASSERT_TRUE(text.HasFonts());
  const std::size_t texturesBefore = app.backend().graphics().TextureCount();
  constexpr int kStrings = 2000;  // well past the cache's limit of 512
  for (int i = 0; i < kStrings; ++i) {
    ASSERT_NE(text.Render("score " + std::to_string(i), 12, platform::Color::White()).texture, 0u);
    app.Step();
  }
  EXPECT_LE(text.CacheSize(), 512u);
  EXPECT_LE(app.backend().graphics().TextureCount(), texturesBefore + 512u);
  app.engine().UnloadAll();
}

}  // namespace
