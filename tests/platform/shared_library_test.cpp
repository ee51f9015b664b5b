// Libraries opened at their first use: a missing one is reported once and gives nothing, a
// present one hands out its entry points.
#include "platform/shared_library.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "platform/lazy/runtime_libraries.h"

namespace platform {
namespace {

// Checks what SharedLibrary returns and logs when a library or an entry point is missing, and that
// SDL calls get through to the real library. LogCapture collects log lines by replacing the sink
// for its lifetime. Each test that uses it declares it before the library, so it hears every line
// from the library's construction on and is destroyed after it.
class LogCapture {
 public:
  LogCapture() {
    // The sink holds `this`, so the capture must stay where it was built until the destructor puts
    // the previous sink back.
    previous_ = core::Log::SetSink(
        [this](core::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { core::Log::SetSink(previous_); }
  std::vector<std::string> lines;

 private:
  core::Log::Sink previous_;
};

TEST(SharedLibraryTest, AMissingLibraryIsReportedOnceAndGivesNoEntryPoints) {
  LogCapture log;
  SharedLibrary lib({"liblumivo-missing.so.7", "liblumivo-missing.so"},
                    "the test goes on without it");
  EXPECT_FALSE(lib.Loaded());
  EXPECT_FALSE(lib.Available());
  EXPECT_EQ(lib.Symbol("anything"), nullptr);
  EXPECT_EQ(lib.Symbol("anything_else"), nullptr);
  EXPECT_FALSE(lib.Loaded());
  const std::string problem = lib.Problem();
  // Searching backwards from position 0 can only match at the very start, so 0 means the text
  // begins with this name.
  EXPECT_EQ(problem.rfind("liblumivo-missing.so.7 cannot be loaded (", 0), 0u) << problem;
  EXPECT_NE(problem.find("liblumivo-missing.so:"), std::string::npos)
      << "both names tried: " << problem;
  // Available() and two Symbol() calls all met the missing library, yet only one line may come of
  // it.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], problem + ": the test goes on without it");
}

TEST(SharedLibraryTest, ThePresentNameIsUsedAndAMissingEntryPointIsNamed) {
  LogCapture log;
  SharedLibrary lib({"liblumivo-missing.so.7", "libm.so.6"}, "no sums");
  ASSERT_TRUE(lib.Available()) << lib.Problem();
  EXPECT_TRUE(lib.Loaded());
  EXPECT_TRUE(lib.Problem().empty());
  auto cosine = reinterpret_cast<double (*)(double)>(lib.Symbol("cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(lib.Symbol("lumivo_no_such_function"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  // The message carries the first name in the list, even though libm.so.6 is the one that was
  // opened.
  EXPECT_EQ(log.lines[0], "liblumivo-missing.so.7 has no lumivo_no_such_function: no sums");
}

// Our own SDL entry points load SDL at the first call and answer as SDL does.
TEST(RuntimeLibrariesTest, SdlCallsReachTheLibrary) {
  EXPECT_EQ(SDL_WasInit(SDL_INIT_TIMER), 0u);
  EXPECT_TRUE(RuntimeLibraries::Sdl().Loaded());
  EXPECT_GT(SDL_GetPerformanceFrequency(), 0u);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr) << SDL_GetError();
  EXPECT_EQ(s->w, 4);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace platform
