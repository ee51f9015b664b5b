// The analytics sink and its uploader against a loopback collector.
#include "platform/analytics.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/json.h"
#include "support/loopback_server.h"

using platform::AnalyticsOptions;
using platform::AnalyticsService;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A collector that records every event name it accepts; it can refuse or hang on demand.
class Collector {
 public:
  // The handler runs on the server's thread while the test reads from its own, so both sides go
  // through the mutex. A refused or unreadable request is counted too, but adds no names. The
  // start is checked with EXPECT because a fatal assertion cannot be used in a constructor.
  Collector() {
    server_.server().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++requests_;
      // Refusing comes before the body is read, so none of a refused batch's events are recorded.
      // Had they been, their retry would show up as doubled names.
      if (refuse_ > 0) {
        --refuse_;
        res.status = 503;
        return;
      }
      auto body = platform::ParseJson(req.body, "batch");
      const platform::Json* events = body ? platform::JsonMember(body.value(), "events") : nullptr;
      if (!events || !events->is_array()) {
        res.status = 400;
        return;
      }
      // An event without a name is recorded as "?", so it still counts and then fails the
      // comparison with the expected list.
      for (const auto& e : *events) names_.push_back(platform::JsonString(e, "name").value_or("?"));
      res.set_content("{}", "application/json");
    });
    testsupport::ClearProxyEnvironment();
    EXPECT_TRUE(server_.Start());
  }
  std::string Url() const { return server_.Url("/collect"); }
  void RefuseNext(int n) {
    std::lock_guard lock(mutex_);
    refuse_ = n;
  }
  std::vector<std::string> Names() {
    std::lock_guard lock(mutex_);
    return names_;
  }
  int Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // Returns true as soon as enough names are in, false after ten seconds. Each look takes the lock
  // briefly through Names() and the sleep holds none, so the handler can keep adding. It says
  // nothing about surplus names; tests that care wait a little longer and compare the whole list.
  bool WaitForNames(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (Names().size() < count && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(5ms);
    return Names().size() >= count;
  }

 private:
  testsupport::LoopbackServer server_;
  std::mutex mutex_;
  int refuse_ = 0;
  int requests_ = 0;
  std::vector<std::string> names_;
};

// Gives each test its own event folder. The process id and the test's name are both in the path,
// so tests running in parallel do not read each other's events, and the folder is removed before
// as well as after in case an earlier run left one behind.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("lumivo-analytics-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The short retry times keep the failure tests quick: the first wait is 50 ms and no wait should
  // exceed 200 ms. Without an address the collector's URL is empty.
  AnalyticsOptions Options(const std::string& url = {}) {
    AnalyticsOptions o;
    o.folder = folder_.string();
    o.collectorUrl = url;
    o.retryFirstSeconds = 0.05;
    o.retryMaxSeconds = 0.2;
    return o;
  }
  // Records a failure and returns null. EXPECT is used because ASSERT works only in functions that
  // return void.
  std::unique_ptr<AnalyticsService> Open(AnalyticsOptions o) {
    auto s = AnalyticsService::Open(std::move(o));
    EXPECT_TRUE(s) << (s ? "" : s.error());
    return s ? std::move(s.value()) : nullptr;
  }
  // Parses the file line by line. A line that is not JSON fails the test and is left out, so the
  // size of the result is the number of readable events.
  static std::vector<platform::Json> Lines(const std::string& file) {
    std::vector<platform::Json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      auto j = platform::ParseJson(line, file);
      EXPECT_TRUE(j) << line;
      if (j) out.push_back(j.value());
    }
    return out;
  }

  fs::path folder_;
};

TEST_F(AnalyticsTest, EachEventIsOneLineWithTimeAndSessionAndTheSinkRotates) {
  AnalyticsOptions o = Options();
  o.clock =
      platform::Device::FixedClock(platform::Device::ParseUtc("2026-03-01T10:00:00Z").value());
  // Small enough that the hundred events below pass the limit several times over.
  o.rotateBytes = 1024;
  o.keepFiles = 3;
  auto s = Open(o);
  s->LogEvent("Event_Win_Level_5");
  auto first = Lines(s->CurrentFile());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(platform::JsonString(first[0], "name"), "Event_Win_Level_5");
  EXPECT_EQ(platform::JsonString(first[0], "time"), "2026-03-01T10:00:00Z");
  EXPECT_EQ(platform::JsonString(first[0], "session"), s->Session());
  EXPECT_EQ(platform::JsonInt(first[0], "seq"), 1);
  EXPECT_EQ(platform::JsonBool(first[0], "share"), false);  // no consent yet

  for (int i = 0; i < 100; ++i) s->LogEvent("Event_Start_Level_" + std::to_string(i));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    if (entry.path().extension() != ".jsonl") continue;
    ++files;
    // The 200 bytes on top leave room for the line that carries a file past its limit.
    EXPECT_LE(fs::file_size(entry.path()), 1024u + 200u);
  }
  EXPECT_EQ(files, 3);  // older files went at the size limit
  auto last = Lines(s->CurrentFile());
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(platform::JsonString(last.back(), "name"), "Event_Start_Level_99");
  // One event before the loop and a hundred in it make 101, so the numbering goes on across files
  // and does not restart at a rotation.
  EXPECT_EQ(platform::JsonInt(last.back(), "seq"), 101);
}

TEST_F(AnalyticsTest, NothingLeavesTheDeviceBeforeConsent) {
  Collector collector;
  auto s = Open(Options(collector.Url()));
  s->LogEvent("before_1");
  s->LogEvent("before_2");
  // Waits several times the first retry delay, so an upload that ignored consent would have had
  // time to arrive.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(collector.Requests(), 0);
  s->SetConsent(true);
  s->LogEvent("after_1");
  s->LogEvent("after_2");
  ASSERT_TRUE(collector.WaitForNames(2));
  // Both wanted names are in; the pause lets an unwanted or repeated one arrive before the exact
  // comparison. The two events logged before consent must stay out even though consent now holds.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(collector.Names(), (std::vector<std::string>{"after_1", "after_2"}));
  // Withdrawn again: new events stay here.
  s->SetConsent(false);
  s->LogEvent("withdrawn");
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(collector.Names().size(), 2u);
}

TEST_F(AnalyticsTest, FailedBatchesAreRetriedWithBackOffAndNothingIsLostOrDoubled) {
  Collector collector;
  collector.RefuseNext(3);
  AnalyticsOptions o = Options(collector.Url());
  // Ten events in batches of at most four need at least three accepted requests, for example 4 + 4
  // + 2. The worker may send smaller batches while the loop is still logging, so the request count
  // below is only a lower bound.
  o.batchEvents = 4;
  auto s = Open(o);
  s->SetConsent(true);
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) {
    expected.push_back("e" + std::to_string(i));
    s->LogEvent(expected.back());
  }
  ASSERT_TRUE(collector.WaitForNames(10));
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(collector.Names(), expected);
  EXPECT_EQ(s->Stats().failedBatches, 3u);
  // Only accepted events count as sent; the refused batches add nothing, or the number would be
  // above ten.
  EXPECT_EQ(s->Stats().sent, 10u);
  EXPECT_GE(collector.Requests(), 3 + 3);  // three refusals, then batches of at most 4
}

TEST_F(AnalyticsTest, AGameEndedBetweenBatchesSendsTheRestOnTheNextStart) {
  Collector collector;
  collector.RefuseNext(1000);  // the collector is down for the whole first run
  {
    // The inner scope ends the first service before a second one opens the same folder.
    auto s = Open(Options(collector.Url()));
    s->SetConsent(true);
    for (int i = 0; i < 5; ++i) s->LogEvent("run1_" + std::to_string(i));
    std::this_thread::sleep_for(150ms);
  }
  // A line cut short by the kill stays unread and harms nothing.
  {
    std::ofstream cut(folder_ / "events-000001.jsonl", std::ios::app);
    cut << "{\"time\":\"2026-";
  }
  collector.RefuseNext(0);
  auto s = Open(Options(collector.Url()));
  s->SetConsent(true);
  s->LogEvent("run2_0");
  ASSERT_TRUE(collector.WaitForNames(6));
  // Time for a repeat of the first run's events to show up. The list must hold each one once, with
  // the old run's events ahead of the new one's.
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(collector.Names(),
            (std::vector<std::string>{"run1_0", "run1_1", "run1_2", "run1_3", "run1_4", "run2_0"}));
}

TEST_F(AnalyticsTest, AGameKilledWithoutWarningLosesNoEvent) {
  constexpr int kEvents = 500;
  // The child inherits folder_, which was worked out before the fork, so both processes use the
  // same folder although their ids differ.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The game: consent given, no collector reachable, killed right after the last event.
    AnalyticsOptions o = Options("http://127.0.0.1:1/collect");
    // Opened directly, since a test assertion in the child would not reach the parent's results.
    // The child leaves through _exit or the signal, so it never runs the fixture's clean-up on the
    // shared folder. SIGKILL cannot be caught: no destructor gets a chance to flush.
    auto s = AnalyticsService::Open(o);
    if (!s) ::_exit(3);
    s.value()->SetConsent(true);
    for (int i = 0; i < kEvents; ++i) s.value()->LogEvent("killed_" + std::to_string(i));
    ::kill(::getpid(), SIGKILL);
    ::_exit(4);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit code 3 means the service did not open and 4 that the kill did not take effect; either
  // would make the rest of the test meaningless.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  Collector collector;
  AnalyticsOptions o = Options(collector.Url());
  // 500 events need at least three requests at this size, as in 200 + 200 + 100.
  o.batchEvents = 200;
  auto s = Open(o);
  s->SetConsent(true);
  ASSERT_TRUE(collector.WaitForNames(kEvents));
  const auto names = collector.Names();
  ASSERT_EQ(names.size(), std::size_t(kEvents));
  for (int i = 0; i < kEvents; ++i) EXPECT_EQ(names[i], "killed_" + std::to_string(i));
}

TEST_F(AnalyticsTest, LoggingNeverWaitsForAHangingCollector) {
  testsupport::LoopbackServer hanging;
  hanging.server().Post("/collect", [&](const httplib::Request&, httplib::Response&) {
    testsupport::NapWhileServing(hanging, 20000ms);
  });
  ASSERT_TRUE(hanging.Start());
  auto s = Open(Options(hanging.Url("/collect")));
  s->SetConsent(true);
  s->LogEvent("first");
  std::this_thread::sleep_for(100ms);  // the worker now waits on the collector
  for (int i = 0; i < 200; ++i) s->LogEvent("more");
  // One "first" and 200 "more". The file is read while the request is still unanswered, so the
  // lines cannot depend on the upload finishing.
  EXPECT_EQ(Lines(s->CurrentFile()).size(), 201u);  // every line is already on disk
  // Stops the server while the service still exists. `s` was declared later, so it is destroyed
  // before `hanging`.
  hanging.Stop();
}

TEST(CollectorAddress, OnlyHttpsOrThisMachine) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://stats.example.org/collect", true},
      {"HTTPS://stats.example.org/", true},
      {"http://stats.example.org/collect", false},
      {"http://127.0.0.1:8080/c", true},
      {"http://localhost/c", true},
      {"http://localhost.evil.org/c", false},
      {"ftp://stats.example.org/", false},
      {"https://", false},
  };
  // The scheme is compared without regard to case, and plain http passes only for this machine.
  // The host must match as a whole: "localhost.evil.org" merely begins with "localhost" and is
  // refused. A scheme with no host is refused too.
  for (const Case& c : cases) EXPECT_EQ(platform::IsCollectorAddress(c.url), c.ok) << c.url;
}

}  // namespace
