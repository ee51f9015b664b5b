/*
 * Decides whether a file name can be written by asking the file system, without opening or
 * creating anything. An existing target has to be a writable non-folder, a new one needs an
 * existing parent folder.
 */
#include "app/output_path.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace lumivo {

core::Result<void> OutputPath::Check(const std::string& option, const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return core::Fail(option + " wants a file name");
  std::error_code ec;
  const fs::path p(path);
  const fs::file_status st = fs::status(p, ec);
  if (fs::exists(st)) {
    if (fs::is_directory(st))
      return core::Fail(option + " " + path + ": is a folder, give a file name");
    if (::access(path.c_str(), W_OK) != 0)
      return core::Fail(option + " " + path + ": the file cannot be written");
    return {};
  }
  // A bare name such as shot.png has no parent path, so the current folder is tested.
  const fs::path parent = p.has_parent_path() ? p.parent_path() : fs::path(".");
  const fs::file_status pst = fs::status(parent, ec);
  if (!fs::exists(pst)) return core::Fail(option + " " + path + ": no folder " + parent.string());
  if (!fs::is_directory(pst))
    return core::Fail(option + " " + path + ": " + parent.string() + " is not a folder");
  // Creating a file takes both write and search permission on its folder.
  if (::access(parent.c_str(), W_OK | X_OK) != 0)
    return core::Fail(option + " " + path + ": the folder " + parent.string() +
                      " cannot be written");
  return {};
}

}  // namespace lumivo
