// SDL's entry points the game uses, loaded with the library at the first call.
#include <SDL.h>

#include "platform/lazy/lazy_call.h"
#include "platform/lazy/runtime_libraries.h"

// Fixes the library argument, so that an entry below gives just the return type, the name, the
// parameters and the arguments to pass on. SDL_CALL(int, SDL_PollEvent, (SDL_Event * event),
// (event)) becomes LUMIVO_LAZY_CALL with RuntimeLibraries::Sdl() in front. Both lists carry their
// own parentheses, because a bare comma inside them would split them into further macro arguments.
// The second list must repeat the parameter names in the same order, and the signature must match
// the one SDL.h declares. An entry that needs a set answer when the library is absent uses
// LUMIVO_LAZY_CALL_OR instead, as SDL_InitSubSystem does with -1.
#define SDL_CALL(ret, name, params, args) \
  LUMIVO_LAZY_CALL(::platform::RuntimeLibraries::Sdl(), ret, name, params, args)

extern "C" {

// Start-up and the device.
LUMIVO_LAZY_CALL_OR(::platform::RuntimeLibraries::Sdl(), int, SDL_InitSubSystem, (Uint32 flags),
                    (flags), -1)
SDL_CALL(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
SDL_CALL(Uint32, SDL_WasInit, (Uint32 flags), (flags))
SDL_CALL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
SDL_CALL(char*, SDL_getenv, (const char* name), (name))
SDL_CALL(void*, SDL_malloc, (size_t size), (size))
SDL_CALL(void, SDL_free, (void* mem), (mem))
LUMIVO_LAZY_CALL_OR(::platform::RuntimeLibraries::Sdl(), const char*, SDL_GetError, (void), (),
                    "libSDL2-2.0.so.0 cannot be loaded")
SDL_CALL(Uint64, SDL_GetPerformanceCounter, (void), ())
SDL_CALL(Uint64, SDL_GetPerformanceFrequency, (void), ())
SDL_CALL(Uint64, SDL_GetTicks64, (void), ())
SDL_CALL(void, SDL_Delay, (Uint32 ms), (ms))
SDL_CALL(char*, SDL_GetBasePath, (void), ())
SDL_CALL(char*, SDL_GetPrefPath, (const char* org, const char* app), (org, app))
SDL_CALL(SDL_Locale*, SDL_GetPreferredLocales, (void), ())
SDL_CALL(int, SDL_OpenURL, (const char* url), (url))

// The vibration motor.
SDL_CALL(int, SDL_NumHaptics, (void), ())
SDL_CALL(SDL_Haptic*, SDL_HapticOpen, (int device_index), (device_index))
SDL_CALL(void, SDL_HapticClose, (SDL_Haptic * haptic), (haptic))
SDL_CALL(int, SDL_HapticRumbleInit, (SDL_Haptic * haptic), (haptic))
SDL_CALL(int, SDL_HapticRumblePlay, (SDL_Haptic * haptic, float strength, Uint32 length),
         (haptic, strength, length))
SDL_CALL(int, SDL_SetClipboardText, (const char* text), (text))
SDL_CALL(SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
SDL_CALL(SDL_RWops*, SDL_AllocRW, (void), ())
SDL_CALL(void, SDL_FreeRW, (SDL_RWops * area), (area))

// The window and its events.
SDL_CALL(SDL_Window*, SDL_CreateWindow,
         (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
SDL_CALL(void, SDL_DestroyWindow, (SDL_Window * window), (window))
SDL_CALL(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
SDL_CALL(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window))
SDL_CALL(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
SDL_CALL(int, SDL_GetCurrentDisplayMode, (int displayIndex, SDL_DisplayMode* mode),
         (displayIndex, mode))
SDL_CALL(const char*, SDL_GetCurrentVideoDriver, (void), ())
SDL_CALL(int, SDL_PollEvent, (SDL_Event * event), (event))
SDL_CALL(int, SDL_PushEvent, (SDL_Event * event), (event))
// Typing into a text box (and a phone's on-screen keyboard).
SDL_CALL(void, SDL_StartTextInput, (void), ())
SDL_CALL(void, SDL_StopTextInput, (void), ())
SDL_CALL(SDL_bool, SDL_IsTextInputActive, (void), ())
SDL_CALL(void, SDL_SetTextInputRect, (const SDL_Rect* rect), (rect))

// Surfaces.
SDL_CALL(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat,
         (Uint32 flags, int width, int height, int depth, Uint32 format),
         (flags, width, height, depth, format))
SDL_CALL(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
         (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
         (pixels, width, height, depth, pitch, format))
SDL_CALL(SDL_Surface*, SDL_ConvertSurfaceFormat,
         (SDL_Surface * src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
SDL_CALL(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
SDL_CALL(int, SDL_LockSurface, (SDL_Surface * surface), (surface))
SDL_CALL(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))

// The renderer.
SDL_CALL(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
         (window, index, flags))
SDL_CALL(SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
SDL_CALL(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
SDL_CALL(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info),
         (renderer, info))
SDL_CALL(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h),
         (renderer, w, h))
SDL_CALL(SDL_Texture*, SDL_CreateTexture,
         (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
         (renderer, format, access, w, h))
SDL_CALL(SDL_Texture*, SDL_CreateTextureFromSurface,
         (SDL_Renderer * renderer, SDL_Surface* surface), (renderer, surface))
SDL_CALL(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
SDL_CALL(int, SDL_UpdateTexture,
         (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
         (texture, rect, pixels, pitch))
SDL_CALL(int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode),
         (texture, blendMode))
SDL_CALL(int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode),
         (texture, scaleMode))
SDL_CALL(int, SDL_SetTextureColorMod, (SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b),
         (texture, r, g, b))
SDL_CALL(int, SDL_SetTextureAlphaMod, (SDL_Texture * texture, Uint8 alpha), (texture, alpha))
SDL_CALL(int, SDL_SetRenderTarget, (SDL_Renderer * renderer, SDL_Texture* texture),
         (renderer, texture))
SDL_CALL(SDL_Texture*, SDL_GetRenderTarget, (SDL_Renderer * renderer), (renderer))
SDL_CALL(int, SDL_RenderSetVSync, (SDL_Renderer * renderer, int vsync), (renderer, vsync))
SDL_CALL(int, SDL_QueryTexture,
         (SDL_Texture * texture, Uint32* format, int* access, int* w, int* h),
         (texture, format, access, w, h))
SDL_CALL(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
         (renderer, r, g, b, a))
SDL_CALL(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode blendMode),
         (renderer, blendMode))
SDL_CALL(int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect* rect),
         (renderer, rect))
SDL_CALL(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
SDL_CALL(int, SDL_RenderFillRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect))
SDL_CALL(int, SDL_RenderCopy,
         (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
          const SDL_Rect* dstrect),
         (renderer, texture, srcrect, dstrect))
SDL_CALL(int, SDL_RenderGeometry,
         (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
          int num_vertices, const int* indices, int num_indices),
         (renderer, texture, vertices, num_vertices, indices, num_indices))
SDL_CALL(int, SDL_RenderFlush, (SDL_Renderer * renderer), (renderer))
SDL_CALL(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
SDL_CALL(int, SDL_RenderReadPixels,
         (SDL_Renderer * renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),
         (renderer, rect, format, pixels, pitch))

}  // extern "C"
