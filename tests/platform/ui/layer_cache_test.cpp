#include "platform/ui/layer_cache.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/text.h"
#include "ui/rounded_image.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

// A small screen through the headless software renderer: a backdrop, then a layer holding a
// translucent rounded panel, a label (a texture) and a child clipped by a mask, placed off the
// pixel grid. Every picture is compared with the same scene drawn without the cache.
struct LayerScene : ::testing::Test {
  std::unique_ptr<platform::Backend> backend = platform::CreateHeadlessBackend(203, 161);
  platform::Graphics& g = backend->graphics();
  platform::TextRenderer text{g, LUMIVO_BINARY_DIR "/assets/fonts"};
  Engine engine;
  UISystem* ui = engine.AddSystem<UISystem>(&g, &text);
  GameObject* canvasObject = engine.CreateObject("Canvas");
  LayerCache* layer = nullptr;
  RectTransform* layerRt = nullptr;
  RoundedImage* panel = nullptr;
  Text* label = nullptr;
  GameObject* mask = nullptr;
  platform::TextureId swatch = 0;
  GameObject* swatchObject = nullptr;

  void SetUp() override {
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>()->referenceResolution = {406, 322};  // scale 0.5
    Transform* root = &canvasObject->transform();
    auto* back = CreateUIObject(engine, "Back", root)->GetComponent<RectTransform>();
    back->Stretch();
    back->gameObject()->AddComponent<Image>()->color = Color{0.1f, 0.3f, 0.5f, 1};

    layerRt = CreateUIObject(engine, "Layer", root)->GetComponent<RectTransform>();
    layerRt->anchoredPosition = {-31.3f, 17.7f};
    layerRt->sizeDelta = {220, 180};
    layer = layerRt->gameObject()->AddComponent<LayerCache>();
    Transform* l = &layerRt->transform();
    auto* prt = CreateUIObject(engine, "Panel", l)->GetComponent<RectTransform>();
    prt->sizeDelta = {200, 150};
    panel = prt->gameObject()->AddComponent<RoundedImage>();
    panel->color = Color{0.9f, 0.6f, 0.2f, 0.55f};
    panel->radius = 40;
    auto* lrt = CreateUIObject(engine, "Label", &prt->transform())->GetComponent<RectTransform>();
    lrt->Stretch();
    label = lrt->gameObject()->AddComponent<Text>();
    label->text = "Lumivo 42";
    label->fontSize = 44;
    label->color = Color{1, 1, 1, 0.8f};
    label->alignment = TextAnchor::MiddleCenter;
    // The mask cuts its child's right half off.
    auto* mrt = CreateUIObject(engine, "Mask", l)->GetComponent<RectTransform>();
    mrt->anchoredPosition = {-50, -60};
    mrt->sizeDelta = {60, 60};
    mrt->gameObject()->AddComponent<RectMask2D>();
    mask = mrt->gameObject();
    auto* crt = CreateUIObject(engine, "Clipped", &mrt->transform())->GetComponent<RectTransform>();
    crt->anchoredPosition = {30, 0};
    crt->sizeDelta = {60, 40};
    crt->gameObject()->AddComponent<Image>()->color = Color{0.2f, 1, 0.4f, 0.7f};
    // A picture of our own, shown by the layer and changed in place by one test.
    std::vector<uint8_t> px(8 * 8 * 4, 0);
    for (std::size_t i = 0; i < px.size(); i += 4) px[i] = 200, px[i + 3] = 255;
    swatch = g.CreateTexture(8, 8, px.data());
    auto* srt = CreateUIObject(engine, "Swatch", l)->GetComponent<RectTransform>();
    srt->anchoredPosition = {70, -60};
    srt->sizeDelta = {40, 40};
    srt->gameObject()->AddComponent<RawImage>()->texture = swatch;
    swatchObject = srt->gameObject();
    ASSERT_TRUE(text.HasFonts());
  }

  platform::Image Shot() {
    g.SetTarget(0);
    g.Clear(Color::Black());
    engine.Frame(1.0 / 60.0);
    return g.ReadPixels();
  }
  // The scene as drawn without the cache (it is switched off for this one frame).
  platform::Image Direct() {
    const bool was = layer->enabled();
    layer->SetEnabled(false);
    platform::Image shot = Shot();
    layer->SetEnabled(was);
    return shot;
  }
  static int MaxDiff(const platform::Image& a, const platform::Image& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
      if (i % 4 != 3) worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return a.rgba.size() == b.rgba.size() ? worst : 999;
  }
};

// Blending a picture of the layer rounds a little differently from blending its parts one by
// one: a step or two of 255, never a shape out of place.
constexpr int kRounding = 2;

TEST_F(LayerScene, ThePictureLooksLikeTheLayerDrawnAndIsMadeOnceTheDrawingRepeats) {
  const platform::Image direct = Direct();
  EXPECT_EQ(MaxDiff(Shot(), direct), 0) << "first frame: drawn as usual";
  EXPECT_FALSE(layer->hasPicture());
  EXPECT_LE(MaxDiff(Shot(), direct), kRounding) << "second frame: the picture is made and copied";
  EXPECT_TRUE(layer->hasPicture());
  for (int i = 0; i < 3; ++i) EXPECT_LE(MaxDiff(Shot(), direct), kRounding);
  EXPECT_EQ(layer->builds(), 1);
  // Only what the layer covers, not the screen.
  EXPECT_LT(layer->box().w, 203);
  EXPECT_LT(layer->box().h, 161);
}

TEST_F(LayerScene, AChangeShowsInTheVeryFrameItIsMade) {
  for (int i = 0; i < 3; ++i) Shot();
  ASSERT_TRUE(layer->hasPicture());
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"colour",
       [&] {
         panel->color = Color{0.2f, 0.9f, 0.9f, 0.4f};
       }},
      {"less than a pixel", [&] { layerRt->anchoredPosition.x += 0.7f; }},
      {"a new label", [&] { label->text = "Lumivo 43"; }},
      {"a part switched off", [&] { panel->gameObject()->SetActive(false); }},
      {"the pixels of a picture it shows",
       [&] {
         std::vector<uint8_t> px(8 * 8 * 4, 255);
         g.UpdateTexture(swatch, px.data());
       }},
  };
  for (const Case& c : cases) {
    c.change();
    const platform::Image shown = Shot();
    EXPECT_EQ(MaxDiff(shown, Direct()), 0) << c.what;
    EXPECT_LE(MaxDiff(Shot(), Direct()), kRounding) << c.what << ", then pictured again";
  }
}

TEST_F(LayerScene, AMoveByWholePixelsIsCopiedFromThePictureUnlessItIsCutOff) {
  // The canvas is drawn at half size: two units are one pixel.
  struct Move {
    const char* what;
    glm::vec2 by;
    bool copied;
  };
  const Move moves[] = {{"a pixel right", {2, 0}, true},
                        {"three pixels down", {0, -6}, true},
                        {"back and up", {-4, 8}, true},
                        {"half a pixel", {1, 0}, false},
                        {"half past the right edge", {180, 0}, false}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    layerRt->anchoredPosition = {-31.3f, 17.7f};
    for (int i = 0; i < 3; ++i) Shot();
    ASSERT_TRUE(layer->hasPicture());
    const int builds = layer->builds();
    layerRt->anchoredPosition += m.by;
    const platform::Image shown = Shot();
    const bool kept = layer->hasPicture();
    const platform::Image direct = Direct();
    EXPECT_EQ(kept, m.copied);
    if (m.copied) {
      EXPECT_LE(MaxDiff(shown, direct), kRounding);
      EXPECT_EQ(layer->builds(), builds) << "not pictured again";
    } else {
      EXPECT_EQ(MaxDiff(shown, direct), 0) << "drawn where it stands";
    }
  }
}

TEST_F(LayerScene, AScrollingListSlidesItsPicturesAndRestsWhereItStands) {
  // The layer on a list's content, three screens tall.
  auto* view =
      CreateUIObject(engine, "View", &canvasObject->transform())->GetComponent<RectTransform>();
  view->Stretch();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->inertia = false;
  auto* content =
      CreateUIObject(engine, "Content", &view->transform())->GetComponent<RectTransform>();
  content->anchorMin = {0, 0};
  content->anchorMax = {1, 0};
  content->pivot = {0.5f, 0};
  content->sizeDelta = {0, 966};
  scroll->content = Ref<RectTransform>(content);
  layerRt->transform().SetParent(&content->transform(), false);
  layerRt->anchorMin = layerRt->anchorMax = {0.5f, 0.5f};
  layerRt->anchoredPosition = {-31.3f, 17.7f};
  scroll->SetVerticalNormalizedPosition(0.5f);
  for (int i = 0; i < 3; ++i) Shot();
  ASSERT_TRUE(layer->hasPicture());
  const int builds = layer->builds();
  // Steps of two thirds of a pixel: on the move the list stands at whole pixels, so after
  // its first step (drawn) and second (pictured) the picture slides.
  for (int i = 1; i <= 6; ++i) {
    scroll->SetVerticalNormalizedPosition(0.5f + 0.0021f * float(i));
    Shot();
    EXPECT_TRUE(scroll->moving());
    if (i >= 2) {
      EXPECT_TRUE(layer->hasPicture()) << "step " << i;
    }
  }
  EXPECT_LE(layer->builds(), builds + 1) << "pictured at most once more on the way";
  // At rest: drawn where it stands, then pictured there.
  Shot();
  EXPECT_FALSE(scroll->moving());
  EXPECT_LE(MaxDiff(Shot(), Direct()), kRounding);
}

TEST_F(LayerScene, APictureIsLetGoWhenItsLayerIsNotDrawn) {
  for (int i = 0; i < 3; ++i) Shot();
  ASSERT_GT(layer->bytes(), 0u);
  layerRt->anchoredPosition = {2000, 0};  // scrolled off the screen
  const platform::Image away = Shot();
  EXPECT_EQ(layer->bytes(), 0u);
  EXPECT_EQ(MaxDiff(away, Direct()), 0);
  layerRt->anchoredPosition = {0, 0};
  for (int i = 0; i < 3; ++i) Shot();
  ASSERT_GT(layer->bytes(), 0u);
  layerRt->gameObject()->SetActive(false);
  Shot();
  EXPECT_EQ(layer->bytes(), 0u);
}

TEST_F(LayerScene, AFadingLayerIsCopiedAtItsAlphaWithoutBeingDrawnAgain) {
  // A glow that breathes: the layer is that one graphic.
  label->gameObject()->SetActive(false);
  mask->SetActive(false);
  swatchObject->SetActive(false);
  const float alphas[] = {0.8f, 0.4f, 0.05f, 0.6f};
  std::vector<platform::Image> direct;
  for (float alpha : alphas) {
    panel->color.a = alpha;
    direct.push_back(Direct());
  }
  layer->fade = Ref<Graphic>(panel);
  layer->fadeFull = 0.8f;
  for (std::size_t i = 0; i < std::size(alphas); ++i) {
    panel->color.a = alphas[i];
    EXPECT_LE(MaxDiff(Shot(), direct[i]), kRounding + 1) << "alpha " << alphas[i];
    EXPECT_FLOAT_EQ(panel->color.a, alphas[i]) << "the fade's own alpha is left as set";
  }
  EXPECT_EQ(layer->builds(), 1);
  panel->color.a = 0;
  EXPECT_EQ(MaxDiff(Shot(), Direct()), 0) << "faded out: nothing of it is drawn";
}

// Where no span drawer reaches the screen (a GPU window), layers draw as usual.
TEST(LayerCachePlan, PicturesOnlyOnceTheDrawingRepeatsAndNeverForTheRendererOnly) {
  LayerCache layer;
  const platform::RectI box{3, 4, 10, 10};
  EXPECT_EQ(layer.Prepare(7, false, box), LayerCache::Plan::Direct);
  EXPECT_EQ(layer.Prepare(7, false, box), LayerCache::Plan::Build);
  layer.BeginBuild(false);
  layer.EndBuild();
  EXPECT_EQ(layer.Prepare(7, false, box), LayerCache::Plan::Copy);
  EXPECT_EQ(layer.Prepare(8, false, box), LayerCache::Plan::Direct) << "a new drawing";
  EXPECT_FALSE(layer.hasPicture());
  EXPECT_EQ(layer.Prepare(8, true, box), LayerCache::Plan::Direct);
  EXPECT_EQ(layer.Prepare(8, true, box), LayerCache::Plan::Direct) << "needs the renderer";
}

}  // namespace
}  // namespace uitest
