// A progress store that could not be opened: the player is told once, in their language, and
// only then (a store that opened, or a run that asked for memory, says nothing).
#include "app/progress_notice.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/menu_sim.h"
#include "core/log.h"
#include "locale/localizator.h"
#include "platform/device.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;

namespace {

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
    Localizator::LoadFromText(R"({"en": {"Toast.ProgressNotSaved": "Not kept",
                                         "Toast.ProgressNotReaching": "Not reaching",
                                         "Toast.ProgressSavedAgain": "Saved again"},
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

// A disk that fills during the run: the first refused write is told, the writes are retried
// for as long as it takes, and once they land the player is told again. In a child process,
// whose file-size limit stands in for the full disk.
TEST_F(ProgressNoticeTest, ADiskThatFillsAndFreesDuringTheRunIsToldBothWays) {
  const std::string path = (dir / "prefs.sqlite").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    core::Log::SetSink([](core::LogLevel, std::string_view) {});
    std::signal(SIGXFSZ, SIG_IGN);
    auto prefs = platform::PreferenceStore::Open(path);
    platform::Device device;
    ProgressWatch watch;
    prefs->SetInt("before", 1);
    auto frame = [&] {
      prefs->Pump();
      watch.Update(*prefs, device);
    };
    frame();
    if (device.CurrentToast(0)) ::_exit(10);  // all well: nothing to tell
    rlimit full{1, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &full) != 0) ::_exit(90);
    for (int i = 0; i < 6; ++i) prefs->SetInt("win." + std::to_string(i), i);
    frame();
    const platform::DeviceToast* t = device.CurrentToast(0);
    if (!t || t->text != "Not reaching") ::_exit(11);
    if (prefs->PendingWrites() != 6) ::_exit(12);
    // Still refused a while later: retried, and no second toast.
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      frame();
    }
    if (prefs->PendingWrites() != 6) ::_exit(13);
    rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &room) != 0) ::_exit(91);
    for (int i = 0; i < 300 && prefs->PendingWrites() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      frame();
    }
    if (prefs->PendingWrites() != 0) ::_exit(14);
    t = device.CurrentToast(100);  // the first one has had its time
    if (!t || t->text != "Saved again") ::_exit(15);
    prefs.reset();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto prefs = platform::PreferenceStore::Open(path);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(prefs->GetInt("win." + std::to_string(i), -1), i);
}

}  // namespace
