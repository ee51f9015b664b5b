#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_controller.h"
#include "platform/ui/rect_mask_2d.h"

namespace platform::ui {

namespace {

glm::mat3 NodeMatrix(const Transform& t) {
  if (auto* rt = t.gameObject()->GetComponent<RectTransform>()) return rt->LocalMatrix();
  const float r = glm::radians(t.localEulerZ());
  const glm::vec2 s(t.localScale());
  return glm::mat3(glm::vec3(std::cos(r) * s.x, std::sin(r) * s.x, 0),
                   glm::vec3(-std::sin(r) * s.y, std::cos(r) * s.y, 0),
                   glm::vec3(glm::vec2(t.localPosition()), 1));
}

glm::mat3 CanvasToScreen(const Canvas& c) {
  const float f = c.scaleFactor();
  const glm::vec2 s = c.screenSize();
  return glm::mat3(glm::vec3(f, 0, 0), glm::vec3(0, -f, 0), glm::vec3(s.x * 0.5f, s.y * 0.5f, 1));
}

// Screen-space clip of a mask: the bounding box of its rect, intersected with the outer clip.
std::optional<Rect> Clip(const RectTransform& rt, const glm::mat3& toScreen,
                         std::optional<Rect> outer) {
  const Rect r = rt.rect();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 p :
       {r.min(), r.max(), glm::vec2(r.x, r.y + r.height), glm::vec2(r.x + r.width, r.y)}) {
    const glm::vec2 s(toScreen * glm::vec3(p, 1.0f));
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  if (outer) {
    lo = glm::max(lo, outer->min());
    hi = glm::min(hi, outer->max());
  }
  hi = glm::max(hi, lo);
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Visits the active graphics under `t` in draw order with their own-space -> screen matrix.
template <typename Fn>
void Walk(Transform& t, const glm::mat3& toScreen, std::optional<Rect> clip, Fn& fn) {
  GameObject* go = t.gameObject();
  if (!go->activeSelf() || go->destroyPending()) return;
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) fn(*g, toScreen, clip);
  if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled())
    if (auto* rt = go->GetComponent<RectTransform>()) clip = Clip(*rt, toScreen, clip);
  for (std::size_t i = 0; i < t.children().size(); ++i) {
    Transform* child = t.children()[i];
    Walk(*child, toScreen * NodeMatrix(*child), clip, fn);
  }
}

void FitPass(Transform& t, TextRenderer* text) {
  if (!t.gameObject()->activeSelf()) return;
  for (Transform* child : t.children()) FitPass(*child, text);
  for (auto& c : t.gameObject()->components())
    if (auto* l = dynamic_cast<LayoutController*>(c.get()); l && l->enabled()) l->FitSize(text);
}

void ArrangePass(Transform& t, TextRenderer* text) {
  if (!t.gameObject()->activeSelf()) return;
  for (auto& c : t.gameObject()->components())
    if (auto* l = dynamic_cast<LayoutController*>(c.get()); l && l->enabled())
      l->ArrangeChildren(text);
  for (Transform* child : t.children()) {
    if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->ApplyToTransform();
    ArrangePass(*child, text);
  }
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return graphic ? graphic->gameObject() : nullptr; }

glm::vec2 UISystem::screenSize() const {
  if (graphics_) {
    const glm::ivec2 s = graphics_->OutputSize();
    if (s.x > 0 && s.y > 0) return glm::vec2(s);
  }
  return screen_;
}

std::vector<Canvas*> UISystem::RootCanvases(const Engine& engine) const {
  std::vector<Canvas*> out;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>())
    if (c->enabled() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

void UISystem::Layout(Engine& engine) {
  const glm::vec2 screen = screenSize();
  for (Canvas* c : RootCanvases(engine)) {
    c->SetScreenSize(screen);
    c->UpdateLayout();
    FitPass(c->transform(), text_);
    ArrangePass(c->transform(), text_);
  }
}

RaycastHit UISystem::Raycast(const Engine& engine, glm::vec2 screen) const {
  const auto canvases = RootCanvases(engine);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    RaycastHit hit;
    auto test = [&](Graphic& g, const glm::mat3& toScreen, const std::optional<Rect>& clip) {
      if (!g.raycastTarget) return;
      if (clip && !clip->Contains(screen)) return;
      auto* rt = g.rectTransform();
      if (!rt || std::abs(glm::determinant(toScreen)) < 1e-12f) return;
      const glm::vec2 local(glm::inverse(toScreen) * glm::vec3(screen, 1.0f));
      if (rt->rect().Contains(local) && g.HitTest(local)) hit = RaycastHit{&g, canvas};
    };
    Walk(canvas->transform(), CanvasToScreen(*canvas), std::nullopt, test);
    if (hit) return hit;
  }
  return {};
}

void UISystem::Render(Engine& engine) {
  lastDrawn_ = 0;
  Layout(engine);
  if (!graphics_) return;
  std::optional<Rect> current;
  auto toRectI = [](const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width)),
              y1 = static_cast<int>(std::ceil(r.y + r.height));
    return RectI{x0, y0, x1 - x0, y1 - y0};
  };
  for (Canvas* canvas : RootCanvases(engine)) {
    DrawContext ctx;
    ctx.graphics = graphics_;
    ctx.text = text_;
    ctx.canvas = canvas;
    auto draw = [&](Graphic& g, const glm::mat3& toScreen, const std::optional<Rect>& clip) {
      const bool same = clip.has_value() == current.has_value() &&
                        (!clip || (clip->min() == current->min() && clip->max() == current->max()));
      if (!same) {
        graphics_->SetClip(clip ? std::optional<RectI>(toRectI(*clip)) : std::nullopt);
        current = clip;
      }
      ctx.localToScreen = toScreen;
      g.Draw(ctx);
      ++lastDrawn_;
    };
    Walk(canvas->transform(), CanvasToScreen(*canvas), std::nullopt, draw);
  }
  if (current) graphics_->SetClip(std::nullopt);
}

}  // namespace platform::ui
