#include "tracer/outline_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "levels/level_file.h"
#include "tracer/level_builder.h"
#include "tracer/level_plan.h"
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

// A block with a leaf: a square picture of side 4 whose middle 2 x 2 is opaque, plus a bar
// `thick` pixels high and 8 wide reaching right from the block's top edge.
PngImage BlockWithLeaf(int thick) {
  PngImage img = Block(64);
  for (int y = 16; y < 16 + thick; ++y)
    for (int x = 48; x < 56; ++x) img.Pixel(x, y)[3] = 255;
  return img;
}

// The overlap alone hardly notices a leaf outside the outline; the protrusion figures do, and
// tell a thick part (the body) from a thin stroke no path could wrap.
TEST(OutlineFit, ProtrusionCatchesAPartStickingOutOfTheOutline) {
  const struct {
    const char* what;
    PngImage image;
    double outside, body, reach;  // shares; reach and body of the picture's side (4)
  } cases[] = {
      {"nothing out", Block(64), 0, 0, 0},
      // 8 x 8 pixels out of 32 x 32 + 64: a share of 64 / 1088; the last pixel centre is 7.5
      // pixels out, of 64.
      {"thick leaf", BlockWithLeaf(8), 64.0 / 1088, 7.5 / 64, 7.5 / 64},
      // A 2-pixel stroke: gone from the body, still counted in the full reach.
      {"thin stroke", BlockWithLeaf(2), 16.0 / 1040, 0, 7.5 / 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OutlineFit::Protrusion p = OutlineFit::Protruding(c.image, 128, Square(1), 4);
    EXPECT_NEAR(p.outsideShare, c.outside, 0.01);
    EXPECT_NEAR(p.bodyFarthest, c.body, 0.01);
    EXPECT_NEAR(p.farthest, c.reach, 0.01);
  }
  // The thick leaf still scores a fit most levels would pass.
  EXPECT_GT(OutlineFit::Score(BlockWithLeaf(8), 128, Square(1), 4), 0.9);
  // Past the far end of the leaf nothing is out.
  const OutlineFit::Protrusion held =
      OutlineFit::Protruding(BlockWithLeaf(8), 128, {{-1, -1}, {1.6, -1}, {1.6, 1}, {-1, 1}}, 4);
  EXPECT_EQ(held.outsideShare, 0);
  EXPECT_EQ(held.farthest, 0);
}

// Every shipped level's outline follows its picture: no picture sticks far out of its way.
TEST(OutlineFit, EveryShippedLevelFollowsItsPicture) {
  const std::string pictures = std::string(LUMIVO_BINARY_DIR) + "/assets/pictures/";
  const std::string levels = std::string(LUMIVO_SOURCE_DIR) + "/assets/levels/";
  std::vector<::LevelData> all;
  LevelFileOptions options;
  options.pictureExists = [](const std::string&) { return true; };
  std::set<std::string> store;  // the first main levels, held to the store's limits
  for (const auto& e : fs::directory_iterator(levels + "main")) {
    if (e.path().filename() == "order.json") continue;
    auto l = ::LevelFile::Load(e.path().string(), options);
    ASSERT_TRUE(l) << l.error();
    all.push_back(*l);
    const int number = std::atoi(e.path().filename().string().c_str());
    if (number >= 1 && number <= int(LevelPlan::kStoreLevels)) store.insert(l->name);
  }
  EXPECT_EQ(store.size(), LevelPlan::kStoreLevels);
  for (const auto& e : fs::directory_iterator(levels + "packs")) {
    auto p = ::LevelFile::LoadPack(e.path().string(), options);
    ASSERT_TRUE(p) << p.error();
    all.insert(all.end(), p->levels.begin(), p->levels.end());
  }
  ASSERT_EQ(all.size(), 120u + 6 * 15);
  for (const ::LevelData& l : all) {
    SCOPED_TRACE(l.name);
    auto img = PngImage::Load(pictures + l.picture + ".png");
    ASSERT_TRUE(img) << img.error();
    const std::vector<Vec2>& polygon = l.anchors;
    const LevelBuilder::FitLimits limits = LevelBuilder::LimitsFor(store.count(l.name) > 0);
    EXPECT_GE(OutlineFit::Score(*img, 128, polygon, l.scale[0]), limits.minFit);
    const OutlineFit::Protrusion out = OutlineFit::Protruding(*img, 128, polygon, l.scale[0]);
    EXPECT_LE(out.outsideShare, limits.maxOutsideShare);
    EXPECT_LE(out.bodyFarthest, limits.maxProtrusion);
    EXPECT_LE(out.farthest, limits.maxDetailReach);
  }
}

// Four anchors cannot follow a crab, and a round picture with a long tail hangs out of any
// outline it can be given: the builder refuses both, naming the level and the reason.
TEST(OutlineFit, TheBuilderRefusesAnOutlineThatCannotFollowItsPicture) {
  auto config =
      GameplayConfig::Load(std::string(LUMIVO_SOURCE_DIR) + "/assets/config/gameplay.json");
  ASSERT_TRUE(config) << config.error();
  // A folder of this process's own: builds of other trees may run this test at the same time.
  const fs::path dir =
      fs::temp_directory_path() / ("lumivo_outline_fit_refusal_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A disc with a thin tail twice as long as its radius, hanging down.
  PngImage tailed;
  tailed.width = tailed.height = 128;
  tailed.rgba.assign(std::size_t(128 * 128 * 4), 0);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const bool disc = (x - 64) * (x - 64) + (y - 40) * (y - 40) < 30 * 30;
      const bool tail = y >= 40 && y < 126 && x >= 63 && x < 66;
      if (disc || tail) tailed.Pixel(x, y)[3] = 255;
    }
  ASSERT_TRUE(tailed.Save((dir / "tailed.png").string()));
  fs::copy_file(std::string(LUMIVO_BINARY_DIR) + "/assets/pictures/crab.png", dir / "crab.png",
                fs::copy_options::overwrite_existing);
  LevelBuilder builder(*config, dir.string());
  const struct {
    const char* name;
    const char* picture;
    std::size_t anchors;
    const char* reason;
  } cases[] = {
      {"Crab", "crab", 4, "follows the picture poorly"},
      {"Tailed", "tailed", 8, "sticks out of its outline"},
  };
  for (const auto& c : cases) {
    PlannedLevel planned;
    planned.name = c.name;
    planned.picture = c.picture;
    planned.anchors = c.anchors;
    auto built = builder.Build(planned, config->speedMin);
    ASSERT_FALSE(built) << c.name;
    EXPECT_NE(built.error().find(std::string("\"") + c.name + "\""), std::string::npos)
        << built.error();
    EXPECT_NE(built.error().find(c.reason), std::string::npos) << built.error();
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tracer
