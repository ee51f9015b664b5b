/*
 * Builds the play settings rows on a bare canvas and checks that the toggle and the slider show
 * stored preferences, write changes back and use the active language. The fixture registers its
 * own PreferenceStore with the engine. A test stores its starting values first and calls Build
 * afterwards, then finds the controls by type.
 */
#include "scenes/play_settings_rows.h"

#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "levelplay/accessibility_settings.h"
#include "locale/localizator.h"
#include "menu/switch_panel.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/ui/rect_transform.h"
#include "scenes/ui_kit.h"

namespace {

struct PlaySettings : UiFixture {
  platform::PreferenceStore prefs;
  PlaySettings() { engine.services().Set<platform::PreferenceStore>(&prefs); }
  // The engine holds only a pointer to prefs, and prefs is destroyed before the UiFixture base, so
  // it is unregistered here.
  ~PlaySettings() override { engine.services().Set<platform::PreferenceStore>(nullptr); }
  void Build() {
    engine.RegisterScene("S", [](platform::Scene& s) {
      platform::Engine& e = s.engine();
      auto* canvas = e.CreateObject("Canvas")->AddComponent<platform::ui::Canvas>();
      scenes::AddPlaySettingsRows(e, &canvas->transform(), 0);
    });
    engine.LoadScene("S");
    Frame();
  }
};

TEST_F(PlaySettings, TheRowsShowAndStoreTheSettings) {
  prefs.SetInt(AccessibilitySettings::TapTimingOffsetKey, 60);
  Build();
  auto* toggle = engine.FindObjectOfType<platform::ui::Toggle>();
  auto* slider = engine.FindObjectOfType<platform::ui::Slider>();
  ASSERT_NE(toggle, nullptr);
  ASSERT_NE(slider, nullptr);
  EXPECT_FALSE(toggle->isOn());  // off unless asked for
  EXPECT_FLOAT_EQ(slider->value(), 60);
  toggle->SetIsOn(true);
  // The literal key pins the name under which the setting is saved; renaming it would lose what
  // players have stored.
  EXPECT_EQ(prefs.GetInt("ReducedMotion", 0), 1);
  EXPECT_TRUE(AccessibilitySettings::ReducedMotion(engine.services()));
  // 87 lies nearer to 90 than to 80, so 90 is expected; cutting off the remainder would give 80.
  slider->SetValue(87);  // stored in steps of 10 ms
  EXPECT_EQ(prefs.GetInt("TapTimingOffset", 0), 90);
  slider->SetValue(500);  // the slider stops at its end
  EXPECT_EQ(AccessibilitySettings::TapTimingOffsetMs(engine.services()),
            AccessibilitySettings::MaxTapTimingOffset);
}

TEST_F(PlaySettings, TheSwitchKeepsItsKnobWhenOffAndTheRowsSpeakTheLanguage) {
  scenes::ui_kit::EnsureTexts();
  Localizator::SetActiveLanguage("ru");
  prefs.SetInt(AccessibilitySettings::TapTimingOffsetKey, 60);
  Build();
  auto* look = engine.FindObjectOfType<SwitchPanel>();
  auto* toggle = engine.FindObjectOfType<platform::ui::Toggle>();
  ASSERT_NE(look, nullptr);
  ASSERT_NE(toggle, nullptr);
  // A lambda, because the knob moves and its position must be read afresh after the switch; the
  // centre of the track is read once.
  auto knobX = [&] { return look->Knob->ScreenRect().center().x; };
  const float trackX = look->Background->rectTransform()->ScreenRect().center().x;
  EXPECT_TRUE(look->Knob->gameObject()->activeInHierarchy());
  EXPECT_LT(knobX(), trackX) << "off: the knob at the start";
  EXPECT_EQ(look->TextContent->text, "ВЫКЛ");
  toggle->SetIsOn(true);
  EXPECT_GT(knobX(), trackX) << "on: the knob at the far end";
  EXPECT_EQ(look->TextContent->text, "ВКЛ");
  std::string shown;
  // The label is recognised by its digits, since 60 is the stored offset.
  for (auto* t : engine.FindObjectsOfType<platform::ui::Text>())
    if (t->text.find("60") != std::string::npos) shown = t->text;
  EXPECT_EQ(shown, "+60 мс");
  // The language is set through a static call and not through this engine, so it is put back for
  // the tests that follow.
  Localizator::SetActiveLanguage("en");
}

}  // namespace
