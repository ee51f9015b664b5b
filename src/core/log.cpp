/*
 * Drops lines while the switch is off, except errors, and hands the rest to the installed sink or,
 * with none, to stderr; switch and sink are shared by the whole process.
 */
#include "core/log.h"

#include <cstdio>

namespace core {
namespace {
bool g_enabled = true;
Log::Sink g_sink;
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (!g_enabled && level != LogLevel::Error) return;
  if (g_sink) {
    g_sink(level, line);
    return;
  }
  const char* tag = level == LogLevel::Error     ? "error: "
                    : level == LogLevel::Warning ? "warning: "
                                                 : "";
  // The view need not end in a null byte, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(line.size()), line.data());
}

void Log::SetEnabled(bool on) { g_enabled = on; }
bool Log::Enabled() { return g_enabled; }
Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

}  // namespace core
