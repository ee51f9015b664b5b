#pragma once
// Text to textures: SDL_ttf with HarfBuzz shaping over a fallback chain of Noto fonts, so one
// string may mix Latin, Cyrillic, Greek, Arabic, Hebrew, Thai and CJK.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/color.h"
#include "platform/graphics.h"
#include "platform/image.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

struct RenderedText {
  TextureId texture = 0;  // 0 for an empty string
  glm::ivec2 size{0, 0};  // pixels
};

// One font file of the chain; `index` picks the face inside a collection (.ttc).
struct FontFace {
  std::string file;
  long index = 0;
};

class TextRenderer {
 public:
  // Latin/Cyrillic/Greek, Arabic, Hebrew, Thai, then CJK (Chinese, Japanese, Korean).
  static const std::vector<FontFace>& DefaultChain();

  // fontsDir empty = AssetsPath() + "/fonts". Textures are made through `graphics`, which must
  // outlive the renderer.
  explicit TextRenderer(Graphics& graphics, std::string fontsDir = {}, size_t cacheLimit = 512);
  TextRenderer(Graphics& graphics, std::string fontsDir, std::vector<FontFace> chain,
               size_t cacheLimit);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Cached per (text, size, colour, width, align). The texture belongs to the cache: it stays
  // until the frame ends (NextFrame) at least; never destroy it yourself.
  // maxWidth > 0 wraps lines at that many pixels; '\n' always breaks.
  RenderedText Render(std::string_view utf8, int pixelSize, Color color, int maxWidth = 0,
                      TextAlign align = TextAlign::Left);
  // Size the same call to Render would give, without drawing.
  glm::ivec2 Measure(std::string_view utf8, int pixelSize, int maxWidth = 0);
  // The pixels themselves (white text keeps the colour's alpha as coverage).
  Image RenderImage(std::string_view utf8, int pixelSize, Color color, int maxWidth = 0,
                    TextAlign align = TextAlign::Left);

  // Where a caret before code point `index` stands in the picture Render gives for the same
  // text, size, width and alignment: its left edge, and the top and height of its line, in
  // pixels from the picture's top left. Past the end it stands at the end.
  struct Caret {
    int x = 0, top = 0, height = 0;
  };
  Caret CaretAt(std::string_view utf8, int pixelSize, int maxWidth, TextAlign align, size_t index);

  // Distance between baselines of consecutive lines.
  int LineHeight(int pixelSize);
  // True when at least one font of the chain could be opened.
  bool HasFonts();
  size_t CacheSize() const { return lru_.size(); }
  // A new frame begins: textures asked for in the last one may be evicted again.
  void NextFrame() { ++frame_; }
  void ClearCache();

 private:
  struct Impl;
  struct CacheKey {
    std::string text;
    int size;
    uint32_t color;
    int maxWidth;
    TextAlign align;
    bool operator==(const CacheKey&) const = default;
  };
  struct CacheKeyHash {
    size_t operator()(const CacheKey& k) const;
  };
  struct CacheEntry {
    CacheKey key;
    RenderedText text;
    uint64_t frame = 0;  // the frame it was last asked for
  };

  Graphics& graphics_;
  std::unique_ptr<Impl> impl_;
  size_t cacheLimit_;
  uint64_t frame_ = 0;
  std::list<CacheEntry> lru_;  // front = most recent
  std::unordered_map<CacheKey, std::list<CacheEntry>::iterator, CacheKeyHash> cache_;
  static constexpr size_t kMeasureLimit = 8192;
  std::unordered_map<CacheKey, glm::ivec2, CacheKeyHash> measured_;  // Measure's answers
};

}  // namespace platform
