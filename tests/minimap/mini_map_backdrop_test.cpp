#include "minimap/mini_map_backdrop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/app.h"
#include "minimap/mini_map_view.h"
#include "platform/render.h"

namespace {

// A map camera drawing into its picture every frame: a translucent panel colour, an outline
// and a line that moves over it. With the backdrop the panel and outline come from a kept
// copy; the picture must be the same to the byte as the camera's own clear and outline, and a
// change of the outline or of the panel colour must show in the frame it is made.
struct MapScene {
  std::unique_ptr<lumivo::App> app;
  platform::Camera* cam = nullptr;
  platform::LineRenderer* outline = nullptr;
  platform::LineRenderer* dot = nullptr;
  MiniMapBackdrop* backdrop = nullptr;

  explicit MapScene(bool kept) {
    auto made = lumivo::App::Create(lumivo::AppOptions::Headless(90, 160));
    if (!made.ok()) return;
    app = std::move(made.value());
    platform::Engine& e = app->engine();
    e.RegisterScene("Map", [&](platform::Scene&) {
      platform::GameObject* camObj = e.CreateObject("MapCamera");
      camObj->transform().SetPosition({0, 0, -10});
      cam = camObj->AddComponent<platform::Camera>();
      cam->orthographicSize = 4;
      cam->backgroundColor = platform::Color{0.1f, 0.2f, 0.4f, 0.82f};
      cam->cullingMask = MiniMapView::LayerMask;
      cam->SetTargetSize(37, 53);
      cam->renderEveryFrame = true;
      outline = e.CreateObject("Outline")->AddComponent<platform::LineRenderer>();
      outline->layer = MiniMapView::Layer;
      outline->useWorldSpace = true;
      outline->loop = true;
      outline->startWidth = outline->endWidth = 0.09f;
      outline->startColor = outline->endColor = platform::Color{0.27f, 0.3f, 0.46f, 1};
      std::vector<glm::vec3> star;
      for (int i = 0; i < 10; ++i) {
        const float a = 0.6283185f * float(i), r = i % 2 ? 1.3f : 3.1f;
        star.emplace_back(r * std::cos(a), r * std::sin(a), 0.0f);
      }
      outline->SetPositions(std::move(star));
      dot = e.CreateObject("Dot")->AddComponent<platform::LineRenderer>();
      dot->layer = MiniMapView::Layer;
      dot->sortingOrder = 2;
      dot->startWidth = dot->endWidth = 0.3f;
      dot->startColor = dot->endColor = platform::Color{1, 1, 1, 0.7f};
      dot->SetPositions({{-1, 0, 0}, {1, 0.5f, 0}});
      if (kept) {
        backdrop = outline->gameObject()->AddComponent<MiniMapBackdrop>();
        backdrop->layer = MiniMapView::Layer;
        backdrop->sortingOrder = -1;
        backdrop->Outline = outline;
        backdrop->Camera = cam;
        outline->SetEnabled(false);
      }
    });
    e.LoadScene("Map");
  }
  std::vector<uint8_t> Picture() {
    platform::Graphics& g = app->backend().graphics();
    g.SetTarget(cam->targetTexture);
    const platform::Image im = g.ReadPixels();
    g.SetTarget(0);
    return im.rgba;
  }
};

TEST(MiniMapBackdrop, RedrawsFromTheKeptPanelAndOutlineTheVeryPixelsTheCameraDraws) {
  MapScene plain(false), kept(true);
  ASSERT_TRUE(plain.app && kept.app);
  for (int frame = 0; frame < 12; ++frame) {
    for (MapScene* s : {&plain, &kept}) {
      s->dot->SetPositions({{-1.0f + 0.13f * float(frame), 0, 0}, {1, 0.5f, 0}});  // the dot runs
      if (frame == 6)
        s->outline->startColor = s->outline->endColor = platform::Color{0.9f, 0.3f, 0.3f, 1};
      if (frame == 9) s->cam->backgroundColor = platform::Color{0.3f, 0.1f, 0.1f, 1};
      s->app->Step();
    }
    EXPECT_EQ(kept.Picture(), plain.Picture()) << "frame " << frame;
  }
  // Every frame but the first two after each change started from the kept copy.
  EXPECT_EQ(kept.backdrop->Copies(), 12 - 3 * 2);
}

}  // namespace
