/*
 * Checks the image difference measure, then saving and loading PNG files through the temporary
 * folder. Failures are expected as error results whose text holds the path.
 */
#include "platform/image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

// Sets all four channels, alpha included, so images filled with 0 and 255 differ fully in each
// byte and score 1.0.
Image Filled(int w, int h, uint8_t v) {
  Image im(w, h);
  std::fill(im.rgba.begin(), im.rgba.end(), v);
  return im;
}

TEST(ImageTest, DifferenceIsMeanAbsoluteChannelError) {
  EXPECT_DOUBLE_EQ(ImageDifference(Filled(4, 4, 10), Filled(4, 4, 10)), 0.0);
  EXPECT_DOUBLE_EQ(ImageDifference(Filled(4, 4, 0), Filled(4, 4, 255)), 1.0);
  EXPECT_DOUBLE_EQ(ImageDifference(Filled(4, 4, 0), Filled(4, 2, 0)), 1.0)
      << "size mismatch is total";
  Image half = Filled(2, 1, 0);
  half.At(1, 0)[0] = 255;  // one channel of eight
  // One byte is off by the full 255 and the other seven match, so the mean over 2 * 1 * 4 channels
  // is 1 / 8.
  EXPECT_DOUBLE_EQ(ImageDifference(half, Filled(2, 1, 0)), 1.0 / 8.0);
}

TEST(ImageTest, PngRoundTripKeepsPixels) {
  Image im(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      uint8_t* p = im.At(x, y);
      // Red tells the columns apart (0, 80, 160) and green the rows (0, 200), so swapped axes or
      // flipped rows would show.
      p[0] = static_cast<uint8_t>(x * 80);
      p[1] = static_cast<uint8_t>(y * 200);
      p[2] = 33;
      // The half-transparent middle column would expose a save or load that drops alpha or
      // multiplies it into the colour.
      p[3] = static_cast<uint8_t>(x == 1 ? 128 : 255);
    }
  }
  const std::string path =
      (std::filesystem::temp_directory_path() / "lumivo_image_test.png").string();
  ASSERT_TRUE(SavePng(im, path).ok());
  auto back = LoadPng(path);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, im.rgba);
  std::filesystem::remove(path);
}

TEST(ImageTest, LoadErrorsNameTheFile) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string missing = (dir / "lumivo_no_such_picture.png").string();
  auto a = LoadPng(missing);
  ASSERT_FALSE(a.ok());
  EXPECT_NE(a.error().find(missing), std::string::npos);

  const std::string broken = (dir / "lumivo_broken_picture.png").string();
  std::ofstream(broken) << "not a png at all";
  auto b = LoadPng(broken);
  ASSERT_FALSE(b.ok());
  EXPECT_NE(b.error().find(broken), std::string::npos);
  std::filesystem::remove(broken);

  // A default image has no pixels to encode, so saving it must report failure.
  EXPECT_FALSE(SavePng(Image{}, (dir / "lumivo_empty.png").string()).ok());
}

}  // namespace
}  // namespace platform
