#include "tracer/outline_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "levels/level_file.h"
#include "tracer/level_builder.h"
#include "tracer/png_image.h"

namespace tracer {
namespace {
namespace fs = std::filesystem;

// A picture whose middle half (in each direction) is opaque.
PngImage Block(int side) {
  PngImage img;
  img.width = img.height = side;
  img.rgba.assign(static_cast<std::size_t>(side * side * 4), 0);
  for (int y = side / 4; y < side * 3 / 4; ++y)
    for (int x = side / 4; x < side * 3 / 4; ++x) img.Pixel(x, y)[3] = 255;
  return img;
}

std::vector<Vec2> Square(double half) {
  return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}

TEST(OutlineFit, ScoresTheOverlapAndFindsThePictureSizeThatFitsBest) {
  const PngImage img = Block(64);
  // A picture 4 wide shows a block 2 wide: a square of half-side 1 covers it exactly.
  EXPECT_NEAR(OutlineFit::Score(img, 128, Square(1), 4), 1.0, 1e-6);
  // Half as wide a polygon covers a quarter of the block.
  EXPECT_NEAR(OutlineFit::Score(img, 128, Square(0.5), 4), 0.25, 0.02);
  // The picture drawn too large sticks out of the polygon.
  EXPECT_NEAR(OutlineFit::Score(img, 128, Square(1), 8), 0.25, 0.02);
  const OutlineFit::Best best = OutlineFit::BestSize(img, 128, Square(1), 2, 8);
  EXPECT_NEAR(best.pictureSize, 4, 0.1);
  EXPECT_GT(best.score, 0.97);
  // Nothing to measure.
  EXPECT_EQ(OutlineFit::Score(img, 128, {{0, 0}, {1, 1}}, 4), 0);
}

// An outline off the picture's centre: the best place moves the picture under it, the size
// alone cannot, and the picture never shrinks past the square that holds the outline.
TEST(OutlineFit, PlacesThePictureUnderAnOutlineOffItsCentre) {
  const PngImage img = Block(64);
  std::vector<Vec2> shifted = Square(1);
  for (Vec2& p : shifted) p = p + Vec2{0.5, -0.3};
  const OutlineFit::Best sized = OutlineFit::BestSize(img, 128, shifted, 2, 8);
  const OutlineFit::Best placed = OutlineFit::BestPlacement(img, 128, shifted, 2, 8, 1);
  EXPECT_LT(sized.score, 0.7);
  EXPECT_GT(placed.score, 0.97);
  EXPECT_NEAR(placed.centre.x, 0.5, 0.05);
  EXPECT_NEAR(placed.centre.y, -0.3, 0.05);
  EXPECT_NEAR(placed.pictureSize, 4, 0.1);
  // Allowed only a small move, the picture goes as far as it may.
  const OutlineFit::Best capped = OutlineFit::BestPlacement(img, 128, shifted, 2, 8, 0.2);
  EXPECT_LE(std::abs(capped.centre.x), 0.2 + 1e-9);
  EXPECT_NEAR(capped.centre.x, 0.2, 0.02);
  EXPECT_GT(capped.score, sized.score);
  // The outline spans 3 from the origin's side: a picture centred there is never below 3.
  const OutlineFit::Best held = OutlineFit::BestPlacement(img, 128, shifted, 0.5, 8, 0);
  EXPECT_GE(held.pictureSize, 3 - 1e-9);
}

// Every shipped level's outline follows its picture: no picture sticks far out of its way.
TEST(OutlineFit, EveryShippedLevelFollowsItsPicture) {
  const std::string pictures = std::string(LUMIVO_BINARY_DIR) + "/assets/pictures/";
  const std::string levels = std::string(LUMIVO_SOURCE_DIR) + "/assets/levels/";
  std::vector<::LevelData> all;
  LevelFileOptions options;
  options.pictureExists = [](const std::string&) { return true; };
  for (const auto& e : fs::directory_iterator(levels + "main")) {
    if (e.path().filename() == "order.json") continue;
    auto l = ::LevelFile::Load(e.path().string(), options);
    ASSERT_TRUE(l) << l.error();
    all.push_back(*l);
  }
  for (const auto& e : fs::directory_iterator(levels + "packs")) {
    auto p = ::LevelFile::LoadPack(e.path().string(), options);
    ASSERT_TRUE(p) << p.error();
    all.insert(all.end(), p->levels.begin(), p->levels.end());
  }
  ASSERT_EQ(all.size(), 70u);
  for (const ::LevelData& l : all) {
    SCOPED_TRACE(l.name);
    auto img = PngImage::Load(pictures + l.picture + ".png");
    ASSERT_TRUE(img) << img.error();
    std::vector<Vec2> polygon;
    for (glm::vec2 a : l.anchors) polygon.push_back({a.x, a.y});
    EXPECT_GE(OutlineFit::Score(*img, 128, polygon, l.scale.x), LevelBuilder::kMinOutlineFit);
  }
}

// Four anchors cannot follow a ball of yarn: the builder refuses the level, naming it.
TEST(OutlineFit, TheBuilderRefusesAnOutlineThatCannotFollowItsPicture) {
  auto config =
      GameplayConfig::Load(std::string(LUMIVO_SOURCE_DIR) + "/assets/config/gameplay.json");
  ASSERT_TRUE(config) << config.error();
  LevelBuilder builder(*config, std::string(LUMIVO_BINARY_DIR) + "/assets/pictures");
  PlannedLevel planned;
  planned.name = "Yarn";
  planned.picture = "yarn";
  planned.anchors = 4;
  auto built = builder.Build(planned, config->speedMin);
  ASSERT_FALSE(built);
  EXPECT_NE(built.error().find("Yarn"), std::string::npos);
  EXPECT_NE(built.error().find("follows the picture poorly"), std::string::npos);
}

}  // namespace
}  // namespace tracer
