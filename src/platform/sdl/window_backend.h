#pragma once
// The real device: an SDL window, its renderer, touch/mouse/keyboard input and app lifecycle.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/backend.h"

struct SDL_Window;

namespace platform {

class WindowBackend : public Backend {
 public:
  static core::Result<std::unique_ptr<Backend>> Create(int width, int height,
                                                       const std::string& title,
                                                       const WindowOptions& options);
  ~WindowBackend() override;

  AppEvents PollEvents(std::vector<InputEvent>& out) override;
  Graphics& graphics() override { return *graphics_; }
  void Present() override;
  double RealTime() const override;
  void WaitForNextFrame(int targetFps) override;
  bool IsHeadless() const override { return false; }
  glm::ivec2 WindowSize() const override;
  float PixelScale() const override;

 private:
  WindowBackend() = default;
  int FingerPointer(int64_t fingerId, bool create);
  void ApplyTextInput(bool on, glm::vec4 rect) override;
  // Keys that edit text while a field has the keyboard; false for every other key.
  bool EditKeyEvent(int sdlKey, std::vector<InputEvent>& out) const;
  void ShareWindowSurface();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Graphics> graphics_;
  bool vsync_ = false;
  int refreshRate_ = 0;
  uint64_t startCounter_ = 0;
  double nextFrame_ = 0.0;  // the next frame's due time when no vsync paces us
  double lastFrame_ = 0.0;  // when the last wait ended
  glm::vec2 lastMouse_{-1.0f, -1.0f};
  std::map<int64_t, int> fingers_;  // SDL finger id -> our pointer id
  bool suspended_ = false;
  double virtualFrame_ = 0.0;  // above 0: the virtual clock's step (see WindowOptions)
  double virtualClock_ = 0.0;
};

}  // namespace platform
