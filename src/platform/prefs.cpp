/*
 * Keeps ints, floats and strings by key in memory and writes each change through to an SQLite
 * file. Reads are answered from memory alone; a write changes memory first, then joins a queue and
 * is tried at once. What the file cannot take yet stays queued and is retried by Pump after
 * growing pauses, by Flush, by later changes or on closing, so the owner has to call Pump
 * regularly. An observer hears what became of each change. When the file cannot be used the store
 * still works, but for this run only, and Problem() tells why.
 */
#include "platform/prefs.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/log.h"
#include "platform/prefs_database.h"
#include "platform/user_folders.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#endif

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Start-up may wait this long for another copy of the game that is creating or writing the file.
constexpr int kOpenBusyMs = 3000;
// Closing waits this long per try for a lock before a pending write is given up (and logged).
constexpr int kCloseBusyMs = 1000;
// Together with kCloseBusyMs this bounds the wait: a file that stays locked holds closing up for
// about 3 x 1000 ms.
constexpr int kCloseTries = 3;
// The pause doubles after each failed try up to kMaxBackoff: 50, 100, 200, 400, 800, 1600, 2000,
// 2000 ms. A successful commit brings it back to 50.
constexpr auto kFirstBackoff = std::chrono::milliseconds(50);
constexpr auto kMaxBackoff = std::chrono::milliseconds(2000);

// Gives the shortest text that reads back as the same float, whatever the locale: 0.1f becomes
// "0.1". It serves the observer's reports only; the file is given the float itself.
std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

// The format has no colons or spaces, so it fits into a file name, and stamps sort by time as
// plain text.
std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
  return text;
}

// Renames `path` (and its write-ahead companions, which must never be replayed onto a
// fresh file) to `<path>.corrupt-<stamp>`; answers the new name or an error.
core::Result<std::string> MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::string target = path + ".corrupt-" + UtcStamp();
  std::error_code ec;
  // A second move within the same second finds the name taken and gets "-1", then "-2" and so on.
  for (int n = 1; fs::exists(target, ec); ++n)
    target = path + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) return core::Fail("cannot rename " + path + " to " + target + ": " + ec.message());
  // SQLite finds these files by the name of the database, so they take the same new name and stay
  // with the file they belong to.
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
  }
  return target;
}

// What the observer is told about a change.
struct Report {
  PreferenceWrite::Kind kind;
  std::string text;
};

// Used for recovered values, which do not come through the typed setters that otherwise supply the
// kind and the text.
Report Describe(const PrefValue& value) {
  if (auto* i = std::get_if<int>(&value)) return {PreferenceWrite::Kind::Int, std::to_string(*i)};
  if (auto* f = std::get_if<float>(&value)) return {PreferenceWrite::Kind::Float, FloatText(*f)};
  return {PreferenceWrite::Kind::String, std::get<std::string>(value)};
}

// Names what sits at the store's path (or its write-ahead companions) when it is something
// no database can be: a FIFO, a socket, a device. Empty for a file, a folder or nothing.
std::string NotAFile(const std::string& path) {
  namespace fs = std::filesystem;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code ec;
    // Links are followed, so a link to a FIFO is noticed too. A path that does not exist has none
    // of these types and passes, as a new file is still to be made there.
    const fs::file_status st = fs::status(path + suffix, ec);
    const char* kind = st.type() == fs::file_type::fifo        ? "a FIFO"
                       : st.type() == fs::file_type::socket    ? "a socket"
                       : st.type() == fs::file_type::block     ? "a block device"
                       : st.type() == fs::file_type::character ? "a character device"
                                                               : nullptr;
    if (kind) return path + suffix + " is " + kind + ", not a file";
  }
  return {};
}

}  // namespace

// `values` is what the game sees and may be ahead of the file; `pending` is the difference. An
// entry in `pending` and the one at the same index in `pendingReports` belong together, so both
// lists must grow and shrink in step.
struct PreferenceStore::Impl {
  PrefValues values;
  std::string path;
  std::string problem;
  // Set only when a damaged file could not be read completely.
  bool lostProgress = false;
  PrefsDatabase db;
  WriteObserver observer;
  // Changes the file has not taken yet, in order, with what to report once they commit.
  std::vector<PrefChange> pending;
  std::vector<Report> pendingReports;
  // Starts at the clock's zero, so nothing is held back until a commit has failed.
  Clock::time_point nextTry{};
  Clock::duration backoff = kFirstBackoff;

  // The last tries ignore the pause between retries and wait for locks instead. They may still
  // call the observer, so whatever it uses has to outlive the store.
  ~Impl() {
    for (int i = 0; i < kCloseTries && !pending.empty(); ++i) TryCommit(kCloseBusyMs);
    if (!pending.empty()) {
      std::string keys;
      for (const auto& c : pending) keys += (keys.empty() ? "\"" : ", \"") + c.key + "\"";
      core::Log::Error("preferences: " + std::to_string(pending.size()) +
                       " change(s) never reached " + path + " (" + db.Error() + "): " + keys);
    }
  }

  void Tell(const Report& r, std::string_view key, PreferenceWrite::Outcome outcome) {
    if (observer) observer(PreferenceWrite{r.kind, key, r.text, outcome});
  }

  // Reports the first `n` pending changes as stored and drops them.
  void Committed(std::size_t n) {
    // The entries leave both queues before anyone is told, so an observer that sets another
    // preference finds the queues consistent.
    std::vector<PrefChange> done(std::make_move_iterator(pending.begin()),
                                 std::make_move_iterator(pending.begin() + n));
    std::vector<Report> reports(std::make_move_iterator(pendingReports.begin()),
                                std::make_move_iterator(pendingReports.begin() + n));
    pending.erase(pending.begin(), pending.begin() + n);
    pendingReports.erase(pendingReports.begin(), pendingReports.begin() + n);
#ifdef __EMSCRIPTEN__
    // In the browser the file lives in memory until IndexedDB has it: stored is said then.
    const std::uint64_t ticket = browser::RequestDurable();
    for (std::size_t i = 0; i < done.size(); ++i)
      awaitingDurable.push_back({ticket, std::move(done[i].key), std::move(reports[i])});
#else
    for (std::size_t i = 0; i < done.size(); ++i)
      Tell(reports[i], done[i].key, PreferenceWrite::Outcome::Stored);
#endif
  }

  // Commits everything pending; answers whether nothing is left waiting. A change the
  // database refuses for good is reported once and dropped, so it never holds back the rest.
  bool TryCommit(int busyMs) {
    // Tries the whole queue as one batch. A transient failure leaves it untouched for later; after
    // any other failure the changes go one by one to find the refused one. With A, B and C waiting
    // and B refused, A is stored, B is reported and dropped, C is stored, and the answer is true.
    // A refused value still stays in memory for this run.
    if (pending.empty()) return true;
    int rc = db.Commit(pending, busyMs);
    if (rc == 0) {
      Committed(pending.size());
      backoff = kFirstBackoff;
      return true;
    }
    if (!PrefsDatabase::IsTransient(rc)) {
      // One of them is refused: each alone, in order, finds which.
      while (!pending.empty()) {
        rc = db.Commit({pending.front()}, busyMs);
        if (rc == 0) {
          Committed(1);
        } else if (!PrefsDatabase::IsTransient(rc)) {
          // Taken out before the report, for the same reason as in Committed.
          const PrefChange refused = std::move(pending.front());
          const Report report = std::move(pendingReports.front());
          pending.erase(pending.begin());
          pendingReports.erase(pendingReports.begin());
          core::Log::Error("preferences: " + path + " refuses \"" + refused.key + "\" for good (" +
                           db.Error() + "); it is not retried");
          Tell(report, refused.key, PreferenceWrite::Outcome::Refused);
        } else {
          // The file has become busy in the meantime: this change and those behind it stay queued
          // in order.
          break;
        }
      }
      if (pending.empty()) {
        backoff = kFirstBackoff;
        return true;
      }
    }
    // The pause is used first and doubled afterwards, so the first retry comes after 50 ms and the
    // second 100 ms after that.
    nextTry = Clock::now() + backoff;
    backoff = std::min<Clock::duration>(backoff * 2, kMaxBackoff);
    return false;
  }

#ifdef __EMSCRIPTEN__
  // A change SQLite has committed but the browser has not yet confirmed. It is covered once
  // DurableTicket() reaches `ticket`.
  struct Awaiting {
    std::uint64_t ticket;
    std::string key;
    Report report;
  };
  std::vector<Awaiting> awaitingDurable;
  bool syncFailed = false;

  // Reports what IndexedDB now holds; a failed sync is asked again (and said once).
  void DeliverDurable() {
    // Entries are in the order of their tickets, so the ones now covered are all at the front and
    // the count can stop at the first higher ticket.
    if (awaitingDurable.empty()) return;
    const std::uint64_t durable = browser::DurableTicket();
    std::size_t n = 0;
    while (n < awaitingDurable.size() && awaitingDurable[n].ticket <= durable) ++n;
    for (std::size_t i = 0; i < n; ++i)
      Tell(awaitingDurable[i].report, awaitingDurable[i].key, PreferenceWrite::Outcome::Stored);
    awaitingDurable.erase(awaitingDurable.begin(), awaitingDurable.begin() + std::ptrdiff_t(n));
    if (awaitingDurable.empty() || !browser::DurableFailed()) return;
    if (!syncFailed)
      core::Log::Warning("preferences: the browser did not keep " + path + "; trying again");
    syncFailed = true;
    // The entries left over share the new request, as the file in memory already holds all of
    // them.
    const std::uint64_t ticket = browser::RequestDurable();
    for (auto& a : awaitingDurable) a.ticket = ticket;
  }
#endif

  // Puts one change into the queue and tries to store it. Without an open database nothing is
  // queued, so PendingWrites() stays 0 for a store that lives in memory only.
  void Change(PrefChange change, Report report) {
    if (!db.IsOpen()) {
      Tell(report, change.key, PreferenceWrite::Outcome::MemoryOnly);
      return;
    }
    // A later change to a key replaces its earlier pending one (none past a delete-all, which
    // must keep its place).
    if (change.op != PrefChange::Op::DeleteAll) {
      // Searched from the back; at most one earlier change per key can stand behind the last
      // delete-all, so the first match is enough. With a=1, delete-all, a=2 waiting, a new a=3
      // replaces a=2 and leaves the other two alone. The replaced change takes its report with it.
      for (std::size_t i = pending.size(); i-- > 0;) {
        if (pending[i].op == PrefChange::Op::DeleteAll) break;
        if (pending[i].key == change.key) {
          pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
          pendingReports.erase(pendingReports.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
      }
    }
    // Noted before the new change joins the queue: true means that earlier writes are already
    // stuck.
    const bool waiting = !pending.empty();
    pending.push_back(std::move(change));
    pendingReports.push_back(std::move(report));
    // Behind earlier refused writes, the order is kept: this one waits for their retry.
    if (waiting && Clock::now() < nextTry) {
      Tell(pendingReports.back(), pending.back().key, PreferenceWrite::Outcome::Failed);
      return;
    }
    // Copied now, because TryCommit may move the entry out of the queue.
    const std::size_t mine = pending.size() - 1;
    const std::string key = pending[mine].key;
    const Report r = pendingReports[mine];
    // A busy time of 0 keeps a setter from waiting for a lock. False means something is still
    // queued, and since this change is the last in line it must be among it, so Failed is true of
    // it. A change refused for good has already been reported by TryCommit.
    if (!TryCommit(0)) {
      // Only the first failure is logged; changes that join a stuck queue are told to the observer
      // without another line in the log.
      if (!waiting)
        core::Log::Error("preferences: cannot write \"" + key + "\" to " + path + ": " +
                         db.Error() + "; kept and retried");
      Tell(r, key, PreferenceWrite::Outcome::Failed);
    }
  }

  // Answers nullptr both for a missing key and for a value of another type, so GetInt on a key
  // stored as a float gives the default.
  template <typename T>
  const T* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }

  // Memory is changed first, so a read straight afterwards sees the new value whatever happens to
  // the file.
  void Set(std::string_view key, PrefValue value, PreferenceWrite::Kind kind, std::string text) {
    auto it = values.find(key);
    if (it == values.end())
      values.emplace(std::string(key), value);
    else
      it->second = value;
    Change(PrefChange{PrefChange::Op::Set, std::string(key), std::move(value)},
           Report{kind, std::move(text)});
  }
};

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr can destroy Impl only where the type is complete.
PreferenceStore::~PreferenceStore() = default;

// Always answers a store. Whether it writes to the file shows in IsPersistent(), and what went
// wrong in Problem(). Path() is filled in only at the very end, so it stays empty when the store
// is kept in memory.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
  namespace fs = std::filesystem;
  auto store = std::make_unique<PreferenceStore>();
  Impl& impl = *store->impl_;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  // For a file that cannot be opened for writing: its values are still read where possible, so the
  // player sees earlier progress even though new changes will not be kept.
  auto fromMemory = [&](const std::string& reason) {
    impl.problem = path + " " + reason + "; progress is kept in memory only this run";
    std::string readReason;
    if (fs::exists(path, ec) && PrefsDatabase::ReadOnly(path, impl.values, &readReason))
      impl.problem += " (its values were read)";
    core::Log::Error("preferences: " + impl.problem);
  };

  // Opening a FIFO or a device blocks or reads forever: refused before SQLite sees it.
  if (std::string odd = NotAFile(path); !odd.empty()) {
    impl.problem = odd + "; progress is kept in memory only this run";
    core::Log::Error("preferences: " + impl.problem);
    return store;
  }

  std::string reason;
  // On success this also fills impl.values with what the file holds.
  PrefsDatabase::Opened outcome = impl.db.Open(path, kOpenBusyMs, impl.values, &reason);
  if (outcome == PrefsDatabase::Opened::Unavailable) {
    fromMemory(reason);
    return store;
  }
  if (outcome == PrefsDatabase::Opened::Damaged) {
    // What can still be read goes into the fresh file before the old one is set aside.
    PrefValues saved;
    bool complete = false;
    PrefsDatabase::Salvage(path, saved, &complete);
    impl.lostProgress = !complete;
    // Set before the file is moved, so the recovered values are in use even if one of the next
    // steps fails and the run stays in memory.
    impl.values = saved;
    // The old file must be out of the way first, as the new one is created under the same path.
    auto moved = MoveAside(path);
    if (!moved) {
      impl.problem = path + " " + reason + " and " + moved.error() +
                     "; progress is kept in memory only this run";
      core::Log::Error("preferences: " + impl.problem);
      return store;
    }
    impl.problem = path + " " + reason + "; moved it to " + *moved + " and " +
                   (complete ? "recovered all " + std::to_string(saved.size()) + " value(s)"
                             : "recovered " + std::to_string(saved.size()) +
                                   " value(s), the rest could not be read");
    core::Log::Error("preferences: " + impl.problem);
    // Only there to receive the contents of the new file; the recovered values are already in
    // impl.values.
    PrefValues fresh;
    if (impl.db.Open(path, kOpenBusyMs, fresh, &reason) != PrefsDatabase::Opened::Ok) {
      impl.problem =
          "cannot create " + path + ": " + reason + "; progress is kept in memory only this run";
      core::Log::Error("preferences: " + impl.problem);
      return store;
    }
    // Queued directly instead of through Change, so that they are tried as one batch and not one
    // commit per key.
    for (const auto& [key, value] : saved) {
      impl.pending.push_back(PrefChange{PrefChange::Op::Set, key, value});
      impl.pendingReports.push_back(Describe(value));
    }
    // Not committed now: kept and retried like any refused write.
    impl.TryCommit(kCloseBusyMs);
  }
  impl.path = path;
  return store;
}

// For a caller that has no usable path to open. The database stays closed, so each change is
// reported as MemoryOnly.
std::unique_ptr<PreferenceStore> PreferenceStore::InMemoryBecause(std::string problem) {
  auto store = std::make_unique<PreferenceStore>();
  store->impl_->problem = std::move(problem);
  core::Log::Error("preferences: " + store->impl_->problem);
  return store;
}

core::Result<std::string> PreferenceStore::DefaultPath() {
  auto folder = AppDataFolder();
  if (!folder) return core::Fail(folder.error());
  // No separator is added, so AppDataFolder() has to answer a path that ends in one.
  return folder.value() + "prefs.sqlite";
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const int* v = impl_->Find<int>(key);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = impl_->Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = impl_->Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  impl_->Set(key, value, PreferenceWrite::Kind::Int, std::to_string(value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  impl_->Set(key, value, PreferenceWrite::Kind::Float, FloatText(value));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value), PreferenceWrite::Kind::String, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return impl_->values.find(key) != impl_->values.end();
}

// The deletion is queued and reported even when the key is not in memory.
void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = impl_->values.find(key);
  if (it != impl_->values.end()) impl_->values.erase(it);
  impl_->Change(PrefChange{PrefChange::Op::Delete, std::string(key), {}},
                Report{PreferenceWrite::Kind::Delete, {}});
}

// Changes already waiting stay in front of the delete-all, and later ones stay behind it, so the
// file ends up with the same contents as memory.
void PreferenceStore::DeleteAll() {
  impl_->values.clear();
  impl_->Change(PrefChange{PrefChange::Op::DeleteAll, {}, {}},
                Report{PreferenceWrite::Kind::DeleteAll, {}});
}

// Does not wait for the pause between retries to pass, and may block up to kCloseBusyMs for a lock
// on each commit, so it suits moments when a short stall does no harm.
void PreferenceStore::Flush() {
  if (!impl_->db.IsOpen()) return;
  if (!impl_->TryCommit(kCloseBusyMs))
    core::Log::Warning("preferences: " + std::to_string(impl_->pending.size()) +
                       " change(s) still wait for " + impl_->path + ": " + impl_->db.Error());
  // Also done when changes are still waiting: it brings what was already committed from the
  // write-ahead log into the main file.
  if (impl_->db.Checkpoint() != 0)
    core::Log::Warning("preferences: cannot checkpoint " + impl_->path + ": " + impl_->db.Error());
}

// Meant for regular calls: it does nothing until a retry is due, and then tries without waiting
// for a lock.
void PreferenceStore::Pump() {
#ifdef __EMSCRIPTEN__
  // Comes before the check for pending changes, because reports can still be owed for changes that
  // left that queue long ago.
  impl_->DeliverDurable();
#endif
  if (impl_->pending.empty() || Clock::now() < impl_->nextTry) return;
  impl_->TryCommit(0);
}

// In the browser this leaves out changes that are committed but not yet confirmed as durable.
std::size_t PreferenceStore::PendingWrites() const { return impl_->pending.size(); }

void PreferenceStore::SetWriteObserver(WriteObserver observer) {
  impl_->observer = std::move(observer);
}

bool PreferenceStore::IsPersistent() const { return impl_->db.IsOpen(); }

const std::string& PreferenceStore::Path() const { return impl_->path; }

const std::string& PreferenceStore::Problem() const { return impl_->problem; }

bool PreferenceStore::LostProgress() const { return impl_->lostProgress; }

}  // namespace platform
