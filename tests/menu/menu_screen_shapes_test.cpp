// The menu on every screen shape: the view's middle band can reach either end of the path, so
// the tile highlighted at start is the level to play next, on a tall phone as on a tablet.
#include "menu_fixture.h"

#include "menu/create_menu_curve.h"
#include "menu/levels_scroll_effects.h"
#include "menu/scroll_effect.h"
#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace {

struct Shape {
  glm::vec2 size;
  const char* name;
};
constexpr Shape kShapes[] = {{{1080, 1920}, "9:16"},
                             {{1080, 2340}, "9:19.5"},
                             {{1080, 2400}, "9:20"},
                             {{1536, 2048}, "3:4"}};

using MenuShapes = MenuFixture;

// The highlighted tile's level once the scroll to the level to play has settled.
int HighlightedLevel() {
  LevelsScrollEffects* fx = LevelsScrollEffects::instance.get();
  if (!fx || fx->currentLevelI < 0 ||
      static_cast<std::size_t>(fx->currentLevelI) >= fx->levelObjects.size())
    return -100;
  auto* lo =
      fx->levelObjects[static_cast<std::size_t>(fx->currentLevelI)]->GetComponent<LevelObject>();
  return lo ? lo->GetLevel() : -1;
}

TEST_F(MenuShapes, TheTileHighlightedAtStartIsTheLevelToPlayOnEveryShape) {
  // Fixture path: main 0, main 1, Pets 1, Pets 3, main 2 (broken), main 3, main 4 (the last).
  struct Progress {
    std::vector<int> won;
    int next;
  };
  const Progress progress[] = {{{}, 0}, {{0}, 1}, {{0, 1}, 3}, {{0, 1, 3}, 4}};
  for (const Shape& shape : kShapes)
    for (const Progress& p : progress) {
      SCOPED_TRACE(std::string(shape.name) + ", next " + std::to_string(p.next));
      engine.UnloadAll();
      LevelsScrollEffects::instance = nullptr;
      prefs.DeleteAll();
      prefs.SetInt("PrivacyAgree_SaveKey", 1);
      prefs.SetInt("Tutorial", 1);
      prefs.SetInt("MenuTutorial.Shown", 1);
      for (int level : p.won) prefs.SetInt("PellmarLevel.Progress." + std::to_string(level), 3);
      ui->SetScreenSize(shape.size);
      Open();
      ASSERT_EQ(MenuSheduler::instance->GetCurrentLevel(), p.next);
      Frames(300);
      EXPECT_EQ(HighlightedLevel(), p.next);
      // It stands in the centering band at the view's middle, not merely the nearest.
      ScrollEffect* tile = Tile(p.next)->GetComponent<ScrollEffect>();
      ui->Layout(engine);
      EXPECT_NEAR(Centre(tile->gameObject()).y, shape.size.y * 0.5f, 0.4f * CreateMenuCurve::Unit);
    }
}

// Only a view taller than twice the authored margins needs more room: on 9:16 a tile in the
// middle of a long path stands where it always stood, and a resize keeps the tile in the middle.
TEST_F(MenuShapes, AResizeKeepsTheTileInTheMiddleAndAddsRoomOnlyWhereNeeded) {
  prefs.SetInt("PellmarLevel.Progress.0", 3);
  Open();
  Frames(300);
  auto* curve = engine.FindObjectOfType<CreateMenuCurve>();
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(HighlightedLevel(), 1);
  ui->SetScreenSize({1080, 2400});
  Frames(3);
  EXPECT_EQ(HighlightedLevel(), 1);
  EXPECT_NEAR(Centre(Tile(1)->gameObject()).y, 1200.0f, 0.4f * CreateMenuCurve::Unit);
  // Tiles keep their places on the path; only the room at the ends grows.
  EXPECT_FLOAT_EQ(curve->ContentY(1) - curve->ContentY(0), curve->Height * CreateMenuCurve::Unit);
  const float viewH = curve->Scroll->GetComponent<platform::ui::RectTransform>()->rect().height;
  EXPECT_GE(curve->ContentY(0), viewH * 0.5f - 0.5f);
}

// The packs' page has no highlight band: it opens with its first tiles at the bottom of the view
// on every shape, not half a screen up.
TEST_F(MenuShapes, ThePacksPageOpensWithItsFirstTileLow) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    engine.UnloadAll();
    ui->SetScreenSize(shape.size);
    Open();
    Frames(200);
    Tap(Centre(engine.Find("ExtraLevels")));
    Frames(5);
    platform::GameObject* page = MenuSheduler::instance->ExtraLevelsPage;
    ASSERT_TRUE(page && page->activeSelf());
    std::vector<ExtraLevel*> onPage = page->GetComponentsInChildren<ExtraLevel>();
    ASSERT_FALSE(onPage.empty());
    auto* view = onPage[0]->gameObject()->GetComponentInParent<platform::ui::ScrollRect>();
    ASSERT_NE(view, nullptr);
    view->SetVerticalNormalizedPosition(0);
    const platform::ui::Rect r = view->GetComponent<platform::ui::RectTransform>()->ScreenRect();
    const float y = Centre(onPage[0]->gameObject()).y;
    EXPECT_GT(y, r.y + r.height * 0.6f) << "the first tile stands in the lower part";
    EXPECT_LT(y, r.y + r.height) << "and inside the view";
  }
}

}  // namespace
