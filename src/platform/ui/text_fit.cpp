#include "platform/ui/text_fit.h"

#include <algorithm>

#include "platform/text.h"
#include "platform/text_layout.h"

namespace platform::ui {

int WidestUnbreakable(TextRenderer& renderer, const std::string& text, int pixelSize) {
  int widest = 0;
  size_t lineStart = 0;
  while (lineStart <= text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    const textlayout::Paragraph p =
        textlayout::Analyse(std::string_view(text).substr(lineStart, lineEnd - lineStart));
    size_t begin = 0;
    for (size_t i = 1; i <= p.text.size(); ++i) {
      if (i < p.text.size() && !p.breakBefore[i]) continue;
      std::string piece;
      size_t end = i;
      while (end > begin && p.text[end - 1] == ' ') --end;
      for (size_t k = begin; k < end; ++k) textscript::AppendUtf8(piece, p.text[k]);
      if (!piece.empty()) widest = std::max(widest, renderer.Measure(piece, pixelSize, 0).x);
      begin = i;
    }
    lineStart = lineEnd + 1;
  }
  return widest;
}

int FitTextPixels(TextRenderer& renderer, const std::string& text, const TextFitRequest& r) {
  const int top = std::max(1, r.pixelSize);
  const int low = std::clamp(r.minPixelSize, 1, top);
  if (text.empty() || (r.width <= 0 && r.height <= 0)) return top;
  // Word widths grow with the size: measured once, scaled for each candidate.
  const int widestAtTop = r.wrap && r.width > 0 ? WidestUnbreakable(renderer, text, top) : 0;
  auto fits = [&](int px) {
    if (r.wrap && r.width > 0 &&
        static_cast<long>(widestAtTop) * px > static_cast<long>(r.width) * top)
      return false;
    const glm::ivec2 size = renderer.Measure(text, px, r.wrap ? r.width : 0);
    // One line always fits upright: the font's line box has room above and below the ink
    // (and a tall script's box, Arabic or Thai, more than Latin's).
    const bool oneLine = size.y <= renderer.Measure(text, px, 0).y;
    return (r.width <= 0 || size.x <= r.width) && (r.height <= 0 || oneLine || size.y <= r.height);
  };
  if (fits(top)) return top;
  int lo = low, hi = top - 1;  // the answer lies in [lo, hi]; lo is taken when nothing fits
  if (!fits(lo)) return lo;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  // Glyphs do not scale exactly with the size: the longest word is measured at the answer.
  while (r.wrap && r.width > 0 && lo > low && WidestUnbreakable(renderer, text, lo) > r.width) --lo;
  return lo;
}

}  // namespace platform::ui
