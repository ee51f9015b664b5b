/*
 * Sizes and draws a label. For layout it measures the string at a pixel size taken from the font
 * size alone and converts the result back to canvas units. For drawing it turns the font size into
 * screen pixels, shrinks that to the rect through a small ring of remembered fits, applies the
 * cap, renders the string and places the texture as one quad. Each draw leaves its fitted and
 * final sizes behind for others to read.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "platform/ui/text_fit.h"

namespace platform::ui {

namespace {

TextAlign Horizontal(TextAnchor a) {
  // Anchors run row by row, three columns to a row, so the remainder is the column: MiddleRight is
  // 5, and 5 % 3 = 2 gives Right.
  switch (static_cast<int>(a) % 3) {
    case 1:
      return TextAlign::Center;
    case 2:
      return TextAlign::Right;
    default:
      return TextAlign::Left;
  }
}

// Rough size when no fonts are at hand: half an em per byte, 1.2 em per line.
glm::vec2 Estimate(const std::string& s, float size) {
  // Bytes are counted, not characters, so text outside ASCII comes out wider. "ab\nabcd" at size
  // 10 gives 20 by 24.
  int lines = 1;
  std::size_t longest = 0, cur = 0;
  for (char ch : s) {
    if (ch == '\n') {
      ++lines;
      cur = 0;
    } else {
      longest = std::max(longest, ++cur);
    }
  }
  return {0.5f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(lines)};
}

}  // namespace

glm::vec2 Text::PreferredSize(TextRenderer* renderer) const {
  if (text.empty()) return glm::vec2(0.0f);
  auto* rt = rectTransform();
  const float maxWidth = wrap && rt ? rt->rect().width : 0.0f;
  if (!renderer) {
    glm::vec2 e = Estimate(text, fontSize);
    if (maxWidth > 0 && e.x > maxWidth) {
      // The longest line decides for all of them: 250 units in a 100 wide rect triples the height.
      e.y *= std::ceil(e.x / maxWidth);
      e.x = maxWidth;
    }
    return e;
  }
  // Measure at a fixed pixel size and scale: preferred sizes stay independent of the screen.
  const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  // The wrap width is scaled by the same ratio as the font, so rounding the size does not shift
  // the line breaks much.
  const glm::ivec2 s =
      renderer->Measure(text, px, maxWidth > 0 ? static_cast<int>(maxWidth * px / fontSize) : 0);
  return glm::vec2(s) * (fontSize / static_cast<float>(px));
}

void Text::Draw(DrawContext& ctx) {
  auto* rt = rectTransform();
  if (!rt || !ctx.graphics || !ctx.text || text.empty()) return;
  const Color c = finalColor();
  if (c.a <= 0.0f) return;
  const glm::vec2 ppu = ctx.PixelsPerUnit();
  if (ppu.x <= 0 || ppu.y <= 0) return;
  const Rect r = rt->rect();
  int px = std::max(1, static_cast<int>(std::lround(fontSize * ppu.y)));
  const int boxWidth = std::max(1, static_cast<int>(std::lround(r.width * ppu.x)));
  const int maxWidth = wrap ? boxWidth : 0;
  if (bestFit)
    px = FittedPixels(*ctx.text, px, boxWidth, static_cast<int>(std::lround(r.height * ppu.y)));
  // Taken before the cap, so a cap set from these sizes never feeds back into the next one and
  // labels can grow again.
  fittedPx_ = px;
  if (pixelCap > 0 && px > pixelCap) px = pixelCap;
  drawnPx_ = px;
  const RenderedText rendered =
      ctx.text->Render(text, px, Color::White(), maxWidth, Horizontal(alignment));
  if (!rendered.texture) return;
  const glm::vec2 size = glm::vec2(rendered.size) / ppu;  // own units
  const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float x = col == 0 ? r.x : col == 1 ? r.center().x - size.x * 0.5f : r.x + r.width - size.x;
  const float top = row == 0   ? r.y + r.height
                    : row == 1 ? r.center().y + size.y * 0.5f
                               : r.y + size.y;
  const glm::vec2 corners[4] = {ctx.ToScreen({x, top}), ctx.ToScreen({x + size.x, top}),
                                ctx.ToScreen({x + size.x, top - size.y}),
                                ctx.ToScreen({x, top - size.y})};
  ctx.graphics->DrawQuad(rendered.texture, corners, UvRect{}, c, BlendMode::Alpha);
}

int Text::FittedPixels(TextRenderer& renderer, int px, int width, int height) {
  const float minSize = minFontSize > 0 ? minFontSize : fontSize * 0.6f;
  // The minimum keeps its ratio to the font size: 40 units drawn at 80 px with a minimum of 24
  // gives 48 px.
  const int minPx =
      std::clamp(static_cast<int>(std::lround(px * minSize / std::max(1.0f, fontSize))), 1, px);
  // Measuring is costly: only a text or box not fitted lately is fitted again.
  for (const Fit& f : fits_)
    if (f.result > 0 && f.text == text && f.px == px && f.width == width && f.height == height &&
        f.minPx == minPx && f.wrap == wrap)
      return drawnPx_ = f.result;
  // The slots are reused in turn, so the oldest fit is overwritten first.
  Fit& fit = fits_[nextFit_];
  nextFit_ = (nextFit_ + 1) % fits_.size();
  fit = Fit{text, px, width, height, minPx, wrap, 0};
  fit.result = FitTextPixels(renderer, text, TextFitRequest{px, minPx, width, height, wrap});
  return drawnPx_ = fit.result;
}

}  // namespace platform::ui
