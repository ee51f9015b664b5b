/*
 * Waits Delay after waking, then lowers the alpha of the text and background in steps until either
 * reaches zero, and destroys the parent object, or its own if it has no parent.
 */
#include "services/toast_replacer.h"

#include "platform/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

void ToastReplacer::Awake() {
  Invoke([this] { CallDisappear(); }, Delay);
}

void ToastReplacer::SetText(const std::string& text) {
  if (Text) Text->text = text;
}

void ToastReplacer::CallDisappear() { StartSequence(Fade()); }

core::Sequence ToastReplacer::Fade() {
  for (int step = 0;; ++step) {
    co_await core::Wait::Realtime(0.01);
    if (step == 0) continue;
    ++fadeSteps_;
    float textAlpha = 1, backAlpha = 1;
    if (Text) textAlpha = Text->color.a = Text->color.a - Speed;
    if (Background) backAlpha = Background->color.a = Background->color.a - Speed;
    // With Speed 0.05 an opaque panel lasts about 20 steps; a Speed of zero or less would never
    // reach zero, so it ends at the first step.
    if (textAlpha <= 0 || backAlpha <= 0 || Speed <= 0) {
      platform::Transform* parent = transform().parent();
      engine().Destroy(parent ? parent->gameObject() : gameObject());
      co_return;
    }
  }
}
