// What a player's GPU draws: a few screens shot through SDL's OpenGL renderer in a window
// (under xvfb-run with Mesa's software GL) against the same screens from the headless backend.
// Edges may differ by a shade; a missing blend, a render target that comes out black or upside
// down, a blurred label or a clip left out would not.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/prefs.h"

namespace {

namespace fs = std::filesystem;

struct Screen {
  const char* name;
  std::string args;  // shot options; PREFS is a copy of the progress file for each shot
};

// Pixels off by more than this in a channel are a visible difference, not an edge's shade.
constexpr int kVisible = 48;

bool Near(const uint8_t* p, const uint8_t* q) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(int(p[c]) - int(q[c])) > kVisible) return false;
  return true;
}

// The share of pixels of `a` that nothing within a pixel of them in `b` resembles: an edge
// placed a fraction of a pixel apart (a GPU keeps a moving picture between pixels) is not
// counted, a shape that is missing, moved or of another colour is.
double OffShare(const platform::Image& a, const platform::Image& b) {
  long off = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const int bx = std::clamp(x + dx, 0, b.width - 1), by = std::clamp(y + dy, 0, b.height - 1);
          near = Near(a.At(x, y), b.At(bx, by));
        }
      if (!near) ++off;
    }
  return double(off) / (double(a.width) * double(a.height));
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int Shell(const std::string& command) {
  const int rc = std::system(command.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string Replace(std::string s, const std::string& what, const std::string& with) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
  return s;
}

TEST(WindowRendererTest, TheOpenGLFrameMatchesTheHeadlessOne) {
  if (Shell("command -v xvfb-run > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "no xvfb-run: the OpenGL frames are not compared (tools/setup.sh installs xvfb and libgl1-mesa-dri)";
  const fs::path dir = fs::temp_directory_path() / ("lumivo_window_renderer_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string lumivo = LUMIVO_BINARY_DIR "/lumivo";
  // A player past the first-start windows with the first level won.
  const fs::path progress = dir / "progress.db";
  ASSERT_EQ(Shell("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + lumivo + " sim --level 1 --autoplay green --prefs " +
                progress.string() + " > /dev/null 2>&1"),
            0);
  {
    auto prefs = platform::PreferenceStore::Open(progress.string());
    for (const char* key : {"PrivacyAgree_SaveKey", "Tutorial", "MenuTutorial.Shown"}) prefs->SetInt(key, 1);
    prefs->Flush();
  }
  const Screen screens[] = {
      {"menu", "--scene Menu --prefs PREFS"},
      {"settings", "--scene Menu --prefs PREFS --open SettingsWindow"},
      {"level", "--level 3 --autoplay green --time 4"},
      {"speedrun", "--level 12 --autoplay green --boost 0 --autoplay-boost --ads-seconds 0.3 --time 2"},
  };
  // One X server for every window shot: starting one costs more than a shot.
  std::string script = "set -e\n";
  for (const Screen& s : screens) {
    const fs::path h = dir / (std::string(s.name) + "_h.db"), g = dir / (std::string(s.name) + "_g.db");
    fs::copy_file(progress, h);
    fs::copy_file(progress, g);
    const std::string size = " --size 540x960 --out " + (dir / s.name).string();
    ASSERT_EQ(Shell("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + lumivo + " shot " + Replace(s.args, "PREFS", h.string()) +
                  size + "_headless.png > /dev/null 2>&1"),
              0)
        << s.name;
    script += lumivo + " shot --renderer opengl " + Replace(s.args, "PREFS", g.string()) + size + "_opengl.png\n";
  }
  std::ofstream(dir / "shots.sh") << script;
  const fs::path err = dir / "stderr.txt";
  // Mesa's own allocations are none of ours (a sanitizer build would count them as leaks).
  const int rc = Shell("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 "
                     "600x1000x24\" sh " + (dir / "shots.sh").string() + " > /dev/null 2> " + err.string());
  const std::string said = ReadFile(err);
  if (rc != 0 && (said.find("renderer opengl unavailable") != std::string::npos ||
                  said.find("no display available") != std::string::npos || said.find("xvfb-run: error") != std::string::npos)) {
    fs::remove_all(dir);
    GTEST_SKIP() << "no OpenGL display could be had: " << said;
  }
  ASSERT_EQ(rc, 0) << said;
  for (const Screen& s : screens) {
    auto headless = platform::LoadPng((dir / (std::string(s.name) + "_headless.png")).string());
    auto opengl = platform::LoadPng((dir / (std::string(s.name) + "_opengl.png")).string());
    ASSERT_TRUE(headless && opengl) << s.name;
    ASSERT_EQ(opengl->width, headless->width) << s.name;
    ASSERT_EQ(opengl->height, headless->height) << s.name;
    EXPECT_LT(platform::ImageDifference(*headless, *opengl), 0.004) << s.name;
    EXPECT_LT(OffShare(*headless, *opengl), 0.0008) << s.name;
    EXPECT_LT(OffShare(*opengl, *headless), 0.0008) << s.name;
  }
  fs::remove_all(dir);
}

}  // namespace
