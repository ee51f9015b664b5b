// The preference store against a careless machine: unreachable files, locks held by another
// process, two copies creating the file at once. Real files, real processes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/log.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;
using platform::PreferenceStore;
using platform::PreferenceWrite;

namespace {

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `body` in a child process and answers its exit code (-1 when it did not exit).
int InChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    core::Log::SetSink([](core::LogLevel, std::string_view) {});
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Root ignores file permissions: the child gives them up to meet them as a player would.
bool DropRoot() {
  if (::geteuid() != 0) return true;
  return ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

class PrefsFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("lumivo_prefs_faults_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::permissions(dir_, fs::perms::all);
    path_ = (dir_ / "prefs.sqlite").string();
    previousSink_ = core::Log::SetSink(
        [this](core::LogLevel, std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    core::Log::SetSink(previousSink_);
    std::error_code ec;
    fs::permissions(dir_, fs::perms::all, ec);
    fs::remove_all(dir_, ec);
  }
  void WriteProgress() {
    auto store = PreferenceStore::Open(path_);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("PellmarLevel.Progress.0", 3);
    store->SetString("SkinsLogic.Save", "[]");
  }
  bool AnyCorruptCopy() const {
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
  }

  fs::path dir_;
  std::string path_;
  std::vector<std::string> log_;
  core::Log::Sink previousSink_;
  sqlite3* holder_ = nullptr;  // another process's connection, held by this one
};

// A healthy file the store cannot use right now is never set aside: the run goes on from
// memory with the values read, says so in words that name the cause (none of these is a
// damaged database), and the file is left as it was.
TEST_F(PrefsFaults, TransientFailuresAtStartLeaveAHealthyFileAlone) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& file)> arrange;  // in the test process
    std::function<bool()> inChild;                                           // before opening
    const char* cause;  // what the problem says when the store runs from memory
  };
  const Case cases[] = {
      {"file not writable",
       [](const fs::path&, const fs::path& f) {
         fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       [] { return DropRoot(); }, "cannot be written"},
      {"read-only folder",
       [](const fs::path& d, const fs::path&) {
         fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
       },
       [] { return DropRoot(); }, "read-only"},
      {"full disk", [](const fs::path&, const fs::path&) {},
       [] {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{1, 1};  // no file may grow: the write-ahead index cannot be made
         return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
       },
       "disk is full"},
      {"locked by another process",
       [this](const fs::path&, const fs::path&) {
         holder_ = nullptr;
         sqlite3_open(path_.c_str(), &holder_);
         sqlite3_exec(holder_,
                      "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; DELETE FROM prefs "
                      "WHERE key = 'none'",
                      nullptr, nullptr, nullptr);
       },
       [] { return true; }, "locked by another process"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(dir_, fs::perms::all);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    WriteProgress();
    fs::permissions(path_, fs::perms::all);
    c.arrange(dir_, path_);
    const std::string before = Bytes(path_);
    int said[2];
    ASSERT_EQ(::pipe(said), 0);
    const int code = InChild([&] {
      if (!c.inChild()) return 90;
      auto store = PreferenceStore::Open(path_);
      const std::string problem = store->Problem();
      if (::write(said[1], problem.data(), problem.size()) < 0) return 91;
      if (store->GetInt("PellmarLevel.Progress.0") != 3) return 10;  // the progress is still there
      if (store->IsPersistent()) {
        // Opened after all: then a write must either reach the file or say it did not.
        PreferenceWrite::Outcome outcome = PreferenceWrite::Outcome::MemoryOnly;
        store->SetWriteObserver([&](const PreferenceWrite& w) { outcome = w.outcome; });
        store->SetInt("PellmarLevel.Progress.1", 1);
        return outcome == PreferenceWrite::Outcome::Failed ||
                       outcome == PreferenceWrite::Outcome::Stored
                   ? 0
                   : 11;
      }
      if (problem.find("in memory only") == std::string::npos) return 12;
      return 0;
    });
    ::close(said[1]);
    std::string problem;
    char buffer[512];
    for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, n);
    ::close(said[0]);
    if (holder_) {
      sqlite3_exec(holder_, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(holder_);
      holder_ = nullptr;
    }
    fs::permissions(dir_, fs::perms::all);
    EXPECT_EQ(code, 0);
    if (!problem.empty()) {
      EXPECT_NE(problem.find(c.cause), std::string::npos) << problem;
      EXPECT_EQ(problem.find("not a readable database"), std::string::npos) << problem;
    }
    EXPECT_FALSE(AnyCorruptCopy()) << "a healthy file was set aside";
    ASSERT_TRUE(fs::exists(path_));
    EXPECT_TRUE(Bytes(path_) == before) << "the file was changed";
    fs::permissions(path_, fs::perms::all);
    EXPECT_EQ(PreferenceStore::Open(path_)->GetInt("PellmarLevel.Progress.0"), 3);
  }
}

// Another process holds the write lock: a write does not wait for it, is reported as failed
// (never as done), is kept, and commits once the lock is gone. A waiting store would have
// seen the lock go within its wait and reported the write as stored.
TEST_F(PrefsFaults, ALockedFileNeitherStallsNorMisreportsAWrite) {
  auto store = PreferenceStore::Open(path_);
  ASSERT_TRUE(store->IsPersistent());
  std::vector<PreferenceWrite::Outcome> outcomes;
  store->SetWriteObserver([&](const PreferenceWrite& w) { outcomes.push_back(w.outcome); });

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const char signal = rc == SQLITE_OK ? 'y' : 'n';
    if (::write(ready[1], &signal, 1) != 1) ::_exit(2);
    // Long enough for a loaded machine to make both writes, short of the old 2 s wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::_exit(0);
  }
  char signal = 0;
  ASSERT_EQ(::read(ready[0], &signal, 1), 1);
  ASSERT_EQ(signal, 'y');

  store->SetInt("PellmarLevel.Progress.4", 2);
  store->SetInt("CurrencyValues.Base", 40);
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[0], PreferenceWrite::Outcome::Failed);
  EXPECT_EQ(outcomes[1], PreferenceWrite::Outcome::Failed);
  EXPECT_EQ(store->PendingWrites(), 2u);
  EXPECT_EQ(store->GetInt("PellmarLevel.Progress.4"), 2) << "the game reads what it set";

  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  ::close(ready[0]);
  ::close(ready[1]);
  for (int i = 0; i < 200 && store->PendingWrites() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    store->Pump();
  }
  EXPECT_EQ(store->PendingWrites(), 0u);
  ASSERT_EQ(outcomes.size(), 4u) << "each write is reported again once stored";
  EXPECT_EQ(outcomes[2], PreferenceWrite::Outcome::Stored);
  EXPECT_EQ(outcomes[3], PreferenceWrite::Outcome::Stored);
  store.reset();
  auto again = PreferenceStore::Open(path_);
  EXPECT_EQ(again->GetInt("PellmarLevel.Progress.4"), 2);
  EXPECT_EQ(again->GetInt("CurrencyValues.Base"), 40);
}

// Writes still waiting for a lock when the game closes are committed on the way out.
TEST_F(PrefsFaults, PendingWritesAreNotLostOnExit) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  auto store = PreferenceStore::Open(path_);
  ASSERT_TRUE(store->IsPersistent());
  store->SetInt("create", 1);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path_.c_str(), &db);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (::write(ready[1], "y", 1) != 1) ::_exit(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // within the close's retries
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::_exit(0);
  }
  char signal = 0;
  ASSERT_EQ(::read(ready[0], &signal, 1), 1);
  for (int i = 0; i < 20; ++i) store->SetInt("PellmarLevel.Progress." + std::to_string(i), i % 4);
  store->DeleteKey("create");
  EXPECT_GT(store->PendingWrites(), 0u);
  store.reset();  // the game closes while the lock is still held
  int status = 0;
  ::waitpid(holder, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  store = PreferenceStore::Open(path_);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(store->GetInt("PellmarLevel.Progress." + std::to_string(i), -1), i % 4);
  EXPECT_FALSE(store->HasKey("create"));
}

// A write the database refuses for good (here a trigger) is reported refused once, dropped, and
// holds back neither the writes queued behind it nor later ones.
TEST_F(PrefsFaults, AWriteRefusedForGoodIsReportedOnceAndHoldsNothingBack) {
  WriteProgress();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key LIKE 'bad%' "
                           "BEGIN SELECT RAISE(ABORT, 'no bad keys'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  auto store = PreferenceStore::Open(path_);
  ASSERT_TRUE(store->IsPersistent());
  std::vector<std::pair<std::string, PreferenceWrite::Outcome>> seen;
  store->SetWriteObserver(
      [&](const PreferenceWrite& w) { seen.emplace_back(std::string(w.key), w.outcome); });
  auto outcomesOf = [&](const std::string& key) {
    std::vector<PreferenceWrite::Outcome> found;
    for (const auto& [k, o] : seen)
      if (k == key) found.push_back(o);
    return found;
  };
  using O = PreferenceWrite::Outcome;

  store->SetInt("bad.alone", 1);
  store->SetInt("good.after", 2);
  EXPECT_EQ(outcomesOf("bad.alone"), std::vector<O>{O::Refused});
  EXPECT_EQ(outcomesOf("good.after"), std::vector<O>{O::Stored});

  // Queued together behind another process's lock, then committed in one go.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("good.1", 1);
  store->SetInt("bad.queued", 1);
  store->SetInt("good.2", 2);
  EXPECT_EQ(store->PendingWrites(), 3u);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  for (int i = 0; i < 100 && store->PendingWrites() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    store->Pump();
  }
  EXPECT_EQ(store->PendingWrites(), 0u) << "a refused write is not retried forever";
  EXPECT_EQ(outcomesOf("bad.queued"), (std::vector<O>{O::Failed, O::Refused}));
  EXPECT_EQ(outcomesOf("good.2"), (std::vector<O>{O::Failed, O::Stored}));
  int refusedLogs = 0;
  for (const auto& line : log_) refusedLogs += line.find("refuses \"bad.") != std::string::npos;
  EXPECT_EQ(refusedLogs, 2);

  store.reset();
  auto again = PreferenceStore::Open(path_);
  EXPECT_EQ(again->GetInt("good.after"), 2);
  EXPECT_EQ(again->GetInt("good.1"), 1);
  EXPECT_EQ(again->GetInt("good.2"), 2);
  EXPECT_FALSE(again->HasKey("bad.alone"));
  EXPECT_FALSE(again->HasKey("bad.queued"));
}

// Something at the store's path that is not a file (a FIFO would block the open forever) is
// refused at once with its name, and the run goes on from memory.
TEST_F(PrefsFaults, AFifoAtTheStorePathIsRefusedNotWaitedOn) {
  for (const char* suffix : {"", "-wal"}) {
    SCOPED_TRACE(std::string("FIFO at prefs.sqlite") + suffix);
    for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
    ASSERT_EQ(::mkfifo((path_ + suffix).c_str(), 0600), 0);
    const int code = InChild([&] {
      ::alarm(10);  // a hang ends the child, failing the case
      auto store = PreferenceStore::Open(path_);
      if (store->IsPersistent()) return 10;
      if (store->Problem().find(path_ + suffix + " is a FIFO") == std::string::npos) return 11;
      store->SetInt("k", 1);
      return store->GetInt("k") == 1 ? 0 : 12;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fs::is_fifo(path_ + suffix)) << "left where it is";
  }
}

// Copies of the game started together on a new file all get the file, none runs from memory.
TEST_F(PrefsFaults, CopiesStartedTogetherShareANewFile) {
  constexpr int kCopies = 6;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string path = (dir_ / ("new" + std::to_string(round) + ".sqlite")).string();
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> copies;
    for (int i = 0; i < kCopies; ++i) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        core::Log::SetSink([](core::LogLevel, std::string_view) {});
        ::close(gate[1]);
        char c;
        while (::read(gate[0], &c, 1) > 0) {
        }
        auto store = PreferenceStore::Open(path);
        bool stored = false;
        store->SetWriteObserver([&](const PreferenceWrite& w) {
          stored = w.outcome == PreferenceWrite::Outcome::Stored;
        });
        store->SetInt("copy." + std::to_string(i), i);
        const bool persistent = store->IsPersistent();
        store.reset();
        ::_exit(persistent && stored ? 0 : 1);
      }
      copies.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // all copies start now
    for (pid_t child : copies) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy ran from memory";
    }
    auto store = PreferenceStore::Open(path);
    for (int i = 0; i < kCopies; ++i) EXPECT_EQ(store->GetInt("copy." + std::to_string(i), -1), i);
    EXPECT_FALSE(AnyCorruptCopy());
  }
}

}  // namespace
