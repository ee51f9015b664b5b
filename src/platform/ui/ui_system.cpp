/*
 * Lays out the root canvases, finds the graphic under a pixel and draws the frame. Layout sizes
 * from children to parents, then places from parents to children. Hit tests and drawing walk the
 * tree, multiplying in one matrix per object and narrowing the clip at each mask. In drawing, a
 * subtree with a layer cache is first walked only to gather what it would draw, then drawn
 * directly, drawn into a picture, or copied from one. The walks pick components by kind bits,
 * which are synced with the engine before each pass.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/canvas.h"
#include "platform/ui/component_kinds.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layer_cache.h"
#include "platform/ui/layout_controller.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"

namespace platform::ui {

namespace {

glm::mat3 NodeMatrix(const Transform& t, uint8_t kinds) {
  if (kinds & ComponentKinds::kRect)
    if (auto* rt = t.gameObject()->GetComponent<RectTransform>()) return rt->LocalMatrix();
  // Without a RectTransform the plain Transform is used. The columns are the scaled x axis, the
  // scaled y axis and the position, so scale applies first, then rotation, then translation.
  const float r = glm::radians(t.localEulerZ());
  const glm::vec2 s(t.localScale());
  return glm::mat3(glm::vec3(std::cos(r) * s.x, std::sin(r) * s.x, 0),
                   glm::vec3(-std::sin(r) * s.y, std::cos(r) * s.y, 0),
                   glm::vec3(glm::vec2(t.localPosition()), 1));
}

glm::mat3 CanvasToScreen(const Canvas& c) {
  // Canvas space has its origin at the screen's centre with y up, pixels start at the top left
  // with y down. At scale 2 on an 800 by 600 screen, canvas point (10, 20) lands on pixel (420,
  // 260).
  const float f = c.scaleFactor();
  const glm::vec2 s = c.screenSize();
  return glm::mat3(glm::vec3(f, 0, 0), glm::vec3(0, -f, 0), glm::vec3(s.x * 0.5f, s.y * 0.5f, 1));
}

// Screen-space clip of a mask: the bounding box of its rect, intersected with the outer clip.
std::optional<Rect> Clip(const RectTransform& rt, const glm::mat3& toScreen,
                         std::optional<Rect> outer) {
  // All four corners are needed: under rotation or the y flip any of them can be the extreme one.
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
  // When mask and outer clip do not meet, hi falls below lo. Raising it gives a zero size instead
  // of a negative one: 0..10 inside 20..30 becomes 20..20.
  hi = glm::max(hi, lo);
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Visits the active graphics under `t` in draw order with their own-space -> screen matrix.
template <typename Fn>
void Walk(Transform& t, const glm::mat3& toScreen, std::optional<Rect> clip, Fn& fn,
          ComponentKinds& kinds) {
  // The object's own graphics come before its children, so children are drawn over them.
  // `toScreen` already includes the matrix of `t` itself.
  GameObject* go = t.gameObject();
  if (!go->activeSelf() || go->destroyPending()) return;
  uint8_t all = 0;
  for (auto& c : go->components()) {
    const uint8_t k = kinds.Of(c.get());
    all |= k;
    if (k & ComponentKinds::kGraphic)
      if (auto* g = static_cast<Graphic*>(c.get()); g->enabled()) fn(*g, toScreen, clip);
  }
  // The clip is narrowed only after the object's own graphics were visited, so a mask cuts its
  // children but not the graphic beside it.
  if (all & ComponentKinds::kMask)
    if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled())
      if (auto* rt = go->GetComponent<RectTransform>()) clip = Clip(*rt, toScreen, clip);
  for (std::size_t i = 0; i < t.children().size(); ++i) {
    Transform* child = t.children()[i];
    // Switched-off children (most of a long list) cost no matrix.
    if (!child->gameObject()->activeSelf() || child->gameObject()->destroyPending()) continue;
    Walk(*child, toScreen * NodeMatrix(*child, kinds.OfObject(*child->gameObject())), clip, fn,
         kinds);
  }
}

// Walk, except that a subtree under an enabled LayerCache goes to `layer` whole.
template <typename Fn, typename LayerFn>
void RenderWalk(Transform& t, const glm::mat3& toScreen, std::optional<Rect> clip, Fn& fn,
                LayerFn& layer, ComponentKinds& kinds) {
  GameObject* go = t.gameObject();
  if (!go->activeSelf() || go->destroyPending()) return;
  // The cache is looked for before anything is visited, because `layer` walks this same object
  // again, with its graphics and mask. It does so with Walk, which ignores caches, so a cache
  // nested in another is simply part of the outer layer.
  const uint8_t all = kinds.OfObject(*go);
  if (all & ComponentKinds::kLayerCache)
    if (auto* cache = go->GetComponent<LayerCache>(); cache && cache->enabled())
      return layer(*cache, t, toScreen, clip);
  if (all & ComponentKinds::kGraphic)
    for (auto& c : go->components())
      if (kinds.Of(c.get()) & ComponentKinds::kGraphic)
        if (auto* g = static_cast<Graphic*>(c.get()); g->enabled()) fn(*g, toScreen, clip);
  if (all & ComponentKinds::kMask)
    if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled())
      if (auto* rt = go->GetComponent<RectTransform>()) clip = Clip(*rt, toScreen, clip);
  // A list on the move is drawn at the whole pixel nearest its place: every tile on it then
  // moves by whole pixels and is copied from its picture; at rest it is drawn where it is.
  const Transform* snap = nullptr;
  if (all & ComponentKinds::kScroll)
    if (auto* scroll = go->GetComponent<ScrollRect>();
        scroll && scroll->moving() && scroll->content)
      snap = &scroll->content->transform();
  for (std::size_t i = 0; i < t.children().size(); ++i) {
    Transform* child = t.children()[i];
    if (!child->gameObject()->activeSelf() || child->gameObject()->destroyPending()) continue;
    glm::mat3 m = toScreen * NodeMatrix(*child, kinds.OfObject(*child->gameObject()));
    // Only the translation is rounded, and the whole subtree inherits it through the matrix:
    // content at x = 12.4 is drawn at 12 with everything on it. The content is matched among the
    // direct children of the scrolling object.
    if (child == snap) {
      m[2][0] = std::round(m[2][0]);
      m[2][1] = std::round(m[2][1]);
    }
    RenderWalk(*child, m, clip, fn, layer, kinds);
  }
}

void FitPass(Transform& t, TextRenderer* text, ComponentKinds& kinds) {
  if (!t.gameObject()->activeSelf()) return;
  // Children go first, so a parent's FitSize sees the sizes they have just taken.
  for (Transform* child : t.children()) FitPass(*child, text, kinds);
  for (auto& c : t.gameObject()->components())
    if (kinds.Of(c.get()) & ComponentKinds::kLayout)
      if (auto* l = static_cast<LayoutController*>(c.get()); l->enabled()) l->FitSize(text);
}

void ArrangePass(Transform& t, TextRenderer* text, ComponentKinds& kinds) {
  if (!t.gameObject()->activeSelf()) return;
  for (auto& c : t.gameObject()->components())
    if (kinds.Of(c.get()) & ComponentKinds::kLayout)
      if (auto* l = static_cast<LayoutController*>(c.get()); l->enabled()) l->ArrangeChildren(text);
  // The parent has placed its children by now. Each child's new position is written to its
  // Transform before its own children are arranged.
  for (Transform* child : t.children()) {
    if (kinds.OfObject(*child->gameObject()) & ComponentKinds::kRect)
      if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) rt->ApplyToTransform();
    ArrangePass(*child, text, kinds);
  }
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return graphic ? graphic->gameObject() : nullptr; }

glm::vec2 UISystem::screenSize() const {
  // The output's real size wins; the stored size serves when there is no graphics or its output
  // has no area.
  if (graphics_) {
    const glm::ivec2 s = graphics_->OutputSize();
    if (s.x > 0 && s.y > 0) return glm::vec2(s);
  }
  return screen_;
}

void UISystem::Search(const Engine& engine) const {
  // The lists are rebuilt only when components have been added. Destroying or switching off one
  // does not refresh them, so users of the lists must test every entry again, as the two methods
  // below do.
  if (searchedAt_ == engine.componentsAdded()) return;
  searchedAt_ = engine.componentsAdded();
  canvases_.clear();
  for (Canvas* c : engine.FindObjectsOfType<Canvas>(true)) canvases_.push_back(Ref<Canvas>(c));
  eventSystems_.clear();
  for (EventSystem* s : engine.FindObjectsOfType<EventSystem>(true))
    eventSystems_.push_back(Ref<EventSystem>(s));
}

EventSystem* UISystem::CurrentEventSystem(const Engine& engine) const {
  Search(engine);
  for (const Ref<EventSystem>& s : eventSystems_)
    if (s && engine.IsFindable(s.get()) && s->enabled()) return s.get();
  return nullptr;
}

std::vector<Canvas*> UISystem::RootCanvases(const Engine& engine) const {
  Search(engine);
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& c : canvases_)
    if (c && engine.IsFindable(c.get()) && c->enabled() && c->isRootCanvas())
      out.push_back(c.get());
  // Ascending order puts the highest canvas last, hence on top. The sort is stable, so canvases
  // with equal order keep their found order from frame to frame.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

void UISystem::Layout(Engine& engine) {
  kinds_.Sync(engine);
  const glm::vec2 screen = screenSize();
  for (Canvas* c : RootCanvases(engine)) {
    // The canvas takes the screen size and updates its own layout first, since the rects below it
    // are measured against it.
    c->SetScreenSize(screen);
    c->UpdateLayout();
    FitPass(c->transform(), text_, kinds_);
    ArrangePass(c->transform(), text_, kinds_);
  }
}

RaycastHit UISystem::Raycast(const Engine& engine, glm::vec2 screen) const {
  kinds_.Sync(engine);
  const auto canvases = RootCanvases(engine);
  // Canvases are tried from the top one down, the reverse of drawing, and the first with a hit
  // ends the search.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    RaycastHit hit;
    auto test = [&](Graphic& g, const glm::mat3& toScreen, const std::optional<Rect>& clip) {
      if (!g.raycastTarget) return;
      if (clip && !clip->Contains(screen)) return;
      auto* rt = g.rectTransform();
      // A matrix flattened by a zero scale has no inverse, so such a graphic cannot be hit.
      if (!rt || std::abs(glm::determinant(toScreen)) < 1e-12f) return;
      const glm::vec2 local(glm::inverse(toScreen) * glm::vec3(screen, 1.0f));
      // A later hit replaces an earlier one: the walk follows draw order, so the last graphic hit
      // is the one in front.
      if (rt->rect().Contains(local) && g.HitTest(local)) hit = RaycastHit{&g, canvas};
    };
    Walk(canvas->transform(), CanvasToScreen(*canvas), std::nullopt, test, kinds_);
    if (hit) return hit;
  }
  return {};
}

void UISystem::Render(Engine& engine) {
  lastDrawn_ = 0;
  Layout(engine);
  if (!graphics_) return;
  kinds_.Sync(engine);  // layout may have added some
  ++frame_;
  // The clip the drawer holds now. It starts as none, which holds because the end of Render takes
  // off any clip it set.
  std::optional<Rect> current;
  bool clipStale = false;  // the drawer's clip must be set again (its offset changed)
  auto toRectI = [](const Rect& r) {
    // Rounds outward so partly covered pixels stay inside: x 10.3 with width 5.2 spans 10..16,
    // width 6.
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width)),
              y1 = static_cast<int>(std::ceil(r.y + r.height));
    return RectI{x0, y0, x1 - x0, y1 - y0};
  };
  const PixelTarget screen = graphics_->screenPixels();
  DrawRecord* record = nullptr;  // set while a layer's drawing is only gathered
  glm::vec2 boxLo(0.0f), boxHi(0.0f);
  std::vector<Ref<LayerCache>> drawnLayers;
  for (Canvas* canvas : RootCanvases(engine)) {
    DrawContext ctx;
    ctx.graphics = graphics_;
    ctx.text = text_;
    ctx.canvas = canvas;
    auto draw = [&](Graphic& g, const glm::mat3& toScreen, const std::optional<Rect>& clip) {
      ctx.localToScreen = toScreen;
      if (record) {
        // What the graphic would draw, inside its clip, joins the layer's hash and bounds.
        const std::optional<RectI> c = clip ? std::optional<RectI>(toRectI(*clip)) : std::nullopt;
        // Clip never yields a negative size, so -1 tells "no clip" apart from every real clip,
        // even an empty one.
        const RectI none{0, 0, -1, -1};
        record->Mix(c ? &*c : &none, sizeof(RectI));
        // The bounds start afresh for each graphic, so its extent can be cut by its own clip
        // before it widens the layer's box.
        record->lo = glm::vec2(1e30f);
        record->hi = glm::vec2(-1e30f);
        g.Draw(ctx);
        glm::vec2 lo = record->lo, hi = record->hi;
        if (c) {
          lo = glm::max(lo, glm::vec2(c->x, c->y));
          hi = glm::min(hi, glm::vec2(c->x + c->w, c->y + c->h));
        }
        if (lo.x < hi.x && lo.y < hi.y) {
          boxLo = glm::min(boxLo, lo);
          boxHi = glm::max(boxHi, hi);
        }
        return;
      }
      // The clip is sent to the drawer only when it differs from the last one sent, or when the
      // target or offset has changed since.
      const bool same = clip.has_value() == current.has_value() &&
                        (!clip || (clip->min() == current->min() && clip->max() == current->max()));
      if (!same || clipStale) {
        graphics_->SetClip(clip ? std::optional<RectI>(toRectI(*clip)) : std::nullopt);
        current = clip;
        clipStale = false;
      }
      g.Draw(ctx);
      ++lastDrawn_;
    };
    auto layer = [&](LayerCache& cache, Transform& t, const glm::mat3& toScreen,
                     const std::optional<Rect>& clip) {
      // Stamped before any early return, so a layer that is met but faded out or drawn directly is
      // not taken for one that has gone.
      cache.lastFrame = frame_;
      drawnLayers.push_back(Ref<LayerCache>(&cache));
      if (!screen.pixels) return Walk(t, toScreen, clip, draw, kinds_);
      // A fading layer is gathered and pictured at its full alpha, and copied at the fade's.
      Graphic* fade = cache.fade.get();
      const float fadeAlpha = fade ? fade->color.a : 1.0f;
      if (fade && fadeAlpha <= 0.0f) return;  // wholly faded out: it draws nothing
      // With fadeFull 0.8 and a present alpha of 0.2 the picture is copied at 0.25.
      const float opacity = fade && cache.fadeFull > 0.0f ? fadeAlpha / cache.fadeFull : 1.0f;
      // This changes the live graphic, so every way out from here on must put `fadeAlpha` back.
      if (fade) fade->color.a = cache.fadeFull;
      // The drawing is gathered with the layer's origin taken out, so a layer that only moved
      // gathers the same shape; where it stands and the clip it is seen through join after.
      glm::mat3 toLocal = toScreen;
      toLocal[2][0] = 0;
      toLocal[2][1] = 0;
      const glm::vec2 origin(toScreen[2][0], toScreen[2][1]);
      DrawRecord rec;
      // Two switches go together: `record` makes the draw lambda gather instead of draw, and
      // SetRecord hands the same record to the graphics. Both must be off again before anything is
      // really drawn.
      record = &rec;
      boxLo = glm::vec2(1e30f);
      boxHi = glm::vec2(-1e30f);
      graphics_->SetRecord(&rec);
      Walk(t, toLocal, std::nullopt, draw, kinds_);
      graphics_->SetRecord(nullptr);
      record = nullptr;
      LayerCache::Sight sight;
      // The shape hash is read before origin and clip are mixed in. A layer moved from x = 100 to
      // 103 thus keeps its shape but gets another full hash, so this order must stay.
      sight.shape = rec.hash;
      sight.rendererOnly = rec.rendererOnly;
      sight.originX = origin.x;
      sight.originY = origin.y;
      const RectI none{0, 0, -1, -1};
      const RectI clipI = clip ? toRectI(*clip) : none;
      rec.Mix(&origin, sizeof origin);
      rec.Mix(&clipI, sizeof clipI);
      sight.hash = rec.hash;
      RectI screenI{0, 0, screen.width, screen.height};
      // The visible part is the clip cut to the screen, held at zero size when the two do not
      // overlap.
      if (clip) {
        const int x0 = std::max(0, clipI.x), y0 = std::max(0, clipI.y);
        const int x1 = std::min(screen.width, clipI.x + clipI.w),
                  y1 = std::min(screen.height, clipI.y + clipI.h);
        screenI = RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
      }
      sight.bounds = screenI;
      // If nothing was gathered the limits are still inverted, and the box keeps its initial
      // value. With bounds 0.2..20.1 and origin 10.5 the box runs from 9 to 32.
      if (boxLo.x < boxHi.x && boxLo.y < boxHi.y) {
        // Whole pixels around every pixel centre the drawing can cover (one more each side:
        // the origin is added after), on the screen.
        const int x0 = int(std::floor(boxLo.x + origin.x)) - 1,
                  y0 = int(std::floor(boxLo.y + origin.y)) - 1;
        const int x1 = int(std::ceil(boxHi.x + origin.x)) + 1,
                  y1 = int(std::ceil(boxHi.y + origin.y)) + 1;
        sight.box = RectI{x0, y0, x1 - x0, y1 - y0};
      }
      const bool empty =
          sight.box.w <= 0 || sight.box.h <= 0 || sight.box.x >= screenI.x + screenI.w ||
          sight.box.y >= screenI.y + screenI.h || sight.box.x + sight.box.w <= screenI.x ||
          sight.box.y + sight.box.h <= screenI.y || screenI.w <= 0 || screenI.h <= 0;
      // Nothing of it reaches the screen (a tile just past the edge): nothing to draw.
      if (!rec.rendererOnly && empty) {
        if (fade) fade->color.a = fadeAlpha;
        return cache.Release();
      }
      LayerCache::Plan plan = cache.Prepare(sight);
      // A fade can only be applied to a picture: it is made at once.
      if (plan == LayerCache::Plan::Direct && fade && !rec.rendererOnly)
        plan = cache.Prepare(sight);
      // The fade's own alpha goes back first, as this walk draws straight to the screen with no
      // opacity applied afterwards.
      if (plan == LayerCache::Plan::Direct) {
        if (fade) fade->color.a = fadeAlpha;
        return Walk(t, toScreen, clip, draw, kinds_);
      }
      if (plan == LayerCache::Plan::Build) {
        // The drawer is pointed at the picture's memory, with the box's corner as its offset: for
        // a box at (300, 200), screen pixel (310, 205) belongs at (10, 5). The walk uses the real
        // screen matrix again, so fractions of a pixel come out as they would on screen. Target
        // and offset must both be restored before the copy.
        const PixelTarget picture = cache.BeginBuild(screen.bgra);
        graphics_->SetScreenPixels(picture.pixels, picture.width, picture.height, picture.pitch,
                                   picture.bgra);
        graphics_->SetOffset({cache.box().x, cache.box().y});
        clipStale = true;
        Walk(t, toScreen, std::nullopt, draw, kinds_);  // the copy is cut to the clip
        graphics_->SetOffset({0, 0});
        graphics_->SetScreenPixels(screen.pixels, screen.width, screen.height, screen.pitch,
                                   screen.bgra);
        clipStale = true;
        cache.EndBuild();
      }
      if (fade) fade->color.a = fadeAlpha;
      // The copy writes to the screen's memory directly, so whatever was drawn before must already
      // be there, or it would land on top of the layer.
      graphics_->Flush();
      cache.CopyTo(screen, opacity);
      // A copied layer counts as one draw, however many graphics it holds; in a frame that builds
      // the picture, those are counted too.
      ++lastDrawn_;
    };
    RenderWalk(canvas->transform(), CanvasToScreen(*canvas), std::nullopt, draw, layer, kinds_);
  }
  if (current) graphics_->SetClip(std::nullopt);
  // Pictures of layers not drawn this frame (switched off, scrolled away) are let go.
  for (const Ref<LayerCache>& c : layers_)
    if (c && c->lastFrame != frame_) c->Release();
  // The next frame checks just the layers met in this one, so a layer that disappears is released
  // once and then leaves the list.
  layers_ = std::move(drawnLayers);
}

}  // namespace platform::ui
