// The label report: what it calls an overflow on a small fixture, and every screen of the game
// free of overflows in every language.
#include "app/label_report.h"

#include <gtest/gtest.h>

#include "app/game_boot.h"
#include "platform/backend.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "ui/rounded_image.h"

namespace {

using namespace platform::ui;

// Builds one small scene with a label for each verdict under test. The Text pointers are filled in
// by the scene callback and belong to the scene's objects, so they are usable after SetUp has
// loaded it and for as long as it stays loaded.
struct LabelFixture : ::testing::Test {
  std::unique_ptr<lumivo::App> app;
  Text* fits = nullptr;
  Text* longWord = nullptr;
  Text* belowPill = nullptr;
  std::vector<Text*> bar;

  void SetUp() override {
    auto made = lumivo::App::Create(lumivo::AppOptions::Headless(540, 960));
    ASSERT_TRUE(made) << made.error();
    app = std::move(made.value());
    app->engine().RegisterScene("Labels", [this](platform::Scene& s) {
      auto& e = s.engine();
      namespace kit = scenes::ui_kit;
      auto* canvas = kit::MakeCanvas(e, "UI", 0);
      platform::Transform* root = &canvas->transform();
      // Returns the button's text child rather than the button, since the text is what gets
      // measured.
      auto button = [&](const char* name, glm::vec2 pos, glm::vec2 size, const char* text,
                        platform::Transform* parent) {
        Button* b = kit::MakeButton(e, name, parent, pos, size, "", text, kit::ButtonStyle::Quiet);
        return b->gameObject()->GetComponentInChildren<Text>();
      };
      fits = button("Fits", {0, 700}, {400, 120}, "Play", root);
      // A single word with no space to wrap at, in a box little more than half as wide as the one
      // above.
      longWord = button("Long", {0, 500}, {220, 100}, "Donaudampfschifffahrt", root);
      // Vietnamese marks below the line in a pill too flat for them.
      auto* pill = kit::Shape(e, "Pill", root, {0, 300}, {500, 40}, kit::colors::Soft, 20);
      belowPill = kit::Label(e, &pill->transform(), "", "Ngọc Quỵ", 44, kit::colors::Text);
      auto* row = kit::Place(e, "Row", root, {0, 0}, {900, 120});
      // Set on the row before its buttons exist, so buttons added later have to be picked up too.
      kit::OneTextSize(&row->transform());
      bar.push_back(button("A", {-220, 0}, {400, 110}, "OK", &row->transform()));
      // The same box as its neighbour but a much longer word, so this one decides the size of the
      // whole row.
      bar.push_back(button("B", {220, 0}, {400, 110}, "Verbindungsaufbau", &row->transform()));
    });
    app->engine().LoadScene("Labels");
    for (int i = 0; i < 4; ++i) app->Step();
  }
  lumivo::LabelLine Of(Text* t) { return lumivo::MeasureLabel(app->backend().text(), *t); }
};

}  // namespace

TEST_F(LabelFixture, TellsAFittingLabelFromACutWordAndInkPastItsPill) {
  // Without fonts there is nothing to measure, so the test is skipped rather than failed.
  if (!app->backend().text().HasFonts()) GTEST_SKIP() << "no fonts";
  const lumivo::LabelLine ok = Of(fits);
  EXPECT_FALSE(ok.overflow) << ok.why;
  EXPECT_FLOAT_EQ(ok.scale, 1.0f);
  EXPECT_EQ(ok.lines, 1);

  const lumivo::LabelLine cut = Of(longWord);
  EXPECT_TRUE(cut.overflow);
  EXPECT_LT(cut.scale, 1.0f) << "it shrank before giving up";

  // The reason is checked as well as the verdict, because a label can overflow in more than one
  // way and this one has to be caught by its pill.
  const lumivo::LabelLine marks = Of(belowPill);
  EXPECT_TRUE(marks.overflow);
  EXPECT_EQ(marks.why, "pill");
}

TEST_F(LabelFixture, ButtonsOfOneBarShareTheSmallestFit) {
  if (!app->backend().text().HasFonts()) GTEST_SKIP() << "no fonts";
  const lumivo::LabelLine a = Of(bar[0]), b = Of(bar[1]);
  // Two labels outside any bar could also have equal names, so the next line checks that the name
  // is not empty.
  EXPECT_EQ(a.bar, b.bar);
  EXPECT_FALSE(a.bar.empty());
  // fittedPixelSize is the size each text would fit at by itself, and it differs here. The pixels
  // compared next are the shared size, so the short "OK" gives up its larger fit to match its
  // neighbour.
  EXPECT_LT(bar[1]->fittedPixelSize(), bar[0]->fittedPixelSize()) << "the long one fits smaller";
  EXPECT_EQ(a.pixels, b.pixels);
  EXPECT_EQ(lumivo::SumLabels({a, b}).mixedBars, 0);
}

// Every screen and window in one language, on a phone and on a taller one (whose canvas is
// narrower): no label leaves its box or pill, and the buttons of a bar share one size.
class EveryScreen : public ::testing::TestWithParam<std::string> {};

// Each size gets a new app with the game booted into it, and the screens are then visited one
// after another in the language under test. Labels are checked singly for overflow and together,
// screen by screen, for bars of mixed sizes.
TEST_P(EveryScreen, HasNoOverflowingLabel) {
  for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(540, 1170)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    auto made = lumivo::App::Create(lumivo::AppOptions::Headless(size.x, size.y));
    ASSERT_TRUE(made) << made.error();
    // The first star opens the result, the second the owning pointer inside it; made keeps the app
    // alive for the rest of the loop body.
    lumivo::App& app = **made;
    // Comes before BootGame, so a skipped run leaves no booted game to shut down.
    if (!app.backend().text().HasFonts()) GTEST_SKIP() << "no fonts";
    lumivo::BootGame(app);
    int labels = 0;
    for (const std::string& screen : lumivo::LabelScreens()) {
      auto lines = lumivo::CollectLabels(app, screen, GetParam());
      ASSERT_TRUE(lines) << lines.error();
      for (const lumivo::LabelLine& l : *lines)
        EXPECT_FALSE(l.overflow) << screen << " " << l.key << " \"" << l.text << "\": " << l.why;
      labels += static_cast<int>(lines->size());
      EXPECT_EQ(lumivo::SumLabels(*lines).mixedBars, 0) << screen;
    }
    // An empty list of labels would pass the loop above without checking anything; the total
    // guards against that.
    EXPECT_GT(labels, 100) << "every screen was reached";
    // The scenes are unloaded while the game's services are still up, and the shutdown follows.
    // Both happen inside the loop because the next size boots the game again.
    app.engine().UnloadAll();
    lumivo::ShutdownGame(app);
  }
}

// The texts file's languages, in its order.
INSTANTIATE_TEST_SUITE_P(Languages, EveryScreen,
                         ::testing::Values("en", "ar", "bg", "cn", "cs", "da", "nl", "et", "fi",
                                           "fr", "de", "el", "iw", "id", "it", "ja", "ko", "lv",
                                           "lt", "pl", "pt", "ro", "ru", "sk", "sl", "es", "sv",
                                           "th", "tr", "vi"));
