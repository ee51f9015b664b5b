// HUD shapes that stand still are drawn from the pixels they keep; every change (a size, a
// colour, a charge) must show in the very frame it is made, exactly as a fresh drawing shows it.
#include "ui/rounded_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace {

using namespace platform;
using namespace platform::ui;

// A corner of a HUD on a small headless screen: a translucent pill with a label-sized disc on
// it, a ring filled part of the way, off the pixel grid.
struct Hud {
  // Declared before engine so that it is destroyed after it; g refers to graphics owned by this
  // backend.
  std::unique_ptr<Backend> backend = CreateHeadlessBackend(157, 131);
  Graphics& g = backend->graphics();
  Engine engine;
  RoundedImage* pill = nullptr;
  RoundedImage* knob = nullptr;
  ui::Image* ring = nullptr;

  Hud() {
    engine.AddSystem<UISystem>(&g, nullptr);
    GameObject* root = engine.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->referenceResolution = {314, 262};  // scale 0.5
    auto* back = CreateUIObject(engine, "Back", &root->transform())->GetComponent<RectTransform>();
    back->Stretch();
    back->gameObject()->AddComponent<ui::Image>()->color = Color{0.1f, 0.2f, 0.45f, 1};
    auto* p = CreateUIObject(engine, "Pill", &root->transform())->GetComponent<RectTransform>();
    // At scale 0.5 the offset of -41.3 becomes -20.65 pixels and the 181 by 63 pill 90.5 by 31.5,
    // so its edges fall between pixels and any difference in blending shows.
    p->anchoredPosition = {-41.3f, 52.7f};
    p->sizeDelta = {181, 63};
    pill = p->gameObject()->AddComponent<RoundedImage>();
    // Half the height of 63, which makes the ends full half circles; the knob's 14.5 is likewise
    // half of 29 and makes it a disc.
    pill->radius = 31.5f;
    pill->color = Color{0.05f, 0.06f, 0.14f, 0.55f};
    auto* k = CreateUIObject(engine, "Knob", &p->transform())->GetComponent<RectTransform>();
    k->anchoredPosition = {23.4f, -3.1f};
    k->sizeDelta = {29, 29};
    knob = k->gameObject()->AddComponent<RoundedImage>();
    knob->radius = 14.5f;
    knob->color = Color{1, 1, 1, 1};
    auto* r = CreateUIObject(engine, "Ring", &root->transform())->GetComponent<RectTransform>();
    r->anchoredPosition = {70.6f, -48.2f};
    r->sizeDelta = {121, 121};
    ring = r->gameObject()->AddComponent<ui::Image>();
    ring->sprite.texture = RingTexture();
    ring->type = ui::Image::Type::Filled;
    ring->fillMethod = ui::Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillAmount = 0.6f;
    ring->color = Color{1, 0.7f, 0.2f, 0.9f};
  }
  ~Hud() { engine.UnloadAll(); }

  TextureId RingTexture() {
    const int n = 40;
    std::vector<uint8_t> px(std::size_t(n * n) * 4);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Measured from the pixel's centre to the middle of the texture, hence the added 0.5.
        const float d = std::hypot(float(x) + 0.5f - n / 2.0f, float(y) + 0.5f - n / 2.0f);
        uint8_t* q = &px[std::size_t(y * n + x) * 4];
        q[0] = q[1] = q[2] = 255;
        // Opaque white between radii 15 and 19.5 with a soft outer edge: at d = 19 alpha is 45, at
        // 17 it is 225, and at 16 the 315 is capped at 255. The inner edge is a hard cut.
        q[3] = d > 19.5f || d < 15.0f ? 0 : uint8_t(std::min(255.0f, (19.5f - d) * 90.0f));
      }
    return g.CreateTexture(n, n, px.data());
  }
  platform::Image Frame() {
    engine.Frame(1.0 / 60);
    return g.ReadPixels();
  }
};

// Counts pixels, not bytes: a pixel with several differing channels adds one. The loop is bounded
// by a alone, so b must be at least as large; here both come from screens of the same size.
int Differing(const platform::Image& a, const platform::Image& b) {
  int off = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    off += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
  return off;
}

TEST(HudShapes, EveryChangeShowsInItsOwnFrameAsAFreshDrawingShowsIt) {
  struct Change {
    std::string what;
    // A plain function pointer, so a change captures nothing and does exactly the same to both
    // HUDs it is applied to.
    void (*apply)(Hud&);
  };
  // The "nothing" case compares kept pixels with a fresh drawing before any change is involved.
  const Change changes[] = {
      {"nothing", [](Hud&) {}},
      {"the pill grows", [](Hud& h) { h.pill->rectTransform()->sizeDelta.x += 7.3f; }},
      {"the pill fades", [](Hud& h) { h.pill->color.a = 0.3f; }},
      {"the knob slides a fraction of a pixel",
       [](Hud& h) { h.knob->rectTransform()->anchoredPosition.x += 0.37f; }},
      {"the ring fills further", [](Hud& h) { h.ring->fillAmount = 0.85f; }},
      {"the ring changes colour",
       [](Hud& h) {
         h.ring->color = Color{0.3f, 1, 0.5f, 0.7f};
       }},
      {"the pill becomes a ring", [](Hud& h) { h.pill->outline = 5; }},
  };
  for (const Change& c : changes) {
    // Each case starts with a new pair of HUDs, so changes do not add up from one case to the
    // next.
    Hud kept;
    for (int i = 0; i < 4; ++i) kept.Frame();  // long enough standing still to keep its pixels
    c.apply(kept);
    // Only one frame is drawn after the change, so an update that came a frame late would fail.
    const platform::Image got = kept.Frame();
    Hud fresh;
    // Applied before this HUD's first frame, so it has no earlier pixels to reuse.
    c.apply(fresh);
    const platform::Image want = fresh.Frame();
    EXPECT_EQ(Differing(got, want), 0) << c.what;
  }
}

}  // namespace
