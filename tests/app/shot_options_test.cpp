// `lumivo shot --scene Menu --now`: the menu drawn at a given device time, so the economy's
// screens (energy coming back, its timer) can be looked at as a player sees them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kGame = std::string(LUMIVO_BINARY_DIR) + "/lumivo";

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int Game(const std::string& args) {
  const std::string command = "'" + kGame + "' " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ShotOptions, TheMenuAtAGivenNowShowsTheEnergyOfThatTime) {
  const fs::path dir =
      fs::temp_directory_path() / ("lumivo-shot-now-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string prefs = (dir / "p.db").string();
  // A lost run at 10:00 spends one energy; one comes back every 15 minutes.
  ASSERT_EQ(Game("sim --level 3 --taps 0.1 --max-seconds 30 --prefs '" + prefs +
                 "' --now 2026-01-01T10:00:00Z"),
            0);
  auto shot = [&](const std::string& now, const std::string& name) {
    const fs::path out = dir / name;
    EXPECT_EQ(Game("shot --scene Menu --size 270x480 --prefs '" + prefs + "' --now " + now +
                   " --out '" + out.string() + "'"),
              0);
    return Bytes(out);
  };
  const std::string early = shot("2026-01-01T10:01:00Z", "early.png");
  const std::string again = shot("2026-01-01T10:01:00Z", "again.png");
  const std::string later = shot("2026-01-01T11:00:00Z", "later.png");
  ASSERT_FALSE(early.empty());
  EXPECT_TRUE(early == again) << "one time, one picture";
  EXPECT_FALSE(early == later) << "the energy and its timer follow --now";
  EXPECT_EQ(Game("shot --scene Menu --now soon --out '" + (dir / "x.png").string() + "'"), 2);
  EXPECT_EQ(Game("shot --scene Menu --skin Nope --out '" + (dir / "x.png").string() + "'"), 2);
  EXPECT_EQ(Game("shot --scene Menu --tap-level 999 --out '" + (dir / "x.png").string() + "'"), 2);
  fs::remove_all(dir);
}

}  // namespace
