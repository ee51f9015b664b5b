// The list's feel on the real menu: the highlighted tile, its idle effect on real time, the
// centering of a tapped tile.
#include "menu_fixture.h"

#include <cmath>

#include "menu/chapters_control.h"
#include "menu/create_menu_curve.h"
#include "menu/levels_scroll_effects.h"
#include "menu/main_chapters_control.h"
#include "menu/scroll_effect.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace {

using ScrollFeel = MenuFixture;

TEST_F(ScrollFeel, TheTileInTheBandGrowsAndShowsItsIdleEffectAfterFiveRealSeconds) {
  Open();
  Frames(120);
  LevelsScrollEffects* fx = LevelsScrollEffects::instance.get();
  ASSERT_TRUE(fx);
  ASSERT_FALSE(fx->levelObjects.empty());
  int active = 0;
  ScrollEffect* lit = nullptr;
  for (ScrollEffect* t : fx->levelObjects)
    if (std::abs(fx->ViewY(*t)) <= 0.9f) {
      ++active;
      lit = t;
    }
  ASSERT_EQ(active, 1) << "one tile in the band";
  EXPECT_NEAR(lit->transform().localScale().x, 1.2f, 0.01f);
  for (ScrollEffect* t : fx->levelObjects)
    if (t != lit) {
      EXPECT_NEAR(t->transform().localScale().x, 1.0f, 0.01f);
    }
  EXPECT_FALSE(lit->ParticleIdle->activeSelf());
  engine.time().timeScale = 0;  // a window's stopped game time does not hold it back
  Frames(60 * 5);
  EXPECT_TRUE(lit->ParticleIdle->activeSelf());
  engine.time().timeScale = 1;
}

TEST_F(ScrollFeel, ATappedTileIsScrolledIntoTheInnerBand) {
  ui->SetScreenSize({1080, 2340});  // a tall phone: the tile tapped is well clear of the bars
  Open();
  Frames(200);
  // The view's middle on the path's third tile (the first pack level), low in the list.
  auto* curve = engine.FindObjectOfType<CreateMenuCurve>();
  ASSERT_NE(curve, nullptr);
  platform::ui::ScrollRect* list = MainChaptersControl::instance->GetCurrentScrollGroup();
  const float viewH = list->GetComponent<platform::ui::RectTransform>()->rect().height;
  list->StopMovement();
  list->SetVerticalNormalizedPosition((curve->ContentY(2) - viewH * 0.5f) /
                                      (list->content->rect().height - viewH));
  Frames(2);
  LevelsScrollEffects* fx = LevelsScrollEffects::instance.get();
  ASSERT_TRUE(fx);
  ScrollEffect* target = Tile(3)->GetComponent<ScrollEffect>();
  ASSERT_GT(std::abs(fx->ViewY(*target)), 2.0f) << "well above the middle";
  Tap(Centre(Tile(3)->gameObject()));  // locked: the notice opens, and the tile comes to the middle
  EXPECT_TRUE(IsOpen("LevelInfoWindow"));
  Frames(60 * 8);  // 0.15 of the list per second
  EXPECT_LE(std::abs(fx->ViewY(*target)), 0.4f + 0.05f);
}

TEST_F(ScrollFeel, StartingADragStopsTheAutomaticScroll) {
  prefs.SetInt("PellmarLevel.Progress.0", 3);
  prefs.SetInt("PellmarLevel.Progress.1", 3);
  prefs.SetInt("PellmarLevel.Progress.3", 3);
  ui->SetScreenSize({1080, 900});
  Open();
  auto* list = MainChaptersControl::instance->GetCurrentScrollGroup();
  ASSERT_NE(list, nullptr);
  Frame({{platform::PointerEvent::Type::Down, 0, {540, 450}}});
  Frame({{platform::PointerEvent::Type::Move, 0, {540, 480}}});
  Frame({{platform::PointerEvent::Type::Move, 0, {540, 500}}});
  const float held = list->verticalNormalizedPosition();
  Frames(30);
  EXPECT_NEAR(list->verticalNormalizedPosition(), held, 0.02f) << "the finger holds the list";
  EXPECT_FALSE(MenuSheduler::ButtonsActive);
  Frame({{platform::PointerEvent::Type::Up, 0, {540, 500}}});
  EXPECT_TRUE(MenuSheduler::ButtonsActive);
}

}  // namespace
