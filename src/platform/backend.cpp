#include "platform/backend.h"

#include <SDL.h>

#include <unistd.h>

#include <cstdlib>

#include "platform/text.h"

namespace platform {

namespace {

// The folder of the running program, with a trailing slash. Read from the kernel where it can
// be, so finding the game's data does not load SDL (a headless run may never need it).
std::string ProgramFolder() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    std::string exe(buf, static_cast<std::size_t>(n));
    const std::size_t slash = exe.find_last_of('/');
    if (slash != std::string::npos) return exe.substr(0, slash + 1);
  }
  std::string base;
  if (char* path = SDL_GetBasePath()) {
    base = path;
    SDL_free(path);
  }
  return base;
}

}  // namespace

std::string AssetsPath() {
  if (const char* env = std::getenv("LUMIVO_ASSETS"); env && *env) return env;
  static const std::string folder = ProgramFolder();
  std::string base = folder;
  if (base.empty()) base = "./";
  if (base.back() != '/' && base.back() != '\\') base += '/';
  return base + "assets";
}

Backend::Backend() = default;
Backend::~Backend() = default;

TextRenderer& Backend::text() {
  if (!text_) text_ = std::make_unique<TextRenderer>(graphics());
  return *text_;
}

void Backend::TakeInjected(std::vector<InputEvent>& out) {
  while (!injected_.empty()) {
    out.push_back(injected_.front());
    injected_.pop_front();
  }
}

void Backend::ReleaseText() { text_.reset(); }

void Backend::SetTextInput(bool on, glm::vec4 rect) {
  if (on == textInput_ && (!on || rect == textRect_)) return;
  textInput_ = on;
  textRect_ = rect;
  ApplyTextInput(on, rect);
}

}  // namespace platform
