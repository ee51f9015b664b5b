// The simulator's human player: its skill names, how its spread answers the leg it plays, that
// its runs repeat by seed, and its calibration against the shipped levels.
#include "app/human_player.h"
#include "sim_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level_catalog_loader.h"
#include "platform/backend.h"

namespace {

// Builds the options from command-line words, so these runs pass the same parser as a user's. An
// ASSERT cannot be used in a function that returns a value, so a refusal is recorded with EXPECT
// and empty totals come back.
lumivo::RunTotals Runs(int level, const std::string& skill, int runs) {
  auto o = lumivo::ParseSimOptions({"--level", std::to_string(level), "--player", "human:" + skill,
                                    "--runs", std::to_string(runs)},
                                   false);
  EXPECT_TRUE(o) << o.error();
  return o ? lumivo::RunMany(o.value()) : lumivo::RunTotals{};
}

// Levels are numbered from 1, so the count is also the last level's number, and the tests follow
// along when levels are added.
int MainLevelCount() {
  return static_cast<int>(
      LevelCatalogLoader::LoadMainLevels(platform::AssetsPath() + "/levels/main").Levels.size());
}

}  // namespace

TEST(HumanPlayer, SkillsByNameOrNumberAndClearRefusals) {
  EXPECT_DOUBLE_EQ(lumivo::HumanSkill::Parse("beginner")->skill, 0.2);
  EXPECT_DOUBLE_EQ(lumivo::HumanSkill::Parse("middle")->skill, 0.5);
  EXPECT_DOUBLE_EQ(lumivo::HumanSkill::Parse("expert")->skill, 0.85);
  EXPECT_DOUBLE_EQ(lumivo::HumanSkill::Parse("0.3")->skill, 0.3);
  for (const char* bad : {"", "pro", "1.5", "-0.1", "0.5x", "nan"}) {
    auto s = lumivo::HumanSkill::Parse(bad);
    ASSERT_FALSE(s) << bad;
    EXPECT_NE(s.error().find("human:SKILL"), std::string::npos) << s.error();
  }
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Beyond malformed values, two rows refuse combinations: a human player together with an
  // autoplay bot, and several runs together with a stored progress file.
  const Case cases[] = {
      {{"--level", "1", "--player", "robot:1"}, "--player wants human:SKILL"},
      {{"--level", "1", "--player", "human:2"}, "--player"},
      {{"--level", "1", "--player", "human:middle", "--autoplay", "green"}, "give one"},
      {{"--level", "1", "--runs", "0"}, "--runs"},
      {{"--level", "1", "--runs", "5", "--prefs", "p.db"}, "fresh progress"},
  };
  for (const Case& c : cases) {
    auto o = lumivo::ParseSimOptions(c.args, false);
    ASSERT_FALSE(o) << c.says;
    EXPECT_NE(o.error().find(c.says), std::string::npos) << o.error();
  }
}

// One easy leg is the baseline, and the comparisons after it change one input at a time: the third
// argument is the dot's speed, the first the leg, the second the turn.
TEST(HumanPlayer, SpreadGrowsWithSpeedShortLegsSharpTurnsAndSmallZones) {
  scenes::GameplayConfig config;
  const lumivo::HumanPlayer player({0.5}, config, 1);
  const double easy = player.SpreadFor(2.0, 30, 2.8);
  EXPECT_GT(easy, player.SpreadFor(2.0, 30, 1.8)) << "a faster dot";
  EXPECT_GT(player.SpreadFor(0.3, 30, 2.8), easy) << "a short leg";
  EXPECT_GT(player.SpreadFor(2.0, 150, 2.8), easy) << "a sharp turn";
  scenes::GameplayConfig wide = config;
  wide.zoneRadiusGreen *= 2;
  EXPECT_LT(lumivo::HumanPlayer({0.5}, wide, 1).SpreadFor(2.0, 30, 2.8), easy) << "a larger zone";
  // Practice narrows the spread everywhere, least on the hardest legs.
  const lumivo::HumanPlayer beginner({0.2}, config, 1), expert({0.85}, config, 1);
  EXPECT_GT(beginner.SpreadFor(2.0, 30, 2.8), expert.SpreadFor(2.0, 30, 2.8));
  // Compares ratios, not spreads. If a beginner's spread were 3 times the expert's on the easy
  // leg, it would have to be less than 3 times on the short, sharp one.
  EXPECT_LT(beginner.SpreadFor(0.3, 150, 2.8) / expert.SpreadFor(0.3, 150, 2.8),
            beginner.SpreadFor(2.0, 30, 2.8) / expert.SpreadFor(2.0, 30, 2.8));
}

// Plays the last main level and compares the recorded press lines whole, so two runs match when
// each press event has the same text in the same order.
TEST(HumanPlayer, RunsRepeatBySeedAndSeedsDiffer) {
  const int level = MainLevelCount();
  auto once = [&](const std::string& seed) {
    SimRun r = Sim({"--level", std::to_string(level), "--player", "human:middle", "--seed", seed});
    std::vector<std::string> presses;
    for (const auto& l : r.lines)
      if (l.find("\"type\":\"press\"") != std::string::npos) presses.push_back(l);
    return presses;
  };
  const auto a = once("7");
  // Two empty lists would also compare equal, so the repeat check below means something only with
  // presses recorded.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, once("7"));
  // One differing seed is enough, so a chance match with another does not fail the test. The short
  // circuit skips further runs once a difference is found.
  bool differs = false;
  for (const char* seed : {"8", "9", "10"}) differs = differs || once(seed) != a;
  EXPECT_TRUE(differs) << "the seed drives the player's errors";
}

// What the curve is calibrated for: a beginner wins the first ten levels nearly always, and
// three stars on the last level are rare even for an expert.
TEST(HumanPlayer, CalibratedOnTheShippedLevels) {
  // With 60 runs a level, a rate of 0.85 asks for at least 51 wins.
  for (int level = 1; level <= 10; ++level) {
    const lumivo::RunTotals t = Runs(level, "beginner", 60);
    ASSERT_TRUE(t.error.empty()) << t.error;
    EXPECT_GE(t.WinRate(), 0.85) << "level " << level;
  }
  const lumivo::RunTotals last = Runs(MainLevelCount(), "expert", 100);
  // The full batch must have run before its rate is judged; a shorter one would make the limit
  // below mean something else.
  ASSERT_EQ(last.runs, 100) << last.error;
  EXPECT_LE(last.ThreeStarRate(), 0.15);
  EXPECT_GT(last.wins, 0) << "the last level can be won";
}
