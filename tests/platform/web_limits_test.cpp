// The network's limits against a loopback server that answers badly on purpose: a stalled
// connection, a trickle, an https address redirecting to plain http, a flood of requests and
// callbacks that would hold up a frame.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "platform/web.h"
#include "support/loopback_server.h"

using platform::Web;
using platform::WebOptions;
using platform::WebResult;
using testsupport::LoopbackServer;
using namespace std::chrono_literals;

namespace {

// Callbacks run inside Pump, on the calling thread, so waiting without pumping would never see a
// result. The condition is tested once more at the end, so one met by the last Pump counts even
// past the deadline.
bool PumpUntil(Web& web, const std::function<bool()>& done, std::chrono::seconds limit = 15s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    web.Pump();
    std::this_thread::sleep_for(2ms);
  }
  return done();
}

// Turns a callback request into a blocking call. If no answer comes within PumpUntil's limit the
// test is marked failed but goes on, with a default WebResult.
WebResult Get(Web& web, const std::string& url, WebOptions options) {
  std::optional<WebResult> result;
  web.GetText(
      url, [&](const WebResult& r) { result = r; }, std::move(options));
  EXPECT_TRUE(PumpUntil(web, [&] { return result.has_value(); })) << url;
  return result.value_or(WebResult{});
}

class WebLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Proxy settings from the environment could send the loopback requests elsewhere.
    testsupport::ClearProxyEnvironment();
    auto& s = plain_.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    // Headers at once, then one byte a second: alive but far too slow.
    s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
        testsupport::NapWhileServing(plain_, 1000ms);
        // Returning false ends the response, so a server being stopped does not go on trickling.
        return !plain_.Stopping() && sink.write("x", 1);
      });
    });
    // Accepted, then nothing at all.
    s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      // Longer than the 10 s the tests allow, so a late answer cannot be mistaken for a prompt
      // drop.
      testsupport::NapWhileServing(plain_, 20000ms);
      res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(plain_.Start());
  }

  LoopbackServer plain_;
};

TEST_F(WebLimitsTest, SlowAndSilentServersAreDroppedLongBeforeTheTotalLimit) {
  Web web;
  WebOptions o;
  // The total limit is far above the 10 s checked below, so only the low-speed rule can end the
  // request in time. One byte a second and none at all are both under 64.
  o.timeoutSeconds = 30;
  o.lowSpeedBytes = 64;
  o.lowSpeedSeconds = 1;
  for (const char* path : {"/trickle", "/hang"}) {
    SCOPED_TRACE(path);
    const auto start = std::chrono::steady_clock::now();
    WebResult r = Get(web, plain_.Url(path), o);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(std::string(path) + ": too slow (under 64 bytes/s for 1 s)"),
              std::string::npos)
        << r.error;
    EXPECT_LT(took, 10s);
  }
}

TEST_F(WebLimitsTest, AConnectionThatIsNeverTakenHitsTheConnectLimit) {
  // A listener whose queue is full: the kernel drops further connection requests, so the
  // client waits on the handshake exactly like a dead host.
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and the kernel picks a free one; getsockname then reads it back for
  // the URL.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  socklen_t len = sizeof addr;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  std::vector<int> fillers;
  // Nothing ever accepts, so these connections keep their places in the queue. Four are more than
  // a backlog of 0 holds, and non-blocking sockets keep the test itself from waiting on those that
  // don't fit.
  for (int i = 0; i < 4; ++i) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(fd);
  }
  // Gives the handshakes time to fill the queue before the client tries.
  std::this_thread::sleep_for(50ms);

  Web web;
  WebOptions o;
  o.timeoutSeconds = 30;
  // Well under the 30 s total, and the error must name this figure, which shows which limit ended
  // the request.
  o.connectSeconds = 0.5;
  const auto start = std::chrono::steady_clock::now();
  WebResult r = Get(web, "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x", o);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("could not connect within 0.5 s"), std::string::npos) << r.error;
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  // Closed only after the request has ended, since closing them earlier could free a place in the
  // queue.
  for (int fd : fillers) ::close(fd);
  ::close(listener);
}

TEST_F(WebLimitsTest, HttpsNeverFollowsARedirectToPlainHttp) {
  auto cert = testsupport::TestCertificate::Make();
  LoopbackServer tls(cert.certFile, cert.keyFile);
  const std::string plainHello = plain_.Url("/hello");
  tls.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secure hello", "text/plain");
  });
  tls.server().Get(
      "/stay", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
  tls.server().Get("/away", [plainHello](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(plainHello);
  });
  ASSERT_TRUE(tls.Start());

  Web web;
  WebOptions o;
  // Makes the test certificate acceptable to the client. Without it both requests could fail on
  // the certificate and the redirect would never be reached.
  o.caFile = cert.certFile;
  WebResult stay = Get(web, tls.Url("/stay"), o);
  EXPECT_TRUE(stay.ok) << stay.error;
  // The two servers answer /hello with different texts, so this body proves the redirect stayed on
  // https.
  EXPECT_EQ(stay.body, "secure hello");

  WebResult away = Get(web, tls.Url("/away"), o);
  EXPECT_FALSE(away.ok);
  // The plain server's "hello" must not come through along with the error.
  EXPECT_TRUE(away.body.empty());
  EXPECT_NE(away.error.find("refused a redirect from https"), std::string::npos) << away.error;

  // Plain http may still go to https or http.
  WebResult plain = Get(web, plain_.Url("/hello"), {});
  // The very address that /away points to answers when asked directly, so the refusal above was
  // not due to a dead target.
  EXPECT_TRUE(plain.ok);
  std::filesystem::remove_all(cert.folder);
}

TEST_F(WebLimitsTest, TheQueueIsBoundedAndRefusalsAreReported) {
  Web web;
  WebOptions slow;
  // Keeps the worker busy for about 2 s, the time in which the queue must be filled.
  slow.lowSpeedSeconds = 2;
  std::vector<std::string> errors;
  int fine = 0;
  auto done = [&](const WebResult& r) {
    if (r.ok)
      ++fine;
    else
      errors.push_back(r.error);
  };
  // The worker is held by the hanging request; the queue behind it fills up.
  web.GetText(plain_.Url("/hang"), done, slow);
  const auto taken = std::chrono::steady_clock::now() + 5s;
  // Queued() falls to 0 once the worker has taken the hanging request. Filling earlier could leave
  // that request counted in the queue, and one of the following ones would be refused too early.
  while (web.Queued() > 0 && std::chrono::steady_clock::now() < taken)
    std::this_thread::sleep_for(2ms);
  for (std::size_t i = 0; i < Web::kMaxQueued; ++i) web.GetText(plain_.Url("/hello"), done);
  EXPECT_EQ(web.Queued(), Web::kMaxQueued);
  web.GetText(plain_.Url("/hello"), done);  // one too many
  // The hanging request has not failed yet, so the one error delivered by now is the refusal.
  web.Pump();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("too many requests waiting (32), not sent"), std::string::npos);
  ASSERT_TRUE(PumpUntil(
      web, [&] { return fine == int(Web::kMaxQueued); }, 20s));
  // Of the 34 requests, 32 succeeded and two failed: the refused one and this one.
  EXPECT_EQ(errors.size(), 2u);  // the hanging one, dropped as too slow
}

TEST_F(WebLimitsTest, CallbacksSpreadOverFramesAndWorkRunsOnTheWorker) {
  Web web;
  const auto main = std::this_thread::get_id();
  std::vector<int> order;
  int onWorkerElsewhere = 0;
  WebOptions o;
  // Runs before the callback and may alter the result: "hello" becomes "hello!", which each
  // callback checks.
  o.onWorker = [&](WebResult& r) {
    if (std::this_thread::get_id() != main) ++onWorkerElsewhere;
    r.body += "!";  // the callback sees what the worker made
  };
  constexpr int kCount = 5;
  std::vector<platform::WebHandle> handles;
  for (int i = 0; i < kCount; ++i)
    handles.push_back(web.GetText(
        plain_.Url("/hello"),
        [&, i](const WebResult& r) {
          EXPECT_EQ(r.body, "hello!");
          order.push_back(i);
          // Five of these take at least 15 ms together, so a Pump that stops early must leave some
          // for later frames.
          std::this_thread::sleep_for(3ms);  // a heavy callback
        },
        o));
  // Wait until all are finished on the worker, without running callbacks.
  auto allDone = [&] {
    // Progress is polled without pumping, so the finished results pile up undelivered. A handle
    // without progress counts as not done.
    for (auto h : handles)
      if (auto p = web.Progress(h); !p || !p->done) return false;
    return true;
  };
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!allDone() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(allDone());
  web.Pump();
  // One Pump must run at least one callback, however heavy, or the queue would never drain, but
  // not all five.
  EXPECT_GE(order.size(), 1u);
  EXPECT_LT(order.size(), std::size_t(kCount)) << "one frame ran every heavy callback";
  ASSERT_TRUE(PumpUntil(web, [&] { return order.size() == kCount; }));
  // Spreading the callbacks over several Pumps keeps them in the order of the requests.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(onWorkerElsewhere, kCount);
}

}  // namespace
