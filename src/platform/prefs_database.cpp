/*
 * Opens a SQLite file holding one key/value table, loads it into memory and writes batches of
 * changes back to it. Opening sorts failures into damage and temporary unavailability, so the
 * caller can choose between salvaging a file and leaving it alone. The salvage and read-only paths
 * each work through a short-lived local reader, whose destructor closes its connection on every
 * return. Writing needs a successful open first, because that is where the three statements are
 * prepared. The lock wait is connection state: opening and committing set it for their own
 * duration and put it back to zero.
 */
#include "platform/prefs_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>
#include <thread>

namespace platform {

namespace {

// Only these say the bytes themselves are bad; every other failure may pass.
bool IsDamage(int rc) {
  // Extended result codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266
  // & 0xff gives 10, SQLITE_IOERR. Without the mask an extended corruption code would miss the
  // comparison.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A path as a file: URI (its '?', '#' and '%' would otherwise be read as URI syntax).
std::string FileUri(const std::string& file) {
  std::string uri = "file:";
  for (char c : file) {
    if (c == '?' || c == '#' || c == '%') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      // High nibble, then low nibble: '#' is 0x23 and becomes "%23". '%' has to be escaped too, or
      // a file name containing "%41" would be opened as "A".
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += hex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
}

// What a failed step means for the player's file, in words a log reader can act on: a locked
// file, a full disk and a read-only folder are not a damaged database.
std::string Cause(int rc, const char* step, int systemErrno) {
  // SQLite reports a full disk met while making its side files as an I/O error.
  if (systemErrno == ENOSPC || systemErrno == EFBIG || systemErrno == EDQUOT)
    return "cannot be written: the disk is full";
  // The system errno is consulted before the SQLite code because SQLITE_IOERR alone would yield
  // the vaguer input/output message.
  if (systemErrno == EROFS || ((rc & 0xff) == SQLITE_IOERR && systemErrno == EACCES))
    return "cannot be written (a read-only file or folder)";
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "is locked by another process";
    case SQLITE_FULL:
      return "cannot be written: the disk is full";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "cannot be written (a read-only file or folder)";
    case SQLITE_CANTOPEN:
      return "cannot be opened";
    case SQLITE_IOERR:
      return "cannot be read or written (an input/output error)";
    default:
      // Codes without wording of their own fall back to the step that was running, so the caller
      // must keep `step` current as it advances.
      return step;
  }
}

}  // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

bool PrefsDatabase::IsBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Tells a write worth retrying from one that would fail again, such as a constraint violation.
// SQLITE_OK also lands in the default branch, so a false answer means a lasting refusal only once
// rc is known to be an error.
bool PrefsDatabase::IsTransient(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_PERM:
    case SQLITE_SCHEMA:
      return true;
    default:
      return false;
  }
}

// Statements go before the connection they belong to. Finalizing null is a no-op and the pointers
// are cleared, so this can be called repeatedly and on a half-finished open.
void PrefsDatabase::Close() {
  for (sqlite3_stmt** s : {&upsert_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string PrefsDatabase::Error() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

// Runs one statement to its end and optionally keeps the first column of its first row; later rows
// are stepped over. SQLITE_DONE is turned into SQLITE_OK so callers have a single success value to
// test.
int PrefsDatabase::Exec(const char* sql, std::string* firstRow) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && firstRow) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      *firstRow = text ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Also serves as a schema check: a table without `key` and `value` columns, or without a unique
// `key` for the upsert, fails here. Statements prepared before a failure stay set until Close().
int PrefsDatabase::Prepare() {
  const char* upsertSql =
      "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
      "excluded.value";
  int rc = sqlite3_prepare_v2(db_, upsertSql, -1, &upsert_, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &eraseAll_, nullptr);
  return rc;
}

// Merges rows into the map, so those read before an error remain there. The caller still owns the
// statement and finalizes it.
int PrefsDatabase::Read(sqlite3_stmt* stmt, PrefValues& into) {
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(stmt, 0);
    // The byte count is asked for after the text conversion, which can change it. Using it also
    // keeps any zero bytes inside a key.
    std::string key(keyText ? reinterpret_cast<const char*>(keyText) : "",
                    sqlite3_column_bytes(stmt, 0));
    switch (sqlite3_column_type(stmt, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
        // SQLite integers are 64-bit: a stored 3000000000 becomes 2147483647 instead of wrapping
        // to a negative number.
        v = std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max());
        into[key] = static_cast<int>(v);
        break;
      }
      case SQLITE_FLOAT:
        into[key] = static_cast<float>(sqlite3_column_double(stmt, 1));
        break;
      case SQLITE_NULL:  // SQLite stores a NaN real as NULL, and we bind nothing else as NULL
        into[key] = std::numeric_limits<float>::quiet_NaN();
        break;
      default: {
        // Text and blobs both arrive here. A zero-length blob comes back as a null pointer, hence
        // the empty-string branch.
        const void* bytes = sqlite3_column_blob(stmt, 1);
        const int size = sqlite3_column_bytes(stmt, 1);
        into[key] = bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
      }
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// All or nothing: rows go into a local map that replaces `values` only after the last one was
// read, so a failed load leaves the caller's map as it was.
int PrefsDatabase::Load(PrefValues& values) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  PrefValues read;
  rc = Read(stmt, read);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_OK) return rc;
  values = std::move(read);
  return SQLITE_OK;
}

// Unlike Load(), keeps partial results. With keys a to e and c unreadable, the first pass yields a
// and b, the second e and d, and `complete` stays false. Rows lying between two damaged pages are
// reached by neither pass.
void PrefsDatabase::Scan(PrefValues& values, bool* complete) {
  *complete = false;
  // Forwards up to the first unreadable page, then backwards up to it from the other end: a
  // damaged page in the middle costs only the rows it holds.
  for (const char* sql : {"SELECT key, value FROM prefs ORDER BY key",
                          "SELECT key, value FROM prefs ORDER BY key DESC"}) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) return;
    const int rc = Read(stmt, values);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_OK) {
      *complete = true;
      return;
    }
  }
}

void PrefsDatabase::Salvage(const std::string& file, PrefValues& values, bool* complete) {
  *complete = false;
  PrefsDatabase reader;
  // A write-ahead log beside it holds the latest commits and is read; without one, nothing
  // new (no log, no shared-memory file) is made beside the file being set aside.
  std::error_code ec;
  // An immutable open ignores the log, so it is chosen only when none is found; a failed existence
  // check counts as none.
  const bool log = std::filesystem::exists(file + "-wal", ec);
  if (sqlite3_open_v2((FileUri(file) + (log ? "?mode=ro" : "?immutable=1")).c_str(), &reader.db_,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
    return;
  reader.Scan(values, complete);
}

void PrefsDatabase::SalvageImage(const std::string& bytes, PrefValues& values, bool* complete) {
  *complete = false;
  PrefsDatabase reader;
  if (!reader.Deserialize(bytes)) return;
  reader.Scan(values, complete);
}

// Expects an object with no connection yet, since db_ is overwritten. The extra byte in the
// allocation keeps an empty image from asking for zero bytes, for which SQLite returns null.
bool PrefsDatabase::Deserialize(const std::string& bytes) {
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
  sqlite3_extended_result_codes(db_, 1);
  // SQLite frees the copy with the connection.
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + 1));
  if (!copy) return false;
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  // With FREEONCLOSE SQLite releases the buffer even when this call fails, so freeing it here as
  // well would be a double free.
  return sqlite3_deserialize(db_, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                             static_cast<sqlite3_int64>(bytes.size() + 1),
                             SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) ==
         SQLITE_OK;
}

// Each pass is a complete attempt from a closed state, and lock failures alone lead to another.
// The deadline is tested after an attempt, so one is made even when busyMs is 0, and the last may
// run past it.
PrefsDatabase::Opened PrefsDatabase::Open(const std::string& file, int busyMs, PrefValues& values,
                                          std::string* reason) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(busyMs);
  for (;;) {
    Close();
    const char* step = "cannot be opened";
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db_, 1);
      // A quarter of the budget per lock wait leaves room for several attempts: 1000 ms gives 250
      // ms each. The minimum of 1 matters because 0 would switch waiting off.
      sqlite3_busy_timeout(db_, std::max(1, busyMs / 4));
      // A file we may read but not write would be opened read-only without a word.
      if (sqlite3_db_readonly(db_, "main") == 1) {
        *reason = "cannot be written";
        Close();
        return Opened::Unavailable;
      }
      std::string mode;
      step = "is not a readable database";
      rc = Exec("PRAGMA journal_mode=WAL", &mode);
      std::string check;
      if (rc == SQLITE_OK) {
        step = "failed its integrity check";
        rc = Exec("PRAGMA quick_check", &check);
        // quick_check reports damage as result rows while the statement itself succeeds, so the
        // text has to be compared as well as rc.
        if (rc == SQLITE_OK && check != "ok") {
          *reason = "failed its integrity check (" + check + ")";
          Close();
          return Opened::Damaged;
        }
      }
      // WAL with NORMAL commits survive a killed process; a checkpoint makes them survive
      // power loss.
      if (rc == SQLITE_OK) {
        step = "cannot be configured";
        rc = Exec("PRAGMA synchronous=NORMAL");
      }
      // Two copies creating the file at once: the table is made inside one write transaction.
      std::string tables;
      if (rc == SQLITE_OK) {
        step = "cannot hold the preference table";
        rc = Exec("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                  &tables);
      }
      // An existing table skips the transaction, so an ordinary start does not need the write lock
      // for this step.
      if (rc == SQLITE_OK && tables != "1") {
        rc = Exec("BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) {
          rc = Exec(
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT "
              "ROWID");
          rc = rc == SQLITE_OK ? Exec("COMMIT") : rc;
          // The rollback's own result is dropped so that rc still names the first failure. A
          // failed BEGIN never gets here, as there is nothing to undo.
          if (rc != SQLITE_OK) Exec("ROLLBACK");
        }
      }
      if (rc == SQLITE_OK) {
        step = "has an unexpected preference table";
        rc = Prepare();
      }
      if (rc == SQLITE_OK) {
        step = "cannot be read";
        rc = Load(values);
      }
      if (rc == SQLITE_OK) {
        // From here on a locked file fails at once; Commit() sets its own wait per call.
        sqlite3_busy_timeout(db_, 0);
        return Opened::Ok;
      }
    }
    *reason = Cause(rc, step, db_ ? sqlite3_system_errno(db_) : 0) + " (" +
              (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) + ")";
    // Closing comes after the reason is built, because the message and errno are read from the
    // connection.
    Close();
    if (IsDamage(rc)) return Opened::Damaged;
    if (!IsBusy(rc) || Clock::now() >= deadline) return Opened::Unavailable;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Trust the return value, not `reason`: when the second view succeeds, `reason` still holds the
// first one's error. Load() keeps a failed first try from leaving rows in `values`.
bool PrefsDatabase::ReadOnly(const std::string& file, PrefValues& values, std::string* reason) {
  // Plain read-only first (sees a write-ahead log's recent commits); a folder that forbids the
  // log's shared-memory file leaves only the immutable view of the main file.
  for (const std::string& uri : {FileUri(file) + "?mode=ro", FileUri(file) + "?immutable=1"}) {
    PrefsDatabase reader;
    int rc =
        sqlite3_open_v2(uri.c_str(), &reader.db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) rc = reader.Load(values);
    if (rc == SQLITE_OK) return true;
    *reason = reader.db_ ? sqlite3_errmsg(reader.db_) : sqlite3_errstr(rc);
  }
  return false;
}

PrefsDatabase::Opened PrefsDatabase::ReadImage(const std::string& bytes, PrefValues& values,
                                               std::string* reason) {
  PrefsDatabase reader;
  if (!reader.Deserialize(bytes)) {
    *reason = reader.db_ ? sqlite3_errmsg(reader.db_) : "out of memory";
    // An image that cannot be set up says nothing about its contents, so it is not reported as
    // damaged.
    return Opened::Unavailable;
  }
  std::string check;
  int rc = reader.Exec("PRAGMA quick_check", &check);
  if (rc == SQLITE_OK && check != "ok") {
    *reason = "failed its integrity check (" + check + ")";
    return Opened::Damaged;
  }
  if (rc == SQLITE_OK) rc = reader.Load(values);
  if (rc == SQLITE_OK) return Opened::Ok;
  *reason = sqlite3_errmsg(reader.db_);
  return IsDamage(rc) ? Opened::Damaged : Opened::Unavailable;
}

int PrefsDatabase::Run(const PrefChange& change) {
  sqlite3_stmt* stmt = change.op == PrefChange::Op::Set      ? upsert_
                       : change.op == PrefChange::Op::Delete ? erase_
                                                             : eraseAll_;
  if (!stmt) return SQLITE_MISUSE;
  sqlite3_reset(stmt);
  // Bindings survive a reset, so they are cleared to keep the previous change's key and value out
  // of this one.
  sqlite3_clear_bindings(stmt);
  if (change.op != PrefChange::Op::DeleteAll)
    sqlite3_bind_text(stmt, 1, change.key.data(), static_cast<int>(change.key.size()),
                      SQLITE_TRANSIENT);
  if (change.op == PrefChange::Op::Set) {
    if (auto* i = std::get_if<int>(&change.value)) sqlite3_bind_int(stmt, 2, *i);
    // The float widens to double exactly, so Read() gets the same value back. NaN is stored as
    // NULL, which Read() maps back to NaN.
    if (auto* f = std::get_if<float>(&change.value)) sqlite3_bind_double(stmt, 2, *f);
    if (auto* s = std::get_if<std::string>(&change.value))
      sqlite3_bind_text(stmt, 2, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Applies the changes in order and as a unit: DeleteAll followed by Set of "a" leaves just "a",
// and a failure midway leaves the file unchanged. An empty list succeeds without touching the
// file.
int PrefsDatabase::Commit(const std::vector<PrefChange>& changes, int busyMs) {
  if (!db_) return SQLITE_MISUSE;
  sqlite3_busy_timeout(db_, busyMs);
  int rc = SQLITE_OK;
  if (changes.size() == 1) {
    rc = Run(changes.front());  // autocommit: one statement, one transaction
  } else if (!changes.empty()) {
    rc = Exec("BEGIN IMMEDIATE");
    for (std::size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) rc = Run(changes[i]);
    if (rc == SQLITE_OK) rc = Exec("COMMIT");
    // Some errors, a full disk among them, can make SQLite roll back by itself. Autocommit is then
    // already on again, and another ROLLBACK would fail.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  }
  sqlite3_busy_timeout(db_, 0);
  return rc;
}

// Copies the log into the main file and truncates it to zero bytes. With the wait at 0 after
// Open() or Commit(), another connection in the way gives SQLITE_BUSY immediately.
int PrefsDatabase::Checkpoint() {
  if (!db_) return SQLITE_MISUSE;
  return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

}  // namespace platform
