#pragma once
// The blinking caret of an InputField, drawn where the next typed letter goes in the field's
// text as the text renderer lays it out (any script, either direction, wrapped lines). Put it
// on an object after the text, so it draws over it.
#include <string>

#include "platform/ui/graphic.h"

namespace platform::ui {

class InputField;

class InputCaret : public Graphic {
 public:
  Ref<InputField> field;
  float blinkSeconds = 0.53f;  // lit, then dark, as long each

  void Awake() override;
  void Draw(DrawContext& ctx) override;
  bool lit() const;  // focused and in the lit half of the blink

 private:
  struct Placed {
    std::string text;
    int px = 0, maxWidth = 0, align = 0, index = -1;
    int x = 0, top = 0, height = 0, width = 0, textHeight = 0;
  };
  Placed placed_;  // laying out costs shaping: only a changed text or size places it again
};

}  // namespace platform::ui
