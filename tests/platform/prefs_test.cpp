/*
 * Runs one set of read and write checks against a typed key-value store, both in memory and backed
 * by a database file. The fixture gives a test its own folder and collects log lines, so tests can
 * look for files moved aside and count what was reported. The durability tests write through one
 * store, end it by scope, reset or a killed process, and judge the result through a newly opened
 * one. The damage tests rewrite the raw bytes between those two steps.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/log.h"

namespace fs = std::filesystem;
using platform::PreferenceStore;
using platform::PreferenceWrite;

namespace {

class PrefsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test programs running side by side out of each other's
    // folder. SetUp wipes it too, since a crashed run never reaches TearDown.
    dir_ = fs::temp_directory_path() /
           ("lumivo_prefs_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "prefs.sqlite").string();
    // SetSink hands back the sink it replaces, for TearDown to restore. The lambda holds this, so
    // it must be gone before the fixture is, or a later log line would write into a dead log_.
    previousSink_ = core::Log::SetSink(
        [this](core::LogLevel, std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    core::Log::SetSink(previousSink_);
    fs::remove_all(dir_);
  }
  std::vector<fs::path> CorruptCopies() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      // rfind with position 0 matches only at the start, so this is a prefix test that passes over
      // prefs.sqlite itself. Directory order is unspecified, so callers index the result only
      // after asserting a single entry.
      if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0)
        found.push_back(entry.path());
    }
    return found;
  }

  fs::path dir_;
  std::string path_;
  std::vector<std::string> log_;
  core::Log::Sink previousSink_;
};

// The same contract holds for both backends.
void FillAndCheck(PreferenceStore& store) {
  // Expects a store without these keys and leaves three behind: an int of 3, a float of 0.25 and a
  // string. The calling tests check them again, so change both together.
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
  store.SetInt("PellmarLevel.Progress.3", 2);
  store.SetFloat("volume", 0.25f);
  store.SetString("EnergyManager.DateTime", "2024-05-01T12:00:00Z");
  store.SetInt("PellmarLevel.Progress.3", 3);  // overwrite
  EXPECT_EQ(store.GetInt("PellmarLevel.Progress.3"), 3);
  EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.25f);
  EXPECT_EQ(store.GetString("EnergyManager.DateTime"), "2024-05-01T12:00:00Z");
  // Reading with another type answers the default and leaves the value alone.
  EXPECT_EQ(store.GetInt("volume", -1), -1);
  // These defaults were never stored, so a store that converted the int 3 to a float or to text
  // would fail here instead of passing by chance.
  EXPECT_FLOAT_EQ(store.GetFloat("PellmarLevel.Progress.3", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("PellmarLevel.Progress.3", "x"), "x");
  EXPECT_TRUE(store.HasKey("volume"));
  EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.25f);
}

TEST(PreferenceStoreMemory, TypedValuesDeleteAndDeleteAll) {
  PreferenceStore store;
  EXPECT_FALSE(store.IsPersistent());
  FillAndCheck(store);
  store.DeleteKey("volume");
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_FLOAT_EQ(store.GetFloat("volume", 1.0f), 1.0f);
  store.DeleteKey("never-there");  // harmless
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("PellmarLevel.Progress.3"));
  EXPECT_EQ(store.GetString("EnergyManager.DateTime", "none"), "none");
  store.SetInt("after", 1);  // usable after DeleteAll
  EXPECT_EQ(store.GetInt("after"), 1);
}

TEST(PreferenceStoreMemory, ObserverSeesEveryChangeAsText) {
  PreferenceStore store;
  std::vector<std::string> seen;
  store.SetWriteObserver([&](const PreferenceWrite& w) {
    seen.push_back(std::to_string(static_cast<int>(w.kind)) + " " + std::string(w.key) + "=" +
                   std::string(w.value));
  });
  store.SetInt("MusicOn", 1);
  store.SetFloat("f", 0.1f);
  store.SetString("s", "text");
  store.DeleteKey("s");
  store.DeleteAll();
  // The leading digit is the numeric value of the kind, so renumbering that enum breaks this line.
  // A deletion carries an empty value, DeleteAll an empty key as well, and 0.1f must come out as
  // 0.1, without the extra digits of its exact value.
  EXPECT_EQ(seen, (std::vector<std::string>{"0 MusicOn=1", "1 f=0.1", "2 s=text", "3 s=", "4 ="}));
}

TEST_F(PrefsFile, ValuesSurviveCloseAndReopen) {
  {
    auto store = PreferenceStore::Open(path_);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Path(), path_);
    FillAndCheck(*store);
    // The explicit length of 3 keeps the zero byte and the b; built from the literal alone, the
    // string would end after the a.
    store->SetString("binary", std::string("a\0b", 3));
    store->SetFloat("nan", std::nanf(""));
    store->SetInt("gone", 5);
    store->DeleteKey("gone");
  }
  auto store = PreferenceStore::Open(path_);
  EXPECT_EQ(store->GetInt("PellmarLevel.Progress.3"), 3);
  EXPECT_FLOAT_EQ(store->GetFloat("volume"), 0.25f);
  EXPECT_EQ(store->GetString("EnergyManager.DateTime"), "2024-05-01T12:00:00Z");
  EXPECT_EQ(store->GetString("binary"), std::string("a\0b", 3));
  EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetInt("volume", -1), -1);  // the type survived too
  store->DeleteAll();
  store->Flush();
  // The first store is still open here, so the second sees the deletion only through what Flush
  // has left in the file.
  EXPECT_FALSE(PreferenceStore::Open(path_)->HasKey("volume"));
  EXPECT_TRUE(CorruptCopies().empty());
  EXPECT_TRUE(log_.empty());
}

TEST_F(PrefsFile, BrokenFileIsMovedAsideAndDefaultsComeBack) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A real database whose table pages were overwritten: the header still reads fine.
  {
    auto store = PreferenceStore::Open(path_);
    for (int i = 0; i < 200; ++i)
      store->SetString("key." + std::to_string(i), std::string(100, 'v'));
  }
  std::ifstream in(path_, std::ios::binary);
  std::string damaged(std::istreambuf_iterator<char>(in), {});
  in.close();
  // The fill below touches bytes 4096 to 12287, so the file must reach past them. The first 4096
  // bytes stay as they were, which is what keeps the header readable.
  ASSERT_GT(damaged.size(), 3 * 4096u);
  std::fill(damaged.begin() + 4096, damaged.begin() + 3 * 4096, '\x5a');
  fs::remove(path_);
  for (const Case& c :
       {Case{"garbage", std::string(5000, '#')}, Case{"damaged database", damaged}}) {
    SCOPED_TRACE(c.name);
    for (const auto& old : CorruptCopies()) fs::remove(old);
    log_.clear();
    { std::ofstream(path_, std::ios::binary) << c.bytes; }

    auto store = PreferenceStore::Open(path_);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("PellmarLevel.Progress.0", 0), 0);
    store->SetInt("PellmarLevel.Progress.0", 2);

    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream kept(copies[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(path_), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find("moved it to " + copies[0].string()), std::string::npos) << log_[0];
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(path_)->GetInt("PellmarLevel.Progress.0"), 2);
  }
}

// A damaged file gives back every row it still holds before it is set aside: all of them when
// only a page's bookkeeping is off, the rows on both sides of a wiped page otherwise, and only
// then is the player's loss reported.
TEST_F(PrefsFile, ADamagedFileGivesBackEveryReadableRow) {
  auto fill = [&](int rows) {
    fs::remove(path_);
    {
      auto store = PreferenceStore::Open(path_);
      // Starting at 1000 gives every key four digits, so text order and number order agree. The
      // letter changes from row to row (row 27 holds a hundred b's), so a value recovered under a
      // neighbour's key is noticed.
      for (int i = 0; i < rows; ++i)
        store->SetString("key." + std::to_string(1000 + i), std::string(100, char('a' + i % 26)));
      store->SetInt("PellmarLevel.Progress.0", 3);
    }
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    const char* name;
    int rows;
    std::function<void(std::string&)> damage;
    bool complete;
  };
  const Case cases[] = {
      // The free-space count of the table's only page disagrees with the page: quick_check
      // fails, every row reads.
      {"fragment count", 5, [](std::string& b) { b[4096 + 7] = 3; }, true},
      // A leaf page in the middle of a larger table is wiped.
      {"wiped leaf", 300,
       [](std::string& b) {
         std::vector<std::size_t> leaves;
         // The scan starts at the second 4096-byte page. With at least three leaves, the middle
         // one has a leaf on either side: of 3 it picks index 1, of 8 index 4.
         for (std::size_t at = 4096; at + 4096 <= b.size(); at += 4096)
           if (b[at] == 0x0a) leaves.push_back(at);
         ASSERT_GE(leaves.size(), 3u);
         const std::size_t mid = leaves[leaves.size() / 2];
         std::fill(b.begin() + mid, b.begin() + mid + 4096, '\0');
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& old : CorruptCopies()) fs::remove(old);
    std::string bytes = fill(c.rows);
    c.damage(bytes);
    { std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes; }
    log_.clear();

    auto store = PreferenceStore::Open(path_);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->LostProgress(), !c.complete) << store->Problem();
    int recovered = 0;
    for (int i = 0; i < c.rows; ++i) {
      const std::string key = "key." + std::to_string(1000 + i);
      if (!store->HasKey(key)) continue;
      ++recovered;
      EXPECT_EQ(store->GetString(key), std::string(100, char('a' + i % 26))) << key;
    }
    if (c.complete) {
      EXPECT_EQ(recovered, c.rows);
      EXPECT_EQ(store->GetInt("PellmarLevel.Progress.0"), 3);
    } else {
      // With 300 rows, 101 to 299 must come back: enough to show that reading went on past the
      // wiped page, yet not all.
      EXPECT_GT(recovered, c.rows / 3) << "rows on both sides of the damage are kept";
      EXPECT_LT(recovered, c.rows);
    }
    EXPECT_EQ(store->PendingWrites(), 0u) << "the recovered rows are in the new file";
    ASSERT_EQ(CorruptCopies().size(), 1u);
    std::ifstream kept(CorruptCopies()[0], std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(kept), {}) == bytes)
        << "the damaged file is kept as it was";
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(c.complete ? "recovered all" : "the rest could not be read"),
              std::string::npos)
        << log_[0];
    store.reset();
    auto reopened = PreferenceStore::Open(path_);
    // The loss is reported by the store that did the recovery. Opening the new file again must
    // report none and yield the same number of rows.
    EXPECT_FALSE(reopened->LostProgress());
    int again = 0;
    for (int i = 0; i < c.rows; ++i) again += reopened->HasKey("key." + std::to_string(1000 + i));
    EXPECT_EQ(again, recovered);
  }
}

TEST_F(PrefsFile, UnusableLocationFallsBackToMemory) {
  // A folder where the file should be: cannot be a database, and is moved aside.
  fs::create_directories(path_);
  auto store = PreferenceStore::Open(path_);
  store->SetInt("k", 4);
  EXPECT_EQ(store->GetInt("k"), 4);
  EXPECT_FALSE(log_.empty());
  // Below a plain file no folder can be made: the store still works, in memory.
  std::string blocked = (dir_ / "blocker").string();
  { std::ofstream(blocked) << "x"; }
  log_.clear();
  auto memory = PreferenceStore::Open(blocked + "/sub/prefs.sqlite");
  EXPECT_FALSE(memory->IsPersistent());
  memory->SetString("s", "v");
  EXPECT_EQ(memory->GetString("s"), "v");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("in memory only"), std::string::npos) << log_[0];
}

TEST_F(PrefsFile, KilledProcessKeepsEveryValueSet) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Never closed: the process dies right after the last Set returns.
    auto* store = PreferenceStore::Open(path_).release();
    for (int i = 0; i < 50; ++i) store->SetInt("level." + std::to_string(i), i);
    store->SetString("EnergyManager.DateTime", "2024-01-02T03:04:05Z");
    ::_exit(store->IsPersistent() ? 0 : 3);
  }
  int status = 0;
  // The child reports through its exit code: 0 when the store was on disk, 3 when it had fallen
  // back to memory. Waiting also ensures the file is reopened only after the child has ended.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  auto store = PreferenceStore::Open(path_);
  // The default is -1 because level.0 really holds 0: with a default of 0 its loss would go
  // unseen.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(store->GetInt("level." + std::to_string(i), -1), i);
  EXPECT_EQ(store->GetString("EnergyManager.DateTime"), "2024-01-02T03:04:05Z");
  EXPECT_TRUE(CorruptCopies().empty());
}

}  // namespace
