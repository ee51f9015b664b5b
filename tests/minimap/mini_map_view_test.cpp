/*
 * Steps a headless app frame by frame and compares the view's redraw counter with a baseline taken
 * once the map has settled. The scene callback fills the `view` and `line` pointers that the test
 * body uses, so they mean something only between loading the scene and unloading it. Every later
 * check adds to the same baseline, so the order of the edits and steps matters.
 */
#include "minimap/mini_map_view.h"

#include <gtest/gtest.h>

#include "app/app.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace {

// The map's texture is drawn again only when something on it changed.
TEST(MiniMapView, RedrawsOnlyWhenTheMapChanges) {
  lumivo::AppOptions opts = lumivo::AppOptions::Headless(90, 160);
  auto made = lumivo::App::Create(opts);
  ASSERT_TRUE(made.ok()) << made.error();
  lumivo::App& app = *made.value();
  platform::Engine& e = app.engine();
  MiniMapView* view = nullptr;
  platform::LineRenderer* line = nullptr;
  e.RegisterScene("Map", [&](platform::Scene&) {
    platform::GameObject* camObj = e.CreateObject("MapCamera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<platform::Camera>();
    auto* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<platform::ui::Canvas>();
    auto* raw = platform::ui::CreateUIObject(e, "Display", &canvas->transform())
                    ->AddComponent<platform::ui::RawImage>();
    line = e.CreateObject("Line")->AddComponent<platform::LineRenderer>();
    line->layer = MiniMapView::Layer;
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    view = camObj->AddComponent<MiniMapView>();
    view->Camera = cam;
    view->Raw = raw;
    view->TargetSize = {32, 32};
    view->Watched = {line};
  });
  e.LoadScene("Map");
  // The first frames cover the view's own setup and first drawing, which must be over before the
  // baseline is read.
  for (int i = 0; i < 5; ++i) app.Step();
  ASSERT_NE(view->Camera->targetTexture, 0u);
  EXPECT_EQ(view->Raw->texture, view->Camera->targetTexture);
  EXPECT_FALSE(view->Camera->renderEveryFrame);
  EXPECT_EQ(view->Camera->cullingMask, MiniMapView::LayerMask);
  const int settled = view->Redraws();
  for (int i = 0; i < 10; ++i) app.Step();
  EXPECT_EQ(view->Redraws(), settled) << "a still map is not drawn again";

  line->widthMultiplier = 2;  // the HUD's pulse
  // Two steps, because a change may have to wait one frame for its turn to be drawn.
  app.Step();
  app.Step();
  EXPECT_EQ(view->Redraws(), settled + 1);
  MiniMapView::MarkDirty(e.services());
  app.Step();
  view->Camera->orthographicSize = 3;  // the top view's size arrives
  app.Step();
  app.Step();
  // One redraw for the line's width, one for the explicit mark and one for the camera's size: 1 +
  // 1 + 1 = 3.
  EXPECT_EQ(view->Redraws(), settled + 3);
  EXPECT_FALSE(view->Camera->renderRequested) << "drawn and cleared";

  // A map that changes every frame (the dot running) is drawn every other frame in the corner.
  for (int i = 0; i < 10; ++i) {
    MiniMapView::MarkDirty(e.services());
    app.Step();
  }
  EXPECT_EQ(view->Redraws(), settled + 3 + 5);
  e.UnloadAll();
}

}  // namespace
