// Numbers and paths on the command line: read whole, in range, checked before any work.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/number_arg.h"
#include "app/output_path.h"
#include "app/sim.h"

namespace {

// Each text is parsed against the range 1 to 100. Both ends count as inside: "1" and "100" pass,
// while "0" and "101" fail. Signs, spaces, decimals and hex prefixes are refused rather than
// skipped, so "+1" fails although its number would fit.
TEST(NumberArg, TakesOnlyWholeTextsInRange) {
  struct Case {
    const char* text;
    bool ok;
    // Compared when the row parses; the 0 in the refused rows is a filler.
    long long value;
  };
  // The long numbers catch narrowing before the range check. Cut to 32 bits, 4294967297 (2^32 + 1)
  // and -4294967295 (1 - 2^32) both become 1, which would pass as in range. The longest row does
  // not fit in 64 bits either.
  const Case cases[] = {
      {"1", true, 1},
      {"100", true, 100},
      {"0", false, 0},
      {"101", false, 0},
      {"1x", false, 0},
      {"x1", false, 0},
      {" 1", false, 0},
      {"1 ", false, 0},
      {"", false, 0},
      {"+1", false, 0},
      {"1.0", false, 0},
      {"4294967297", false, 0},
      {"-4294967295", false, 0},
      {"99999999999999999999999", false, 0},
      {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    auto n = lumivo::NumberArg::Int("--level", c.text, 1, 100);
    EXPECT_EQ(n.ok(), c.ok) << '"' << c.text << '"';
    if (n) {
      EXPECT_EQ(n.value(), c.value);
    } else {
      // A result of 0 from rfind with start 0 means the error begins with the option's name, not
      // merely that it contains it.
      EXPECT_EQ(n.error().rfind("--level", 0), 0u) << n.error();
    }
  }
}

// "1e300" is a finite double and fails on the upper bound of 1e6, while "1e999" is too large for a
// double at all. "nan" needs its own refusal, because a NaN compares false with both bounds and so
// slips through a plain "below or above" check.
TEST(NumberArg, RealsAreFiniteAndInRange) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {{"0", true},    {"2.5", true},    {"1e2", true}, {"1e300", false},
                        {"inf", false}, {"nan", false},   {"-1", false}, {"2.5s", false},
                        {"", false},    {"1e999", false}, {".5", true},  {"abc", false}};
  for (const Case& c : cases) {
    auto d = lumivo::NumberArg::Real("--time", c.text, 0, 1e6);
    EXPECT_EQ(d.ok(), c.ok) << '"' << c.text << '"';
    if (!d) {
      EXPECT_NE(d.error().find("--time"), std::string::npos) << d.error();
    }
  }
}

// The last argument caps a side at 8192, so 9000 is refused. 4294968376 is 2^32 + 1080 and would
// pass as 1080 if cut to 32 bits. "0x10" has the right shape but a zero width, and a capital X
// does not separate the sides.
TEST(NumberArg, SizeWantsTwoWholeSides) {
  auto ok = lumivo::NumberArg::WxH("--size", "1080x2340", 8192);
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ(ok->width, 1080);
  EXPECT_EQ(ok->height, 2340);
  for (const char* bad : {"1080", "1080x", "x1920", "1080x1920x3", "1080x1920junk", "0x10",
                          "4294968376x1920", "9000x10", "1080X1920"})
    EXPECT_FALSE(lumivo::NumberArg::WxH("--size", bad, 8192)) << bad;
}

// The faults a player met: a wrapped level number played level 1, a half-read one started a
// level, a word as a frame count rendered one frame.
TEST(CommandLine, SimAndShotRefuseWrappedOrHalfReadNumbers) {
  // The shot flag picks which command's options are parsed, and names is the option the error must
  // mention.
  struct Case {
    std::vector<std::string> args;
    bool shot;
    const char* names;
  };
  // Cut to 32 bits, the seed 4294967296 would turn into 0, and -1 would turn into the largest
  // unsigned value. In the list options one bad item refuses the whole list, as 1e400 does after
  // two good taps.
  const Case cases[] = {
      {{"--level", "4294967297"}, false, "--level"},
      {{"--level", "1x"}, false, "--level"},
      {{"--level", "1", "--seed", "4294967296"}, false, "--seed"},
      {{"--level", "1", "--seed", "-1"}, false, "--seed"},
      {{"--level", "1", "--max-seconds", "1e300"}, false, "--max-seconds"},
      {{"--level", "1", "--taps", "1,2,1e400"}, false, "--taps"},
      {{"--level", "1", "--boost", "2,x"}, false, "--boost"},
      {{"--level", "1", "--frames", "abc"}, true, "--frames"},
      {{"--level", "1", "--frames", "4294967297"}, true, "--frames"},
      {{"--level", "1", "--size", "1080x1920junk"}, true, "--size"},
      {{"--level", "1", "--time", "2s"}, true, "--time"},
      // Accepted once, and then ran for hours.
      {{"--level", "1", "--max-seconds", "1e6"}, false, "--max-seconds"},
      {{"--level", "1", "--taps", "1,1e6"}, false, "--taps"},
      {{"--level", "1", "--time", "1e6"}, true, "--time"},
      {{"--level", "1", "--frames", "1000000"}, true, "--frames"},
  };
  for (const Case& c : cases) {
    // This parses without running anything, so the rows with huge durations cost no time here.
    auto o = lumivo::ParseSimOptions(c.args, c.shot);
    ASSERT_FALSE(o) << c.args[c.args.size() - 1];
    EXPECT_NE(o.error().find(c.names), std::string::npos) << o.error();
  }
}

TEST(CommandLine, ShotChecksItsOutputBeforeRendering) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("lumivo_out_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  EXPECT_TRUE(lumivo::OutputPath::Check("--out", (dir / "a.png").string()));
  EXPECT_FALSE(fs::exists(dir / "a.png")) << "checking leaves nothing behind";
  auto missing = lumivo::OutputPath::Check("--out", (dir / "no/such/a.png").string());
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("--out"), std::string::npos);
  EXPECT_FALSE(lumivo::OutputPath::Check("--out", dir.string())) << "a folder is no file";
  EXPECT_FALSE(lumivo::OutputPath::Check("--out", ""));
  if (::geteuid() != 0) {  // root writes anywhere
    fs::create_directories(dir / "ro");
    // Read and execute without write: the folder can be entered, but no file can be created in it.
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(lumivo::OutputPath::Check("--out", (dir / "ro/a.png").string()));
    // Write access comes back before the cleanup, since remove_all could not delete a file from a
    // folder that lacks it.
    fs::permissions(dir / "ro", fs::perms::owner_all);
  }
  auto o =
      lumivo::ParseSimOptions({"--level", "1", "--out", (dir / "no/such/a.png").string()}, true);
  ASSERT_FALSE(o) << "the path is refused while parsing, before the run";
  EXPECT_NE(o.error().find("--out"), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
