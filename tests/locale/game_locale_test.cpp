/*
 * Checks which language a start picks and how labels follow it. Localizator holds the texts,
 * GameLocale chooses a language as the panel is created and ties it to the dropdown, and a
 * dropdown change rewrites the labels. A forced language wins over the stored index, which wins
 * over the system language. Since the choice falls inside Build, preferences, override and
 * environment must be set before it.
 */
#include "locale/game_locale.h"

#include <gtest/gtest.h>

#include "locale/localizator.h"
#include "locale/localized_level_text.h"
#include "locale/localized_text.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace {

struct GameLocaleTest : ::testing::Test {
  platform::Engine engine;
  platform::PreferenceStore prefs;
  platform::Device device;
  void SetUp() override {
    // Localizator's texts are static and outlive a test, so they are cleared on both sides of it.
    Localizator::Clear();
    ASSERT_TRUE(Localizator::LoadFromText(
        R"({"en": {"Language": "English", "Tap": "Tap", "Level": "Level "}, "ru": {"Language": "Русский", "Tap": "Жми", "Level": "Уровень "}})",
        "t"));
    engine.services().Set<platform::PreferenceStore>(&prefs);
    engine.services().Set<platform::Device>(&device);
    engine.AddSystem<platform::ui::UISystem>(nullptr, nullptr);
  }
  void TearDown() override {
    engine.services().Clear();
    Localizator::Clear();
  }
  // A settings panel: a dropdown with its GameLocale, and two labels.
  platform::ui::Dropdown* Build() {
    // Components start up when the batch ends, so the keys and DropdownLanguage can be filled in
    // after AddComponent and are in place by then.
    engine.BeginBatch();
    auto* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    auto* ddObj = platform::ui::CreateUIObject(engine, "Language", &canvas->transform());
    auto* dd = ddObj->AddComponent<platform::ui::Dropdown>();
    auto* label = platform::ui::CreateUIObject(engine, "Label", &canvas->transform());
    label->AddComponent<platform::ui::Text>()->text = "authored";
    label->AddComponent<LocalizedText>()->key = "Tap";
    auto* fixed = platform::ui::CreateUIObject(engine, "Fixed", &canvas->transform());
    fixed->AddComponent<platform::ui::Text>()->text = "stays";
    fixed->AddComponent<LocalizedText>();
    ddObj->AddComponent<GameLocale>()->DropdownLanguage = dd;
    engine.EndBatch();
    return dd;
  }
  std::string LabelText(const std::string& name) {
    return engine.Find(name)->GetComponent<platform::ui::Text>()->text;
  }
};

}  // namespace

TEST_F(GameLocaleTest, FirstStartTakesTheSystemLanguageAndStoresItsIndex) {
  device.SetLanguageOverride("");
  setenv("LANGUAGE", "ru_RU", 1);
  setenv("LANG", "ru_RU.UTF-8", 1);
  auto* dd = Build();
  unsetenv("LANGUAGE");
  unsetenv("LANG");
  EXPECT_EQ(Localizator::activeLanguage, "ru");
  // The default of -1 tells a missing key from a stored 0, which is English. Russian is second in
  // the list, hence 1.
  EXPECT_EQ(prefs.GetInt(GameLocale::kSaveKey, -1), 1);
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(dd->options, (std::vector<std::string>{"ENGLISH", "РУССКИЙ"}));
  EXPECT_EQ(LabelText("Label"), "Жми");
}

TEST_F(GameLocaleTest, DropdownChangeRelabelsAndAStoredIndexOutsideTheListGivesEnglish) {
  // Two languages are loaded, so only 0 and 1 are valid indices.
  prefs.SetInt(GameLocale::kSaveKey, 7);
  auto* dd = Build();
  EXPECT_EQ(Localizator::activeLanguage, "en");
  EXPECT_EQ(LabelText("Label"), "Tap");
  dd->SetValue(1);
  EXPECT_EQ(LabelText("Label"), "Жми");
  EXPECT_EQ(LabelText("Fixed"), "stays") << "an empty key keeps the authored text";
  EXPECT_EQ(prefs.GetInt(GameLocale::kSaveKey, -1), 1);
}

TEST_F(GameLocaleTest, AForcedLanguageWinsOverTheStoredOneAndIsNotStored) {
  // Index 0 is English, so the stored choice and the forced Russian disagree and the winner can be
  // seen.
  prefs.SetInt(GameLocale::kSaveKey, 0);
  device.SetLanguageOverride("ru");
  auto* dd = Build();
  EXPECT_EQ(Localizator::activeLanguage, "ru");
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(LabelText("Label"), "Жми");
  EXPECT_EQ(prefs.GetInt(GameLocale::kSaveKey, -1), 0) << "the player's choice is kept";
}

TEST_F(GameLocaleTest, EveryLabelFollowsALanguageChangeLevelCaptionsIncluded) {
  auto* dd = Build();
  auto* canvas = engine.Find("Canvas");
  auto* level = platform::ui::CreateUIObject(engine, "LevelLabel", &canvas->transform());
  auto* levelText = level->AddComponent<platform::ui::Text>();
  level->AddComponent<LocalizedLevelText>()->Number = 7;
  ASSERT_TRUE(
      Localizator::LoadFromText(R"({"ar": {"Language": "العربية", "Level": "المستوى"}})", "t2"));
  // The dropdown was filled during Build, before Arabic was added, so its options are rebuilt to
  // make index 2 selectable.
  dd->ClearOptions();
  dd->AddOptions(Localizator::GetLanguages());
  // Going to 0 first makes the step to 1 a real change, whichever language Build started with.
  dd->SetValue(0);
  dd->SetValue(1);
  EXPECT_EQ(levelText->text, "Уровень 7");
  dd->SetValue(2);
  // The Russian word brings its own trailing space and the Arabic one has none, yet both captions
  // end up with a single space before the 7.
  EXPECT_EQ(levelText->text, "المستوى 7") << "a right-to-left word gets its space too";
  EXPECT_EQ(LabelText("Label"), "Tap") << "a key missing in Arabic shows the English text";
}

TEST_F(GameLocaleTest, LaterStartsTakeTheStoredLanguage) {
  device.SetLanguageOverride("");
  setenv("LANGUAGE", "en_US", 1);  // the system says English; the player chose Russian
  prefs.SetInt(GameLocale::kSaveKey, 1);
  auto* dd = Build();
  unsetenv("LANGUAGE");
  EXPECT_EQ(Localizator::activeLanguage, "ru");
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(LabelText("Label"), "Жми");
}
