#pragma once
// Shared by the harnesses: the game's log is silenced (a bad input is expected to be logged,
// and writing every line would be most of the run).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/log.h"

namespace fuzz {

inline void Quiet() {
  static const bool once = [] {
    core::Log::SetSink([](core::LogLevel, std::string_view) {});
    return true;
  }();
  (void)once;
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
