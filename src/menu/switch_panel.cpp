/*
 * Draws an on/off switch and applies its presses to the sound or the music. The press is only
 * raised as ChangeEvent, so whoever listens picks ChangeSound or ChangeMusic; likewise the Load
 * methods read the stored choice into isOn and redraw. ShowState changes the look alone and leaves
 * isOn as it is.
 */
#include "menu/switch_panel.h"

#include <cmath>

#include "audio/music.h"
#include "audio/sounds.h"
#include "locale/localizator.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

void SwitchPanel::OnEnable() {
  EnableEvent.Raise();
  if (!Slide1) return;
  // The handler holds a Ref and tests it, so a press arriving after the panel is gone does
  // nothing.
  platform::Ref<SwitchPanel> self(this);
  Slide1->pointerDown.Add([self](const platform::ui::PointerEventData&) {
    if (self) self->ChangeEvent.Raise();
  });
}

void SwitchPanel::OnDisable() {
  // Handlers are dropped on hiding because OnEnable adds one each time; otherwise one press would
  // raise ChangeEvent several times.
  if (Slide1) Slide1->ClearAll();
}

void SwitchPanel::ShowState(bool on) {
  if (Background) Background->color = on ? On : Off;
  if (TextContent) {
    const std::string t = Localizator::GetTextValue(on ? "Settings.On" : "Settings.Off");
    TextContent->text = t.empty() ? (on ? "ON" : "OFF") : t;
    TextContent->color = on ? OnText : OffText;
  }
  if (Text) {
    Text->anchorMin = Text->anchorMax = on ? glm::vec2(0, 0.5f) : glm::vec2(1, 0.5f);
    // The absolute value makes repeated calls harmless: an offset of 20 or -20 becomes 20 from the
    // left edge when on, and -20 from the right edge when off.
    const float x = std::abs(Text->anchoredPosition.x);
    Text->anchoredPosition = {on ? x : -x, Text->anchoredPosition.y};
  }
  if (Knob) {
    Knob->anchorMin = Knob->anchorMax = on ? glm::vec2(1, 0.5f) : glm::vec2(0, 0.5f);
    const float x = std::abs(Knob->anchoredPosition.x);
    Knob->anchoredPosition = {on ? -x : x, Knob->anchoredPosition.y};
  }
}

namespace {
bool StoredOn(const platform::Services& services, const char* key) {
  platform::PreferenceStore* prefs = services.Get<platform::PreferenceStore>();
  // With no store or no saved value the switch counts as on.
  return !prefs || prefs->GetInt(key, 1) == 1;
}
}  // namespace

void SwitchPanel::LoadSoundState() {
  if (!Sounds::instance) return;
  isOn = StoredOn(services(), Sounds::kSoundOnKey);
  ShowState(isOn);
}

void SwitchPanel::LoadMusicState() {
  if (!Music::instance) return;
  isOn = StoredOn(services(), Music::kMusicOnKey);
  ShowState(isOn);
}

void SwitchPanel::ChangeSound() {
  if (Sounds* s = Sounds::instance.get()) {
    s->SoundTurnOn(isOn);  // mutes while on: the press turns it off
    ShowState(!isOn);
  }
  isOn = !isOn;
}

void SwitchPanel::ChangeMusic() {
  // Takes the state before the press, so it must run before isOn flips.
  Music::SoundOff(isOn);
  isOn = !isOn;
  ShowState(isOn);
}
