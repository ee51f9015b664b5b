#pragma once
// No window: SDL's software renderer draws into a surface; time is a virtual clock that moves
// one fixed frame per WaitForNextFrame, so runs are reproducible and as fast as the CPU allows.
#include <memory>

#include "platform/backend.h"

struct SDL_Surface;

namespace platform {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(int width, int height, double frameSeconds);
  ~HeadlessBackend() override;

  AppEvents PollEvents(std::vector<InputEvent>& out) override;
  Graphics& graphics() override { return *graphics_; }
  void Present() override;
  double RealTime() const override { return clock_; }
  void WaitForNextFrame(int targetFps) override;
  bool IsHeadless() const override { return true; }
  glm::ivec2 WindowSize() const override { return {width_, height_}; }
  float PixelScale() const override { return 1.0f; }

  int FramesPresented() const { return presented_; }

 private:
  int width_;
  int height_;
  double frameSeconds_;
  double clock_ = 0.0;
  int presented_ = 0;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Graphics> graphics_;
};

}  // namespace platform
