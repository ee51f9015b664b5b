#pragma once
// PreferenceStore: the persistent key/value store (int, float, string by key).
//
// Reads are served from memory; on disk every write is one committed SQLite transaction,
// so a process killed right after a Set keeps the value. Each key holds one typed value:
// reading it as another type answers the caller's default (the stored value is kept), the
// same as an absent key, so a float read never silently truncates an int or parses a text.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/result.h"

namespace platform {

// One change reported to the write observer (sim prints these as events).
struct PreferenceWrite {
  enum class Kind { Int, Float, String, Delete, DeleteAll };
  Kind kind;
  std::string_view key;    // empty for DeleteAll
  std::string_view value;  // the value as text ("3", "0.5", raw text); empty for deletes
};

class PreferenceStore {
 public:
  using WriteObserver = std::function<void(const PreferenceWrite&)>;

  // An empty store that lives in memory only (tests, `lumivo sim` without --prefs).
  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens or creates the SQLite file at `path` (parent folders are created). A file that
  // cannot be opened, is not a database or fails its integrity check is renamed to
  // `<path>.corrupt-<UTC timestamp>` with one log line, and a fresh file starts from
  // defaults. If even the fresh file cannot be used the store runs in memory (logged).
  static std::unique_ptr<PreferenceStore> Open(const std::string& path);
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

  // Checkpoints the write-ahead log into the main file; the backend calls it before the
  // app is suspended. Writes are already committed without it.
  void Flush();
  // Called after every change, on the calling (main) thread; nullptr removes it.
  void SetWriteObserver(WriteObserver observer);

  bool IsPersistent() const;        // false for the in-memory store or after a fallback
  const std::string& Path() const;  // the database file, empty in memory

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
