// lumivo sim with the economy: energy across two runs driven by --now, the continue by video,
// replays until the energy window, and the doubled coins.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/menu_sim.h"
#include "app/sim.h"
#include "sim_run.h"

namespace {

TEST(SimEconomy, EnergySpentInOneRunComesBackByTheClockOfTheNext) {
  // The process id keeps parallel test runs out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("lumivo_sim_energy_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The three runs share this file, and it is what carries the energy from one to the next.
  const std::string prefs = (dir / "p.sqlite").string();
  SimRun lost = Sim({"--level", "3", "--autoplay", "green", "--miss-at", "1", "--prefs", prefs,
                     "--now", "2026-01-01T10:00:00Z"});
  EXPECT_EQ(lost.result.end, lumivo::SimResult::End::Loss);
  EXPECT_EQ(lost.Count(R"("type":"energy","t")"), 1);
  // The one miss costs one unit, which leaves 4 of 5.
  EXPECT_EQ(lost.Count(R"("action":"spend","energy":4)"), 1);
  // A single tap and a limit of one second keep this run short: what matters is the energy it
  // reports on loading.
  SimRun soon = Sim({"--level", "3", "--taps", "0.1", "--max-seconds", "1", "--prefs", prefs,
                     "--now", "2026-01-01T10:05:00Z"});
  // From 10:00 to 10:05 is 300 seconds, too short to bring the unit back.
  EXPECT_EQ(soon.Count(R"("action":"load","elapsed":300,"energy":4)"), 1)
      << "one unit is still missing";
  SimRun later = Sim({"--level", "3", "--taps", "0.1", "--max-seconds", "1", "--prefs", prefs,
                      "--now", "2026-01-01T10:30:00Z"});
  // The 1500 seconds run from the second run at 10:05, not from the loss at 10:00, which would
  // give 1800. So loading the energy also moves the stored time on.
  EXPECT_EQ(later.Count(R"("action":"load","elapsed":1500,"energy":5)"), 1) << "full again";
  std::filesystem::remove_all(dir);
}

TEST(SimEconomy, ContinueByVideoReplaysUntilTheEnergyWindowAndDoubledCoins) {
  SimRun cont = Sim({"--level", "3", "--autoplay", "green", "--miss-at", "3", "--continue",
                     "--ads-seconds", "0.5"});
  EXPECT_EQ(cont.result.end, lumivo::SimResult::End::Win);
  // The miss is at anchor 0 of the six: the name's index wraps to 4, never "-2".
  EXPECT_EQ(cont.Count("\"name\":\"Ad_Rewarded_ContinueGame_Level_3_Dot_4\""), 2)
      << "granted and sent";
  EXPECT_EQ(cont.Count("\"type\":\"respawned\""), 1);

  SimRun drained = Sim({"--level", "3", "--autoplay", "green", "--miss-at", "1", "--replay", "9"});
  EXPECT_EQ(drained.result.end, lumivo::SimResult::End::Loss);
  EXPECT_EQ(drained.Count("\"action\":\"spend\""), 5);
  EXPECT_EQ(drained.Count("\"name\":\"EnergyWindow\""), 1);

  SimRun skipped = Sim({"--level", "3", "--autoplay", "green", "--miss-at", "3", "--continue",
                        "--ads-outcome", "skip"});
  EXPECT_EQ(skipped.result.end, lumivo::SimResult::End::Menu) << "a skipped continue ends the run";

  // A short video, and one that outlasts the offer's 8.3 s bar: both pay the doubled coins,
  // and home comes only after the video.
  for (const char* seconds : {"0.5", "12"}) {
    SCOPED_TRACE(std::string("a video of ") + seconds + " s");
    SimRun doubled = Sim({"--level", "12", "--autoplay", "green", "--double", "--ads-primary",
                          "loaded", "--ads-seconds", seconds});
    EXPECT_EQ(doubled.result.end, lumivo::SimResult::End::Menu);
    EXPECT_EQ(doubled.Count("\"name\":\"Ad_Rewarded_DoublePoints_Level_12\""), 2)
        << "granted and sent";
    EXPECT_EQ(doubled.Count(R"("network":"primary","stage":"show")"), 1);
    std::size_t videoEnd = 0, paid = 0;
    for (std::size_t i = 0; i < doubled.lines.size(); ++i) {
      const std::string& l = doubled.lines[i];
      if (l.find(R"("network":"primary","stage":"end","result":"finish")") != std::string::npos)
        videoEnd = i;
      if (l.find(R"("action":"add","currency":"Base","amount":15,)") != std::string::npos) paid = i;
    }
    EXPECT_GT(videoEnd, 0u);
    EXPECT_GT(paid, videoEnd) << "the run's 15 coins paid again after the video";
    EXPECT_EQ(doubled.lines.back().rfind(R"({"type":"end")", 0), 0u);
  }
}

TEST(SimEconomy, BadEconomyOptionsAreNamed) {
  // In every case args[2] is the option with the bad value, so the loop can look for that name in
  // the error.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--level", "1", "--ads-outcome", "maybe"},
                                             {"--level", "1", "--ads-primary", "yes"},
                                             {"--level", "1", "--replay", "-1"},
                                             {"--level", "1", "--miss-at", "0"}}) {
    auto o = lumivo::ParseSimOptions(args, false);
    ASSERT_FALSE(o) << args[2];
    EXPECT_NE(o.error().find(args[2]), std::string::npos) << o.error();
  }
}

// --skin puts a skin of the catalog on the dot by name, in the level and in the menu's stored
// list; a name the catalog lacks is an error that lists the skins there are.
TEST(SimEconomy, ASkinPickedByNameIsWorn) {
  SimRun mint = Sim({"--level", "2", "--taps", "0.1", "--max-seconds", "1", "--skin", "Mint"});
  EXPECT_EQ(mint.Count(R"("action":"worn","name":"Mint")"), 1);
  SimRun unknown = Sim({"--level", "2", "--taps", "0.1", "--max-seconds", "1", "--skin", "Nope"});
  EXPECT_EQ(unknown.result.end, lumivo::SimResult::End::Error);
  EXPECT_NE(unknown.result.error.find("--skin Nope: no such skin (Ember, Mint"), std::string::npos)
      << unknown.result.error;

  auto o =
      lumivo::ParseMenuSimOptions({"--scene", "Menu", "--max-seconds", "1", "--skin", "Frost"});
  ASSERT_TRUE(o) << o.error();
  std::vector<std::string> lines;
  lumivo::RunMenu(*o, [&](std::string_view l) { lines.emplace_back(l); });
  int worn = 0;
  for (const auto& l : lines)
    worn += l.find(R"("key":"SkinsLogic.Save")") != std::string::npos &&
            l.find(R"({\"Name\":\"Frost\",\"State\":1})") != std::string::npos;
  EXPECT_GE(worn, 1) << "the menu keeps Frost worn";
}

}  // namespace
