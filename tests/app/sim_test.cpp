/*
 * Plays whole levels through the simulator inside the test process and judges them by the returned
 * result and by text found in the emitted event lines. Most tests go through Sim(), which parses
 * the options, runs the level and collects the lines. Tests that expect a parse error, need shot
 * options or must act in the middle of a run call ParseSimOptions themselves. The searches match
 * raw JSON text, so they depend on the order of the fields and on the absence of spaces as well as
 * on the values.
 */
#include "app/sim.h"
#include "sim_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/mathc.h"
#include "levels/level_catalog_loader.h"
#include "levels/level_file.h"
#include "platform/backend.h"
#include "platform/json.h"
#include "platform/prefs.h"

namespace {

// The first checkpoint the dot meets from a level's start anchor.
int FirstCheckpoint(const LevelData& l) {
  // A clockwise dot walks down the anchor list, any other walks up it. From anchor 0 clockwise the
  // sum is -1, and from the last anchor upwards it equals the anchor count, so it goes through
  // ClosedClamp before it is used as an index.
  const int step = l.Clockwise() ? -1 : 1;
  return core::Mathc::ClosedClamp(l.point + step, static_cast<int>(l.anchors.size()));
}

// Plays one level twice with the same level arguments, once to win and once to lose. The parsed
// data is not what runs: it only supplies the expected hit count and the expected missed anchor.
void ExpectWinsAndLoses(const std::vector<std::string>& level, const LevelData& data,
                        const std::string& label) {
  SimRun win = Sim([&] {
    auto a = level;
    a.insert(a.end(), {"--autoplay", "green"});
    return a;
  }());
  EXPECT_EQ(win.result.end, lumivo::SimResult::End::Win) << label;
  EXPECT_EQ(win.result.stars, 3) << label;
  // The start anchor is not a checkpoint, so a level with four anchors must report three green
  // hits.
  EXPECT_EQ(win.Count("\"result\":\"hit\",\"zone\":\"Green\""),
            static_cast<int>(data.anchors.size()) - 1)
      << label;

  SimRun idle = Sim([&] {
    auto a = level;
    // The single tap starts the dot and none follows, so the loss can only come from running past
    // a checkpoint, not from a badly timed press.
    a.insert(a.end(), {"--taps", "0.1", "--max-seconds", "120"});
    return a;
  }());
  EXPECT_EQ(idle.result.end, lumivo::SimResult::End::Loss) << label;
  EXPECT_EQ(idle.Count("{\"type\":\"missed_checkpoint\""), 1) << label;
  // Together with the count above this pins the layout of the event: the type is the first field
  // and the time follows it directly.
  EXPECT_EQ(idle.Count("\"missed_checkpoint\",\"t\""), 1);
  // The closing brace is part of the search text. Without it, anchor 1 would also match a line
  // that reports anchor 12.
  const std::string missed = "\"anchor\":" + std::to_string(FirstCheckpoint(data)) + "}";
  bool found = false;
  for (auto& l : idle.lines)
    if (l.find("missed_checkpoint") != std::string::npos)
      found = l.find(missed) != std::string::npos;
  EXPECT_TRUE(found) << label << ": the first checkpoint is the one missed";
}

}  // namespace

// Every shipped level is winnable with three stars by pressing in the green zones, and a dot
// that is only started loses at its first checkpoint.
TEST(SimAllLevels, EveryShippedLevelWinsOnGreenAndLosesUntapped) {
  const std::string assets = platform::AssetsPath();
  // The catalogue is loaded only to prove that it isn't empty. The loop below walks the folder
  // itself, so it also plays a level file that the catalogue might not list.
  MainLevelFiles main = LevelCatalogLoader::LoadMainLevels(assets + "/levels/main");
  ASSERT_FALSE(main.Levels.empty());
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(assets + "/levels/main")) {
    // The order list sits in the same folder but is no level.
    if (entry.path().extension() != ".json" || entry.path().filename() == "order.json") continue;
    auto data = LevelFile::Load(entry.path().string(), {[](const std::string&) { return true; }});
    ASSERT_TRUE(data) << data.error();
    // By its number, so it runs at its own speed and star thresholds.
    const int number = std::atoi(entry.path().filename().string().c_str());
    // atoi gives 0 for a name that doesn't begin with digits, so such a file stops the test here
    // instead of being run under a wrong number.
    ASSERT_GT(number, 0) << entry.path();
    ExpectWinsAndLoses({"--level", std::to_string(number)}, data.value(),
                       entry.path().filename().string());
    ++played;
  }
  // Per process: parallel test runs must not share the folder.
  const auto tmp =
      std::filesystem::temp_directory_path() / ("lumivo_sim_packs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(tmp);
  for (const auto& entry : std::filesystem::directory_iterator(assets + "/levels/packs")) {
    auto json = platform::ReadJsonFile(entry.path().string(), platform::kPackFileCap);
    ASSERT_TRUE(json) << json.error();
    int i = 0;
    for (const auto& level : (*json)["levels"]) {
      // A pack keeps its levels in one array, while the option takes a file with a single level.
      // Each entry is therefore written out under the pack's name and its index, the third level
      // of a pack ending in _2.json.
      const auto file = tmp / (entry.path().stem().string() + "_" + std::to_string(i++) + ".json");
      ASSERT_TRUE(platform::WriteJsonFile(file.string(), level));
      auto data = LevelFile::Load(file.string(), {[](const std::string&) { return true; }});
      ASSERT_TRUE(data) << data.error();
      ExpectWinsAndLoses({"--level-file", file.string()}, data.value(), file.filename().string());
      ++played;
    }
  }
  std::filesystem::remove_all(tmp);
  // 210 levels in all, 120 from the main folder and 90 from the packs. The exact total catches a
  // file that either loop passed over, and has to change when levels are added.
  EXPECT_EQ(played, 120 + 6 * 15);
}

TEST(Sim, MainLevelByNumberStoresStarsAndSendsAnalytics) {
  SimRun r = Sim({"--level", "2", "--autoplay", "green", "--seed", "7"});
  ASSERT_EQ(r.result.end, lumivo::SimResult::End::Win);
  // Progress keys count levels from 0, so level 2 stores its stars under 1, while the analytics
  // event keeps the number 2.
  EXPECT_EQ(r.Count("\"key\":\"PellmarLevel.Progress.1\",\"value\":\"3\""), 1);
  EXPECT_EQ(r.Count("\"name\":\"Event_Win_Level_2_Stars_3\""), 1);
  EXPECT_EQ(r.Count("\"type\":\"level_built\""), 1);
  EXPECT_EQ(r.Count("\"type\":\"window_opened\",\"t\""), 1);
  // With a start position of 0, rfind can match only at the very beginning, so 0 means the last
  // line starts with the end event.
  EXPECT_EQ(r.lines.back().rfind("{\"type\":\"end\"", 0), 0u);

  SimRun orange = Sim({"--level", "2", "--autoplay", "orange"});
  EXPECT_EQ(orange.result.end, lumivo::SimResult::End::Win);
  EXPECT_EQ(orange.result.stars, 2) << "12.9 of 15 per checkpoint";
  SimRun red = Sim({"--level", "2", "--autoplay", "red"});
  EXPECT_EQ(red.result.stars, 1);
}

// Another process holds the file through a whole won run: every write says it failed, the end
// line counts what is still waiting, and those writes reach the file once the lock goes.
TEST(Sim, WritesStillWaitingAtTheEndAreCountedThere) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("lumivo-sim-locked-" + std::to_string(::getpid()) + ".sqlite");
  std::filesystem::remove(path);
  // Writes a first value before the lock is taken, so the run meets an existing database.
  platform::PreferenceStore::Open(path.string())->SetInt("made", 1);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // A second connection plays the other process. BEGIN IMMEDIATE takes SQLite's write lock at once
  // instead of at the first write, so the run's writes are refused from its beginning.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto o = lumivo::ParseSimOptions(
      {"--level", "2", "--autoplay", "green", "--prefs", path.string()}, false);
  ASSERT_TRUE(o) << o.error();
  std::vector<std::string> lines;
  lumivo::RunLevel(*o, [&](std::string_view l) {
    lines.emplace_back(l);
    // The lock goes while the end line is being delivered: late enough for that line to count the
    // waiting writes, early enough for them to be committed before RunLevel returns.
    if (l.rfind("{\"type\":\"end\"", 0) == 0) {
      sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);  // free once the run ends
      sqlite3_close(holder);
      holder = nullptr;
    }
  });
  // Still set if no end line ever came, in which case the lock was never released and the checks
  // below would mean nothing.
  ASSERT_EQ(holder, nullptr);
  int failed = 0, stored = 0;
  for (const auto& l : lines) {
    failed += l.find("\"stored\":\"failed\"") != std::string::npos;
    stored += l.find("\"stored\":\"file\"") != std::string::npos;
  }
  EXPECT_GT(failed, 0);
  EXPECT_EQ(stored, 0);
  // A key written twice fails on two lines but waits as one write, so the pending count is
  // compared with the distinct keys, not with the failed lines.
  std::set<std::string> keys;
  for (const auto& l : lines)
    if (l.find("\"stored\":\"failed\"") != std::string::npos) {
      // The 7 skips the characters of the field name, colon and opening quote, and the value runs
      // up to the next quote.
      const auto at = l.find("\"key\":\"") + 7;
      keys.insert(l.substr(at, l.find('"', at) - at));
    }
  EXPECT_NE(lines.back().find("\"pending\":" + std::to_string(keys.size())), std::string::npos)
      << lines.back();
  auto after = platform::PreferenceStore::Open(path.string());
  EXPECT_EQ(after->GetInt("PellmarLevel.Progress.1"), 3) << "committed on the way out";
  std::filesystem::remove(path);
}

// The tap at 0 only starts the dot. The one at 1.0 s is judged as a press, about 1.6 s too early
// for the green zone.
TEST(Sim, TapsAtGameTimes) {
  // Level 2 starts on anchor 2 and reaches the first checkpoint's green zone near 2.6 s.
  SimRun r = Sim({"--level", "2", "--taps", "0,1.0"});
  EXPECT_EQ(r.result.end, lumivo::SimResult::End::Loss);
  EXPECT_EQ(r.Count("\"result\":\"outside\""), 1) << "the press at 1 s is outside every zone";
  EXPECT_EQ(r.Count("\"name\":\"Event_Lose_Level_2\""), 1);
}

TEST(Sim, OptionErrorsNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{}, "--level N or --level-file F"},
      {{"--level", "0"}, "--level"},
      {{"--level", "1", "--taps", "0.5,x"}, "--taps"},
      {{"--level", "1", "--autoplay", "blue"}, "--autoplay"},
      {{"--level", "1", "--now", "yesterday"}, "--now"},
      {{"--level", "1", "--bogus", "1"}, "unknown option --bogus"},
      {{"--level"}, "needs a value"},
  };
  for (const Case& c : cases) {
    auto o = lumivo::ParseSimOptions(c.args, false);
    ASSERT_FALSE(o);
    EXPECT_NE(o.error().find(c.says), std::string::npos) << o.error();
  }
  EXPECT_FALSE(lumivo::ParseSimOptions({"--level", "1", "--out", "x.png"}, false))
      << "--out is for shot";
  auto shot = lumivo::ParseSimOptions(
      {"--level", "3", "--size", "270x480", "--time", "2.5", "--out", "a.png"}, true);
  ASSERT_TRUE(shot) << shot.error();
  EXPECT_EQ(shot->width, 270);
  EXPECT_DOUBLE_EQ(shot->time, 2.5);

  // 999 is a well-formed number, so parsing accepts it. The failure comes from the run, as an
  // Error end with a message.
  SimRun missing = Sim({"--level", "999"});
  EXPECT_EQ(missing.result.end, lumivo::SimResult::End::Error);
  EXPECT_NE(missing.result.error.find("main levels"), std::string::npos);
}

TEST(Shot, RendersTheLevelSceneToAPicture) {
  const auto out = std::filesystem::temp_directory_path() / "lumivo_shot_test.png";
  auto o = lumivo::ParseSimOptions({"--level", "3", "--autoplay", "green", "--time", "2", "--size",
                                    "270x480", "--out", out.string()},
                                   true);
  ASSERT_TRUE(o) << o.error();
  EXPECT_EQ(lumivo::RunShot(o.value()), 0);
  EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

TEST(Sim, RevealStagesComeInOrderWithTheModeTheStarsEarned) {
  struct Case {
    const char* zone;
    const char* mode;
  };
  // The mode is the star count minus one: green earns 3 stars and gives 2, red earns 1 and gives
  // 0.
  const Case cases[] = {{"green", "\"mode\":2,\"name\":\"Full\""},
                        {"orange", "\"mode\":1,\"name\":\"Gradient\""},
                        {"red", "\"mode\":0,\"name\":\"Outline\""}};
  for (const Case& c : cases) {
    SimRun r = Sim({"--level", "2", "--autoplay", c.zone});
    ASSERT_EQ(r.result.end, lumivo::SimResult::End::Win) << c.zone;
    std::vector<std::string> order;
    for (const std::string& l : r.lines) {
      if (l.find("\"type\":\"reveal\"") != std::string::npos ||
          l.find("\"type\":\"window_opened\"") != std::string::npos)
        order.push_back(l);
    }
    // Has to stop the test, because the lines below index four entries. The exact count also rules
    // out a repeated stage.
    ASSERT_EQ(order.size(), 4u) << c.zone;
    EXPECT_NE(order[0].find("\"stage\":\"top_view\""), std::string::npos) << order[0];
    EXPECT_NE(order[1].find("\"stage\":\"appear\""), std::string::npos) << order[1];
    EXPECT_NE(order[1].find(c.mode), std::string::npos) << order[1];
    EXPECT_NE(order[2].find("\"stage\":\"done\""), std::string::npos) << order[2];
    EXPECT_NE(order[3].find("\"name\":\"WinWindow\""), std::string::npos) << order[3];
  }
}

TEST(Shot, ATimeBeyondAnOpenWindowTakesTheWindow) {
  // The loss opens the lose window, which holds game time at 0: the shot is taken once the
  // window is up instead of waiting for a game time that never comes.
  const auto out = std::filesystem::temp_directory_path() / "lumivo_shot_window_test.png";
  // Removed first, so that a picture left by an earlier run can't satisfy the check at the end.
  std::filesystem::remove(out);
  auto o = lumivo::ParseSimOptions({"--level", "2", "--taps", "0,1.0", "--time", "500", "--size",
                                    "90x160", "--out", out.string()},
                                   true);
  ASSERT_TRUE(o) << o.error();
  EXPECT_EQ(lumivo::RunShot(o.value()), 0);
  EXPECT_TRUE(std::filesystem::exists(out));
}
