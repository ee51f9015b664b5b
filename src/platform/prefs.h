#pragma once
// PreferenceStore: the persistent key/value store (int, float, string by key).
//
// Reads are served from memory; on disk every write is one committed SQLite transaction,
// so a process killed right after a Set keeps the value. A write the file refuses (another
// process holds the lock, the disk is full) never waits: it is kept, reported as failed, and
// retried by Pump() for the whole run and on close until it commits. A write the database
// refuses for good (a constraint, a trigger) is reported refused once and dropped. Each key holds
// one typed value: reading it as another type answers the caller's default (the stored value is
// kept), the same as an absent key, so a float read never silently truncates an int or parses a
// text. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/result.h"

namespace platform {

// One change reported to the write observer (sim prints these as events).
struct PreferenceWrite {
  enum class Kind { Int, Float, String, Delete, DeleteAll };
  // Stored: committed to the file. MemoryOnly: the store has no file this run. Failed: the
  // file refused it for now; it is kept and retried, and reported again once stored.
  // Refused: the database refuses it for good; it is reported once and never retried.
  enum class Outcome { Stored, MemoryOnly, Failed, Refused };
  Kind kind;
  std::string_view key;    // empty for DeleteAll
  std::string_view value;  // the value as text ("3", "0.5", raw text); empty for deletes
  Outcome outcome = Outcome::MemoryOnly;
};

class PreferenceStore {
 public:
  using WriteObserver = std::function<void(const PreferenceWrite&)>;

  // An empty store that lives in memory only (tests, `lumivo sim` without --prefs).
  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens or creates the SQLite file at `path` (parent folders are created). Only a file
  // that is not a database or fails its integrity check is renamed to
  // `<path>.corrupt-<UTC timestamp>` with one log line, after every row that can still be
  // read is copied into the fresh file (LostProgress() tells when some could not be). A
  // FIFO, socket or device at the path is refused, never opened. A file that cannot be used now
  // (I/O or permission error, full disk, locked by another process past a short wait) is left
  // untouched: its values are read if they can be and the store runs in memory this run (logged,
  // and answered by Problem()).
  static std::unique_ptr<PreferenceStore> Open(const std::string& path);
  // A store in memory for a run that wanted a file and has none (no user data folder):
  // Problem() answers `problem`, which is logged.
  static std::unique_ptr<PreferenceStore> InMemoryBecause(std::string problem);
  // The default file: the user's data folder for the game + "prefs.sqlite".
  static core::Result<std::string> DefaultPath();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;  // true whatever the stored type
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits what is pending (waiting a little for a lock) and checkpoints the write-ahead log
  // into the main file; the backend calls it before the app is suspended.
  void Flush();
  // Retries pending writes when their back-off has passed; cheap when nothing is pending.
  // The frame loop calls it once a frame; it never waits for a lock.
  void Pump();
  std::size_t PendingWrites() const;
  // True while changes wait because the file refuses them for now: progress is not reaching
  // the disk until it turns false again.
  bool WritesStalled() const { return PendingWrites() > 0; }
  // Called after every change and after a pending one commits, on the calling (main) thread;
  // nullptr removes it.
  void SetWriteObserver(WriteObserver observer);

  bool IsPersistent() const;        // false for the in-memory store or after a fallback
  const std::string& Path() const;  // the database file, empty in memory
  // Why a store opened on a file runs in memory (or what happened to a damaged file); empty
  // when all is well.
  const std::string& Problem() const;
  // True when a file was wanted and progress lives in memory only this run: the player
  // should be told, or it is lost at exit unknowingly.
  bool FellBackToMemory() const { return !IsPersistent() && !Problem().empty(); }
  // True when a damaged file was set aside and some of its rows could not be read back.
  bool LostProgress() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
