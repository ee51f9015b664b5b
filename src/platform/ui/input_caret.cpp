/*
 * Draws a field's blinking caret by repeating the text's own layout. Draw stops unless lit says
 * the field is focused and in the bright half of its blink, then takes pixel size, wrap width and
 * alignment from the text component. The text renderer's answer is kept in placed_ until one of
 * its inputs changes, while the position on screen is worked out on each draw.
 */
#include "platform/ui/input_caret.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/text.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace platform::ui {

void InputCaret::Awake() {
  Graphic::Awake();
  raycastTarget = false;  // taps go to the field under it
}

bool InputCaret::lit() const {
  const InputField* f = field.get();
  if (!f || !f->isFocused()) return false;
  const double since = engine().time().realtimeSinceStartup - f->lastEditTime();
  // The floor keeps fmod's divisor above zero. At 0.53 the caret is lit until 0.53 s after an
  // edit, dark until 1.06, then lit again.
  const double period = std::max(0.05, static_cast<double>(blinkSeconds));
  return std::fmod(std::max(0.0, since), 2.0 * period) < period;
}

void InputCaret::Draw(DrawContext& ctx) {
  // lit() must come first: it is also the check that `field` is not null.
  if (!lit() || !ctx.graphics || !ctx.text) return;
  Text* text = field->textComponent.get();
  RectTransform* rt = text ? text->rectTransform() : nullptr;
  if (!rt) return;
  // The text's own placement (Text::Draw), in screen pixels: the UI is never rotated.
  const glm::vec2 ppu = ctx.PixelsPerUnit();
  const Rect own = rt->rect();
  const Rect r = rt->ScreenRect();
  int px = text->bestFit && text->drawnPixelSize() > 0
               ? text->drawnPixelSize()
               : std::max(1, static_cast<int>(std::lround(text->fontSize * ppu.y)));
  const int maxWidth =
      text->wrap ? std::max(1, static_cast<int>(std::lround(own.width * ppu.x))) : 0;
  // Alignment counts row by row in threes: value 5 gives column 2 and row 1, right and middle.
  const int col = static_cast<int>(text->alignment) % 3,
            row = static_cast<int>(text->alignment) / 3;
  const TextAlign align = col == 0   ? TextAlign::Left
                          : col == 1 ? TextAlign::Center
                                     : TextAlign::Right;
  const int index = field->shownCaret();
  Placed& p = placed_;
  // The starting index of -1 never equals a real caret, so the first draw lays out. The numbers
  // are compared before the string, which costs more.
  if (p.index != index || p.px != px || p.maxWidth != maxWidth || p.align != col ||
      p.text != field->shownText()) {
    p = Placed{field->shownText(), px, maxWidth, col, index};
    const TextRenderer::Caret c =
        ctx.text->CaretAt(p.text, px, maxWidth, align, static_cast<size_t>(std::max(0, index)));
    const glm::ivec2 size = ctx.text->Measure(p.text, px, maxWidth);
    p.x = c.x;
    p.top = c.top;
    // When no height is reported, one line's height stands in, so the caret still has a size.
    p.height = c.height > 0 ? c.height : ctx.text->LineHeight(px);
    p.width = size.x;
    p.textHeight = size.y > 0 ? size.y : p.height;
  }
  const float left = col == 0   ? r.x
                     : col == 1 ? r.x + r.width * 0.5f - p.width * 0.5f
                                : r.x + r.width - p.width;
  const float top = row == 0   ? r.y
                    : row == 1 ? r.y + r.height * 0.5f - p.textHeight * 0.5f
                               : r.y + r.height - p.textHeight;
  // A fourteenth of the text size, at least 2 pixels: 42 px text gets a caret 3 wide.
  const float w = std::max(2.0f, static_cast<float>(px) / 14.0f);
  Color c = color;
  // The caret fades along with its text.
  c.a *= text->finalColor().a;
  ctx.graphics->DrawRect(std::round(left + p.x - w * 0.5f), std::round(top + p.top), w,
                         static_cast<float>(p.height), c);
}

}  // namespace platform::ui
