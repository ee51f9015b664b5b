#pragma once
// The Unicode side of laying out text, on the libraries made for it: the bidirectional
// algorithm (FriBidi), line-break opportunities by the Unicode rules (libunibreak) with
// dictionary word breaks for Thai (libthai). Fonts and pixels stay with the text renderer; this
// works on code points and asks the caller for widths.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdl/text_script.h"

namespace platform::textlayout {

// One paragraph (no '\n' inside), analysed once and then cut into lines.
struct Paragraph {
  std::vector<char32_t> text;
  // Script per code point; spaces, punctuation and marks take the script of the letters of
  // their own direction run, so every run is shaped whole.
  std::vector<textscript::Script> scripts;
  std::vector<uint8_t> levels;       // bidi embedding levels: odd reads right to left
  std::vector<uint8_t> breakBefore;  // 1: a line may begin at this code point
  bool rtl = false;                  // the paragraph's base direction (its first strong letter)
};

// Tabs become spaces and carriage returns go before the analysis.
Paragraph Analyse(std::vector<char32_t> text);
Paragraph Analyse(std::string_view utf8);

// A stretch of a line that is shaped as one piece: one direction, one script, one font.
struct Span {
  size_t begin = 0;
  size_t end = 0;
  bool rtl = false;
};

// The spans of [begin, end) in display order, left to right. `font` (one entry per code point,
// may be empty) splits spans where the font changes.
std::vector<Span> VisualRuns(const Paragraph& p, size_t begin, size_t end,
                             const std::vector<int>& font = {});

// The code points of [begin, end) in display order, left to right (each right-to-left span
// reversed): what a reader sees, for tests and plain-text output.
std::u32string VisualOrder(const Paragraph& p, size_t begin, size_t end);
std::string VisualUtf8(std::string_view utf8);

// Width of the logical range [begin, end) in pixels.
using WidthFn = std::function<int(size_t begin, size_t end)>;

// Greedy lines of at most maxWidth (<= 0: one line) broken at the break opportunities; spaces
// at a line's end hang past the edge and the next line starts after them. A word wider than
// the line is cut between letters, never before a combining mark.
std::vector<std::pair<size_t, size_t>> Wrap(const Paragraph& p, int maxWidth, const WidthFn& width);

}  // namespace platform::textlayout
