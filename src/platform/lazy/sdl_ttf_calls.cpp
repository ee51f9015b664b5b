// SDL_ttf's entry points (with FreeType and HarfBuzz behind them), loaded at the first text.
#include <SDL_ttf.h>

#include "platform/lazy/lazy_call.h"
#include "platform/lazy/runtime_libraries.h"

#define TTF_CALL(ret, name, params, args) \
  LUMIVO_LAZY_CALL(::platform::RuntimeLibraries::SdlTtf(), ret, name, params, args)

extern "C" {

// Without the library TTF_Init fails, so no font is ever opened.
LUMIVO_LAZY_CALL_OR(::platform::RuntimeLibraries::SdlTtf(), int, TTF_Init, (void), (), -1)
TTF_CALL(void, TTF_Quit, (void), ())
TTF_CALL(TTF_Font*, TTF_OpenFontIndex, (const char* file, int ptsize, long index),
         (file, ptsize, index))
TTF_CALL(void, TTF_CloseFont, (TTF_Font * font), (font))
TTF_CALL(int, TTF_FontAscent, (const TTF_Font* font), (font))
TTF_CALL(int, TTF_FontDescent, (const TTF_Font* font), (font))
TTF_CALL(int, TTF_FontLineSkip, (const TTF_Font* font), (font))
TTF_CALL(int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 ch), (font, ch))
TTF_CALL(int, TTF_SetFontDirection, (TTF_Font * font, TTF_Direction direction), (font, direction))
TTF_CALL(int, TTF_SetFontScriptName, (TTF_Font * font, const char* script), (font, script))
TTF_CALL(int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h), (font, text, w, h))
TTF_CALL(SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color fg),
         (font, text, fg))

}  // extern "C"
