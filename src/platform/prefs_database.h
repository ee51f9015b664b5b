#pragma once
// The SQLite side of the preference store: opening (telling a damaged file from one that is
// only unreachable now), reading every value, and committing changes without waiting on a
// lock held by another process.
#include <map>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

using PrefValue = std::variant<int, float, std::string>;
using PrefValues = std::map<std::string, PrefValue, std::less<>>;

// One change waiting to be committed.
struct PrefChange {
  enum class Op { Set, Delete, DeleteAll };
  Op op = Op::Set;
  std::string key;
  PrefValue value;
};

class PrefsDatabase {
 public:
  enum class Opened {
    Ok,
    Damaged,      // not a database, or it fails its integrity check: may be set aside
    Unavailable,  // I/O, permission, full disk, locked by another process: leave it alone
  };

  PrefsDatabase() = default;
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Opens or creates `file` and reads its values into `values`. Another process's lock is
  // waited for up to `busyMs` in all (start-up; two copies may be creating the file at once).
  Opened Open(const std::string& file, int busyMs, PrefValues& values, std::string* reason);
  // Reads the values of a file that cannot be opened for writing; nothing is changed on disk.
  static bool ReadOnly(const std::string& file, PrefValues& values, std::string* reason);
  // Reads every row of a damaged file that can still be read, past a damaged page where the
  // table allows it; `complete` says whether the whole table was read. Changes nothing.
  static void Salvage(const std::string& file, PrefValues& values, bool* complete);
  // The same on a copy of a file's bytes held in memory.
  static void SalvageImage(const std::string& bytes, PrefValues& values, bool* complete);
  // The same checks and reading as Open on a copy of a file's bytes held in memory (a file
  // from outside is judged without touching the disk).
  static Opened ReadImage(const std::string& bytes, PrefValues& values, std::string* reason);

  // Commits the changes in one transaction; answers the SQLite result code. The lock of
  // another process is waited for `busyMs` (0 on the frame thread).
  int Commit(const std::vector<PrefChange>& changes, int busyMs);
  int Checkpoint();
  std::string Error() const;
  bool IsOpen() const { return db_ != nullptr; }
  void Close();

  static bool IsBusy(int rc);
  // A failure that may pass (lock, full disk, I/O, permissions); any other is the database
  // refusing the change for good (a constraint, a trigger) and retrying cannot help.
  static bool IsTransient(int rc);

 private:
  int Exec(const char* sql, std::string* firstRow = nullptr);
  int Run(const PrefChange& change);
  int Prepare();
  int Load(PrefValues& values);
  int Read(sqlite3_stmt* stmt, PrefValues& into);
  void Scan(PrefValues& values, bool* complete);
  bool Deserialize(const std::string& bytes);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace platform
