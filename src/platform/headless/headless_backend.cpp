/*
 * Draws with SDL's software renderer into a surface in memory, which Graphics also writes directly
 * where it can. Input comes from injected events. Time advances by a fixed step per
 * WaitForNextFrame call, with no sleeping.
 */
#include "platform/headless/headless_backend.h"

#include <SDL.h>

#include <algorithm>

#include "core/log.h"

namespace platform {

HeadlessBackend::HeadlessBackend(int width, int height, double frameSeconds)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0 / 60.0) {
  // RGBA32 is R, G, B, A in memory on either endianness, matching SetScreenPixels' default order.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) core::Log::Error(std::string("headless renderer: ") + SDL_GetError());
  graphics_ = std::make_unique<Graphics>(renderer_);
  // A surface that needs locking has no lasting pixel pointer, so direct drawing stays off.
  if (surface_ && renderer_ && !SDL_MUSTLOCK(surface_))
    graphics_->SetScreenPixels(static_cast<uint8_t*>(surface_->pixels), width_, height_,
                               surface_->pitch);
}

HeadlessBackend::~HeadlessBackend() {
  ReleaseText();
  // Graphics goes before the renderer it borrows, and that before the surface it draws into.
  graphics_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

AppEvents HeadlessBackend::PollEvents(std::vector<InputEvent>& out) {
  TakeInjected(out);
  return AppEvents{};
}

void HeadlessBackend::Present() {
  // Runs whatever the renderer still holds, so a frame's cost is paid in that frame.
  if (renderer_) SDL_RenderPresent(renderer_);
  ++presented_;
}

void HeadlessBackend::WaitForNextFrame(int /*targetFps*/) {
  // The game's frame-rate request does not change the simulated step.
  clock_ += frameSeconds_;
}

std::unique_ptr<Backend> CreateHeadlessBackend(int width, int height, double frameSeconds) {
  return std::make_unique<HeadlessBackend>(width, height, frameSeconds);
}

}  // namespace platform
