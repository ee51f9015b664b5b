// What a player's GPU draws: a few screens shot through SDL's OpenGL and OpenGL ES 2 renderers
// in a window (under xvfb-run with Mesa's software GL) against the same screens from the
// headless backend.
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
          const int bx = std::clamp(x + dx, 0, b.width - 1),
                    by = std::clamp(y + dy, 0, b.height - 1);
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

TEST(WindowRendererTest, TheOpenGLFramesMatchTheHeadlessOnes) {
  if (Shell("command -v xvfb-run > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "no xvfb-run: the OpenGL frames are not compared (tools/setup.sh installs xvfb "
                    "and libgl1-mesa-dri)";
  const fs::path dir =
      fs::temp_directory_path() / ("lumivo_window_renderer_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string lumivo = LUMIVO_BINARY_DIR "/lumivo";
  // A player past the first-start windows with the first level won.
  const fs::path progress = dir / "progress.db";
  ASSERT_EQ(
      Shell("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + lumivo +
            " sim --level 1 --autoplay green --prefs " + progress.string() + " > /dev/null 2>&1"),
      0);
  {
    auto prefs = platform::PreferenceStore::Open(progress.string());
    for (const char* key : {"PrivacyAgree_SaveKey", "Tutorial", "MenuTutorial.Shown"})
      prefs->SetInt(key, 1);
    prefs->Flush();
  }
  const Screen screens[] = {
      {"menu", "--scene Menu --prefs PREFS"},
      {"settings", "--scene Menu --prefs PREFS --open SettingsWindow"},
      {"level", "--level 3 --autoplay green --time 4"},
      {"speedrun",
       "--level 12 --autoplay green --boost 0 --autoplay-boost --ads-seconds 0.3 --time 2"},
  };
  // Desktops draw with OpenGL, phones with OpenGL ES 2. Every shot at once under one X server
  // (starting one costs more than a shot); each renderer's failures go to its own file.
  const std::vector<std::string> renderers = {"opengl", "opengles2"};
  std::string script;
  for (const Screen& s : screens) {
    for (const std::string& r : std::vector<std::string>{"headless", "opengl", "opengles2"}) {
      const fs::path prefs = dir / (std::string(s.name) + "_" + r + ".db");
      fs::copy_file(progress, prefs);
      const std::string env = r == "headless" ? "SDL_VIDEODRIVER=dummy " : "";
      script += "(" + env + lumivo + " shot --renderer " + r + " " +
                Replace(s.args, "PREFS", prefs.string()) + " --size 540x960 --out " +
                (dir / s.name).string() + "_" + r + ".png > /dev/null 2>> " + (dir / r).string() +
                ".txt || echo " + s.name + " >> " + (dir / r).string() + ".failed) &\n";
    }
  }
  script += "wait\n";
  std::ofstream(dir / "shots.sh") << script;
  // Mesa's own allocations are none of ours (a sanitizer build would count them as leaks).
  const int rc = Shell(
      "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "
      "\"-screen 0 600x1000x24\" sh " +
      (dir / "shots.sh").string() + " 2> " + (dir / "xvfb.txt").string());
  if (rc != 0) {
    const std::string said = ReadFile(dir / "xvfb.txt");
    fs::remove_all(dir);
    GTEST_SKIP() << "no X display could be had: " << said;
  }
  ASSERT_FALSE(fs::exists(dir / "headless.failed")) << ReadFile(dir / "headless.txt");
  int compared = 0;
  std::string unavailable;
  for (const std::string& renderer : renderers) {
    const std::string said = ReadFile(dir / (renderer + ".txt"));
    if (fs::exists(dir / (renderer + ".failed"))) {
      if (said.find("renderer " + renderer + " unavailable") != std::string::npos ||
          said.find("no display available") != std::string::npos) {
        unavailable += renderer + ": " + said;
        continue;
      }
      ADD_FAILURE() << renderer << ": " << ReadFile(dir / (renderer + ".failed")) << said;
      continue;
    }
    for (const Screen& s : screens) {
      auto headless = platform::LoadPng((dir / (std::string(s.name) + "_headless.png")).string());
      auto gl = platform::LoadPng((dir / (std::string(s.name) + "_" + renderer + ".png")).string());
      ASSERT_TRUE(headless && gl) << renderer << " " << s.name;
      ASSERT_EQ(gl->width, headless->width) << renderer << " " << s.name;
      ASSERT_EQ(gl->height, headless->height) << renderer << " " << s.name;
      EXPECT_LT(platform::ImageDifference(*headless, *gl), 0.004) << renderer << " " << s.name;
      EXPECT_LT(OffShare(*headless, *gl), 0.0008) << renderer << " " << s.name;
      EXPECT_LT(OffShare(*gl, *headless), 0.0008) << renderer << " " << s.name;
    }
    ++compared;
  }
  fs::remove_all(dir);
  if (compared == 0) GTEST_SKIP() << "no OpenGL display could be had: " << unavailable;
}

}  // namespace
