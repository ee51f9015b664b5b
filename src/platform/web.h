#pragma once
// Web: asynchronous HTTP(S) GET of text, image bytes or a file, on one worker thread.
//
// Requests run in order on the worker; finished results wait until the frame loop calls
// Pump() at the start of a frame, which runs their callbacks on the main thread. A callback
// therefore never runs inside Get*(), Cancel() or from the worker.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

using WebHandle = std::uint64_t;  // 0 is never a valid handle

struct WebResult;

struct WebOptions {
  double timeoutSeconds = 30.0;             // whole transfer, connect included; 0 = no limit
  std::size_t maxBytes = 32 * 1024 * 1024;  // larger bodies are aborted as "too large"
  double connectSeconds = 10.0;             // name lookup and connection; 0 = curl's own
  // A transfer slower than lowSpeedBytes per second for lowSpeedSeconds is aborted, so a
  // stalled server fails long before the total limit. 0 switches the check off.
  long lowSpeedBytes = 64;
  long lowSpeedSeconds = 10;
  std::string caFile =
      {};  // trusted certificates (PEM) instead of the system's; empty: the system's
  // Runs on the worker after the transfer, before the result waits for Pump(): decoding,
  // hashing and checking belong here, not on the frame thread. Must not touch game objects.
  std::function<void(WebResult&)> onWorker = {};
};

struct WebResult {
  bool ok = false;
  long status = 0;    // HTTP status, 0 when no answer came
  std::string error;  // names the address and the reason when !ok
  std::string body;   // text or raw bytes (empty for file downloads)
  std::string path;   // the written file for GetFile
};

struct WebProgress {
  std::uint64_t received = 0;  // bytes of the body so far
  std::int64_t total = -1;     // announced body size in bytes, -1 when unknown
  bool done = false;           // finished, result waiting for Pump()
};

class Web {
 public:
  using Callback = std::function<void(const WebResult&)>;

  Web();   // starts the worker thread
  ~Web();  // Shutdown()
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;

  // Requests waiting for the worker; one asked for beyond this fails at once ("queue full").
  static constexpr std::size_t kMaxQueued = 32;
  // Pump() stops running callbacks once this much real time went into them in one frame
  // (at least one runs); the rest wait for the next frame.
  static constexpr double kPumpBudgetSeconds = 0.004;

  // Only http:// and https:// addresses are fetched; any other fails at once (reported at
  // the next Pump()). Redirects are followed, to http and https only, and never from an
  // https address to a plain http one.
  WebHandle GetText(const std::string& url, Callback done, WebOptions options = {});
  WebHandle GetBytes(const std::string& url, Callback done, WebOptions options = {});  // images
  // Streams the body into `path` (parent folders created) through `path`.part, renamed on
  // success and removed on failure.
  WebHandle GetFile(const std::string& url, const std::string& path, Callback done,
                    WebOptions options = {});

  // Stops a queued or running request; its callback will not run. False if the handle is
  // unknown or its callback already ran.
  bool Cancel(WebHandle handle);
  // Readable from the main thread while the request is known (until its callback ran).
  std::optional<WebProgress> Progress(WebHandle handle) const;
  // Main thread, start of a frame: runs the callbacks of finished requests, in order, within
  // the frame budget above.
  void Pump();
  std::size_t Queued() const;  // requests waiting for the worker
  // Aborts the running request, drops the queue (no callbacks) and joins the worker.
  void Shutdown();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  WebHandle Start(const std::string& url, const std::string& path, bool toFile, Callback done,
                  WebOptions options);
};

// A POST that blocks until it ends, with the same limits as the requests above; for worker
// threads only (analytics batches). Redirects are not followed. `stop` aborts it when set.
WebResult PostNow(const std::string& url, std::string body, const std::string& contentType,
                  const WebOptions& options, const std::atomic<bool>* stop = nullptr);

// True for an address with the http or https scheme (any letter case).
bool IsWebAddress(const std::string& url);
// True for an https address (any letter case).
bool IsSecureAddress(const std::string& url);

}  // namespace platform
