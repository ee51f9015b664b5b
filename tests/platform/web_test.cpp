/*
 * Exercises platform::Web against a small HTTP server on the loopback interface: results, byte
 * limits, timeouts, refused schemes, downloads, cancelling and shutdown. Each WebTest owns a
 * TinyServer, whose acceptor thread hands every accepted connection to a thread of its own. A test
 * starts a request and then calls Pump in a loop, because finished results reach their callbacks
 * there, on the calling thread. The server's request counter tells the tests which requests really
 * went over the wire.
 */
#include "platform/web.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using platform::Web;
using platform::WebHandle;
using platform::WebOptions;
using platform::WebResult;
using namespace std::chrono_literals;

namespace {

// A tiny HTTP server on 127.0.0.1 (ephemeral port) with a few fixed routes. Each connection
// gets its own thread; everything stops and is joined when the server goes away.
class TinyServer {
 public:
  TinyServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so parallel runs do not collide; getsockname
    // below reads the choice back for Url.
    addr.sin_port = 0;
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 16) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
      // The acceptor is not running on this path, which is why the destructor asks joinable()
      // first.
      return;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }

  ~TinyServer() {
    // The order matters. The flag ends the accept loop within one 20 ms poll and "/slow" within
    // about one 30 ms step. The acceptor is joined before connections_ is walked, since it is the
    // thread that appends to it, and the listener is closed once nothing polls it. A connection
    // still waiting for its request can hold the join for up to the 2 s poll in Serve.
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& t : connections_) t.join();
    ::close(listener_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Requests() const { return requests_; }

 private:
  void Accept() {
    // Bounded: a test that forgets the server still ends with it.
    auto deadline = std::chrono::steady_clock::now() + 60s;
    // Finished threads stay in connections_ until the destructor joins them, so the cap of 64
    // counts all connections ever accepted by this server, not the open ones.
    while (!stop_ && std::chrono::steady_clock::now() < deadline && connections_.size() < 64) {
      pollfd p{listener_, POLLIN, 0};
      // Waiting in short polls instead of a blocking accept lets the loop notice stop_; otherwise
      // the destructor's join could hang.
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      // The descriptor is captured by value because the local is gone on the next turn. Closing it
      // here, after Serve, covers each of Serve's early returns.
      connections_.emplace_back([this, fd] {
        Serve(fd);
        ::close(fd);
      });
    }
  }

  // MSG_NOSIGNAL matters when the client has already hung up, for instance after its byte limit:
  // the default SIGPIPE would end the whole test process.
  void Send(int fd, const std::string& data) { ::send(fd, data.data(), data.size(), MSG_NOSIGNAL); }

  void Serve(int fd) {
    std::string request;
    char buffer[1024];
    // A request may arrive in pieces, so reading goes on to the blank line that ends the headers,
    // or to about 8 KB. A client that closes or stays silent for 2 s is dropped without an answer
    // and without being counted.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) return;
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, n);
    }
    ++requests_;
    // Assumes a GET. In "GET /hello HTTP/1.1" the path starts at index 4 and the next space is at
    // 10, so 10 - 4 = 6 characters are taken: "/hello".
    std::string path = request.substr(4, request.find(' ', 4) - 4);
    // Without a Content-Length the body ends where the connection closes, so the client cannot
    // know the size in advance.
    auto ok = [&](const std::string& body, bool withLength = true) {
      Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n" +
                   (withLength ? "Content-Length: " + std::to_string(body.size()) + "\r\n"
                               : std::string()) +
                   "\r\n" + body);
    };
    if (path == "/hello") {
      ok("hello, lumivo");
    } else if (path == "/image") {
      // The explicit length keeps the two zero bytes at the end; built from a plain C string, the
      // body would stop before them.
      ok(std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    } else if (path == "/big") {
      ok(std::string(100000, 'x'));
    } else if (path == "/stream-big") {
      ok(std::string(100000, 'y'), false);  // no length: only counting the body can stop it
    } else if (path == "/slow") {
      // Announces 10 bytes but sends 5, so the client keeps waiting. The loop holds the connection
      // for about 100 x 30 ms = 3 s, well past the 0.3 s timeout used below, unless the server
      // stops or the client leaves.
      Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n12345");
      for (int i = 0; i < 100 && !stop_; ++i) {
        std::this_thread::sleep_for(30ms);
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0) return;  // the client hung up
      }
    } else if (path == "/moved") {
      Send(fd,
           "HTTP/1.1 302 Found\r\nLocation: /hello\r\nContent-Length: 0\r\nConnection: "
           "close\r\n\r\n");
    } else if (path == "/to-ftp") {
      Send(fd,
           "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/x\r\nContent-Length: 0\r\nConnection: "
           "close\r\n\r\n");
    } else {
      Send(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
  }

  int listener_ = -1;
  int port_ = 0;
  // Set by the test's thread and read by the acceptor and the connection threads, hence atomic.
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // touched by the acceptor only until it is joined
};

class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loopback traffic must never be sent to a proxy from the environment.
    for (const char* v :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
      ::unsetenv(v);
    }
  }

  // Pumps like a frame loop until `done` or 10 s.
  static bool PumpUntil(Web& web, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      web.Pump();
      std::this_thread::sleep_for(2ms);
    }
    // Asked once more, so a condition met during the last step still counts after the deadline.
    return done();
  }

  // Runs one request to its callback and answers the result.
  WebResult Fetch(Web& web, const std::function<WebHandle(Web::Callback)>& start) {
    // Empty means that no callback has come, which a failed result could not express. After a
    // timeout the test records a failure and carries on with a default result.
    std::optional<WebResult> result;
    start([&](const WebResult& r) { result = r; });
    EXPECT_TRUE(PumpUntil(web, [&] { return result.has_value(); }));
    return result.value_or(WebResult{});
  }

  // A fixture member outlives the Web objects local to the test bodies, so the server is still
  // there while they shut down.
  TinyServer server_;
};

TEST_F(WebTest, CallbacksRunOnlyInsidePump) {
  Web web;
  int calls = 0;
  std::thread::id callbackThread;
  WebResult got;
  WebHandle h = web.GetText(server_.Url("/hello"), [&](const WebResult& r) {
    ++calls;
    got = r;
    callbackThread = std::this_thread::get_id();
  });
  ASSERT_NE(h, 0u);
  auto deadline = std::chrono::steady_clock::now() + 10s;
  // Deliberately no Pump here: the transfer has to finish in the background while the callback is
  // held back.
  while (!web.Progress(h)->done && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(2ms);
  ASSERT_TRUE(web.Progress(h)->done);
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(calls, 0);  // finished, but waits for the frame
  // 13 is the length of "hello, lumivo", and the total matches the Content-Length the server sent.
  EXPECT_EQ(web.Progress(h)->received, 13u);
  EXPECT_EQ(web.Progress(h)->total, 13);

  web.Pump();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_TRUE(got.ok) << got.error;
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "hello, lumivo");
  // Once the callback has run the handle is forgotten, and a further Pump must not deliver the
  // result again.
  EXPECT_FALSE(web.Progress(h).has_value());
  web.Pump();
  EXPECT_EQ(calls, 1);
}

TEST_F(WebTest, ResultsForEachOutcome) {
  struct Case {
    const char* path;
    WebOptions options;
    bool ok;
    const char* expect;  // body when ok, a fragment of the error otherwise
  };
  // The options are given by position: the timeout in seconds, then maxBytes.
  const Case cases[] = {
      {"/moved", {}, true, "hello, lumivo"},
      {"/missing", {}, false, "/missing: HTTP 404"},
      {"/big", {5.0, 1000}, false, "/big: too large (more than 1000 bytes)"},
      {"/stream-big", {5.0, 1000}, false, "/stream-big: too large (more than 1000 bytes)"},
      {"/slow", {0.3, 1000}, false, "/slow: timed out after 0.3 s"},
      {"/to-ftp", {}, false, "only http and https addresses are allowed"},
  };
  Web web;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WebResult r = Fetch(
        web, [&](Web::Callback cb) { return web.GetText(server_.Url(c.path), cb, c.options); });
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (c.ok) {
      EXPECT_EQ(r.body, c.expect);
    } else {
      EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
      // rfind with position 0 is a "starts with" test. For "/to-ftp" this means the error names
      // the address asked for, not the redirect target.
      EXPECT_EQ(r.error.rfind(server_.Url(c.path), 0), 0u)
          << "the error names the address: " << r.error;
      // A failure hands out no partial body, even for "/slow", where 5 bytes had been sent.
      EXPECT_TRUE(r.body.empty());
    }
  }
  // The byte limit is inclusive: an answer of exactly the limit arrives, one byte over is
  // refused, with a length given ("/big") and without one ("/stream-big").
  for (const char* path : {"/big", "/stream-big"}) {
    for (auto [limit, fits] : {std::pair{100000, true}, std::pair{99999, false}}) {
      SCOPED_TRACE(std::string(path) + " within " + std::to_string(limit));
      WebOptions o;
      o.maxBytes = limit;
      WebResult r =
          Fetch(web, [&](Web::Callback cb) { return web.GetText(server_.Url(path), cb, o); });
      EXPECT_EQ(r.ok, fits) << r.error;
      EXPECT_EQ(r.body.size(), fits ? 100000u : 0u);
    }
  }
  WebResult image =
      Fetch(web, [&](Web::Callback cb) { return web.GetBytes(server_.Url("/image"), cb); });
  EXPECT_EQ(image.body, std::string("\x89PNG\r\n\x1a\n\0\0", 10));
}

TEST_F(WebTest, OtherSchemesFailAtOnceWithoutTheNetwork) {
  Web web;
  // "http:/x" has an allowed scheme but lacks the second slash, and is refused like the others.
  for (const char* url :
       {"ftp://127.0.0.1/file", "file:///etc/passwd", "javascript:alert(1)", "", "http:/x"}) {
    SCOPED_TRACE(url);
    bool called = false;
    WebResult got;
    web.GetText(url, [&](const WebResult& r) {
      called = true;
      got = r;
    });
    // Even a refusal known at once waits for Pump, so a caller never has its callback run inside
    // GetText.
    EXPECT_FALSE(called);
    web.Pump();
    ASSERT_TRUE(called);
    EXPECT_FALSE(got.ok);
    EXPECT_NE(got.error.find("only http and https addresses are allowed"), std::string::npos)
        << got.error;
  }
  EXPECT_EQ(server_.Requests(), 0);
  EXPECT_TRUE(platform::IsWebAddress("HTTPS://Example.org/"));
}

TEST_F(WebTest, DownloadsAFileAndLeavesNothingOnFailure) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("lumivo_web_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The test does not create "bundle", so the download has to make the missing folders itself.
  std::string path = (dir / "bundle" / "content.bin").string();
  Web web;
  WebResult r =
      Fetch(web, [&](Web::Callback cb) { return web.GetFile(server_.Url("/big"), path, cb); });
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, path);
  EXPECT_TRUE(r.body.empty());
  EXPECT_EQ(fs::file_size(path), 100000u);

  std::string other = (dir / "bundle" / "other.bin").string();
  // The 10-byte limit is passed while the body is streaming, after a download has begun. Neither
  // the target nor a ".part" file beside it may remain.
  r = Fetch(web, [&](Web::Callback cb) {
    return web.GetFile(server_.Url("/stream-big"), other, cb, {5.0, 10});
  });
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(fs::exists(other));
  EXPECT_FALSE(fs::exists(other + ".part"));
  fs::remove_all(dir);
}

TEST_F(WebTest, CancelledRequestsNeverCallBack) {
  Web web;
  int calls = 0;
  auto count = [&](const WebResult&) { ++calls; };
  WebHandle slow = web.GetText(server_.Url("/slow"), count, {10.0, 1000});
  WebHandle queued = web.GetText(server_.Url("/hello"), count);
  EXPECT_TRUE(web.Cancel(queued));
  // Waits until the server has counted "/slow", so that the Cancel below meets a running transfer
  // and not a queued one.
  ASSERT_TRUE(PumpUntil(web, [&] { return server_.Requests() >= 1; }));
  EXPECT_TRUE(web.Cancel(slow));  // running: aborted
  EXPECT_FALSE(web.Cancel(slow));
  EXPECT_FALSE(web.Progress(slow).has_value());

  // A result that finished but was not pumped yet can still be cancelled.
  WebHandle waiting = web.GetText(server_.Url("/hello"), count);
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!web.Progress(waiting)->done && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(2ms);
  EXPECT_TRUE(web.Cancel(waiting));
  web.Pump();

  bool next = false;  // and the worker is free for the next one
  web.GetText(server_.Url("/hello"), [&](const WebResult& r) { next = r.ok; });
  ASSERT_TRUE(PumpUntil(web, [&] { return next; }));
  EXPECT_EQ(calls, 0);
  // The three are "/slow", the finished but cancelled "/hello", and the last "/hello".
  EXPECT_EQ(server_.Requests(), 3);  // the cancelled queued request never reached the server
}

TEST_F(WebTest, ShutdownDuringATransferJoinsWithoutCallbacks) {
  int calls = 0;
  {
    Web web;
    web.GetText(server_.Url("/slow"), [&](const WebResult&) { ++calls; }, {10.0, 1000});
    web.GetText(server_.Url("/hello"), [&](const WebResult&) { ++calls; });
    auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits without pumping, so "/slow" is under way at the shutdown and no callback has had a
    // chance to run.
    while (server_.Requests() == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(2ms);
    web.Shutdown();
    web.Pump();
    web.GetText(server_.Url("/hello"), [&](const WebResult& r) {
      EXPECT_NE(r.error.find("shut down"), std::string::npos) << r.error;
    });
    web.Pump();
  }
  // Checked after the block, so callbacks made by the destructor of web would be counted too.
  EXPECT_EQ(calls, 0);
}

}  // namespace
