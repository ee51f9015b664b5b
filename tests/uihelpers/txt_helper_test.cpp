/*
 * Checks that writing replaces a file, that reading returns all of it, and that failures come back
 * as errors.
 */
#include "uihelpers/txt_helper.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(TxtHelperTest, WriteReplacesAndReadReturnsTheWholeFile) {
  const auto path = (std::filesystem::temp_directory_path() / "lumivo_txt_helper.txt").string();
  ASSERT_TRUE(TxtHelper::Write(path, "a long first text\nwith two lines").ok());
  // Shorter than the first text, so any remainder of the old content would show in the read.
  ASSERT_TRUE(TxtHelper::Write(path, "short;1\n").ok());
  auto text = TxtHelper::Read(path);
  ASSERT_TRUE(text.ok()) << text.error();
  EXPECT_EQ(*text, "short;1\n");
  std::filesystem::remove(path);

  // The file was just removed, so the read must fail and its error must name the path.
  auto missing = TxtHelper::Read(path);
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find(path), std::string::npos) << missing.error();
  EXPECT_FALSE(TxtHelper::Write("/nonexistent-dir/x/y.txt", "x").ok());
}
