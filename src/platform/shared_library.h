#pragma once
// A shared library opened at its first use rather than by the loader at start-up, so a run
// that never draws, plays a sound or goes on the web never pays for loading what those need
// (SDL alone drags in the X11, Wayland and PulseAudio client libraries).
#include <atomic>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class SharedLibrary {
 public:
  // `files` are tried in order (the versioned name first); `without` says what the game does
  // when none loads, for the one log line that reports it ("the game runs without sound").
  SharedLibrary(std::initializer_list<const char*> files, std::string without);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Opens the library the first time (safe from any thread); false when it cannot be loaded.
  bool Available();
  // The named entry point, nullptr when the library or the name is missing (logged once).
  void* Symbol(const char* name);
  // Whether it has been opened, without opening it.
  bool Loaded() const;
  // Why it cannot be loaded (trying it first); empty when it loads.
  std::string Problem();

 private:
  void Open();

  std::vector<std::string> files_;
  std::string without_;
  std::once_flag once_;
  std::atomic<void*> handle_{nullptr};
  std::string problem_;
};

}  // namespace platform
