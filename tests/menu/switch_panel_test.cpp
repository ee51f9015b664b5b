// The settings window's ON/OFF switches on the real menu.
#include "menu_fixture.h"

#include "audio/audio_setup.h"
#include "audio/music.h"
#include "audio/sounds.h"
#include "menu/switch_panel.h"
#include "platform/ui/text.h"
#include "ui/settings_window.h"

namespace {

using Switches = MenuFixture;

// The audio objects are created and the music choice is stored as off before the menu opens, so
// the settings window has to show one switch ON and the other OFF. Each switch is then tapped
// once, and both its label and its stored key must have flipped.
TEST_F(Switches, OnePressOnTheSoundSwitchShowsOffAndStoresIt) {
  audio::CreateAudioObjects(engine);
  ASSERT_TRUE(Sounds::instance);
  prefs.SetInt("MusicOn", 0);
  Open();
  Frames(200);
  Tap(Centre(engine.Find("Settings")));
  Frames(30);
  auto* settings = engine.FindObjectOfType<SettingsWindow>();
  ASSERT_NE(settings, nullptr);
  SwitchPanel* sound = nullptr;
  SwitchPanel* music = nullptr;
  // Other rows' switches share the look; these two are found by their rows.
  for (SwitchPanel* s : settings->gameObject()->GetComponentsInChildren<SwitchPanel>()) {
    // The row is the switch's direct parent, so moving a switch deeper in the row would leave its
    // pointer null.
    const std::string& row = s->transform().parent()->gameObject()->name();
    if (row == "Sound") sound = s;
    if (row == "Music") music = s;
  }
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(sound->TextContent->text, "ON");
  EXPECT_EQ(music->TextContent->text, "OFF") << "the stored choice, shown when the window opens";
  Tap(Centre(sound->gameObject()));
  EXPECT_EQ(sound->TextContent->text, "OFF");
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs.GetInt("SoundOn", -1), 0);
  Tap(Centre(music->gameObject()));
  EXPECT_EQ(music->TextContent->text, "ON");
  EXPECT_EQ(prefs.GetInt("MusicOn", -1), 1);
}

}  // namespace
