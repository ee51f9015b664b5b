// The game without one of the libraries it opens at first use: it names the library once,
// says what it does without it, and goes on (or stops with that one message), never a crash.
// A library is hidden by an unloadable file of its name ahead of the system's on the search path.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the built game in a child shell with chosen libraries hidden, then checks its exit code and
// how often expected phrases appear on stderr. Each table row goes through RunHiding, which
// returns an Outcome, and Count searches the captured text. The search path is set for that one
// command, so the test process keeps its own libraries.
struct Outcome {
  int exitCode = -1;  // -1: killed by a signal
  std::string err;
};

Outcome RunHiding(const std::vector<std::string>& hidden, const std::string& args,
                  const fs::path& dir) {
  // Also creates dir itself, which the shell enters and where stderr.txt and a relative --out such
  // as s.png land.
  fs::create_directories(dir / "lib");
  for (const std::string& file : hidden) std::ofstream(dir / "lib" / file).put('\n');
  const fs::path err = dir / "stderr.txt";
  const std::string command =
      "cd " + dir.string() + " && LD_LIBRARY_PATH=" + (dir / "lib").string() +
      " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " LUMIVO_BINARY_DIR "/lumivo " + args +
      " > /dev/null 2> " + err.string();
  const int rc = std::system(command.c_str());
  Outcome out;
  if (WIFEXITED(rc)) out.exitCode = WEXITSTATUS(rc);
  std::ifstream in(err);
  std::stringstream text;
  // An empty stderr sets the fail bit on text, yet str() still returns an empty string.
  text << in.rdbuf();
  out.err = text.str();
  return out;
}

// Advances one character per hit, so overlaps count: "aa" in "aaa" gives 2.
int Count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++n;
  return n;
}

TEST(MissingLibraries, TheGameNamesTheLibraryAndGoesOn) {
  const std::vector<std::string> sdl{"libSDL2-2.0.so.0", "libSDL2.so"};
  const std::vector<std::string> mixer{"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};
  const std::vector<std::string> image{"libSDL2_image-2.0.so.0", "libSDL2_image.so"};
  std::vector<std::string> all = sdl;
  // The named vectors give the braced list its element type; the inner braces alone could not be
  // deduced.
  for (const auto& more : {mixer,
                           image,
                           {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"},
                           {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"},
                           {"libnotify.so.4", "libnotify.so"}})
    all.insert(all.end(), more.begin(), more.end());
  struct Case {
    const char* what;
    std::vector<std::string> hidden;
    std::string args;
    int exitCode;
    // Fragments of stderr; an empty list leaves only the exit code checked.
    std::vector<std::string> said;  // each once
  };
  // The loader's own reason stands between the parentheses and varies by system, so messages are
  // matched in pieces around it.
  const Case cases[] = {
      {"a level in the simulator needs none of them", all, "sim --level 2 --autoplay green", 0, {}},
      {"the window plays without sound",
       mixer,
       "--scene Menu --size 180x320 --frames 5",
       0,
       {"error: libSDL2_mixer-2.0.so.0 cannot be loaded (", "): the game plays without sound",
        "Audio off: libSDL2_mixer-2.0.so.0 cannot be loaded"}},
      {"without SDL there is no window",
       sdl,
       "--frames 1",
       1,
       {"lumivo: no display available (SDL: libSDL2-2.0.so.0 cannot be loaded)"}},
      {"a shot that cannot be saved says why",
       image,
       "shot --scene Menu --size 90x160 --frames 2 --out s.png",
       1,
       {"): pictures cannot be read or saved",
        "lumivo shot: s.png: libSDL2_image-2.0.so.0 cannot be loaded ("}},
  };
  const fs::path root =
      fs::temp_directory_path() / ("lumivo_missing_" + std::to_string(::getpid()));
  int n = 0;
  for (const Case& c : cases) {
    // A fresh numbered folder per case keeps one case's hidden files out of the next.
    const Outcome out = RunHiding(c.hidden, c.args, root / std::to_string(n++));
    EXPECT_EQ(out.exitCode, c.exitCode) << c.what << "\n" << out.err;
    for (const std::string& line : c.said)
      EXPECT_EQ(Count(out.err, line), 1) << c.what << ": " << line << "\n" << out.err;
  }
  fs::remove_all(root);
}

}  // namespace
