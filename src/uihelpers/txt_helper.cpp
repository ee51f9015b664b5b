/*
 * Writes and reads whole files, turning stream failures into results that name the path.
 */
#include "uihelpers/txt_helper.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/json.h"

core::Result<void> TxtHelper::Write(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return core::Fail(path + ": cannot write (" + std::strerror(errno) + ")");
  out << content;
  // Closing flushes the buffered bytes, so a failure that shows up only then is still caught by
  // the next check.
  out.close();
  if (!out) return core::Fail(path + ": write failed (" + std::strerror(errno) + ")");
  return {};
}

core::Result<std::string> TxtHelper::Read(const std::string& path) {
  return platform::ReadTextFile(path, platform::kPlainTextFileCap);
}
