/*
 * Keeps an event log on disk and uploads the shareable part of it. The main thread appends JSON
 * lines to numbered files and rotates them; a worker thread reads the same files from a saved
 * cursor, posts batches and moves the cursor on after success. The files are the only queue
 * between the two threads. Atomics carry the current file number, consent and the stop request,
 * while the mutex guards the statistics and the wake flag. The descriptor, file size and sequence
 * number belong to the main thread.
 */
#include "platform/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "core/log.h"
#include "platform/json.h"
#include "platform/web.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Bytes the worker reads at a time, and so also the longest line it can handle.
constexpr std::size_t kReadChunk = 256 * 1024;

std::string NewSession() {
  std::random_device rd;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string s;
  for (int i = 0; i < 16; ++i) s += "0123456789abcdef"[digit(rd)];
  return s;
}

// The prefix must be given in lower case, since only s is folded. The cast keeps tolower defined
// for bytes above 127.
bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Index of a sink file name "events-000012.jsonl", 0 for anything else.
int SinkIndex(const std::string& name) {
  // 7 characters of prefix, 6 digits and 6 of suffix make 19, so "events-000012.jsonl" gives 12.
  // Real files start at 1, which leaves 0 free to mean "not a sink file".
  if (name.size() != 19 || name.rfind("events-", 0) != 0 || name.substr(13) != ".jsonl") return 0;
  int v = 0;
  for (char c : name.substr(7, 6)) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

bool IsCollectorAddress(const std::string& url) {
  // The scheme alone is 8 characters, so something must follow it.
  if (StartsWithNoCase(url, "https://") && url.size() > 8) return true;
  for (std::string_view local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    if (!StartsWithNoCase(url, local)) continue;
    // The host has to end here, at a port, a path or the end of the text; a longer name that
    // merely begins with localhost is refused.
    const char next = url.size() > local.size() ? url[local.size()] : '\0';
    if (next == '\0' || next == ':' || next == '/') return true;
  }
  return false;
}

AnalyticsService::AnalyticsService(AnalyticsOptions options)
    : options_(std::move(options)), session_(NewSession()) {}

core::Result<std::unique_ptr<AnalyticsService>> AnalyticsService::Open(AnalyticsOptions options) {
  if (options.folder.empty()) return core::Fail("analytics: no folder for the event sink");
  if (!options.collectorUrl.empty() && !IsCollectorAddress(options.collectorUrl)) {
    core::Log::Error("analytics: collector " + options.collectorUrl +
                     " refused: only https addresses receive events; they stay on the device");
    // A refused collector is not a failure: with the address cleared no worker starts and logging
    // goes on locally.
    options.collectorUrl.clear();
  }
  // These floors keep the loops working: with keepFiles at 1 each rotation would delete the file
  // just finished, and a batch size of 0 would never gather a line.
  options.rotateBytes = std::max<std::size_t>(options.rotateBytes, 1024);
  options.keepFiles = std::max(options.keepFiles, 2);
  options.batchEvents = std::max<std::size_t>(options.batchEvents, 1);
  std::unique_ptr<AnalyticsService> service(new AnalyticsService(std::move(options)));
  if (auto opened = service->OpenSink(); !opened) return core::Fail(opened.error());
#ifdef __EMSCRIPTEN__
  // A page without cross-origin isolation has no threads: the events stay in the sink.
  if (!service->options_.collectorUrl.empty())
    core::Log::Info("analytics: events are kept on the device in the browser build");
#else
  // Started last, once OpenSink has set the current file number. The raw pointer stays valid
  // because the destructor joins the thread before the object goes away.
  if (!service->options_.collectorUrl.empty())
    service->worker_ = std::thread([s = service.get()] { s->Run(); });
#endif
  return service;
}

AnalyticsService::~AnalyticsService() {
  {
    // Setting the flag under the mutex prevents a missed wake-up: the worker cannot be between
    // testing its wait condition and falling asleep.
    std::lock_guard lock(mutex_);
    stop_.store(true);
    wake_.notify_all();
  }
  if (worker_.joinable()) worker_.join();
  if (fd_ >= 0) ::close(fd_);
}

std::string AnalyticsService::FileName(int index) const {
  char name[32];
  std::snprintf(name, sizeof name, "events-%06d.jsonl", index);
  return (fs::path(options_.folder) / name).string();
}

std::string AnalyticsService::CurrentFile() const { return FileName(currentFile_.load()); }

core::Result<void> AnalyticsService::OpenSink() {
  std::error_code ec;
  fs::create_directories(options_.folder, ec);
  if (ec) return core::Fail("analytics: cannot create " + options_.folder + ": " + ec.message());
  int newest = 0;
  for (const auto& entry : fs::directory_iterator(options_.folder, ec))
    newest = std::max(newest, SinkIndex(entry.path().filename().string()));
  // Continues the highest-numbered file, or starts at 1 in an empty folder.
  currentFile_.store(std::max(newest, 1));
  const std::string file = CurrentFile();
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) return core::Fail("analytics: cannot write " + file);
  fileSize_ = fs::file_size(file, ec);
  // On error file_size returns the largest possible value, which would force a rotation below.
  if (ec) fileSize_ = 0;
  // A game killed mid-line left half a line: end it, so the next event is not glued onto it.
  if (fileSize_ > 0) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(fileSize_ - 1));
    if (in.get() != '\n' && ::write(fd_, "\n", 1) == 1) ++fileSize_;
  }
  if (fileSize_ >= options_.rotateBytes) Rotate();
  return {};
}

void AnalyticsService::Rotate() {
  // Closed before the new number is published: once the worker sees a higher number, the old file
  // no longer grows.
  if (fd_ >= 0) ::close(fd_);
  const int next = currentFile_.load() + 1;
  {
    std::lock_guard lock(mutex_);
    currentFile_.store(next);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(options_.folder, ec)) {
      const int index = SinkIndex(entry.path().filename().string());
      // With next = 10 and keepFiles = 8, files 1 and 2 go and 3 to 9 stay, making 8 with the new
      // one. The index test spares other files in the folder, such as the upload cursor.
      if (index > 0 && index <= next - options_.keepFiles) fs::remove(entry.path(), ec);
    }
  }
  const std::string file = CurrentFile();
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  fileSize_ = 0;
  if (fd_ < 0) core::Log::Error("analytics: cannot write " + file + "; events are not kept");
}

void AnalyticsService::LogEvent(std::string_view name) {
  Json line = Json::object();
  const UtcTime now = options_.clock ? options_.clock() : std::chrono::system_clock::now();
  line["time"] = Device::FormatUtc(now);
  line["session"] = session_;
  line["seq"] = ++seq_;
  line["name"] = std::string(name);
  // Consent is fixed in the line at logging time; the worker judges each line by this mark.
  line["share"] = consent_.load();
  const std::string text = DumpJson(line) + "\n";
  if (fd_ >= 0) {
    // One write per line: O_APPEND keeps it whole next to the worker's reads.
    std::size_t done = 0;
    // write may take only part of the line, so the rest is offered again until done or refused.
    while (done < text.size()) {
      const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (done < text.size()) core::Log::Error("analytics: cannot write " + CurrentFile());
    fileSize_ += done;
  }
  std::string note;
  {
    std::lock_guard lock(mutex_);
    ++stats_.logged;
    woken_ = true;
    // Takes the worker's last error, so that the main thread logs it once, outside the lock.
    note.swap(stats_.lastError);
  }
  wake_.notify_one();
  if (!note.empty()) core::Log::Warning(note);
  // Checked after the write, so a line is never split across files; a file may pass the limit by
  // its last line.
  if (fileSize_ >= options_.rotateBytes) Rotate();
}

void AnalyticsService::SetConsent(bool agreed) {
  consent_.store(agreed);
  // The flag is stored before the wake, so the worker finds it set. Withdrawal needs no wake, as
  // each pass tests the flag first.
  if (agreed) RetryNow();
}

void AnalyticsService::RetryNow() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
    // Zero is the signal that ends a back-off wait; woken_ ends an idle one. The worker's own
    // back-off value is kept, so a further failure after 2 seconds still gives 4.
    stats_.nextRetrySeconds = 0;
  }
  wake_.notify_one();
}

AnalyticsStats AnalyticsService::Stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

// A missing or malformed file yields the default cursor, file 1 at offset 0, so reading restarts
// at the oldest file still there.
AnalyticsService::Cursor AnalyticsService::LoadCursor() const {
  Cursor c;
  std::ifstream in(fs::path(options_.folder) / "upload-cursor.txt");
  long long file = 0, offset = 0;
  if (in >> file >> offset && file > 0 && offset >= 0) {
    c.file = static_cast<int>(file);
    c.offset = static_cast<std::uint64_t>(offset);
  }
  return c;
}

void AnalyticsService::SaveCursor(const Cursor& c) const {
  // Written aside and renamed: a kill mid-write keeps the previous position.
  const fs::path final = fs::path(options_.folder) / "upload-cursor.txt";
  const fs::path part = fs::path(options_.folder) / "upload-cursor.txt.part";
  {
    std::ofstream out(part, std::ios::trunc);
    out << c.file << ' ' << c.offset << '\n';
    if (!out) return;
  }
  std::error_code ec;
  // The block above has closed the stream, so its text is flushed before the rename. If the rename
  // fails, the old position stays on disk and a restart resends from there.
  fs::rename(part, final, ec);
}

void AnalyticsService::Run() {
  Cursor cursor = LoadCursor();
  double backoff = 0;
  while (!stop_.load()) {
    bool sent = false;
    bool failed = false;
    if (consent_.load()) {
      // Gather shared lines from the cursor on, across finished sink files.
      std::vector<std::string> batch;
      // A working copy: cursor itself stays put until the batch is accepted, so a failed batch is
      // gathered again from the same place.
      Cursor pos = cursor;
      while (batch.size() < options_.batchEvents) {
        // Read before the file is opened. If it is already past pos.file, that file was complete
        // by then and the read below cannot miss a late line.
        const int current = currentFile_.load();
        std::ifstream in(FileName(pos.file), std::ios::binary);
        if (!in) {
          if (pos.file >= current) break;
          pos = {pos.file + 1, 0};  // removed by rotation (or never written): the next one
          continue;
        }
        in.seekg(static_cast<std::streamoff>(pos.offset));
        std::string chunk(kReadChunk, '\0');
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        chunk.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        const std::uint64_t base = pos.offset;
        std::size_t at = 0;
        while (batch.size() < options_.batchEvents) {
          const std::size_t end = chunk.find('\n', at);
          if (end == std::string::npos) break;  // a line still being written waits
          std::string_view text(chunk.data() + at, end - at);
          auto parsed = ParseJson(text, "analytics sink");
          // Local or unparsable lines are left out of the batch, but the position still moves past
          // them.
          if (parsed && JsonBool(parsed.value(), "share").value_or(false)) batch.emplace_back(text);
          at = end + 1;
        }
        // A chunk without any line end is not ours to wait on: skip it.
        if (at == 0 && chunk.size() == kReadChunk) at = chunk.size();
        // Counts whole lines only: from offset 1000, with the last line end at byte 250 of the
        // chunk, the next read starts at 1251.
        pos.offset = base + at;
        if (batch.size() >= options_.batchEvents) break;
        if (chunk.size() == kReadChunk) continue;  // more of this file to read
        // The file being written may still grow; a finished one is done, even if a kill cut
        // its last line short.
        if (pos.file >= current) break;
        pos = {pos.file + 1, 0};
      }
      if (batch.empty()) {
        // Only lines not to be shared were passed; saving the position spares reading them again
        // after a restart.
        if (pos.file != cursor.file || pos.offset != cursor.offset) {
          cursor = pos;
          SaveCursor(cursor);
        }
      } else {
        std::string body = "{\"events\":[";
        // Each line is already a JSON object, so joining them with commas makes a valid array.
        for (std::size_t i = 0; i < batch.size(); ++i) body += (i ? "," : "") + batch[i];
        body += "]}";
        WebOptions o;
        o.timeoutSeconds = options_.requestTimeoutSeconds;
        o.maxBytes = 64 * 1024;
        o.caFile = options_.caFile;
        // Posted without holding the mutex, so LogEvent is not held up by a slow request.
        WebResult r =
            PostNow(options_.collectorUrl, std::move(body), "application/json", o, &stop_);
        if (r.ok && r.status >= 200 && r.status < 300) {
          cursor = pos;
          SaveCursor(cursor);
          backoff = 0;
          sent = true;
          std::lock_guard lock(mutex_);
          stats_.sent += batch.size();
          stats_.nextRetrySeconds = 0;
        } else if (!stop_.load()) {
          // With the defaults the waits run 2, 4, 8 and so on to 256, then stay at 300 seconds. A
          // request that fails during shutdown is not counted.
          backoff = backoff <= 0 ? options_.retryFirstSeconds
                                 : std::min(options_.retryMaxSeconds, backoff * 2);
          failed = true;
          std::lock_guard lock(mutex_);
          ++stats_.failedBatches;
          stats_.nextRetrySeconds = backoff;
          stats_.lastError = "analytics: " + std::to_string(batch.size()) + " events not sent (" +
                             (r.ok ? "HTTP " + std::to_string(r.status) : r.error) +
                             "), kept for a retry";
        }
      }
    }
    if (sent) continue;  // more may be waiting
    std::unique_lock lock(mutex_);
    if (failed) {
      // New events do not cut the back-off short; RetryNow does.
      const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(backoff);
      woken_ = false;
      wake_.wait_until(lock, until, [&] { return stop_.load() || stats_.nextRetrySeconds == 0; });
    } else {
      // An event logged during the pass has already set woken_, so the wait returns at once
      // instead of sleeping past it.
      wake_.wait(lock, [&] { return stop_.load() || woken_; });
    }
    // Cleared under the lock before the next pass reads the files. A line is written before its
    // flag is set, so that pass finds it.
    woken_ = false;
  }
}

}  // namespace platform
