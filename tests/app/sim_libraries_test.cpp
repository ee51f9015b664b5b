// The simulator's level run draws nothing, plays nothing and goes nowhere, so it loads none
// of the libraries for that (they are opened at their first use).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/sim.h"
#include "platform/lazy/runtime_libraries.h"

namespace {

using platform::RuntimeLibraries;
using platform::SharedLibrary;

std::string MappedFiles() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str();
}

// Neither at start-up (this test program links like the game) nor during the run.
TEST(SimLibrariesTest, ALevelRunInTheSimulatorLoadsNoneOfThem) {
  struct Lib {
    const char* file;
    SharedLibrary& lib;
  };
  const Lib libs[] = {{"libSDL2-2.0", RuntimeLibraries::Sdl()},
                      {"libSDL2_ttf", RuntimeLibraries::SdlTtf()},
                      {"libSDL2_image", RuntimeLibraries::SdlImage()},
                      {"libSDL2_mixer", RuntimeLibraries::SdlMixer()},
                      {"libcurl", RuntimeLibraries::Curl()},
                      {"libnotify", RuntimeLibraries::Notify()}};
  for (const Lib& l : libs)
    if (l.lib.Loaded()) GTEST_SKIP() << "an earlier test in this process opened " << l.file;
  for (const Lib& l : libs)
    EXPECT_EQ(MappedFiles().find(l.file), std::string::npos)
        << l.file
        << " is loaded at start-up: one of its functions is called without a line in "
           "src/platform/lazy";

  auto options = lumivo::ParseSimOptions({"--level", "2", "--autoplay", "green"}, false);
  ASSERT_TRUE(options) << options.error();
  const lumivo::SimResult r = lumivo::RunLevel(options.value(), nullptr);
  EXPECT_EQ(r.end, lumivo::SimResult::End::Win);
  for (const Lib& l : libs) {
    EXPECT_FALSE(l.lib.Loaded()) << l.file;
    EXPECT_EQ(MappedFiles().find(l.file), std::string::npos) << l.file;
  }
}

}  // namespace
