// Frames and PNGs hold only bytes the game drew: a shot under valgrind's memcheck reports no
// use of uninitialised memory (the software renderer once blended in bytes past one-texel
// textures). Skipped where valgrind is missing or the build runs under AddressSanitizer.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

TEST(ShotMemcheck, AShotReadsNoUninitialisedBytes) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "valgrind cannot run a sanitizer build";
  if (std::system("valgrind --version > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "valgrind is not installed";
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string out =
      (dir / ("lumivo_memcheck_" + std::to_string(::getpid()) + ".png")).string();
  const std::string log = out + ".log";
  const std::string command =
      "valgrind --error-exitcode=3 --log-file=" + log +
      " " LUMIVO_BINARY_DIR
      "/lumivo shot --level 2 --autoplay green --time 1.5 --size 180x320 --out " +
      out + " > /dev/null 2>&1";
  const int rc = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << "see " << log;
  EXPECT_TRUE(std::filesystem::exists(out));
  if (WIFEXITED(rc) && WEXITSTATUS(rc) == 0) std::filesystem::remove(log);
  std::filesystem::remove(out);
}

}  // namespace
