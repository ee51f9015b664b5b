/*
 * Works out from environment variables where the player's files go, and creates missing folders
 * before handing back a path, so callers get either a path or a failure text. The data path is
 * assembled as a string and made level by level, unless an override replaces it; the pictures path
 * comes from the desktop's own settings file, with a fixed fallback. Nothing is cached: each call
 * reads the environment and touches the disk again.
 */
#include "platform/user_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform {

// The folder SDL's preference path names on this desktop ($XDG_DATA_HOME, else
// ~/.local/share, then the organisation and the game), made here, folder by folder with the
// same permissions, so finding it loads no library. Stored progress lives there: the path
// must stay exactly the same.
core::Result<std::string> AppDataFolder() {
  const std::string org = "Lumivo", app = "Lumivo";
  std::string base;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    // A HOME that already ends in a slash gets no second one: "/home/a" gives
    // "/home/a/.local/share" and "/" gives "/.local/share".
    base = std::string(home) + (std::string(home).back() == '/' ? "" : "/") + ".local/share";
  } else {
    return core::Fail("no user data folder: neither XDG_DATA_HOME nor HOME is set");
  }
  if (base.back() != '/') base += '/';
  const std::string folder = base + org + "/" + app + "/";
  // The search starts at 1 to skip the root slash, and the trailing slash of the path makes the
  // last folder count too. For "/data/x/y/" it creates "/data", "/data/x" and "/data/x/y", parents
  // first, since mkdir makes a single level. EEXIST is the normal case on later runs.
  for (std::size_t at = folder.find('/', 1); at != std::string::npos;
       at = folder.find('/', at + 1)) {
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      return core::Fail("no user data folder: cannot create " + part + ": " + std::strerror(errno));
  }
  return folder;
}

core::Result<std::string> UserDataFolder() {
  if (const char* over = std::getenv("LUMIVO_DATA"); over && *over) {
    std::string folder = over;
    if (folder.back() != '/') folder += '/';
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return core::Fail("cannot create " + folder + ": " + ec.message());
    return folder;
  }
  return AppDataFolder();
}

namespace {

// XDG_PICTURES_DIR from ~/.config/user-dirs.dirs ("$HOME/Bilder" and the like).
std::string XdgPictures(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string file =
      (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  // A missing settings file simply yields no lines, so the empty result sends the caller to its
  // fallback. With home "/home/a", the value "$HOME/Bilder" loses its five leading characters and
  // becomes "/home/a/Bilder". Values that are still not absolute are skipped.
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  return {};
}

}  // namespace

// The result has no slash added at its end, unlike the data folders, so callers must put one
// before a file name.
core::Result<std::string> PicturesFolder() {
  std::string folder;
  if (const char* over = std::getenv("LUMIVO_PICTURES"); over && *over) {
    folder = over;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return core::Fail("no pictures folder: HOME is not set");
    folder = XdgPictures(home);
    if (folder.empty()) folder = std::string(home) + "/Pictures";
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return core::Fail("cannot create " + folder + ": " + ec.message());
  return folder;
}

}  // namespace platform
