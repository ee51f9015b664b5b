// Small menu widgets: the content sizer, the timer-ring marker, the skin list's centering.
#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "menu/content_resize.h"
#include "menu/scroll_centering.h"
#include "menu/slider_following_point.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/transform.h"
#include "platform/ui.h"

namespace {

using namespace platform::ui;

// Widgets are tried on a bare canvas with no menu scene: Rect and List build the tree, a test adds
// the widget inside a batch and fills in its references, then steps frames and reads sizes, angles
// or scroll positions. The preference store is registered as an engine service before any widget
// exists, so a test can change the stored consent through prefs.
struct Widgets : UiFixture {
  platform::PreferenceStore prefs;
  Canvas* canvas = nullptr;
  Widgets() {
    engine.services().Set<platform::PreferenceStore>(&prefs);
    canvas = CreateUIObject(engine, "Canvas", nullptr)->AddComponent<Canvas>();
  }
  // prefs belongs to this struct and is destroyed before the base fixture, so the service pointer
  // is taken back first and cannot dangle while the rest is torn down.
  ~Widgets() override { engine.services().Set<platform::PreferenceStore>(nullptr); }
  RectTransform* Rect(const char* name, platform::Transform* parent, glm::vec2 size) {
    auto* rt = CreateUIObject(engine, name, parent)->GetComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
  }
  // A view of 1000 units with a content of `tiles` tiles 200 apart, top to bottom.
  ScrollRect* List(int tiles, std::vector<platform::GameObject*>& out) {
    RectTransform* view = Rect("View", &canvas->transform(), {800, 1000});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content =
        Rect("Content", &view->transform(), {800, 200.0f * static_cast<float>(tiles)});
    // Anchor and pivot both sit at the top edge, so the content hangs down from the top of the
    // view and tile positions count downwards from there.
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    scroll->content = content;
    for (int i = 0; i < tiles; ++i) {
      RectTransform* t = Rect("Tile", &content->transform(), {200, 180});
      t->anchorMin = t->anchorMax = {0.5f, 1};
      // Tile 0 is at -100, tile 3 at -700; at 180 high, tiles 200 apart leave a gap of 20.
      t->anchoredPosition = {0, -100.0f - 200.0f * static_cast<float>(i)};
      out.push_back(t->gameObject());
    }
    return scroll;
  }
};

TEST_F(Widgets, ContentResizeAddsTheBottomPanelOnlyOnceConsentIsGiven) {
  // The order matters: the key is never removed between passes, so the pass without consent has to
  // come first.
  for (bool agreed : {false, true}) {
    if (agreed) prefs.SetInt("PrivacyAgree_SaveKey", 1);
    RectTransform* box = Rect("Box", &canvas->transform(), {10, 10});
    RectTransform* real = Rect("Real", &canvas->transform(), {600, 1500});
    RectTransform* down = Rect("Down", &canvas->transform(), {600, 300});
    engine.BeginBatch();
    auto* resize = box->gameObject()->AddComponent<ContentResize>();
    resize->Transform = real;
    resize->DownPanel = down;
    engine.EndBatch();
    Frames(3);
    EXPECT_EQ(box->sizeDelta, glm::vec2(10, 10)) << "a short wait first";
    Frames(10);
    // The width comes from Real. The height is Real's 1500, plus the panel's 300 once consent is
    // stored, which makes 1800.
    EXPECT_EQ(box->sizeDelta, glm::vec2(600, agreed ? 1800 : 1500));
    // Minus half of Real's own height, 1500 / 2, in both passes: the added panel does not shift
    // it.
    EXPECT_FLOAT_EQ(real->anchoredPosition.y, -750);
  }
}

TEST_F(Widgets, TheRingMarkerTurnsWithTheFill) {
  RectTransform* ring = Rect("Ring", &canvas->transform(), {300, 300});
  engine.BeginBatch();
  auto* img = ring->gameObject()->AddComponent<Image>();
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Radial360;
  img->fillAmount = 0.25f;
  auto* follow = ring->gameObject()->AddComponent<SliderFollowingPoint>();
  follow->PointObject.build = [](platform::Engine& e, platform::Transform* parent) {
    return CreateUIObject(e, "Marker", parent);
  };
  engine.EndBatch();
  Frames(2);
  ASSERT_NE(follow->Marker(), nullptr);
  // Half the ring's height of 300, so the marker sits on the rim. Its parent does the turning,
  // which is why the angles below are read from the parent.
  EXPECT_FLOAT_EQ(follow->Marker()->GetComponent<RectTransform>()->anchoredPosition.y, 150);
  // A quarter fill is 0.25 * 360 = 90 degrees, negative because it runs clockwise.
  EXPECT_NEAR(follow->Marker()->transform().parent()->localEulerZ(), -90.0f, 0.01f);
  img->fillAmount = 0.5f;
  Frame();
  // Half a turn may be reported as 180 or -180, so only the size of the angle is compared.
  EXPECT_NEAR(std::abs(follow->Marker()->transform().parent()->localEulerZ()), 180.0f, 0.01f);
}

TEST_F(Widgets, TheChosenSkinIsScrolledIntoViewAndADragStopsIt) {
  std::vector<platform::GameObject*> tiles;
  ScrollRect* list = List(20, tiles);
  engine.BeginBatch();
  auto* centering = list->gameObject()->AddComponent<ScrollCentering>();
  centering->Scroll = list;
  centering->CurrentSkins = [&] { return std::vector<platform::GameObject*>{tiles[3]}; };
  engine.EndBatch();
  Frame();
  // From the list's bottom (position 0) the fourth tile is far above the middle.
  centering->SetTarget(tiles[3], 0);
  // Twenty tiles make the content 4000 high in a view of 1000. At the bottom the middle of the
  // view is at -3500 and the tile at -700, so it is 2800 above, well over the bound.
  EXPECT_GT(centering->TargetHeight(), 1000);
  Frames(600);
  EXPECT_LE(centering->TargetHeight(), 0.0f);
  EXPECT_GT(centering->TargetHeight(), -150.0f) << "it stops as the tile reaches the middle";

  // Starts again from the bottom, so that after five frames the scroll is still under way when the
  // drag begins. The position is read after OnBeginDrag and must not move in the next 30 frames.
  centering->SetTarget(tiles[3], 0);
  Frames(5);
  PointerEventData e;
  centering->OnBeginDrag(e);
  const float held = list->verticalNormalizedPosition();
  Frames(30);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), held);
}

}  // namespace
