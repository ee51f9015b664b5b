#pragma once
// The debug log: plain lines to stderr (or a sink tests install). The menu can switch it off.
#include <functional>
#include <string>
#include <string_view>

namespace core {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  // Errors are written even while the log is switched off: they name broken files.
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  static void SetEnabled(bool on);
  static bool Enabled();
  // Replaces the output (nullptr restores stderr); returns the previous sink.
  static Sink SetSink(Sink sink);
};

}  // namespace core
