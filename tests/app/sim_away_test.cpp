// `sim --away`: the run pauses in the background and carries on after Resume; `--language`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim.h"

namespace {

// Runs the sim and returns its output lines. With bad options the test fails, no lines come back
// and `*result` keeps what the caller put there.
std::vector<std::string> SimLines(const std::vector<std::string>& args, lumivo::SimResult* result) {
  std::vector<std::string> lines;
  auto options = lumivo::ParseSimOptions(args, false);
  EXPECT_TRUE(options) << options.error();
  if (!options) return lines;
  *result = lumivo::RunLevel(options.value(), [&](std::string_view l) { lines.emplace_back(l); });
  return lines;
}

// Counts lines, not occurrences: a line holding the needle twice adds one.
int Count(const std::vector<std::string>& lines, const std::string& needle) {
  int n = 0;
  for (auto& l : lines) n += l.find(needle) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace

TEST(SimAway, TheRunPausesInTheBackgroundAndIsWonAfterResume) {
  lumivo::SimResult result;
  const auto lines = SimLines({"--level", "3", "--autoplay", "green", "--away", "2"}, &result);
  EXPECT_EQ(Count(lines, "\"state\":\"background\""), 1);
  EXPECT_EQ(Count(lines, "\"background_pause\""), 1);
  // The needle spans type, time and name, so it ties the pause window to t 2, the value given to
  // --away. It also depends on the order in which those fields are written.
  EXPECT_EQ(Count(lines, "\"window_opened\",\"t\":2,\"name\":\"PauseWindow\""), 1) << "at once";
  EXPECT_EQ(result.end, lumivo::SimResult::End::Win) << "nothing was lost";
  EXPECT_EQ(result.stars, 3);
}

TEST(SimAway, BadOptionsAreNamed) {
  EXPECT_FALSE(lumivo::ParseSimOptions({"--level", "1", "--away", "x"}, false));
  auto bad = lumivo::ParseSimOptions({"--level", "1", "--language", "xx"}, false);
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().find("--language xx"), std::string::npos) << bad.error();
  // The same arguments with a known language pass, so it is the value xx that was refused above.
  EXPECT_TRUE(lumivo::ParseSimOptions({"--level", "1", "--language", "th"}, false));
}
