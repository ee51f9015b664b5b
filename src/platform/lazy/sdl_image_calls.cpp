// SDL_image's entry points (PNG, JPEG, WebP and TIFF readers behind them), loaded at the first
// picture read or saved.
#include <SDL_image.h>

#include "platform/lazy/lazy_call.h"
#include "platform/lazy/runtime_libraries.h"

extern "C" {

LUMIVO_LAZY_CALL(::platform::RuntimeLibraries::SdlImage(), SDL_Surface*, IMG_Load,
                 (const char* file), (file))
LUMIVO_LAZY_CALL_OR(::platform::RuntimeLibraries::SdlImage(), int, IMG_SavePNG,
                    (SDL_Surface * surface, const char* file), (surface, file), -1)
LUMIVO_LAZY_CALL_OR(::platform::RuntimeLibraries::SdlImage(), int, IMG_SavePNG_RW,
                    (SDL_Surface * surface, SDL_RWops* dst, int freedst), (surface, dst, freedst),
                    -1)

}  // extern "C"
