// Web in the browser: the page's own fetch (XMLHttpRequest through emscripten's fetch) in place
// of curl and its worker thread. Requests run side by side in the browser; their results wait
// for Pump() as on the desktop, and the same limits hold: the total time, the time to a first
// answer (the connection), a stalled transfer, the size cap and https only.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

#include "platform/web.h"

namespace platform {
namespace {

// One request from Start until Pump delivers it. While fetch is set, the browser's request is open
// and has to be closed; finished means that result is settled and waits for its turn.
struct Request {
  WebHandle handle = 0;
  std::string url, path;
  bool toFile = false;
  WebOptions options;
  Web::Callback done;
  emscripten_fetch_t* fetch = nullptr;
  // Times are in seconds, as Now() gives them. total stays -1 until the size is known.
  double started = 0, lastProgressAt = 0;
  std::uint64_t received = 0, receivedAtCheck = 0;
  std::int64_t total = -1;
  bool answered = false, finished = false;
  WebResult result;
};

double Now() { return emscripten_get_now() / 1000.0; }

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() <= prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Settles the result without calling done, which is left to Pump. The body is cleared so that a
// failure carries no partial data.
void Fail(Request& r, const std::string& reason) {
  r.result.ok = false;
  r.result.error = r.url + ": " + reason;
  r.result.body.clear();
  r.finished = true;
}

// Serves as both the success and the error callback, and sorts the outcomes by status. r->fetch is
// cleared first because this function closes the fetch itself, and nobody else may close it again.
void Finish(emscripten_fetch_t* fetch) {
  auto* r = static_cast<Request*>(fetch->userData);
  r->fetch = nullptr;
  if (r->finished) {  // aborted by a limit; its result is set
    emscripten_fetch_close(fetch);
    return;
  }
  r->result.status = fetch->status;
  // Checked here as well as in Pump, since an answer can complete between two pumps. With a cap of
  // 1000, 1000 bytes pass and 1001 fail.
  if (fetch->numBytes > r->options.maxBytes) {
    Fail(*r, "too large (more than " + std::to_string(r->options.maxBytes) + " bytes)");
  } else if (fetch->status == 0) {
    // XMLHttpRequest reports status 0 when no HTTP answer was received.
    Fail(*r, "no answer (the network or the address is unreachable)");
  } else if (fetch->status < 200 || fetch->status >= 300) {
    Fail(*r, "HTTP " + std::to_string(fetch->status));
  } else if (r->toFile) {
    // The data goes to a neighbouring file and is renamed when complete, so a failed write does
    // not leave a partial file at path.
    const std::string part = r->path + ".part";
    std::error_code ec;
    const auto parent = std::filesystem::path(r->path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::FILE* f = std::fopen(part.c_str(), "wb");
    bool ok = f && std::fwrite(fetch->data, 1, fetch->numBytes, f) == fetch->numBytes;
    // Buffered bytes may only reach the file at fclose, so its result counts too. It stands before
    // the && so that the file is closed even after a short write.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (ok) std::filesystem::rename(part, r->path, ec);
    if (!ok || ec) {
      std::filesystem::remove(part, ec);
      Fail(*r, "cannot write " + part);
    } else {
      r->result.ok = true;
      r->result.path = r->path;
      r->finished = true;
    }
  } else {
    r->result.ok = true;
    // Assigned by length, so zero bytes inside the data are kept.
    r->result.body.assign(fetch->data, fetch->numBytes);
    r->finished = true;
  }
  emscripten_fetch_close(fetch);
}

void OnProgress(emscripten_fetch_t* fetch) {
  auto* r = static_cast<Request*>(fetch->userData);
  r->answered = r->answered || fetch->readyState >= 2;
  // A totalBytes of 0 means the size is not known, so total is left alone.
  if (fetch->totalBytes > 0) r->total = static_cast<std::int64_t>(fetch->totalBytes);
  const std::uint64_t now = fetch->dataOffset + fetch->numBytes;
  // The time moves only when the count grows; a progress event without new bytes does not put off
  // the stall limit.
  if (now > r->received) {
    r->received = now;
    r->lastProgressAt = Now();
  }
}

}  // namespace

struct Web::Impl {
  WebHandle next = 1;
  std::deque<std::unique_ptr<Request>> requests;  // in the order they were asked for
};

bool IsWebAddress(const std::string& url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

bool IsSecureAddress(const std::string& url) { return StartsWithNoCase(url, "https://"); }

Web::Web() : impl_(std::make_unique<Impl>()) {}
Web::~Web() { Shutdown(); }

WebHandle Web::GetText(const std::string& url, Callback done, WebOptions options) {
  return Start(url, {}, false, std::move(done), std::move(options));
}
WebHandle Web::GetBytes(const std::string& url, Callback done, WebOptions options) {
  return Start(url, {}, false, std::move(done), std::move(options));
}
WebHandle Web::GetFile(const std::string& url, const std::string& path, Callback done,
                       WebOptions options) {
  return Start(url, path, true, std::move(done), std::move(options));
}

// Queues an entry even for a refused request. The caller thus gets a handle in every case, and
// hears of the failure through done in a later Pump, not from inside this call.
WebHandle Web::Start(const std::string& url, const std::string& path, bool toFile, Callback done,
                     WebOptions options) {
  auto r = std::make_unique<Request>();
  r->handle = impl_->next++;
  r->url = url;
  r->path = path;
  r->toFile = toFile;
  r->options = std::move(options);
  r->done = std::move(done);
  r->started = r->lastProgressAt = Now();
  std::size_t running = 0;
  // Finished entries that wait for Pump do not count towards kMaxQueued.
  for (const auto& q : impl_->requests) running += q->finished ? 0 : 1;
  // A page may only fetch https from an https page; plain http is refused as on a phone.
  if (!IsSecureAddress(url)) {
    Fail(*r, IsWebAddress(url) ? "only https addresses are fetched in the browser"
                               : "not a web address");
  } else if (running >= kMaxQueued) {
    Fail(*r, "queue full");
  } else {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Seconds become milliseconds, 30 giving 30000; 0 sets no limit.
    attr.timeoutMSecs = r->options.timeoutSeconds > 0
                            ? static_cast<unsigned long>(r->options.timeoutSeconds * 1000)
                            : 0;
    // The raw pointer survives the move into the deque below, because only the unique_ptr moves
    // and the Request stays where it is.
    attr.userData = r.get();
    attr.onsuccess = &Finish;
    attr.onerror = &Finish;
    attr.onprogress = &OnProgress;
    r->fetch = emscripten_fetch(&attr, url.c_str());
    if (!r->fetch) Fail(*r, "the browser refused the request");
  }
  const WebHandle handle = r->handle;
  impl_->requests.push_back(std::move(r));
  return handle;
}

// Erasing the entry means that Pump will not call its done. A finished request still waiting can
// be cancelled too; an unknown or already delivered handle gives false.
bool Web::Cancel(WebHandle handle) {
  for (auto it = impl_->requests.begin(); it != impl_->requests.end(); ++it) {
    if ((*it)->handle != handle) continue;
    if ((*it)->fetch) emscripten_fetch_close((*it)->fetch);  // aborts it; no callback follows
    impl_->requests.erase(it);
    return true;
  }
  return false;
}

std::optional<WebProgress> Web::Progress(WebHandle handle) const {
  for (const auto& r : impl_->requests)
    if (r->handle == handle) return WebProgress{r->received, r->total, r->finished};
  return std::nullopt;
}

// Fails the requests that broke a limit, then delivers from the front in the order asked. If
// request 1 is running and 2 has finished, 2 waits for 1.
void Web::Pump() {
  const double now = Now();
  // The limits the browser does not apply itself.
  for (auto& r : impl_->requests) {
    if (r->finished || !r->fetch) continue;
    const WebOptions& o = r->options;
    std::string reason;
    // The announced size fails a request before all its bytes have come. The test for total > 0
    // keeps -1 from turning into a huge unsigned number.
    if (r->received > o.maxBytes || (r->total > 0 && std::uint64_t(r->total) > o.maxBytes)) {
      reason = "too large (more than " + std::to_string(o.maxBytes) + " bytes)";
    } else if (!r->answered && o.connectSeconds > 0 && now - r->started > o.connectSeconds) {
      reason = "could not connect within " + Seconds(o.connectSeconds) + " s";
    } else if (o.timeoutSeconds > 0 && now - r->started > o.timeoutSeconds) {
      reason = "timed out after " + Seconds(o.timeoutSeconds) + " s";
    } else if (r->answered && o.lowSpeedBytes > 0 && o.lowSpeedSeconds > 0 &&
               now - r->lastProgressAt > double(o.lowSpeedSeconds)) {
      reason = "too slow (under " + std::to_string(o.lowSpeedBytes) + " bytes/s for " +
               std::to_string(o.lowSpeedSeconds) + " s)";
    }
    if (reason.empty()) continue;
    emscripten_fetch_close(r->fetch);
    r->fetch = nullptr;
    Fail(*r, reason);
  }
  const double start = now;
  bool ranOne = false;
  while (!impl_->requests.empty() && impl_->requests.front()->finished) {
    // At least one result is delivered in a pump whose front is finished, however long its
    // callbacks take; the budget only holds back the ones after it.
    if (ranOne && Now() - start > kPumpBudgetSeconds) break;
    // Taken out of the queue before its callbacks run, so they can start or cancel requests
    // without disturbing this one.
    std::unique_ptr<Request> r = std::move(impl_->requests.front());
    impl_->requests.pop_front();
    // There is no worker here: onWorker runs on the thread that pumps, before done, and for
    // successful results only.
    if (r->result.ok && r->options.onWorker) r->options.onWorker(r->result);
    if (r->done) r->done(r->result);
    ranOne = true;
  }
}

std::size_t Web::Queued() const { return 0; }  // the browser runs every request at once

// Drops what is left without calling done. The fetches are closed before the requests are
// destroyed, because their userData points into them.
void Web::Shutdown() {
  for (auto& r : impl_->requests)
    if (r->fetch) emscripten_fetch_close(r->fetch);
  impl_->requests.clear();
}

WebResult PostNow(const std::string& url, std::string, const std::string&, const WebOptions&,
                  const std::atomic<bool>*) {
  WebResult r;
  r.error = url + ": a page cannot wait for a request; events stay on the device";
  return r;
}

}  // namespace platform
