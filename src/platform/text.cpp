#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include "core/log.h"
#include "platform/backend.h"
#include "platform/sdl/text_script.h"

namespace platform {

using textscript::Script;

namespace {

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

  ~Impl() {
    for (Font& f : fonts) {
      for (auto& [size, font] : f.bySize) TTF_CloseFont(font);
    }
    if (ttfReady) TTF_Quit();
  }

  TTF_Font* Get(int i, int size) {
    if (!ttfReady || i < 0 || i >= static_cast<int>(fonts.size())) return nullptr;
    Font& f = fonts[static_cast<size_t>(i)];
    if (f.failed) return nullptr;
    if (auto it = f.bySize.find(size); it != f.bySize.end()) return it->second;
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

  // One paragraph of text, analysed once, then cut into lines.
  struct Paragraph {
    std::vector<char32_t> text;
    std::vector<Script> scripts;
    std::vector<int> font;
    bool rtl = false;
  };

  Paragraph Analyse(std::vector<char32_t> text, int size, int primary) {
    Paragraph p;
    for (char32_t& cp : text) {
      if (cp == '\t') cp = ' ';
    }
    text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());
    p.text = std::move(text);
    p.rtl = textscript::MainlyRtl(p.text);
    p.scripts = textscript::ResolveScripts(p.text, p.rtl);
    p.font.resize(p.text.size(), primary);
    for (size_t i = 0; i < p.text.size(); ++i) {
      const char32_t cp = p.text[i];
      // Neighbours of one script stay in one font when it can, so words are shaped whole.
      if (i > 0 && p.scripts[i] == p.scripts[i - 1] && Provides(p.font[i - 1], size, cp)) {
        p.font[i] = p.font[i - 1];
      } else {
        p.font[i] = FontFor(cp, size, primary);
      }
    }
    return p;
  }

  std::vector<Run> Runs(const Paragraph& p, size_t begin, size_t end, int size) {
    std::vector<Run> runs;
    for (size_t i = begin; i < end; ++i) {
      if (runs.empty() || runs.back().font != p.font[i] || runs.back().script != p.scripts[i]) {
        Run r;
        r.font = p.font[i];
        r.script = p.scripts[i];
        r.rtl = textscript::IsRtl(p.scripts[i]);
        runs.push_back(std::move(r));
      }
      textscript::AppendUtf8(runs.back().utf8, p.text[i]);
    }
    for (Run& r : runs) r.width = RunWidth(r, size);
    return runs;
  }

  int Width(const Paragraph& p, size_t begin, size_t end, int size) {
    while (end > begin && p.text[end - 1] == ' ') --end;  // trailing spaces hang past the edge
    int w = 0;
    for (const Run& r : Runs(p, begin, end, size)) w += r.width;
    return w;
  }

  // Logical runs to left-to-right display order.
  static void Reorder(std::vector<Run>& runs, bool rtlParagraph) {
    if (rtlParagraph) {
      // Right-to-left paragraph: blocks of left-to-right runs keep their inner order.
      std::vector<std::vector<Run>> blocks;
      for (Run& r : runs) {
        if (blocks.empty() || r.rtl || blocks.back().back().rtl) blocks.emplace_back();
        blocks.back().push_back(std::move(r));
      }
      runs.clear();
      for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        for (Run& r : *it) runs.push_back(std::move(r));
      }
      return;
    }
    // Left-to-right paragraph: a stretch of right-to-left runs (with numbers inside it) flips.
    size_t i = 0;
    while (i < runs.size()) {
      if (!runs[i].rtl) {
        ++i;
        continue;
      }
      size_t end = i + 1;  // one past the last right-to-left run of the stretch
      size_t j = i + 1;
      while (j < runs.size() && (runs[j].rtl || runs[j].script == Script::Digit)) {
        if (runs[j].rtl) end = j + 1;
        ++j;
      }
      std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(end));
      i = end;
    }
  }

  Line MakeLine(const Paragraph& p, size_t begin, size_t end, int size, int primary) {
    while (end > begin && p.text[end - 1] == ' ') --end;
    Line line;
    line.runs = Runs(p, begin, end, size);
    Reorder(line.runs, p.rtl);
    auto metrics = [&](int fontIndex) {
      if (TTF_Font* f = Get(fontIndex, size)) {
        line.ascent = std::max(line.ascent, TTF_FontAscent(f));
        line.descent = std::max(line.descent, -TTF_FontDescent(f));
      }
    };
    metrics(primary);
    for (const Run& r : line.runs) {
      line.width += r.width;
      metrics(r.font);
    }
    return line;
  }

  // Greedy wrapping at break opportunities; a word wider than the line is cut between letters.
  void Wrap(const Paragraph& p, int size, int maxWidth, int primary, std::vector<Line>& out) {
    const size_t n = p.text.size();
    size_t start = 0;
    if (n == 0) {
      out.push_back(MakeLine(p, 0, 0, size, primary));
      return;
    }
    while (start < n) {
      if (maxWidth <= 0 || Width(p, start, n, size) <= maxWidth) {
        out.push_back(MakeLine(p, start, n, size, primary));
        return;
      }
      size_t best = 0;
      for (size_t i = start + 1; i < n; ++i) {
        if (!textscript::CanBreakBefore(p.text, i)) continue;
        if (Width(p, start, i, size) > maxWidth) break;
        best = i;
      }
      if (best == 0) {
        best = start + 1;
        for (size_t i = start + 2; i < n; ++i) {
          if (textscript::IsMark(p.text[i])) continue;
          if (Width(p, start, i, size) > maxWidth) break;
          best = i;
        }
        while (best < n && textscript::IsMark(p.text[best])) ++best;
      }
      out.push_back(MakeLine(p, start, best, size, primary));
      start = best;
      while (start < n && p.text[start] == ' ') ++start;
    }
  }

  Layout Lay(std::string_view utf8, int size, int maxWidth) {
    Layout layout;
    const int primary = FirstAvailable(size);
    if (primary < 0 || utf8.empty()) return layout;
    layout.lineSkip = TTF_FontLineSkip(Get(primary, size));
    std::vector<char32_t> all = textscript::DecodeUtf8(utf8);
    size_t begin = 0;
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

  Image Draw(const Layout& layout, int size, Color color, TextAlign align) {
    if (layout.lines.empty()) return Image{};
    Image image(std::max(1, layout.width), std::max(1, layout.height));
    const uint8_t rgb[3] = {color.R8(), color.G8(), color.B8()};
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
  CacheKey key{std::string(utf8), pixelSize, color.PackedRgba(), std::max(0, maxWidth), align};
  if (auto it = cache_.find(key); it != cache_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->text;
  }
  const Image image = RenderImage(utf8, pixelSize, color, maxWidth, align);
  RenderedText out;
  if (!image.empty()) {
    out.texture = graphics_.CreateTexture(image);
    out.size = {image.width, image.height};
  }
  lru_.push_front(CacheEntry{key, out});
  cache_[key] = lru_.begin();
  while (lru_.size() > cacheLimit_) {
    graphics_.DestroyTexture(lru_.back().text.texture);
    cache_.erase(lru_.back().key);
    lru_.pop_back();
  }
  return out;
}

glm::ivec2 TextRenderer::Measure(std::string_view utf8, int pixelSize, int maxWidth) {
  if (utf8.empty() || pixelSize <= 0) return {0, 0};
  const Layout layout = impl_->Lay(utf8, pixelSize, maxWidth);
  if (layout.lines.empty()) return {0, 0};
  return {std::max(1, layout.width), std::max(1, layout.height)};
}

Image TextRenderer::RenderImage(std::string_view utf8, int pixelSize, Color color, int maxWidth,
                                TextAlign align) {
  if (utf8.empty() || pixelSize <= 0) return Image{};
  return impl_->Draw(impl_->Lay(utf8, pixelSize, maxWidth), pixelSize, color, align);
}

int TextRenderer::LineHeight(int pixelSize) {
  const int primary = impl_->FirstAvailable(pixelSize);
  return primary < 0 ? 0 : TTF_FontLineSkip(impl_->Get(primary, pixelSize));
}

bool TextRenderer::HasFonts() { return impl_->FirstAvailable(16) >= 0; }

void TextRenderer::ClearCache() {
  for (CacheEntry& e : lru_) graphics_.DestroyTexture(e.text.texture);
  lru_.clear();
  cache_.clear();
}

}  // namespace platform
