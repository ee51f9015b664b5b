/*
 * Runs web transfers on a worker thread and delivers their results on the thread that calls
 * Pump(). A request is registered in a live map and queued; the worker takes it, performs the
 * transfer through curl, and puts it on a finished list, from which its callback is run. One mutex
 * guards those containers, while atomics in the request carry progress and cancellation during a
 * transfer. The blocking POST shares the same transfer routine but uses neither queue nor worker.
 * Shutting down stops the worker first and only then empties the containers.
 */
#include "platform/web.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/lazy/runtime_libraries.h"

#ifndef LUMIVO_VERSION
#define LUMIVO_VERSION "dev"
#endif

namespace platform {
namespace {

// Shared by the live map, the queue or finished list, and the worker, so cancelling a request
// cannot free it in the middle of a transfer. The plain input fields are set before queuing and
// not changed afterwards; the atomics are what both threads may use while the transfer runs.
struct Request {
  WebHandle handle = 0;
  std::string url;
  std::string path;
  bool toFile = false;
  WebOptions options;
  bool post = false;
  std::string postBody, contentType;
  Web::Callback done;
  std::atomic<bool> cancelled{false};
  std::atomic<std::uint64_t> received{0};
  std::atomic<std::int64_t> total{-1};
  std::atomic<bool> finished{false};
  WebResult result;  // written by the worker before `finished`, read by Pump after
};
using RequestPtr = std::shared_ptr<Request>;

// Per-transfer state the curl callbacks see.
struct Transfer {
  Request* request = nullptr;
  const std::atomic<bool>* stopping = nullptr;
  std::FILE* file = nullptr;
  std::uint64_t received = 0;
  // OnBody returns 0 in both cases and curl reports the same write error, so these two flags keep
  // the real reason for Fetch.
  bool tooLarge = false;
  bool writeFailed = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t bytes = size * count;
  // Checked before anything is stored, and needed even when the server announces no size. With a
  // limit of 100 and 90 bytes received, a chunk of 20 is refused whole, while a chunk of 10 still
  // fits.
  if (t->received + bytes > t->request->options.maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer with a write error
  }
  if (t->file) {
    if (std::fwrite(data, 1, bytes, t->file) != bytes) {
      t->writeFailed = true;
      return 0;
    }
  } else {
    t->request->result.body.append(data, bytes);
  }
  t->received += bytes;
  t->request->received.store(t->received);
  return bytes;
}

int OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // curl passes 0 while the size is unknown; the stored total then stays -1, which means unknown
  // to readers of the progress.
  if (total > 0) t->request->total.store(total);
  // A nonzero return makes curl abort the transfer. This is how both Cancel() and Shutdown() reach
  // a request that is already running.
  return t->request->cancelled.load() || t->stopping->load() ? 1 : 0;
}

// %g drops trailing zeros, so messages read "10 s" or "2.5 s".
std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

}  // namespace

bool IsWebAddress(const std::string& url) {
  auto starts = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

bool IsSecureAddress(const std::string& url) {
  static const std::string_view prefix = "https://";
  if (url.size() <= prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
  return true;
}

// libcurl is loaded and set up at the first request, not at start-up.
static void EnsureCurl() {
  // The worker and callers of PostNow can arrive here from different threads; call_once lets one
  // of them do the global setup while the others wait.
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Blocks until the transfer ends and leaves the outcome in request.result, failures included; the
// curl handle stays the caller's to clean up. A null handle is allowed and becomes an error text.
static void Fetch(CURL* curl, Request& request, const std::atomic<bool>& stopping) {
  WebResult& result = request.result;
  auto fail = [&](const std::string& reason) {
    result.ok = false;
    result.error = request.url + ": " + reason;
    // A partly received body or an HTTP error page is dropped, but the status already stored is
    // kept, so a 404 still shows as 404.
    result.body.clear();
  };
  if (!curl) {
    const std::string missing = RuntimeLibraries::Curl().Problem();
    return fail(missing.empty() ? "the web library could not start" : missing);
  }

  Transfer transfer;
  transfer.request = &request;
  transfer.stopping = &stopping;
  std::string partPath = request.path + ".part";
  if (request.toFile) {
    std::error_code ec;
    auto parent = std::filesystem::path(request.path).parent_path();
    // An error here is not examined on its own: if the folder could not be made, the fopen below
    // fails and reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    transfer.file = std::fopen(partPath.c_str(), "wb");
    if (!transfer.file) return fail("cannot write " + partPath);
  }

  char errorText[CURL_ERROR_SIZE] = {};
  const WebOptions& o = request.options;
  // Clears the options of the previous request on this handle, which would otherwise leak into
  // this one, but keeps its open connections for reuse.
  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // An https request stays https: a redirect to plain http would hand the answer to anyone
  // on the way.
  const bool secure = IsSecureAddress(request.url);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.post ? 0L : 1L);
  struct curl_slist* headers = nullptr;
  if (request.post) {
    headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // curl keeps only the pointer, so postBody must stay unchanged until the transfer is over. The
    // explicit size lets the body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.postBody.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.postBody.size()));
  }
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker thread: no alarm signals
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Lumivo/" LUMIVO_VERSION);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  if (o.timeoutSeconds > 0)
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeoutSeconds * 1000.0));
  if (o.connectSeconds > 0)
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectSeconds * 1000.0));
  if (o.lowSpeedBytes > 0 && o.lowSpeedSeconds > 0) {
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, o.lowSpeedSeconds);
  }
  if (!o.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, o.caFile.c_str());
  // Lets curl refuse early when the announced size is over the limit; OnBody covers answers whose
  // size is not known beforehand.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Progress calls are off by default in curl; without this line OnProgress would not run and a
  // running transfer could not be cancelled.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

  // OnBody and OnProgress run inside this call, on this same thread, so Transfer needs no locking.
  // The header list must live until it returns.
  CURLcode code = curl_easy_perform(curl);
  if (headers) curl_slist_free_all(headers);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  // curl reports all three limits as one code; its message tells which one struck.
  const std::string_view why(errorText);
  curl_off_t connectedAfter = 0;
  curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectedAfter);
  // The first letters are left out so that both "Connection" and "connect" match.
  const bool connectLimit = connectedAfter == 0 || why.find("onnect") != std::string_view::npos ||
                            why.find("esolving") != std::string_view::npos;
  const bool speedLimit = why.find("too slow") != std::string_view::npos;
  bool closed = true;
  // Closing flushes buffered data, so a full disk may show up only here. It must also happen
  // before the rename below.
  if (transfer.file) closed = std::fclose(transfer.file) == 0;

  // The order matters: our own flags come before curl's code, which would only say that writing
  // failed, and the two specific timeouts come before the general one. HTTP errors are tested
  // last, as curl counts a 404 as a completed transfer.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    fail("too large (more than " + std::to_string(o.maxBytes) + " bytes)");
  } else if (transfer.writeFailed || !closed) {
    fail("cannot write " + partPath);
  } else if (code == CURLE_OPERATION_TIMEDOUT && connectLimit) {
    fail("could not connect within " +
         Seconds(o.connectSeconds > 0 ? o.connectSeconds : o.timeoutSeconds) + " s");
  } else if (code == CURLE_OPERATION_TIMEDOUT && speedLimit) {
    fail("too slow (under " + std::to_string(o.lowSpeedBytes) + " bytes/s for " +
         std::to_string(o.lowSpeedSeconds) + " s)");
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    fail("timed out after " + Seconds(o.timeoutSeconds) + " s");
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    fail("cancelled");
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL && secure) {
    fail("refused a redirect from https to another scheme");
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    fail("only http and https addresses are allowed");
  } else if (code == CURLE_TOO_MANY_REDIRECTS) {
    fail("too many redirects");
  } else if (code != CURLE_OK) {
    fail(errorText[0] ? errorText : curl_easy_strerror(code));
  } else if (result.status >= 400) {
    fail("HTTP " + std::to_string(result.status));
  } else {
    result.ok = true;
  }
  // Replaces the announced size with the bytes actually received, so progress ends with both
  // numbers equal, even if no size was ever announced.
  request.total.store(static_cast<std::int64_t>(transfer.received));
  if (request.toFile) {
    std::error_code ec;
    if (result.ok) {
      // The target name appears only once the whole body is on disk. If the rename fails, fail()
      // clears ok and the part file is removed below like after any other failure.
      std::filesystem::rename(partPath, request.path, ec);
      if (ec)
        fail("cannot write " + request.path + ": " + ec.message());
      else
        result.path = request.path;
    }
    if (!result.ok) std::filesystem::remove(partPath, ec);
  }
}

struct Web::Impl {
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::deque<RequestPtr> queue;
  std::map<WebHandle, RequestPtr> live;  // every request whose callback has not run
  std::vector<RequestPtr> finished;
  std::atomic<bool> stopping{false};
  WebHandle nextHandle = 1;
  std::thread worker;

  // Taking the mutex also hands the result over: everything the worker wrote before is visible to
  // Pump() once it has taken the list.
  void Finish(const RequestPtr& request) {
    std::lock_guard lock(mutex);
    request->finished.store(true);
    finished.push_back(request);
  }

  // The worker's loop. The lock is held only while taking a request from the queue, so transfers
  // and onWorker do not block the main thread's calls. Requests still queued at shutdown are left
  // for Shutdown() to drop.
  void Run() {
    CURL* curl =
        nullptr;  // made at the first request, kept across requests so connections are reused
    for (;;) {
      RequestPtr request;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping.load() || !queue.empty(); });
        if (stopping.load()) break;
        request = std::move(queue.front());
        queue.pop_front();
      }
      // Cancel() can come between taking the request from the queue and this line. It has already
      // left the live map, so there is nothing to finish.
      if (request->cancelled.load()) continue;
      if (!curl) {
        EnsureCurl();
        curl = curl_easy_init();
      }
      Fetch(curl, *request, stopping);
      // Runs before Finish(), while the worker alone uses the result, so it may change it, even
      // turning ok into false. Failed transfers skip it.
      if (request->result.ok && request->options.onWorker && !request->cancelled.load())
        request->options.onWorker(request->result);
      Finish(request);
    }
    if (curl) curl_easy_cleanup(curl);
  }
};

Web::Web() : impl_(std::make_unique<Impl>()) {
  // Started only after Impl is fully built, since the thread uses its mutex and queue at once.
  impl_->worker = std::thread([this] { impl_->Run(); });
}

Web::~Web() { Shutdown(); }

WebHandle Web::GetText(const std::string& url, Callback done, WebOptions options) {
  return Start(url, {}, false, std::move(done), options);
}

WebHandle Web::GetBytes(const std::string& url, Callback done, WebOptions options) {
  return Start(url, {}, false, std::move(done), options);
}

WebHandle Web::GetFile(const std::string& url, const std::string& path, Callback done,
                       WebOptions options) {
  return Start(url, path, true, std::move(done), options);
}

// A refused request still gets a handle and goes straight to the finished list, so its callback
// reports the error from Pump() like any other failure and callers need only one error path.
WebHandle Web::Start(const std::string& url, const std::string& path, bool toFile, Callback done,
                     WebOptions options) {
  auto request = std::make_shared<Request>();
  request->url = url;
  request->path = path;
  request->toFile = toFile;
  request->options = options;
  request->done = std::move(done);
  std::string refusal;
  if (!IsWebAddress(url))
    refusal = "only http and https addresses are allowed";
  else if (toFile && path.empty())
    refusal = "no file to write to";
  else if (impl_->stopping.load())
    refusal = "the web service is shut down";

  std::lock_guard lock(impl_->mutex);
  // Counts waiting requests only; the one being transferred has already left the queue. With 32
  // waiting, the next one is refused.
  if (refusal.empty() && impl_->queue.size() >= kMaxQueued)
    refusal = "too many requests waiting (" + std::to_string(kMaxQueued) + "), not sent";
  request->handle = impl_->nextHandle++;
  impl_->live[request->handle] = request;
  if (!refusal.empty()) {
    request->result.error = (url.empty() ? std::string("(empty address)") : url) + ": " + refusal;
    request->finished.store(true);
    impl_->finished.push_back(request);
  } else {
    impl_->queue.push_back(request);
    impl_->wake.notify_one();
  }
  return request->handle;
}

bool Web::Cancel(WebHandle handle) {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->live.find(handle);
  if (it == impl_->live.end()) return false;
  // The flag covers the stages the queue removal below cannot: a running transfer is aborted
  // through OnProgress, and a finished one is skipped by Pump().
  it->second->cancelled.store(true);
  impl_->live.erase(it);
  auto& q = impl_->queue;
  q.erase(
      std::remove_if(q.begin(), q.end(), [&](const RequestPtr& r) { return r->handle == handle; }),
      q.end());
  return true;
}

std::optional<WebProgress> Web::Progress(WebHandle handle) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->live.find(handle);
  if (it == impl_->live.end()) return std::nullopt;
  const Request& r = *it->second;
  return WebProgress{r.received.load(), r.total.load(), r.finished.load()};
}

void Web::Pump() {
  std::vector<RequestPtr> ready;
  {
    std::lock_guard lock(impl_->mutex);
    // Swapping the list out lets callbacks run without the lock. They may start or cancel
    // requests, which takes the same mutex and would deadlock otherwise.
    ready.swap(impl_->finished);
  }
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < ready.size(); ++i) {
    const RequestPtr& request = ready[i];
    // The time is checked between callbacks, not during one. With a budget of 4 ms and callbacks
    // of 3, 2 and 1 ms, the second starts at 3 ms and runs, and the third waits for the next call.
    if (i > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
                     kPumpBudgetSeconds) {
      // Over budget: the rest go back in front of anything that finished meanwhile.
      std::lock_guard lock(impl_->mutex);
      // The requests put back are still in the live map, so Cancel() and Progress() keep working
      // for them.
      impl_->finished.insert(impl_->finished.begin(), ready.begin() + static_cast<long>(i),
                             ready.end());
      return;
    }
    {
      // A callback earlier in this batch may have cancelled this one.
      std::lock_guard lock(impl_->mutex);
      if (request->cancelled.load()) continue;
      // Removed before the callback runs, so cancelling its own handle from inside returns false;
      // the local list keeps the request alive meanwhile.
      impl_->live.erase(request->handle);
    }
    if (request->done) request->done(request->result);
  }
}

// Calls Fetch directly on the caller's thread with a curl handle of its own, so each POST opens a
// new connection. options.onWorker is not run here.
WebResult PostNow(const std::string& url, std::string body, const std::string& contentType,
                  const WebOptions& options, const std::atomic<bool>* stop) {
  Request request;
  request.url = url;
  request.options = options;
  request.post = true;
  request.postBody = std::move(body);
  request.contentType = contentType;
  if (!IsWebAddress(url)) {
    request.result.error = url + ": only http and https addresses are allowed";
    return request.result;
  }
  // Fetch needs a flag to read, so a null `stop` is replaced by one that stays false.
  static const std::atomic<bool> never{false};
  EnsureCurl();
  CURL* curl = curl_easy_init();
  Fetch(curl, request, stop ? *stop : never);
  if (curl) curl_easy_cleanup(curl);
  return request.result;
}

std::size_t Web::Queued() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->queue.size();
}

// May be called again, as the destructor does after an explicit call: the worker is then no longer
// joinable and the containers are empty.
void Web::Shutdown() {
  {
    std::lock_guard lock(impl_->mutex);
    // Set under the mutex so the worker cannot miss the wake-up between testing its condition and
    // going to sleep.
    impl_->stopping.store(true);
    impl_->wake.notify_all();
  }
  // Joined without the lock, because the worker needs it to finish its last request. An onWorker
  // call in progress is waited for.
  if (impl_->worker.joinable()) impl_->worker.join();
  std::lock_guard lock(impl_->mutex);
  impl_->queue.clear();
  impl_->finished.clear();
  impl_->live.clear();
}

}  // namespace platform
