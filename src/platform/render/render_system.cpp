/*
 * Keeps the registered renderers and cameras and turns them into one frame. Joining and leaving
 * change a slot and some counters; Render then closes the gaps, sorts again if the membership or
 * the sort keys call for it, orders the cameras and hands them to DrawCamera, which walks the
 * shared sorted list through the camera's culling mask. Renderers and cameras are held as plain
 * pointers, so they must be removed before they are destroyed. MayShow and Stretch serve renderers
 * that want to skip drawing what falls off the target.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

// Constant-time joins and leaves: a scene of thousands of checkpoints comes and goes at once.
void RenderSystem::Add(Renderer* r) {
  // A slot of 0 or more means the renderer is already listed, so a repeated Add leaves the list
  // and counters alone.
  if (r->renderSlot_ >= 0) return;
  r->renderSlot_ = long(renderers_.size());
  renderers_.push_back(r);
  ++membership_;
  if (dynamic_cast<SpriteMask*>(r)) ++masks_;
}
void RenderSystem::Remove(Renderer* r) {
  // The slot must lead back to this very renderer; otherwise it is not in this list, and the
  // counters must not move.
  if (r->renderSlot_ < 0 || std::size_t(r->renderSlot_) >= renderers_.size() ||
      renderers_[std::size_t(r->renderSlot_)] != r)
    return;
  // A null keeps the other renderers' slots true until the next Render closes the gap.
  renderers_[std::size_t(r->renderSlot_)] = nullptr;
  r->renderSlot_ = -1;
  holes_ = true;
  ++membership_;
  if (dynamic_cast<SpriteMask*>(r)) --masks_;
}
void RenderSystem::Add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderSystem::Remove(Camera* c) { std::erase(cameras_, c); }

std::size_t RenderSystem::rendererCount() const {
  return std::size_t(
      std::count_if(renderers_.begin(), renderers_.end(), [](const Renderer* r) { return r; }));
}

void RenderSystem::Render(Engine&) {
  lastDrawn_ = 0;
  // Closing the gaps keeps the relative order, so ties still fall by registration. It must come
  // before the sort, whose comparison dereferences the entries, and it also runs when there is no
  // graphics object.
  if (holes_) {
    std::size_t w = 0;
    for (Renderer* r : renderers_) {
      if (!r) continue;
      r->renderSlot_ = long(w);
      renderers_[w++] = r;
    }
    renderers_.resize(w);
    holes_ = false;
  }
  if (!graphics_) return;
  graphics_->NextFrame();
  // Sorting a copy leaves cameras_ in registration order, which the stable sort then uses for
  // equal depths.
  std::vector<Camera*> order = cameras_;
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
    const bool at = a->targetTexture != 0, bt = b->targetTexture != 0;
    if (at != bt) return at;  // render-to-texture cameras first
    return a->depth < b->depth;
  });
  // Renderers in drawing order (cameras filter by culling mask). Ties go by place in the list,
  // so last frame's order stands as long as nobody joined or left and it is still in order:
  // most frames sort nothing.
  auto before = [](const Renderer* a, const Renderer* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->renderSlot_ < b->renderSlot_;
  };
  // The membership test must stay first: after a removal sorted_ can still hold a pointer to a
  // destroyed renderer, which is_sorted would dereference.
  if (sortedMembership_ != membership_ || !std::is_sorted(sorted_.begin(), sorted_.end(), before)) {
    sorted_ = renderers_;
    std::sort(sorted_.begin(), sorted_.end(), before);
    sortedMembership_ = membership_;
  }
  graphics_->SetTarget(0);
  // The first screen camera that clears paints every pixel: clearing before it is wasted.
  const auto firstScreen = std::find_if(order.begin(), order.end(),
                                        [](const Camera* c) { return c->targetTexture == 0; });
  if (backdrops_ <= 0 && (firstScreen == order.end() || !(*firstScreen)->clearBackground))
    graphics_->Clear(clearColor);
  for (Camera* cam : order) {
    if (cam->targetTexture) {
      // A camera that does not render every frame draws once per request. If its target cannot be
      // set, the request stays on and is tried again next frame.
      if (!cam->renderEveryFrame && !cam->renderRequested) continue;
      if (!graphics_->SetTarget(cam->targetTexture)) continue;
      DrawCamera(*cam, glm::vec2(graphics_->TextureSize(cam->targetTexture)));
      cam->renderRequested = false;
      graphics_->SetTarget(0);
    } else {
      DrawCamera(*cam, glm::vec2(graphics_->OutputSize()));
    }
  }
}

float Stretch(float a, float b, float c, float d) {
  // For a scale of 3 by 2, half is 6.5 and det is 6, so the inner root is 2.5 and the result is
  // sqrt(9) = 3. The max keeps rounding from putting a negative number under the root.
  const float half = (a * a + b * b + c * c + d * d) * 0.5f, det = a * d - b * c;
  return std::sqrt(half + std::sqrt(std::max(0.0f, half * half - det * det)));
}

bool RenderContext::MayShow(const glm::vec3& centre, float radius) const {
  if (!(viewport.x > 0 && viewport.y > 0)) return true;
  // The map's largest stretch bounds how far the disc reaches on the target.
  const float r = radius * Stretch(worldToPixel[0][0], worldToPixel[0][1], worldToPixel[1][0],
                                   worldToPixel[1][1]) +
                  2.0f;
  const glm::vec2 c = ToPixel(centre);
  // A NaN would fail the comparisons below and read as off the target, so values that are not
  // finite count as visible.
  if (!(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(r))) return true;
  return c.x + r >= 0 && c.y + r >= 0 && c.x - r <= viewport.x && c.y - r <= viewport.y;
}

void RenderSystem::RedrawTargets() {
  for (Camera* c : cameras_)
    if (c->targetTexture) c->renderRequested = true;
}

void RenderSystem::DrawCamera(Camera& cam, glm::vec2 viewport) {
  if (cam.clearBackground) {
    // The first renderer this camera sees lies under all the others, so it is the one that can
    // stand in for the clear.
    const auto first = std::find_if(sorted_.begin(), sorted_.end(), [&](const Renderer* r) {
      return (cam.cullingMask & (1u << (r->layer & 31))) != 0;
    });
    if (first == sorted_.end() || !(*first)->CoversViewOpaque())
      graphics_->Clear(cam.backgroundColor);
  }
  RenderContext ctx;
  ctx.graphics = graphics_;
  ctx.text = text_;
  ctx.system = this;
  ctx.camera = &cam;
  ctx.worldToPixel = cam.WorldToPixel(viewport);
  // orthographicSize is half the view's height in world units: 720 pixels at size 5 give 72 pixels
  // per unit.
  ctx.pixelsPerUnit = viewport.y / (2.0f * cam.orthographicSize);
  ctx.viewport = viewport;
  // Masks clip the sprites that ask for them (nearest mask drawn before them wins).
  const SpriteMask* activeMask = nullptr;
  for (Renderer* r : sorted_) {
    if (!(cam.cullingMask & (1u << (r->layer & 31)))) continue;
    // The count spares a cast per renderer in scenes without masks.
    if (masks_ > 0) {
      if (auto* m = dynamic_cast<SpriteMask*>(r)) {
        activeMask = m;
        continue;
      }
    }
    auto* sr = activeMask ? dynamic_cast<SpriteRenderer*>(r) : nullptr;
    RectI clip;
    const bool masked = sr && sr->maskInteraction == SpriteMaskInteraction::VisibleInsideMask &&
                        activeMask->ScreenRect(ctx, clip);
    if (masked) graphics_->SetClip(clip);
    r->Draw(ctx);
    // Lifted at once, so the clip does not cut the next renderer.
    if (masked) graphics_->SetClip(std::nullopt);
    // Counts Draw calls over all the frame's cameras, including renderers that then skip
    // themselves.
    ++lastDrawn_;
  }
}

}  // namespace platform
