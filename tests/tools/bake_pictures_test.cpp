// The picture bake step's output, as the game and the level builder read it.
#include <gtest/gtest.h>

#include <filesystem>

#include "leveldata/level_file.h"
#include "tracer/png_image.h"

namespace {
namespace fs = std::filesystem;

TEST(BakePicturesTest, EveryMainLevelPictureHasAFullAndAPreviewSize) {
  const std::string pictures = std::string(LUMIVO_BINARY_DIR) + "/assets/pictures/";
  const fs::path levels = fs::path(LUMIVO_SOURCE_DIR) / "assets/levels/main";
  int checked = 0;
  for (const auto& e : fs::directory_iterator(levels)) {
    if (e.path().filename() == "order.json") continue;
    auto level = leveldata::LevelFile::Load(e.path().string());
    ASSERT_TRUE(level.ok()) << level.error();
    const struct {
      std::string file;
      int size;
    } files[] = {{level->picture + ".png", 512}, {level->picture + "_preview.png", 192}};
    for (const auto& f : files) {
      auto img = tracer::PngImage::Load(pictures + f.file);
      ASSERT_TRUE(img.ok()) << img.error();
      EXPECT_EQ(img->width, f.size) << f.file;
      EXPECT_EQ(img->height, f.size) << f.file;
      // Transparent around the art, opaque in the middle: the tracer needs both.
      EXPECT_EQ(img->Alpha(0, 0), 0) << f.file;
      std::size_t opaque = 0;
      for (int y = 0; y < img->height; ++y) {
        for (int x = 0; x < img->width; ++x) opaque += img->Alpha(x, y) > 128;
      }
      EXPECT_GT(opaque, std::size_t(f.size * f.size / 10)) << f.file;
    }
    ++checked;
  }
  EXPECT_GE(checked, 120);
}

}  // namespace
