/*
 * Checks how images are compared and how PNG files are saved and loaded, using real files in the
 * temporary folder. Failures are expected to come back as results, and where the message is
 * checked it has to contain the path. The last test makes saves fail in several ways, then checks
 * that the earlier file is intact and that its path can still be saved to.
 */
#include "platform/image.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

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
  // 255 off in one channel counts as 1, averaged over 2 pixels of 4 channels: 1/8.
  EXPECT_DOUBLE_EQ(ImageDifference(half, Filled(2, 1, 0)), 1.0 / 8.0);
}

TEST(ImageTest, PngRoundTripKeepsPixels) {
  Image im(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      uint8_t* p = im.At(x, y);
      p[0] = static_cast<uint8_t>(x * 80);
      p[1] = static_cast<uint8_t>(y * 200);
      p[2] = 33;
      // A half-transparent column shows up a save that scales colours by alpha: blue 33 would come
      // back changed.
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

  EXPECT_FALSE(SavePng(Image{}, (dir / "lumivo_empty.png").string()).ok());
}

// A PNG that cannot be written whole is an error, and leaves no short file in place of the
// picture that was there: a full device, a file-size limit met midway (a full disk), a folder
// that is not there.
TEST(ImageTest, APngThatCannotBeWrittenWholeIsAnErrorAndLeavesTheOldFile) {
  Image noise(64, 64);
  unsigned seed = 7;
  // Fixed-seed noise barely compresses, so the PNG stays far above the 1000-byte limit set below.
  // Unsigned overflow wraps by definition.
  for (auto& b : noise.rgba) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  const auto dir = std::filesystem::temp_directory_path() / "lumivo_png_write";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "shot.png").string();
  std::ofstream(path) << "the earlier picture";

  // The size limit and signal setting belong to the child alone, so the parent can still write
  // files afterwards.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Without this, passing the limit would kill the process by signal; ignored, the write fails
    // with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, RLIM_INFINITY};  // the PNG of noise is ~16 KB
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(90);
    // The exit code tells the parent what happened: 90 the limit was not set, 10 the save claimed
    // success, 11 the error lacks the path.
    auto saved = SavePng(noise, path);
    if (saved.ok()) ::_exit(10);
    if (saved.error().find(path) == std::string::npos) ::_exit(11);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a full disk is an error naming the file";
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the earlier picture");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1)
      << "no temporary file is left";

  // /dev/full opens but refuses the data as a full disk would; the other path has no parent
  // folder.
  for (const std::string& bad : {std::string("/dev/full"), (dir / "no" / "shot.png").string()}) {
    auto saved = SavePng(noise, bad);
    ASSERT_FALSE(saved.ok()) << bad;
    EXPECT_NE(saved.error().find(bad), std::string::npos) << saved.error();
  }
  ASSERT_TRUE(SavePng(noise, path).ok());
  auto back = LoadPng(path);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->rgba, noise.rgba);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
