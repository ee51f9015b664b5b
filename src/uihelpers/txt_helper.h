#pragma once
// Whole-file text reading and writing; file-system failures go back to the caller.
#include <string>

#include "core/result.h"

class TxtHelper {
 public:
  // Replaces the file's contents.
  static core::Result<void> Write(const std::string& path, const std::string& content);
  static core::Result<std::string> Read(const std::string& path);
};
