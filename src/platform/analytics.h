#pragma once
// Analytics: every event is one JSON line in a local sink (the user's data folder, rotated at
// a size limit) and, when a collector address is set and the player has agreed, the sink is
// sent in batches over HTTPS by a worker thread with retries and back-off.
//
// The sink is the queue: a line is written before LogEvent returns, and the worker only moves
// its stored read position past lines the collector accepted, so a killed game loses nothing
// and resends at most the one batch that was in flight. Events logged without consent are
// marked local and never leave the device, also after a later consent.
//
// LogEvent and SetConsent run on the main thread and never wait for the network.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/result.h"
#include "platform/device.h"

namespace platform {

struct AnalyticsOptions {
  std::string folder;                    // the sink's folder (made when missing)
  std::size_t rotateBytes = 256 * 1024;  // a sink file is closed past this size
  int keepFiles = 8;                     // older sink files are removed, sent or not
  // https://...; plain http only to this machine (127.0.0.1, localhost). Empty: local only.
  std::string collectorUrl = {};
  std::size_t batchEvents = 50;
  double retryFirstSeconds = 2;  // back-off after a failed batch, doubled up to the max
  double retryMaxSeconds = 300;
  double requestTimeoutSeconds = 20;
  std::string caFile = {};   // trusted certificates instead of the system's (tests)
  Device::Clock clock = {};  // UTC time of each event; empty: the system clock
};

struct AnalyticsStats {
  std::uint64_t logged = 0;         // lines written this run
  std::uint64_t sent = 0;           // lines the collector accepted this run
  std::uint64_t failedBatches = 0;  // batches that will be retried
  double nextRetrySeconds = 0;      // the back-off in force (0 after a success)
  std::string lastError;
};

class AnalyticsService {
 public:
  // Opens the sink in options.folder (continuing the newest file) and, with a collector,
  // starts the worker. Fails naming the folder when it cannot be used.
  static core::Result<std::unique_ptr<AnalyticsService>> Open(AnalyticsOptions options);
  ~AnalyticsService();  // stops the worker (an unfinished batch stays in the sink)
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // {"time":"...Z","session":"...","seq":N,"name":"...","share":true|false} + line feed.
  void LogEvent(std::string_view name);
  // Events from now on may be sent (true) or stay on the device (false).
  void SetConsent(bool agreed);
  bool Consent() const { return consent_.load(); }
  const std::string& Session() const { return session_; }
  const std::string& Folder() const { return options_.folder; }
  // The sink file events are written to now.
  std::string CurrentFile() const;
  AnalyticsStats Stats() const;
  // Wakes the worker now instead of at the end of its back-off (tests, the game's resume).
  void RetryNow();

 private:
  explicit AnalyticsService(AnalyticsOptions options);
  struct Cursor {
    int file = 1;
    std::uint64_t offset = 0;
  };
  core::Result<void> OpenSink();
  void Rotate();
  std::string FileName(int index) const;
  void Run();
  bool SendOnce();  // false: nothing to send or a failure (back-off set)
  Cursor LoadCursor() const;
  void SaveCursor(const Cursor& c) const;

  AnalyticsOptions options_;
  std::string session_;
  std::uint64_t seq_ = 0;
  int fd_ = -1;
  std::uint64_t fileSize_ = 0;
  std::atomic<int> currentFile_{1};
  std::atomic<bool> consent_{false};
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;  // stats, wake flag, file removal
  std::condition_variable wake_;
  bool woken_ = false;
  AnalyticsStats stats_;
  std::thread worker_;
};

// Whether `url` may receive analytics: https, or http to this machine only.
bool IsCollectorAddress(const std::string& url);

}  // namespace platform
