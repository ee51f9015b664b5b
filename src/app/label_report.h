#pragma once
// `lumivo labels`: every label of every screen and window, in every language, as the player
// would see it: its box on the screen, the size it is drawn at against its authored size, its
// lines, and whether any ink leaves its box or the pill around it.
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/json.h"

namespace platform {
class TextRenderer;
}
namespace platform::ui {
class Text;
}

namespace lumivo {

struct LabelLine {
  std::string screen, language, key, text;
  int x = 0, y = 0, w = 0, h = 0;  // the label's box, screen pixels
  float scale = 1;                 // drawn size over authored size
  int lines = 1;
  bool overflow = false;
  std::string why;  // what overflows: "ink" (past the box), "pill", "word" (a word cut)
  std::string bar;  // the bar a button's label belongs to (empty for other labels)
  int pixels = 0;   // drawn size
  platform::Json ToJson() const;
};

// One drawn label as the report sees it (screen and language left empty).
LabelLine MeasureLabel(platform::TextRenderer& renderer, platform::ui::Text& text);

// The screens `labels` visits, in order.
const std::vector<std::string>& LabelScreens();

// Every label of `screen` in `language` on an App booted with BootGame. Fails naming the
// screen when it cannot be reached.
core::Result<std::vector<LabelLine>> CollectLabels(App& app, const std::string& screen,
                                                   const std::string& language);

struct LabelTotals {
  int labels = 0, overflows = 0, shrunkBelow80 = 0, mixedBars = 0;
};
LabelTotals SumLabels(const std::vector<LabelLine>& lines);

// lumivo labels [--language CODE|all] [--size WxH] [--screen NAME]
int LabelsMain(const std::vector<std::string>& args);

}  // namespace lumivo
