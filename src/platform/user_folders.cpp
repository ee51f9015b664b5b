#include "platform/user_folders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {

core::Result<std::string> UserDataFolder() {
  if (const char* over = std::getenv("LUMIVO_DATA"); over && *over) {
    std::string folder = over;
    if (folder.back() != '/') folder += '/';
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return core::Fail("cannot create " + folder + ": " + ec.message());
    return folder;
  }
  char* folder = SDL_GetPrefPath("Lumivo", "Lumivo");
  if (!folder) return core::Fail(std::string("no user data folder: ") + SDL_GetError());
  std::string out = folder;
  SDL_free(folder);
  return out;
}

namespace {

// XDG_PICTURES_DIR from ~/.config/user-dirs.dirs ("$HOME/Bilder" and the like).
std::string XdgPictures(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string file = (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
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
