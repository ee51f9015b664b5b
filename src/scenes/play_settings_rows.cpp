#include "scenes/play_settings_rows.h"

#include <cmath>
#include <string>

#include "levelplay/accessibility_settings.h"
#include "platform/ref.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "ui/rounded_image.h"

namespace scenes {

namespace {
using namespace platform::ui;
namespace colors = ui_kit::colors;

std::string Millis(float v) {
  return "+" + std::to_string(static_cast<int>(std::lround(v))) + " ms";
}

// A row with a name and an on/off switch.
Toggle* SwitchRow(platform::Engine& e, platform::Transform* panel, const char* name, float y,
                  const char* key, const char* fallback, bool on) {
  auto* row = ui_kit::Place(e, name, panel, {0, y}, {640, 110});
  auto* label = ui_kit::Place(e, "Name", &row->transform(), {-110, 0}, {420, 110});
  ui_kit::Label(e, &label->transform(), key, fallback, 52, colors::Text, TextAnchor::MiddleLeft);
  auto* track =
      ui_kit::Shape(e, "Switch", &row->transform(), {230, 0}, {180, 96}, colors::Soft, 48);
  auto* knob = ui_kit::Shape(e, "On", &track->transform(), {40, 0}, {80, 80}, colors::Accent, 40);
  knob->raycastTarget = false;
  auto* toggle = track->gameObject()->AddComponent<Toggle>();
  toggle->graphic = knob;
  toggle->SetIsOnWithoutNotify(on);
  return toggle;
}
}  // namespace

void AddPlaySettingsRows(platform::Engine& e, platform::Transform* panel, float top) {
  // Reduced motion: off unless the player asks for it.
  SwitchRow(e, panel, "ReducedMotion", top, "Settings.ReducedMotion", "Less motion",
            AccessibilitySettings::ReducedMotion(e.services()))
      ->onValueChanged.Add(
          [&s = e.services()](bool on) { AccessibilitySettings::SetReducedMotion(s, on); });

  // Tap timing: how late the screen shows the dot, 0 to 200 ms.
  auto* timing = ui_kit::Place(e, "TapTiming", panel, {0, top - 125}, {640, 110});
  auto* tlabel = ui_kit::Place(e, "Name", &timing->transform(), {-190, 16}, {260, 70});
  ui_kit::Label(e, &tlabel->transform(), "Settings.TapTiming", "Tap timing", 44, colors::Text,
                TextAnchor::MiddleLeft);
  auto* valueRt = ui_kit::Place(e, "Value", &timing->transform(), {-190, -30}, {260, 50});
  Text* value = ui_kit::Label(
      e, &valueRt->transform(), "",
      Millis(static_cast<float>(AccessibilitySettings::TapTimingOffsetMs(e.services()))), 36,
      colors::Muted, TextAnchor::MiddleLeft);
  auto* bar =
      ui_kit::Shape(e, "Slider", &timing->transform(), {150, 0}, {320, 16}, colors::Soft, 8);
  auto* fill = ui_kit::Shape(e, "Fill", &bar->transform(), {0, 0}, {0, 0}, colors::Accent, 8);
  fill->raycastTarget = false;
  auto* handle = ui_kit::Shape(e, "Handle", &bar->transform(), {0, 0}, {56, 56}, colors::Text, 28);
  handle->raycastTarget = false;
  auto* slider = bar->gameObject()->AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = static_cast<float>(AccessibilitySettings::MaxTapTimingOffset);
  slider->wholeNumbers = true;
  slider->fillRect = fill->rectTransform();
  slider->handleRect = handle->rectTransform();
  slider->SetValueWithoutNotify(
      static_cast<float>(AccessibilitySettings::TapTimingOffsetMs(e.services())));
  platform::Ref<Text> shown(value);
  slider->onValueChanged.Add([shown, &s = e.services()](float v) {
    // Steps of 10 ms: finer than a frame is not felt.
    const int ms = static_cast<int>(std::lround(v / 10.0f)) * 10;
    AccessibilitySettings::SetTapTimingOffsetMs(s, ms);
    if (shown) shown->text = Millis(static_cast<float>(ms));
  });

  // Vibration: a light pulse on a green hit, on phones that have a motor.
  SwitchRow(e, panel, "Vibration", top - 250, "Settings.Vibration", "Vibration",
            AccessibilitySettings::VibrationOn(e.services()))
      ->onValueChanged.Add(
          [&s = e.services()](bool on) { AccessibilitySettings::SetVibrationOn(s, on); });
}

}  // namespace scenes
