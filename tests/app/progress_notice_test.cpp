// A progress store that could not be opened: the player is told once, in their language, and
// only then (a store that opened, or a run that asked for memory, says nothing).
#include "app/progress_notice.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/menu_sim.h"
#include "core/log.h"
#include "locale/localizator.h"
#include "platform/device.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;

namespace {

// Checks when a preference store leads to a toast about unsaved progress, first through
// ProgressNotice::Tell and then through a whole menu run. Each test gets a fresh folder holding a
// plain file, and a store path below that file cannot be opened, even by root. The Localizator's
// texts are static, so they are loaded before each test and cleared after it.
struct ProgressNoticeTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("lumivo-notice-" + std::to_string(::getpid()));
  // Built from dir, so it must stay declared after it: members are initialised in order of
  // declaration.
  fs::path blocker = dir / "not-a-folder";  // a file where the store's folder should be

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(blocker) << "x";
    Localizator::Clear();
    Localizator::LoadFromText(R"({"en": {"Toast.ProgressNotSaved": "Not kept"},
                                  "de": {"Toast.ProgressNotSaved": "Nicht gespeichert"}})",
                              "t");
  }
  void TearDown() override {
    Localizator::Clear();
    fs::remove_all(dir);
  }
};

TEST_F(ProgressNoticeTest, OnlyAStoreThatFellBackToMemoryIsToldInTheActiveLanguage) {
  // With German active, the expected text shows that the language is followed and not just the
  // first entry taken.
  Localizator::SetActiveLanguage("de");
  struct Case {
    const char* name;
    std::unique_ptr<platform::PreferenceStore> prefs;
    bool told;
  };
  Case cases[] = {
      {"memory asked for", std::make_unique<platform::PreferenceStore>(), false},
      {"healthy file", platform::PreferenceStore::Open((dir / "prefs.sqlite").string()), false},
      {"file cannot be opened",
       platform::PreferenceStore::Open((blocker / "prefs.sqlite").string()), true},
      {"no data folder", platform::PreferenceStore::InMemoryBecause("no folder; in memory"), true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new device for each case, so a toast from the case before cannot be taken for this one's.
    platform::Device device;
    EXPECT_EQ(ProgressNotice::Tell(*c.prefs, device), c.told);
    const platform::DeviceToast* toast = device.CurrentToast(0);
    ASSERT_EQ(toast != nullptr, c.told);
    // The silent cases end here, as they have no toast to read.
    if (!toast) continue;
    EXPECT_EQ(toast->text, "Nicht gespeichert");
    EXPECT_GE(toast->seconds, 5.0) << "long enough to read";
  }
  Localizator::Clear();
  EXPECT_FALSE(ProgressNotice::Text().empty()) << "without the texts file, English words";
}

TEST_F(ProgressNoticeTest, TheMenuSimulatorsStartTellsItOnce) {
  // The short texts from SetUp would not contain the sentence expected below, so they are removed
  // first.
  Localizator::Clear();
  auto o = lumivo::ParseMenuSimOptions(
      {"--scene", "Menu", "--prefs", (blocker / "prefs.sqlite").string(), "--max-seconds", "2"});
  ASSERT_TRUE(o) << o.error();
  std::vector<std::string> toasts;
  lumivo::RunMenu(*o, [&](std::string_view l) {
    if (l.find("{\"type\":\"toast\"") == 0) toasts.emplace_back(l);
  });
  core::Log::SetEnabled(true);
  // Exactly one in two seconds of running: the notice is neither left out nor repeated.
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_NE(toasts[0].find("lost when the game closes"), std::string::npos) << toasts[0];
}

}  // namespace
