#include "platform/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "platform/lazy/runtime_libraries.h"

namespace platform {

Color Image::PixelColor(int x, int y) const {
  const uint8_t* p = At(x, y);
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

core::Result<Image> LoadPng(const std::string& path) {
  if (!RuntimeLibraries::SdlImage().Available())
    return core::Fail(path + ": " + RuntimeLibraries::SdlImage().Problem());
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return core::Fail(path + ": " + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return core::Fail(path + ": cannot convert to RGBA (" + SDL_GetError() + ")");
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.At(0, y),
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                row);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

core::Result<void> SavePng(const Image& image, const std::string& path) {
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    return core::Fail(path + ": nothing to save (empty image)");
  }
  if (!RuntimeLibraries::SdlImage().Available())
    return core::Fail(path + ": " + RuntimeLibraries::SdlImage().Problem());
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return core::Fail(path + ": " + SDL_GetError());
  const int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) return core::Fail(path + ": cannot write PNG (" + IMG_GetError() + ")");
  return {};
}

double ImageDifference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return 1.0;
  if (a.rgba.empty()) return 0.0;
  uint64_t sum = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i)
    sum += static_cast<uint64_t>(std::abs(a.rgba[i] - b.rgba[i]));
  return static_cast<double>(sum) / (255.0 * static_cast<double>(a.rgba.size()));
}

}  // namespace platform
