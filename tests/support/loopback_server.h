#pragma once
// An HTTP (or HTTPS) server on 127.0.0.1 for tests of the network code: routes are set on
// `server()` before Start(); stopped and joined when it goes. No outside network is used.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackServer {
 public:
  LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}
  // HTTPS with the given PEM certificate and key files.
  LoopbackServer(const std::string& certFile, const std::string& keyFile)
      : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())),
        secure_(true) {}
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return *server_; }
  // Binds an ephemeral port and serves on a thread; false when nothing could be bound.
  bool Start() {
    // One request per connection: a kept-alive client would hold Stop() for seconds.
    server_->set_keep_alive_max_count(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }
  void Stop() {
    stopping_ = true;
    if (thread_.joinable()) {
      server_->stop();
      thread_.join();
    }
  }
  // Handlers that wait (slow and hanging answers) end early once this is set.
  bool Stopping() const { return stopping_; }
  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return std::string(secure_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  bool secure_ = false;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

// Sleeps up to `total` in small steps, ending early when the server stops.
inline void NapWhileServing(const LoopbackServer& s, std::chrono::milliseconds total) {
  const auto end = std::chrono::steady_clock::now() + total;
  while (!s.Stopping() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Loopback traffic must never go to a proxy named in the environment.
void ClearProxyEnvironment();

// A self-signed certificate for 127.0.0.1 and its key, written as PEM files into a fresh
// temporary folder (made with OpenSSL here, so no key is kept in the tree).
struct TestCertificate {
  std::string folder, certFile, keyFile;
  static TestCertificate Make();
};

}  // namespace testsupport
