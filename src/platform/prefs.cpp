#include "platform/prefs.h"

#include <SDL.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>
#include <variant>

#include "core/log.h"

namespace platform {
namespace {

using Value = std::variant<int, float, std::string>;

std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("nan");
}

// Busy or locked means another process holds the file: not a reason to throw it away.
bool IsBusy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

enum class OpenOutcome { Ok, Broken, Busy };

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
  for (int n = 1; fs::exists(target, ec); ++n)
    target = path + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) return core::Fail("cannot rename " + path + " to " + target + ": " + ec.message());
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
  }
  return target;
}

}  // namespace

struct PreferenceStore::Impl {
  std::map<std::string, Value, std::less<>> values;
  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  WriteObserver observer;

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** s : {&upsert, &erase, &eraseAll}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  std::string DbError() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  // Runs a pragma or statement, handing the first column of the first row to `firstRow`.
  int Exec(const char* sql, std::string* firstRow = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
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

  OpenOutcome Fail(int rc, std::string what, std::string* reason) {
    *reason = what + " (" + DbError() + ")";
    Close();
    return IsBusy(rc) ? OpenOutcome::Busy : OpenOutcome::Broken;
  }

  OpenOutcome OpenDb(const std::string& file, std::string* reason) {
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot be opened", reason);
    sqlite3_busy_timeout(db, 2000);
    std::string mode;
    if ((rc = Exec("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK)
      return Fail(rc, "is not a readable database", reason);
    std::string check;
    if ((rc = Exec("PRAGMA quick_check", &check)) != SQLITE_OK)
      return Fail(rc, "failed its integrity check", reason);
    if (check != "ok") {
      *reason = "failed its integrity check (" + check + ")";
      Close();
      return OpenOutcome::Broken;
    }
    // WAL with NORMAL commits survive a killed process; Flush() makes them survive power loss.
    if ((rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK)
      return Fail(rc, "cannot be configured", reason);
    rc = Exec(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    if (rc != SQLITE_OK) return Fail(rc, "cannot hold the preference table", reason);
    const char* upsertSql =
        "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
        "excluded.value";
    if ((rc = sqlite3_prepare_v2(db, upsertSql, -1, &upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &eraseAll, nullptr)) != SQLITE_OK) {
      return Fail(rc, "has an unexpected preference table", reason);
    }
    if ((rc = Load()) != SQLITE_OK) return Fail(rc, "cannot be read", reason);
    path = file;
    return OpenOutcome::Ok;
  }

  int Load() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    values.clear();
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                      sqlite3_column_bytes(stmt, 0));
      switch (sqlite3_column_type(stmt, 1)) {
        case SQLITE_INTEGER: {
          sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
          v = std::clamp<sqlite3_int64>(v, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max());
          values[key] = static_cast<int>(v);
          break;
        }
        case SQLITE_FLOAT:
          values[key] = static_cast<float>(sqlite3_column_double(stmt, 1));
          break;
        case SQLITE_NULL:  // SQLite stores a NaN real as NULL, and we bind nothing else as NULL
          values[key] = std::numeric_limits<float>::quiet_NaN();
          break;
        default: {
          const void* bytes = sqlite3_column_blob(stmt, 1);
          int size = sqlite3_column_bytes(stmt, 1);
          values[key] = bytes ? std::string(static_cast<const char*>(bytes), size) : std::string();
        }
      }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // One statement in autocommit mode is one committed transaction.
  void Run(sqlite3_stmt* stmt, std::string_view key, const Value* value) {
    if (!db || !stmt) return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (stmt != eraseAll)
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
      if (auto* i = std::get_if<int>(value)) sqlite3_bind_int(stmt, 2, *i);
      if (auto* f = std::get_if<float>(value)) sqlite3_bind_double(stmt, 2, *f);
      if (auto* s = std::get_if<std::string>(value))
        sqlite3_bind_text(stmt, 2, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
      core::Log::Error("preferences: cannot write \"" + std::string(key) + "\" to " + path + ": " +
                       DbError() + "; the value is kept for this run only");
    }
  }

  void Set(std::string_view key, Value value, PreferenceWrite::Kind kind, std::string_view text) {
    Run(upsert, key, &value);
    auto it = values.find(key);
    if (it == values.end())
      values.emplace(std::string(key), std::move(value));
    else
      it->second = std::move(value);
    if (observer) observer(PreferenceWrite{kind, key, text});
  }

  template <typename T>
  const T* Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}
PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
  namespace fs = std::filesystem;
  auto store = std::make_unique<PreferenceStore>();
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::string reason;
  OpenOutcome outcome = store->impl_->OpenDb(path, &reason);
  if (outcome == OpenOutcome::Busy) {
    core::Log::Error("preferences: " + path + " is in use by another process " + reason +
                     "; values are kept in memory only this run");
    return store;
  }
  if (outcome == OpenOutcome::Broken) {
    if (!fs::exists(path, ec)) {
      core::Log::Error("preferences: cannot create " + path + ": " + reason +
                       "; values are kept in memory only this run");
      return store;
    }
    auto moved = MoveAside(path);
    if (!moved) {
      core::Log::Error("preferences: " + path + " " + reason + " and " + moved.error() +
                       "; values are kept in memory only this run");
      return store;
    }
    core::Log::Error("preferences: " + path + " " + reason + "; moved it to " + *moved +
                     " and starting from defaults");
    if (store->impl_->OpenDb(path, &reason) != OpenOutcome::Ok) {
      core::Log::Error("preferences: cannot create " + path + ": " + reason +
                       "; values are kept in memory only this run");
    }
  }
  return store;
}

core::Result<std::string> PreferenceStore::DefaultPath() {
  char* folder = SDL_GetPrefPath("Lumivo", "Lumivo");
  if (!folder)
    return core::Fail(std::string("cannot find the user's data folder: ") + SDL_GetError());
  std::string path = std::string(folder) + "prefs.sqlite";
  SDL_free(folder);
  return path;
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
  impl_->Set(key, std::string(value), PreferenceWrite::Kind::String, value);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return impl_->values.find(key) != impl_->values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  impl_->Run(impl_->erase, key, nullptr);
  auto it = impl_->values.find(key);
  if (it != impl_->values.end()) impl_->values.erase(it);
  if (impl_->observer) impl_->observer(PreferenceWrite{PreferenceWrite::Kind::Delete, key, {}});
}

void PreferenceStore::DeleteAll() {
  impl_->Run(impl_->eraseAll, {}, nullptr);
  impl_->values.clear();
  if (impl_->observer) impl_->observer(PreferenceWrite{PreferenceWrite::Kind::DeleteAll, {}, {}});
}

void PreferenceStore::Flush() {
  if (!impl_->db) return;
  int rc =
      sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK)
    core::Log::Warning("preferences: cannot checkpoint " + impl_->path + ": " + impl_->DbError());
}

void PreferenceStore::SetWriteObserver(WriteObserver observer) {
  impl_->observer = std::move(observer);
}

bool PreferenceStore::IsPersistent() const { return impl_->db != nullptr; }

const std::string& PreferenceStore::Path() const { return impl_->path; }

}  // namespace platform
