#include "scenes/play_settings_rows.h"

#include <cmath>
#include <string>

#include "levelplay/accessibility_settings.h"
#include "locale/localizator.h"
#include "menu/switch_panel.h"
#include "platform/ref.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "ui/rounded_image.h"
#include "uihelpers/format_label.h"

namespace scenes {

namespace {
using namespace platform::ui;
namespace colors = ui_kit::colors;

constexpr float kRowWidth = 760, kRowHeight = 110;
constexpr float kSwitchWidth = 200;

bool RightToLeft() { return Localizator::IsRightToLeft(Localizator::GetActiveLanguage()); }

// -1 puts a thing at the row's reading start, +1 at its far end.
float Side(float towardsEnd) { return RightToLeft() ? -towardsEnd : towardsEnd; }
}  // namespace

platform::Transform* SettingsRow(platform::Engine& e, platform::Transform* panel, const char* name,
                                 float y, const char* key, const char* text, float controlWidth) {
  auto* row = ui_kit::Place(e, name, panel, {0, y}, {kRowWidth, kRowHeight});
  // The name takes what the control leaves of the row.
  const float nameWidth = kRowWidth - controlWidth - 30;
  auto* label = ui_kit::Place(e, "Name", &row->transform(),
                              {Side(-(kRowWidth - nameWidth) * 0.5f), 0}, {nameWidth, kRowHeight});
  ui_kit::Label(e, &label->transform(), key, text, 52, colors::Text,
                RightToLeft() ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
  return &row->transform();
}

SwitchPanel* MakeSwitch(platform::Engine& e, platform::Transform* row) {
  auto* track = ui_kit::Shape(e, "Switch", row, {Side((kRowWidth - kSwitchWidth) * 0.5f), 0},
                              {kSwitchWidth, 96}, colors::Soft, 48);
  // White on the dark track when off, so the knob always shows where the switch stands.
  auto* knob = ui_kit::Shape(e, "Knob", &track->transform(), {48, 0}, {80, 80}, colors::Text, 40);
  knob->raycastTarget = false;
  auto* state = ui_kit::Place(e, "State", &track->transform(), {58, 0}, {96, 80});
  Text* stateText = ui_kit::Label(e, &state->transform(), "", "ON", 34, colors::AccentText);
  stateText->minFontSize = 20;
  auto* sw = track->gameObject()->AddComponent<SwitchPanel>();
  sw->Background = track;
  sw->Knob = knob->rectTransform();
  sw->Text = state;
  sw->TextContent = stateText;
  // Right to left the "on" end is the left one: the switch reads the way the row does.
  if (RightToLeft())
    track->transform().SetLocalScale(glm::vec3(-1, 1, 1)),
        state->transform().SetLocalScale(glm::vec3(-1, 1, 1));
  return sw;
}

// A row with a name and an on/off switch that a Toggle drives.
Toggle* SwitchRow(platform::Engine& e, platform::Transform* panel, const char* name, float y,
                  const char* key, const char* fallback, bool on) {
  SwitchPanel* look = MakeSwitch(e, SettingsRow(e, panel, name, y, key, fallback));
  auto* toggle = look->gameObject()->AddComponent<Toggle>();
  toggle->SetIsOnWithoutNotify(on);
  look->isOn = on;
  look->ShowState(on);
  platform::Ref<SwitchPanel> shown(look);
  toggle->onValueChanged.Add([shown](bool now) {
    if (!shown) return;
    shown->isOn = now;
    shown->ShowState(now);
  });
  return toggle;
}

void AddPlaySettingsRows(platform::Engine& e, platform::Transform* panel, float top) {
  // Reduced motion: off unless the player asks for it.
  SwitchRow(e, panel, "ReducedMotion", top, "Settings.ReducedMotion", "Less motion",
            AccessibilitySettings::ReducedMotion(e.services()))
      ->onValueChanged.Add(
          [&s = e.services()](bool on) { AccessibilitySettings::SetReducedMotion(s, on); });

  // Tap timing: how late the screen shows the dot, 0 to 200 ms.
  auto* timing = ui_kit::Place(e, "TapTiming", panel, {0, top - 125}, {kRowWidth, kRowHeight});
  const float nameWidth = 340;
  const TextAnchor start = RightToLeft() ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
  auto* tlabel = ui_kit::Place(e, "Name", &timing->transform(),
                               {Side(-(kRowWidth - nameWidth) * 0.5f), 18}, {nameWidth, 70});
  ui_kit::Label(e, &tlabel->transform(), "Settings.TapTiming", "Tap timing", 44, colors::Text,
                start);
  auto* valueRt = ui_kit::Place(e, "Value", &timing->transform(),
                                {Side(-(kRowWidth - nameWidth) * 0.5f), -32}, {nameWidth, 50});
  Text* value = ui_kit::Label(e, &valueRt->transform(), "", "", 36, colors::Muted, start);
  auto* millis = value->gameObject()->AddComponent<FormatLabel>();
  millis->key = "Settings.Milliseconds";
  millis->fallback = "+{0} ms";
  millis->SetValue(AccessibilitySettings::TapTimingOffsetMs(e.services()));
  const float barWidth = kRowWidth - nameWidth - 70;
  auto* bar =
      ui_kit::Shape(e, "Slider", &timing->transform(),
                    {Side((kRowWidth - barWidth) * 0.5f - 20), 0}, {barWidth, 16}, colors::Soft, 8);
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
  platform::Ref<FormatLabel> label(millis);
  slider->onValueChanged.Add([label, &s = e.services()](float v) {
    // Steps of 10 ms: finer than a frame is not felt.
    const int ms = static_cast<int>(std::lround(v / 10.0f)) * 10;
    AccessibilitySettings::SetTapTimingOffsetMs(s, ms);
    if (label) label->SetValue(ms);
  });

  // Vibration: a light pulse on a green hit, on phones that have a motor.
  SwitchRow(e, panel, "Vibration", top - 250, "Settings.Vibration", "Vibration",
            AccessibilitySettings::VibrationOn(e.services()))
      ->onValueChanged.Add(
          [&s = e.services()](bool on) { AccessibilitySettings::SetVibrationOn(s, on); });
}

}  // namespace scenes
