// The boost pressed from `lumivo sim`: by the bot once charged, at given times, and the video
// that fills it before the run starts.
#include "sim_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json.h"

namespace {

std::vector<platform::Json> Events(const SimRun& run, const std::string& type) {
  std::vector<platform::Json> out;
  for (const auto& l : run.lines) {
    auto j = platform::ParseJson(l, "sim");
    if (j && platform::JsonString(*j, "type") == type) out.push_back(*j);
  }
  return out;
}

std::string Stage(const platform::Json& e) { return platform::JsonString(e, "stage").value_or(""); }
double Num(const platform::Json& e, const char* k) {
  return platform::JsonNumber(e, k).value_or(-1);
}

}  // namespace

// Five greens charge it; the bot's press doubles the speed, three checkpoints score green by
// themselves and the dot slows back to exactly the speed it had.
TEST(SimBoost, TheBotsSpeedRunDoublesTheSpeedTapsThreeGreensAndReturns) {
  SimRun run = Sim({"--level", "12", "--autoplay", "green", "--autoplay-boost"});
  EXPECT_EQ(run.result.end, lumivo::SimResult::End::Win);
  EXPECT_EQ(run.result.stars, 3);
  const auto boost = Events(run, "boost");
  const auto scores = Events(run, "score");
  int charges = 0;
  std::size_t i = 0;
  for (; i < boost.size() && Stage(boost[i]) != "speed_run"; ++i)
    charges += Stage(boost[i]) == "charge";
  ASSERT_LT(i, boost.size()) << "no speed run";
  EXPECT_EQ(charges, 5);
  const double fast = Num(boost[i], "speed"), start = Num(boost[i], "t");
  EXPECT_EQ(Stage(boost[i + 1]), "press");
  EXPECT_EQ(platform::JsonString(boost[i + 1], "result"), "speed_run");
  for (int k = 1; k <= 3; ++k) {
    ASSERT_EQ(Stage(boost[i + 1 + k]), "auto_tap");
    EXPECT_EQ(Num(boost[i + 1 + k], "count"), k);
  }
  ASSERT_EQ(Stage(boost[i + 5]), "slowing");
  const double normal = Num(boost[i + 5], "speed"), end = Num(boost[i + 5], "t");
  EXPECT_NEAR(fast, 2 * normal, 1e-3);
  ASSERT_EQ(Stage(boost[i + 6]), "normal");
  EXPECT_NEAR(Num(boost[i + 6], "speed"), normal, 1e-4);
  // The three automatic taps are the run's only scores, all green, and no press counted.
  int during = 0;
  for (const auto& s : scores)
    if (Num(s, "t") > start && Num(s, "t") <= end + 1e-6) {
      ++during;
      EXPECT_EQ(platform::JsonString(s, "zone"), "Green");
    }
  EXPECT_EQ(during, 3);
  for (const auto& p : Events(run, "press"))
    if (Num(p, "t") > start && Num(p, "t") < end) {
      EXPECT_EQ(platform::JsonBool(p, "counted"), false);
    }
}

// The film camera before the first press asks for the video, whose reward fills the charge;
// a press on a greyed-out button does nothing.
TEST(SimBoost, PressesAtTimesTakeTheVideoAndIgnoreAnEmptyCharge) {
  SimRun run = Sim({"--level", "12", "--autoplay", "green", "--boost", "0,3"});
  EXPECT_EQ(run.result.end, lumivo::SimResult::End::Win);
  std::vector<std::string> seen;
  for (const auto& e : Events(run, "boost"))
    if (Stage(e) != "charge")
      seen.push_back(Stage(e) +
                     (Stage(e) == "press" ? ":" + *platform::JsonString(e, "result") : ""));
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], "press:video");
  EXPECT_EQ(seen[1], "refilled");
  EXPECT_EQ(run.Count("\"type\":\"reward\",\"t\":0,\"stage\":\"granted\",\"index\":3"), 1);
  // Filled, but greyed out until the first press refreshes it; at 3 s it is pressed.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[2], "speed_run");
  EXPECT_EQ(seen[3], "press:speed_run");

  // Pressed as soon as the video has filled it, while the level's own speed is still ramping
  // up: the run still doubles the level's speed and gives it back whole.
  SimRun early = Sim({"--level", "12", "--autoplay", "green", "--boost", "0", "--autoplay-boost"});
  SimRun late = Sim({"--level", "12", "--autoplay", "green", "--autoplay-boost"});
  auto firstRun = [](const SimRun& r) {
    for (const auto& e : Events(r, "boost"))
      if (Stage(e) == "speed_run") return Num(e, "speed");
    return -1.0;
  };
  EXPECT_GT(firstRun(late), 0);
  EXPECT_NEAR(firstRun(early), firstRun(late), 1e-4);

  SimRun empty = Sim({"--level", "12", "--autoplay", "green", "--boost", "2"});
  EXPECT_EQ(empty.Count("\"stage\":\"press\",\"result\":\"unusable\""), 1);
  EXPECT_EQ(empty.Count("\"stage\":\"speed_run\""), 0);
}

// At double speed the automatic taps must still catch every checkpoint of every shipped level,
// short legs and tight turns included.
TEST(SimBoost, EveryMainLevelWinsWithThreeStarsWithTheBoost) {
  int played = 0;
  for (int level = 1;; ++level) {
    SimRun run = Sim({"--level", std::to_string(level), "--autoplay", "green", "--autoplay-boost"});
    if (run.result.end == lumivo::SimResult::End::Error) break;  // past the last level
    ++played;
    EXPECT_EQ(run.result.end, lumivo::SimResult::End::Win) << "level " << level;
    EXPECT_EQ(run.result.stars, 3) << "level " << level;
    // With nine checkpoints or more there are enough for a whole speed run after the charge
    // (five taps fill it, the first level has no boost).
    if (level > 1 && run.Count("\"type\":\"score\"") >= 9) {
      EXPECT_GE(run.Count("\"stage\":\"auto_tap\""), 3) << "level " << level;
    }
  }
  EXPECT_EQ(played, 120);
}
