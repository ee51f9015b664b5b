#pragma once
// Device: system language, the UTC clock (injectable), opening a web address, the quit
// request and the native short toast. Main thread only.
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace platform {

using UtcTime = std::chrono::system_clock::time_point;  // UTC, nanosecond ticks

// A short message the game draws; the text is shown until `shownAt` + `seconds`.
struct DeviceToast {
  std::string text;
  double seconds = 2.0;   // how long it stays, in real seconds
  double shownAt = -1.0;  // real time it first became current, -1 while queued
};

class Device {
 public:
  using Clock = std::function<UtcTime()>;
  using UrlOpener = std::function<bool(const std::string& url)>;

  Device();  // the system clock and the system browser

  // English name of the system language ("Russian", "English", ...; "Unknown" when the
  // language has no name here). LUMIVO_LANGUAGE (a name or a code such as "ru" or "pt_BR")
  // overrides the preferred locales of the system and LANG.
  std::string SystemLanguage() const;
  // The English name for a language code or name ("ru", "pt-BR", "sr_RS.UTF-8", "german");
  // empty when unknown.
  static std::string LanguageName(std::string_view codeOrName);
  // The language forced on the game, as an English name, or empty: SetLanguageOverride (sim and
  // shot --language) else LUMIVO_LANGUAGE. It wins over the player's stored choice.
  std::string LanguageOverride() const;
  void SetLanguageOverride(std::string codeOrName) { languageOverride_ = std::move(codeOrName); }

  UtcTime UtcNow() const;               // from the installed clock
  void SetClock(Clock clock);           // nullptr restores the system clock
  static Clock FixedClock(UtcTime at);  // always answers `at` (tests, sim --now)
  // "2024-05-01T12:30:00Z", optional fraction (to 100 ns) and offset (+02:00); no zone means UTC.
  static core::Result<UtcTime> ParseUtc(std::string_view text);
  // "2024-05-01T12:30:00Z", with a fraction of up to 7 digits when the time has one.
  static std::string FormatUtc(UtcTime time);

  // Opens an http or https address in the browser; anything else is refused and logged.
  bool OpenURL(const std::string& url);
  void SetUrlOpener(UrlOpener opener);  // headless runs record instead; nullptr restores

  void Quit() { quitRequested_ = true; }  // the frame loop ends after this frame
  bool QuitRequested() const { return quitRequested_; }

  // Queues a native-style short toast (seconds <= 0 gives 2 s); at most 8 wait, more are dropped.
  void ShowToast(std::string text, double seconds = 2.0);
  // The toast to draw at real time `now` (seconds), or nullptr; expired ones are dropped
  // and the next one's time starts when it first becomes current.
  const DeviceToast* CurrentToast(double now);

 private:
  Clock clock_;
  UrlOpener opener_;
  bool quitRequested_ = false;
  std::string languageOverride_;
  std::deque<DeviceToast> toasts_;
};

}  // namespace platform
