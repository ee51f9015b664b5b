/*
 * Lays out mixed-script UTF-8 text and turns it into images and cached textures. Render answers
 * from its cache or goes through RenderImage, where Lay splits the text into paragraphs, gives
 * each code point a font, wraps and measures the lines, and Draw puts the shaped runs into one
 * picture. Measure stops after Lay and keeps its own cache; CaretAt repeats the same layout steps
 * to find a position in the picture. Fonts are opened on demand for each size and stay open until
 * Impl is destroyed.
 */
#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include "core/log.h"
#include "platform/backend.h"
#include "platform/sdl/text_script.h"
#include "platform/text_layout.h"
#ifdef __EMSCRIPTEN__
#include <cstdio>

#include "platform/web/browser.h"
#endif

namespace platform {

using textscript::Script;

namespace {

// A stretch of one line that shares font, script and direction. The bytes stay in logical order
// even when rtl is set; shaping puts the glyphs in display order.
struct Run {
  std::string utf8;
  int font = 0;
  Script script = Script::Latin;
  bool rtl = false;
  int width = 0;
};

struct Line {
  std::vector<Run> runs;  // visual order, left to right
  int width = 0;
  // Ascent and descent are both kept as positive distances from the baseline, so their sum is the
  // height of the line.
  int ascent = 0;
  int descent = 0;
};

struct Layout {
  std::vector<Line> lines;
  int width = 0;
  int height = 0;
  int lineSkip = 0;
};

}  // namespace

struct TextRenderer::Impl {
  struct Font {
    std::string path;
    long index = 0;
    // Holds for every size: after one failed open the file is not tried again.
    bool failed = false;
    std::unordered_map<int, TTF_Font*> bySize;
  };

  std::vector<Font> fonts;
  bool ttfReady = false;

  Impl(const std::string& dir, const std::vector<FontFace>& chain) {
    ttfReady = TTF_Init() == 0;
    if (!ttfReady)
      core::Log::Error(std::string("text: SDL_ttf failed to start (") + TTF_GetError() + ")");
    for (const FontFace& face : chain) {
      const bool absolute = !face.file.empty() && face.file.front() == '/';
      fonts.push_back(Font{absolute ? face.file : dir + "/" + face.file, face.index, false, {}});
    }
  }

  // The fonts have to be closed while SDL_ttf is still running, hence TTF_Quit last. It is skipped
  // when TTF_Init failed, to keep the two calls paired.
  ~Impl() {
    for (Font& f : fonts) {
      for (auto& [size, font] : f.bySize) TTF_CloseFont(font);
    }
    if (ttfReady) TTF_Quit();
  }

  // Opens a font at its first use in a size and reuses the handle after that. Null means out of
  // range, failed to open or still being fetched.
  TTF_Font* Get(int i, int size) {
    if (!ttfReady || i < 0 || i >= static_cast<int>(fonts.size())) return nullptr;
    Font& f = fonts[static_cast<size_t>(i)];
    if (f.failed) return nullptr;
    if (auto it = f.bySize.find(size); it != f.bySize.end()) return it->second;
#ifdef __EMSCRIPTEN__
    // The browser build fetches a font left out of its first download on first use.
    if (std::FILE* probe = std::fopen(f.path.c_str(), "rb")) {
      std::fclose(probe);
    } else if (browser::FetchOnDemand(f.path) == browser::OnDemand::Pending) {
      // Not marked as failed, so a later call tries again once the file is there.
      return nullptr;
    }
#endif
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), size, f.index);
    if (!font) {
      // Logged once; the rest of the chain carries on without it.
      core::Log::Error("font " + f.path + ": " + TTF_GetError() +
                       "; using the next font of the chain");
      f.failed = true;
      return nullptr;
    }
    f.bySize[size] = font;
    return font;
  }

  // Index of the primary font: its metrics set the line distance, and it stands in for glyphs that
  // no font has. -1 when nothing opens.
  int FirstAvailable(int size) {
    for (int i = 0; i < static_cast<int>(fonts.size()); ++i) {
      if (Get(i, size)) return i;
    }
    return -1;
  }

  bool Provides(int i, int size, char32_t cp) {
    TTF_Font* font = Get(i, size);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
  }

  // First font of the chain that has the glyph; with none, the first font, whose .notdef box
  // shows that something is missing.
  int FontFor(char32_t cp, int size, int fallback) {
    for (int i = 0; i < static_cast<int>(fonts.size()); ++i) {
      if (Provides(i, size, cp)) return i;
    }
    return fallback;
  }

  // Direction and script are settings of the shared TTF_Font, left over from whichever run used it
  // last. They are set again before each measuring and rendering, or a Latin run after an Arabic
  // one would be shaped right to left.
  void Prepare(const Run& run, int size) {
    TTF_Font* font = Get(run.font, size);
    if (!font) return;
    TTF_SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, textscript::ScriptTag(run.script));
  }

  int RunWidth(const Run& run, int size) {
    TTF_Font* font = Get(run.font, size);
    if (!font || run.utf8.empty()) return 0;
    Prepare(run, size);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, run.utf8.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  // One paragraph: its Unicode analysis (direction, scripts, break opportunities) and the
  // font of each code point.
  struct Paragraph {
    textlayout::Paragraph text;
    // Runs parallel to text.text, which can be shorter than the input because the analysis drops
    // carriage returns.
    std::vector<int> font;
  };

  Paragraph Analyse(std::vector<char32_t> text, int size, int primary) {
    Paragraph p;
    p.text = textlayout::Analyse(std::move(text));
    const std::vector<char32_t>& cps = p.text.text;
    p.font.resize(cps.size(), primary);
    for (size_t i = 0; i < cps.size(); ++i) {
      // Neighbours of one script stay in one font when it can, so words are shaped whole.
      if (i > 0 && p.text.scripts[i] == p.text.scripts[i - 1] &&
          Provides(p.font[i - 1], size, cps[i])) {
        // A Han character found only in font 4 keeps the next Han character in font 4 as well, if
        // the glyph is there, without a new search from font 0.
        p.font[i] = p.font[i - 1];
      } else {
        p.font[i] = FontFor(cps[i], size, primary);
      }
    }
    return p;
  }

  // The runs of [begin, end) in display order, each shaped in its own direction.
  std::vector<Run> Runs(const Paragraph& p, size_t begin, size_t end, int size) {
    std::vector<Run> runs;
    for (const textlayout::Span& span : textlayout::VisualRuns(p.text, begin, end, p.font)) {
      Run r;
      r.font = p.font[span.begin];
      r.script = p.text.scripts[span.begin];
      r.rtl = span.rtl;
      for (size_t i = span.begin; i < span.end; ++i) textscript::AppendUtf8(r.utf8, p.text.text[i]);
      r.width = RunWidth(r, size);
      runs.push_back(std::move(r));
    }
    return runs;
  }

  // Shapes the range anew, because joining and kerning make the width of a text differ from the
  // sum of its letters.
  int Width(const Paragraph& p, size_t begin, size_t end, int size) {
    int w = 0;
    for (const Run& r : Runs(p, begin, end, size)) w += r.width;
    return w;
  }

  Line MakeLine(const Paragraph& p, size_t begin, size_t end, int size, int primary) {
    Line line;
    line.runs = Runs(p, begin, end, size);
    auto metrics = [&](int fontIndex) {
      if (TTF_Font* f = Get(fontIndex, size)) {
        line.ascent = std::max(line.ascent, TTF_FontAscent(f));
        line.descent = std::max(line.descent, -TTF_FontDescent(f));
      }
    };
    // The primary font counts even without runs, so an empty line still has a height.
    metrics(primary);
    for (const Run& r : line.runs) {
      line.width += r.width;
      metrics(r.font);
    }
    return line;
  }

  void Wrap(const Paragraph& p, int size, int maxWidth, int primary, std::vector<Line>& out) {
    const auto width = [&](size_t b, size_t e) { return Width(p, b, e, size); };
    for (const auto& [b, e] : textlayout::Wrap(p.text, maxWidth, width))
      out.push_back(MakeLine(p, b, e, size, primary));
  }

  Layout Lay(std::string_view utf8, int size, int maxWidth) {
    Layout layout;
    const int primary = FirstAvailable(size);
    if (primary < 0 || utf8.empty()) return layout;
    layout.lineSkip = TTF_FontLineSkip(Get(primary, size));
    std::vector<char32_t> all = textscript::DecodeUtf8(utf8);
    size_t begin = 0;
    // i goes one past the last code point, so the final paragraph is closed without a newline.
    // "a\n" gives "a" and an empty paragraph, two lines.
    for (size_t i = 0; i <= all.size(); ++i) {
      if (i < all.size() && all[i] != '\n') continue;
      std::vector<char32_t> para(all.begin() + static_cast<long>(begin),
                                 all.begin() + static_cast<long>(i));
      Wrap(Analyse(std::move(para), size, primary), size, maxWidth, primary, layout.lines);
      begin = i + 1;
    }
    for (size_t i = 0; i < layout.lines.size(); ++i) {
      const Line& line = layout.lines[i];
      layout.width = std::max(layout.width, line.width);
      const int height = line.ascent + line.descent;
      layout.height += i + 1 < layout.lines.size() ? std::max(height, layout.lineSkip) : height;
    }
    return layout;
  }

  // The lines as Lay makes them, noting the one that holds the caret: the last line starting
  // at or before it in its paragraph. Its x is the width of the logical text before it, from
  // the left of a left-to-right paragraph or the right of a right-to-left one.
  TextRenderer::Caret CaretAt(std::string_view utf8, int size, int maxWidth, TextAlign align,
                              size_t index) {
    TextRenderer::Caret caret;
    const int primary = FirstAvailable(size);
    // Empty text is let through, unlike in Lay: it gives one empty line, so the caret still has a
    // height.
    if (primary < 0) return caret;
    const int lineSkip = TTF_FontLineSkip(Get(primary, size));
    std::vector<char32_t> all = textscript::DecodeUtf8(utf8);
    index = std::min(index, all.size());
    std::vector<Line> lines;
    size_t found = 0;
    int offset = 0;
    bool rtl = false;
    size_t begin = 0;
    for (size_t i = 0; i <= all.size(); ++i) {
      if (i < all.size() && all[i] != '\n') continue;
      std::vector<char32_t> para(all.begin() + static_cast<long>(begin),
                                 all.begin() + static_cast<long>(i));
      const Paragraph p = Analyse(std::move(para), size, primary);
      const auto width = [&](size_t b, size_t e) { return Width(p, b, e, size); };
      for (const auto& [b, e] : textlayout::Wrap(p.text, maxWidth, width)) {
        // Later matches overwrite earlier ones, so at a wrap the caret goes to the start of the
        // new line. In "ab\ncd" index 2 stays on the first line, since i is 2 there, and index 3
        // opens the second.
        if (index >= begin + b && index <= i) {
          found = lines.size();
          offset = Width(p, b, index - begin, size);
          rtl = p.text.rtl;
        }
        lines.push_back(MakeLine(p, b, e, size, primary));
      }
      begin = i + 1;
    }
    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    // Has to advance line by line exactly as Draw does, or the caret drifts from the picture.
    for (size_t i = 0; i < found; ++i)
      caret.top += std::max(lines[i].ascent + lines[i].descent, lineSkip);
    const Line& line = lines[found];
    const int left = align == TextAlign::Left    ? 0
                     : align == TextAlign::Right ? widest - line.width
                                                 : (widest - line.width) / 2;
    caret.x = left + (rtl ? line.width - offset : offset);
    caret.height = line.ascent + line.descent;
    return caret;
  }

  Image Draw(const Layout& layout, int size, Color color, TextAlign align) {
    if (layout.lines.empty()) return Image{};
    Image image(std::max(1, layout.width), std::max(1, layout.height));
    const uint8_t rgb[3] = {color.R8(), color.G8(), color.B8()};
    // Each pixel gets the colour and only alpha carries the glyph shapes, so filtering at the
    // edges mixes in no foreign colour.
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
      image.rgba[i] = rgb[0];
      image.rgba[i + 1] = rgb[1];
      image.rgba[i + 2] = rgb[2];
    }
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    int top = 0;
    for (const Line& line : layout.lines) {
      int x = align == TextAlign::Left    ? 0
              : align == TextAlign::Right ? layout.width - line.width
                                          : (layout.width - line.width) / 2;
      // Runs of different fonts share this baseline. With top 24, a line ascent of 19 and a font
      // ascent of 15, the surface goes to y = 24 + 19 - 15 = 28.
      const int baseline = top + line.ascent;
      for (const Run& run : line.runs) {
        TTF_Font* font = Get(run.font, size);
        if (!font || run.utf8.empty()) continue;
        Prepare(run, size);
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(font, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) {
          Blit(image, s, x, baseline - TTF_FontAscent(font), alpha);
          SDL_FreeSurface(s);
        }
        x += run.width;
      }
      top += std::max(line.ascent + line.descent, layout.lineSkip);
    }
    return image;
  }

  // Coverage of a white run into the image's alpha; runs never overlap much, so max suffices.
  static void Blit(Image& image, SDL_Surface* s, int ox, int oy, float alpha) {
    // In ARGB8888 alpha is the top byte of each 32-bit pixel, which the shift below relies on.
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
      const int ty = oy + y;
      if (ty < 0 || ty >= image.height) continue;
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
      for (int x = 0; x < argb->w; ++x) {
        const int tx = ox + x;
        if (tx < 0 || tx >= image.width) continue;
        // Rounded to nearest: coverage 255 at alpha 0.5 gives 127.5 + 0.5 = 128.
        const auto a = static_cast<uint8_t>((row[x] >> 24) * alpha + 0.5f);
        uint8_t& dst = image.At(tx, ty)[3];
        dst = std::max(dst, a);
      }
    }
    SDL_UnlockSurface(argb);
    if (argb != s) SDL_FreeSurface(argb);
  }
};

const std::vector<FontFace>& TextRenderer::DefaultChain() {
  // The order decides: the first font holding a glyph wins, so characters found in several files
  // come from the earliest.
  static const std::vector<FontFace> chain = {
      {"NotoSans-Regular.ttf", 0},       {"NotoSansArabic-Regular.ttf", 0},
      {"NotoSansHebrew-Regular.ttf", 0}, {"NotoSansThai-Regular.ttf", 0},
      {"NotoSansCJK-Regular.ttc", 0},
  };
  return chain;
}

TextRenderer::TextRenderer(Graphics& graphics, std::string fontsDir, size_t cacheLimit)
    : TextRenderer(graphics, std::move(fontsDir), DefaultChain(), cacheLimit) {}

TextRenderer::TextRenderer(Graphics& graphics, std::string fontsDir, std::vector<FontFace> chain,
                           size_t cacheLimit)
    : graphics_(graphics), cacheLimit_(std::max<size_t>(1, cacheLimit)) {
  if (fontsDir.empty()) fontsDir = AssetsPath() + "/fonts";
  impl_ = std::make_unique<Impl>(fontsDir, chain);
}

TextRenderer::~TextRenderer() { ClearCache(); }

size_t TextRenderer::CacheKeyHash::operator()(const CacheKey& k) const {
  size_t h = std::hash<std::string>{}(k.text);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(static_cast<size_t>(k.size));
  mix(k.color);
  mix(static_cast<size_t>(k.maxWidth));
  mix(static_cast<size_t>(k.align));
  return h;
}

RenderedText TextRenderer::Render(std::string_view utf8, int pixelSize, Color color, int maxWidth,
                                  TextAlign align) {
  if (utf8.empty() || pixelSize <= 0) return RenderedText{};
#ifdef __EMSCRIPTEN__
  if (browser::OnDemandArrived()) ClearCache();  // texts drawn while a font was on its way
#endif
  // Negative widths mean no wrapping, just like 0, so they share one entry.
  CacheKey key{std::string(utf8), pixelSize, color.PackedRgba(), std::max(0, maxWidth), align};
  if (auto it = cache_.find(key); it != cache_.end()) {
    // Splicing moves the node without invalidating its iterator, so the one held in cache_ stays
    // good.
    lru_.splice(lru_.begin(), lru_, it->second);
    it->second->frame = frame_;
    return it->second->text;
  }
  const Image image = RenderImage(utf8, pixelSize, color, maxWidth, align);
  RenderedText out;
  if (!image.empty()) {
    out.texture = graphics_.CreateTexture(image);
    out.size = {image.width, image.height};
  }
  // An empty result is stored too, with texture 0, so it is not laid out again.
  lru_.push_front(CacheEntry{key, out, frame_});
  cache_[key] = lru_.begin();
  // Past the limit the least recent go, but never one drawn in this frame: a screen of more
  // labels than the limit grows the cache instead of making every label again each frame.
  while (lru_.size() > cacheLimit_ && lru_.back().frame != frame_) {
    // The list is ordered by last use, so once the back is from this frame, the rest are too. The
    // entry just added carries this frame's number, which also keeps the loop from emptying the
    // list.
    graphics_.DestroyTexture(lru_.back().text.texture);
    cache_.erase(lru_.back().key);
    lru_.pop_back();
  }
  return out;
}

// Colour and alignment do not change the size, so the key holds fixed values for them and one
// answer serves them all.
glm::ivec2 TextRenderer::Measure(std::string_view utf8, int pixelSize, int maxWidth) {
  if (utf8.empty() || pixelSize <= 0) return {0, 0};
  // Layout passes and size fitting ask for the same sizes every frame: shaping is done once.
  CacheKey key{std::string(utf8), pixelSize, 0, std::max(0, maxWidth), TextAlign::Left};
  if (auto it = measured_.find(key); it != measured_.end()) return it->second;
  const Layout layout = impl_->Lay(utf8, pixelSize, maxWidth);
  const glm::ivec2 size = layout.lines.empty()
                              ? glm::ivec2(0, 0)
                              : glm::ivec2(std::max(1, layout.width), std::max(1, layout.height));
  if (measured_.size() >= kMeasureLimit) measured_.clear();  // a few numbers each; start afresh
  measured_.emplace(std::move(key), size);
  return size;
}

Image TextRenderer::RenderImage(std::string_view utf8, int pixelSize, Color color, int maxWidth,
                                TextAlign align) {
  if (utf8.empty() || pixelSize <= 0) return Image{};
  return impl_->Draw(impl_->Lay(utf8, pixelSize, maxWidth), pixelSize, color, align);
}

TextRenderer::Caret TextRenderer::CaretAt(std::string_view utf8, int pixelSize, int maxWidth,
                                          TextAlign align, size_t index) {
  if (pixelSize <= 0) return Caret{};
  return impl_->CaretAt(utf8, pixelSize, maxWidth, align, index);
}

int TextRenderer::LineHeight(int pixelSize) {
  const int primary = impl_->FirstAvailable(pixelSize);
  return primary < 0 ? 0 : TTF_FontLineSkip(impl_->Get(primary, pixelSize));
}

// Answers by opening a font at size 16, which then stays open for later use.
bool TextRenderer::HasFonts() { return impl_->FirstAvailable(16) >= 0; }

void TextRenderer::ClearCache() {
  // Sizes go as well, since a font that has arrived in the meantime can change them.
  measured_.clear();
  // The textures are destroyed while the list still has their ids. cache_ holds iterators into
  // lru_, so the two must be emptied together.
  for (CacheEntry& e : lru_) graphics_.DestroyTexture(e.text.texture);
  lru_.clear();
  cache_.clear();
}

}  // namespace platform
