#pragma once
// The ON/OFF switch of the settings window for the sound and the music: its look follows the
// stored choice when shown, and a press turns the sound (or music) on or off. Other switches
// use only its look (ShowState). "ON" and "OFF" are texts of the active language.
#include "core/callback_list.h"
#include "locale/language_listener.h"
#include "platform/color.h"
#include "platform/engine.h"

namespace platform::ui {
class Button;
class EventTrigger;
class Graphic;
class RectTransform;
class Text;
}  // namespace platform::ui

class SwitchPanel : public platform::Component, public LanguageListener {
 public:
  platform::ui::Button* Slide = nullptr;
  platform::ui::EventTrigger* Slide1 = nullptr;  // takes the press
  platform::ui::RectTransform* Text = nullptr;   // the label's rect
  platform::ui::Text* TextContent = nullptr;
  platform::ui::Graphic* Background = nullptr;
  // The track's colours for on and off (the switch is drawn as geometry, not pictures).
  platform::Color On{1.0f, 0.72f, 0.30f, 1}, Off{1, 1, 1, 0.10f};
  platform::Color OnText{0.22f, 0.12f, 0.02f, 1}, OffText{0.97f, 0.97f, 1.0f, 1};
  platform::ui::RectTransform* Knob = nullptr;  // sits at the end opposite the label
  core::Event EnableEvent;
  core::Event ChangeEvent;
  bool isOn = true;

  void OnEnable() override;
  void OnDisable() override;

  void ChangeSound();
  void LoadSoundState();
  void ChangeMusic();
  void LoadMusicState();
  void ShowState(bool on);
  void UpdateText() override { ShowState(isOn); }
};
