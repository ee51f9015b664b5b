#include "platform/backend.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/text.h"

namespace platform {

std::string AssetsPath() {
  if (const char* env = std::getenv("LUMIVO_ASSETS"); env && *env) return env;
  std::string base;
  if (char* path = SDL_GetBasePath()) {
    base = path;
    SDL_free(path);
  }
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
