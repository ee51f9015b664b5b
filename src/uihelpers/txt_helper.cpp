/*
 * Moves whole files through binary streams, so line endings pass unchanged, and turns stream
 * errors into failed results naming the path.
 */
#include "uihelpers/txt_helper.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

core::Result<void> TxtHelper::Write(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return core::Fail(path + ": cannot write (" + std::strerror(errno) + ")");
  out << content;
  // Closing flushes the buffer, so a late write error shows in the check below.
  out.close();
  if (!out) return core::Fail(path + ": write failed (" + std::strerror(errno) + ")");
  return {};
}

core::Result<std::string> TxtHelper::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return core::Fail(path + ": cannot read (" + std::strerror(errno) + ")");
  std::ostringstream text;
  text << in.rdbuf();
  // Only the input stream is checked: an empty file sets the fail bit on text and still returns an
  // empty string.
  if (in.bad()) return core::Fail(path + ": read failed (" + std::strerror(errno) + ")");
  return text.str();
}
