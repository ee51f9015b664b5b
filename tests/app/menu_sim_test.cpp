// `lumivo sim --scene ...`: the menu and the levels it starts, headless, as one event stream.
#include "app/menu_sim.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "services/rate_call.h"

namespace {

// Runs the menu simulator on a list of arguments and checks the story told by the JSON lines it
// emits. Simulate parses, runs and collects the lines; Of then picks those of one event type in
// their order, so tests can compare counts and positions. Tests with a returning player write a
// preferences file first, pass its path with --prefs and delete it after the run. The test of
// option errors stops at parsing and runs nothing.
std::vector<std::string> Simulate(const std::vector<std::string>& args,
                                  lumivo::MenuSimResult* out = nullptr) {
  auto o = lumivo::ParseMenuSimOptions(args);
  EXPECT_TRUE(o) << (o ? "" : o.error());
  std::vector<std::string> lines;
  // EXPECT_TRUE records a failed parse but does not return, so this keeps the next line from
  // dereferencing an empty result.
  if (!o) return lines;
  // A string_view does not own its text, so each line is copied into a string to outlive the
  // callback.
  lumivo::MenuSimResult r = lumivo::RunMenu(*o, [&](std::string_view l) { lines.emplace_back(l); });
  // The log switch is shared by the whole process; setting it here keeps a run from leaving later
  // tests without a log.
  core::Log::SetEnabled(true);
  if (out) *out = r;
  return lines;
}

std::vector<std::string> Of(const std::vector<std::string>& lines, const std::string& type) {
  std::vector<std::string> out;
  // The type must be the first key of the line, and its closing quote is part of the match:
  // "window" would not pick up "window_opened".
  for (const auto& l : lines)
    if (l.find("{\"type\":\"" + type + "\"") == 0) out.push_back(l);
  return out;
}

// A player who accepted the privacy policy and saw the tutorial's start window: on a first start
// those windows cover the menu.
std::string ReturningPlayerPrefs() {
  // The name depends only on the process, so every call gives the same path. The old file has to
  // go first, or progress saved by an earlier test would carry over.
  const auto path = std::filesystem::temp_directory_path() /
                    ("lumivo-menu-sim-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(path);
  auto prefs = platform::PreferenceStore::Open(path.string());
  prefs->SetInt("PrivacyAgree_SaveKey", 1);
  prefs->SetInt("Tutorial", 1);
  prefs->SetInt("MenuTutorial.Shown", 1);
  // The local store is destroyed as this returns, before the simulator opens the same file.
  return path.string();
}

// Follows one level through the whole loop: level 1 is tapped at second 6, once the splash has
// given way to the menu, and the bot wins it with three stars.
TEST(MenuSim, SplashMenuLevelWinAndBackToTheMenuWithTheNextLevelOpen) {
  lumivo::MenuSimResult r;
  const std::string prefs = ReturningPlayerPrefs();
  auto lines = Simulate({"--scene", "Splash", "--tap-level", "1@6", "--autoplay", "green",
                         "--max-seconds", "40", "--prefs", prefs},
                        &r);
  std::filesystem::remove(prefs);
  std::vector<std::string> scenes;
  // The text is cut from the name to the end of the line, which is why the expected strings end in
  // a brace.
  for (const auto& l : Of(lines, "scene")) scenes.push_back(l.substr(l.find("\"name\":")));
  EXPECT_EQ(scenes, (std::vector<std::string>{"\"name\":\"Splash\"}", "\"name\":\"Menu\"}",
                                              "\"name\":\"Game\"}", "\"name\":\"Menu\"}"}));
  ASSERT_EQ(Of(lines, "stars").size(), 1u);
  EXPECT_NE(Of(lines, "stars")[0].find("\"stars\":3"), std::string::npos);
  auto menus = Of(lines, "menu");
  // One menu line per visit: the first shows level 1 open without stars, the second shows it
  // completed with 3 and level 2 open. The size is asserted because both entries are indexed
  // below.
  ASSERT_EQ(menus.size(), 2u);
  // The comma ends the number, so 10 or 12 cannot pass for 1.
  EXPECT_NE(menus[0].find("\"current\":1,"), std::string::npos);
  EXPECT_NE(menus[0].find("{\"level\":1,\"state\":\"open\",\"stars\":0}"), std::string::npos);
  EXPECT_NE(menus[1].find("\"current\":2,"), std::string::npos) << menus[1].substr(0, 200);
  EXPECT_NE(menus[1].find("{\"level\":1,\"state\":\"completed\",\"stars\":3}"), std::string::npos);
  EXPECT_NE(menus[1].find("{\"level\":2,\"state\":\"open\",\"stars\":0}"), std::string::npos);
  bool started = false;
  for (const auto& l : Of(lines, "analytics"))
    started = started || l.find("Event_Start_Level_1\"") != std::string::npos;
  EXPECT_TRUE(started);
  EXPECT_EQ(r.scene, "Menu");
}

// A new player's first start: the consent window answered by its tick box and Agree, the
// tutorial's start window's Play, the guided first level won, back in the menu.
TEST(MenuSim, ANewPlayerAgreesPlaysTheGuidedLevelAndComesBack) {
  // The answers depend on their order: the consent window is agreed to at 5.5, and only then can
  // Play in the tutorial's window be pressed at 6.
  auto lines = Simulate({"--scene", "Splash", "--agree", "5.5", "--tap-button", "Play@6",
                         "--autoplay", "green", "--max-seconds", "45"});
  // The message after << is evaluated only when the check fails, so [0] is not read from an empty
  // list.
  EXPECT_TRUE(Of(lines, "press_missed").empty()) << Of(lines, "press_missed")[0];
  std::vector<std::string> windows;
  for (const auto& l : Of(lines, "window_opened")) windows.push_back(l.substr(l.find("\"name\":")));
  // Further windows may open later in the run; only the first two are fixed.
  ASSERT_GE(windows.size(), 2u);
  EXPECT_EQ(windows[0], "\"name\":\"PrivacyWindow\"}");
  EXPECT_EQ(windows[1], "\"name\":\"BeginTutorialWindow\"}");
  ASSERT_EQ(Of(lines, "stars").size(), 1u);
  EXPECT_NE(Of(lines, "stars")[0].find("\"level\":1,"), std::string::npos);
  auto scenes = Of(lines, "scene");
  ASSERT_EQ(scenes.size(), 4u);
  EXPECT_NE(scenes[3].find("\"Menu\""), std::string::npos);
}

// Accepting the tutorial's start window stores its flag, so a player who then leaves the guided
// level without a win is not asked again on the next start: the window the consent flow opens,
// and the one the menu opens for a player whose consent was stored before.
TEST(MenuSim, AnAcceptedTutorialWindowIsStoredAndDoesNotComeBack) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("lumivo-menu-tutorial-" + std::to_string(::getpid()) + ".db");
  auto opened = [](const std::vector<std::string>& lines) {
    int n = 0;
    for (const auto& l : Of(lines, "window_opened"))
      n += l.find("\"name\":\"BeginTutorialWindow\"") != std::string::npos;
    return n;
  };
  struct Case {
    const char* name;
    bool consentStored;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"after the consent window",
       false,
       {"--scene", "Splash", "--agree", "5.5", "--tap-button", "Play@6", "--max-seconds", "9"}},
      {"consent stored before",
       true,
       {"--scene", "Menu", "--tap-button", "Play@1.5", "--max-seconds", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    if (c.consentStored)
      platform::PreferenceStore::Open(path.string())->SetInt("PrivacyAgree_SaveKey", 1);
    auto args = c.args;
    args.insert(args.end(), {"--prefs", path.string()});
    auto first = Simulate(args);
    EXPECT_EQ(opened(first), 1);
    int stored = 0;
    for (const auto& l : Of(first, "pref"))
      stored += l.find(R"("key":"Tutorial","value":"1","stored":"file")") != std::string::npos;
    EXPECT_EQ(stored, 1);
    EXPECT_TRUE(Of(first, "stars").empty()) << "the guided level is not won here";
    auto again = Simulate({"--scene", "Menu", "--max-seconds", "3", "--prefs", path.string()});
    EXPECT_EQ(opened(again), 0) << "asked once only";
  }
  std::filesystem::remove(path);
}

// The saved consent means no privacy window opens, so --agree at second 1 misses; the unknown
// button misses at second 2. The two reports are expected in that order.
TEST(MenuSim, AnswersWithNothingToAnswerAreReportedAsMissed) {
  const std::string prefs = ReturningPlayerPrefs();
  auto lines = Simulate({"--scene", "Menu", "--agree", "1", "--tap-button", "NoSuchButton@2",
                         "--max-seconds", "3", "--prefs", prefs});
  std::filesystem::remove(prefs);
  auto missed = Of(lines, "press_missed");
  ASSERT_EQ(missed.size(), 2u);
  EXPECT_NE(missed[0].find("no privacy window open"), std::string::npos);
  EXPECT_NE(missed[1].find("NoSuchButton"), std::string::npos);
}

// The bot of the whole loop takes the boost too, in the level the menu starts.
TEST(MenuSim, TheBotPressesTheBoostOnceCharged) {
  const std::string prefs = ReturningPlayerPrefs();
  auto lines = Simulate({"--scene", "Menu", "--tap-extra", "Cat 5@1", "--autoplay", "green",
                         "--autoplay-boost", "--max-seconds", "30", "--prefs", prefs});
  std::filesystem::remove(prefs);
  int runs = 0, autoTaps = 0;
  for (const auto& l : Of(lines, "boost")) {
    // The comparison counts as 1 or 0, so each sum is the number of lines with that stage.
    runs += l.find("\"stage\":\"speed_run\"") != std::string::npos;
    autoTaps += l.find("\"stage\":\"auto_tap\"") != std::string::npos;
  }
  EXPECT_GE(runs, 1);
  EXPECT_GE(autoTaps, 3);
  EXPECT_EQ(Of(lines, "stars").size(), 1u) << "the run is won";
}

TEST(MenuSim, TheBackKeyOnTheMenuLeavesTheGame) {
  lumivo::MenuSimResult r;
  // A returning player: on a first start the consent window holds the back key.
  const std::string prefs = ReturningPlayerPrefs();
  auto lines =
      Simulate({"--scene", "Menu", "--back", "1", "--max-seconds", "5", "--prefs", prefs}, &r);
  std::filesystem::remove(prefs);
  EXPECT_TRUE(r.quit);
  // Five seconds at 60 frames a second would be 300 frames; fewer shows that the back key ended
  // the run, not the time limit.
  EXPECT_LT(r.frames, 5 * 60);
  ASSERT_FALSE(Of(lines, "end").empty());
  EXPECT_NE(Of(lines, "end")[0].find("\"quit\":true"), std::string::npos);
}

TEST(MenuSim, OptionErrorsNameTheOption) {
  const struct {
    std::vector<std::string> args;
    std::string names;
  } cases[] = {
      {{"--scene", "Game"}, "--scene"},
      {{"--scene", "Menu", "--press", "10,20"}, "--press"},
      {{"--scene", "Menu", "--press", "10@1"}, "--press"},
      {{"--scene", "Menu", "--drag", "1,2,3@1"}, "--drag"},
      {{"--scene", "Menu", "--tap-level", "0@1"}, "--tap-level"},
      {{"--scene", "Menu", "--tap-level", "2x@1"}, "--tap-level"},
      {{"--scene", "Menu", "--back", "-1"}, "--back"},
      {{"--scene", "Menu", "--size", "10"}, "--size"},
      {{"--scene", "Menu", "--taps", "1"}, "--taps"},
      {{"--scene", "Menu", "--type", "hello"}, "--type"},
      {{"--scene", "Menu", "--type", "@3"}, "--type"},
      {{"--scene", "Menu", "--agree", "soon"}, "--agree"},
      {{"--scene", "Menu", "--tap-button", "Play"}, "--tap-button"},
      {{"--scene", "Menu", "--max-seconds", "1e6"}, "--max-seconds"},
      {{"--scene", "Menu", "--press", "1,2@1e6"}, "--press"},
  };
  for (const auto& c : cases) {
    auto o = lumivo::ParseMenuSimOptions(c.args);
    ASSERT_FALSE(o) << c.names;
    EXPECT_NE(o.error().find(c.names), std::string::npos) << o.error();
  }
}

// A tap on a level the game does not have is an error naming it, not a run that ignores it.
TEST(MenuSim, ATapOnALevelTheGameHasNotIsAnError) {
  for (const auto& [option, value] :
       {std::pair{"--tap-level", "999@1"}, std::pair{"--tap-extra", "No Such Level@1"}}) {
    lumivo::MenuSimResult r;
    auto lines = Simulate({"--scene", "Menu", option, value, "--max-seconds", "3"}, &r);
    EXPECT_NE(r.error.find(option), std::string::npos) << r.error;
    EXPECT_EQ(r.frames, 0);
  }
}

// Every preference write says whether it reached the file.
TEST(MenuSim, PreferenceWritesSayWhereTheyWent) {
  const std::string prefs = ReturningPlayerPrefs();
  auto lines = Simulate({"--scene", "Menu", "--max-seconds", "2", "--prefs", prefs});
  std::filesystem::remove(prefs);
  auto writes = Of(lines, "pref");
  ASSERT_FALSE(writes.empty());
  for (const auto& w : writes) EXPECT_NE(w.find("\"stored\":\"file\""), std::string::npos) << w;
  auto memory = Of(Simulate({"--scene", "Menu", "--max-seconds", "2"}), "pref");
  ASSERT_FALSE(memory.empty());
  EXPECT_NE(memory[0].find("\"stored\":\"memory\""), std::string::npos) << memory[0];
}

// Two levels won from the menu make the rate prompt due (the first load of a start only counts
// it); two stars bring the comment form, where a press focuses the box and --type types.
TEST(MenuSim, TypedTextReachesTheRatePromptsCommentBox) {
  RateCall::Entered = false;
  RateCall::willShow = false;
  const std::string prefs = ReturningPlayerPrefs();
  {
    auto p = platform::PreferenceStore::Open(prefs);
    for (int i = 0; i < 4; ++i) p->SetInt("PellmarLevel.Progress." + std::to_string(i), 3);
  }
  auto lines = Simulate({"--scene",       "Menu",
                         "--prefs",       prefs,
                         "--autoplay",    "green",
                         "--tap-level",   "5@1",
                         "--tap-level",   "6@40",
                         "--type",        "lost@70",     // nothing has the focus yet
                         "--press",       "540,965@80",  // the third star (1080x1920)
                         "--press",       "540,950@82",  // the comment box
                         "--type",        "Too fast\\b\\b\\b\\bslow!\\nMore cats@83",
                         "--press",       "540,1180@84",  // Send
                         "--max-seconds", "86"});
  std::filesystem::remove(prefs);
  RateCall::Entered = false;
  bool opened = false;
  for (const auto& l : Of(lines, "window_opened"))
    opened |= l.find("RateWindow") != std::string::npos;
  ASSERT_TRUE(opened);
  const auto typed = Of(lines, "type");
  ASSERT_EQ(typed.size(), 2u);
  EXPECT_NE(typed[0].find("\"focused\":false"), std::string::npos);
  EXPECT_NE(typed[1].find("\"focused\":true"), std::string::npos);
  const auto input = Of(lines, "input");
  ASSERT_EQ(input.size(), 1u);
  EXPECT_NE(input[0].find(R"("text":"Too slow!\nMore cats")"), std::string::npos) << input[0];
  bool answered = false;
  for (const auto& l : Of(lines, "pref"))
    answered |= l.find("RateWindow.Appear.") != std::string::npos;
  EXPECT_TRUE(answered) << "Send answers the prompt";
}

}  // namespace

// The shipped menu: every main level a tile and every pack level inside the path, and no video
// lock greets a player who is still in the first ten levels.
TEST(MenuSim, ShippedMenuHasEveryLevelAndItsFirstVideoLockComesAfterLevelTen) {
  const std::string prefs = ReturningPlayerPrefs();
  {
    auto p = platform::PreferenceStore::Open(prefs);
    for (int i = 0; i < 119; ++i) p->SetInt("PellmarLevel.Progress." + std::to_string(i), 1);
  }
  auto lines = Simulate({"--scene", "Menu", "--max-seconds", "1", "--prefs", prefs});
  std::filesystem::remove(prefs);
  const auto menus = Of(lines, "menu");
  ASSERT_FALSE(menus.empty());
  auto json = platform::ParseJson(menus.front(), "menu event");
  ASSERT_TRUE(json) << json.error();
  const auto& tiles = (*json)["tiles"];
  EXPECT_EQ(tiles.size(), 120u);
  EXPECT_EQ((*json)["extras"].size(), 90u) << "six packs of fifteen";
  int firstVideoLock = 0, videoLocks = 0;
  for (const auto& t : tiles) {
    if (t["state"] != "video_locked") continue;
    ++videoLocks;
    if (!firstVideoLock) firstVideoLock = t["level"].get<int>();
  }
  EXPECT_GT(videoLocks, 0);
  EXPECT_GT(firstVideoLock, 10);
}
