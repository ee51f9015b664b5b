/*
 * Checks the UI system from two sides. One test lays out a button with a label, draws a single
 * frame into a 200x200 headless target and examines the pixels. The other changes canvases and
 * event systems between queries and checks that the answers follow at once, without a frame in
 * between.
 */
#include "platform/ui/ui_system.h"

#include <memory>

#include "platform/backend.h"
#include "platform/text.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// Draws through the headless software renderer and reads the pixels back.
TEST(UISystemDraw, ButtonWithLabelRendersWhereLaidOut) {
  auto backend = platform::CreateHeadlessBackend(200, 200);
  platform::Graphics& g = backend->graphics();
  platform::TextRenderer text(g, LUMIVO_BINARY_DIR "/assets/fonts");
  ASSERT_TRUE(text.HasFonts()) << "fonts are copied into the build's assets by the build";
  // Declared after the backend and the text renderer, so it is destroyed before them; its UI
  // system is given pointers to both.
  Engine engine;
  engine.AddSystem<UISystem>(&g, &text);

  GameObject* cgo = engine.CreateObject("Canvas");
  cgo->AddComponent<Canvas>();
  cgo->AddComponent<CanvasScaler>()->referenceResolution = {400, 400};  // scale 0.5
  GameObject* bgo = CreateUIObject(engine, "Button", &cgo->transform());
  auto* brt = bgo->GetComponent<RectTransform>();
  brt->anchorMin = brt->anchorMax = brt->pivot = {0, 1};
  brt->anchoredPosition = {40, -40};  // pixels 20..170 x 20..100
  brt->sizeDelta = {300, 160};
  bgo->AddComponent<Image>()->color = Color{1, 0, 0, 1};
  bgo->AddComponent<Button>();
  GameObject* lgo = CreateUIObject(engine, "Label", &bgo->transform());
  lgo->GetComponent<RectTransform>()->Stretch();
  auto* label = lgo->AddComponent<Text>();
  label->text = "OK";
  label->fontSize = 80;  // 40 pixels on screen
  label->color = Color{0, 0, 1, 1};
  label->alignment = TextAnchor::MiddleCenter;

  // The target is chosen and cleared before the frame draws, and the pixels are read only
  // afterwards; the checks outside the button rely on that black background.
  g.SetTarget(0);
  g.Clear(Color::Black());
  engine.Frame(1.0 / 60.0);
  const platform::Image shot = g.ReadPixels();
  auto px = [&](int x, int y) {
    // Four bytes per pixel, rows one after another from the top, so index 0 is red and 2 is blue.
    return &shot.rgba[static_cast<std::size_t>((y * shot.width + x) * 4)];
  };
  EXPECT_EQ(px(10, 10)[0], 0) << "outside the button";
  EXPECT_EQ(px(25, 25)[0], 255) << "button corner";
  EXPECT_EQ(px(165, 95)[0], 255) << "opposite corner";
  EXPECT_EQ(px(175, 60)[0], 0) << "just right of the button";
  // The label's blue lands around the button's centre (95, 60) and nowhere near the edges.
  int blueNearCentre = 0, blueElsewhere = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (px(x, y)[2] > 128 && px(x, y)[0] < 128) {
        // Red below 128 rules out the button's own pixels. The window reaches less than 40 pixels
        // sideways and 25 up or down, well inside the 150x80 button.
        const bool near = std::abs(x - 95) < 40 && std::abs(y - 60) < 25;
        ++(near ? blueNearCentre : blueElsewhere);
      }
  EXPECT_GT(blueNearCentre, 50);
  EXPECT_EQ(blueElsewhere, 0);
}

// Canvases and event systems are searched for again only when components are added; what is
// switched on or off since is still seen.
struct UISystemSearch : UiFixture {};

TEST_F(UISystemSearch, CanvasesAndEventSystemsMadeOrSwitchedAfterTheFirstFrameCount) {
  Frame();
  // This first search comes before the changes below, so later answers show whether an earlier
  // result is brought up to date.
  ASSERT_EQ(ui->RootCanvases(engine), std::vector<Canvas*>{canvas});
  Canvas* later = MakeCanvas("Later", -1);
  EXPECT_EQ(ui->RootCanvases(engine), (std::vector<Canvas*>{later, canvas})) << "in sorting order";
  // No component is added here, so the inactive canvas has to be left out without a new search
  // being prompted.
  canvas->gameObject()->SetActive(false);
  EXPECT_EQ(ui->RootCanvases(engine), std::vector<Canvas*>{later});
  engine.DestroyImmediate(later->gameObject());
  // One canvas is destroyed and the other still inactive, so nothing remains.
  EXPECT_TRUE(ui->RootCanvases(engine).empty());

  EXPECT_EQ(EventSystem::current(engine), events);
  auto* second = engine.CreateObject("Second")->AddComponent<EventSystem>();
  events->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(engine), second);
  events->SetEnabled(true);
  EXPECT_EQ(EventSystem::current(engine), events) << "the first one found wins, as before";
}

}  // namespace
}  // namespace uitest
