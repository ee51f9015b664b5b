#include "minimap/mini_map_view.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"

void MiniMapView::Awake() {
  // The latest view serves (engine().services()).
  services().Set<MiniMapView>(this);
  if (Camera) {
    Camera->renderEveryFrame = false;
    Camera->cullingMask = LayerMask;
  }
}

void MiniMapView::Start() {
  if (Display) {
    cornerScale_ = Display->transform().localScale().x;
    cornerAnchor_ = Display->anchorMin;
    cornerPosition_ = Display->anchoredPosition;
  }
  if (!Camera) return;
  Resize(TargetSize.x > 0 && TargetSize.y > 0 ? TargetSize : ScreenShare(CornerShare()));
}

// In the corner the texture needs no more pixels than the display shows.
float MiniMapView::CornerShare() const { return std::clamp(cornerScale_, 0.25f, 1.0f); }

glm::ivec2 MiniMapView::ScreenShare(float share) const {
  glm::vec2 screen{1080.0f, 1920.0f};
  if (Raw) {
    if (auto* rt = Raw->rectTransform(); rt && rt->rootCanvas())
      screen = rt->rootCanvas()->screenSize();
  }
  return glm::max(glm::ivec2(screen * share), glm::ivec2(16));
}

void MiniMapView::Resize(glm::ivec2 size) {
  if (Camera->targetTexture && Camera->targetSize == size) return;
  Camera->SetTargetSize(size.x, size.y);
  if (Raw) Raw->texture = Camera->targetTexture;
  Request();
}

void MiniMapView::OnDestroy() { services().Remove<MiniMapView>(this); }

void MiniMapView::MarkDirty(const platform::Services& services) {
  if (MiniMapView* v = services.Get<MiniMapView>()) v->pending_ = true;
}

void MiniMapView::Request() {
  if (!Camera) return;
  if (!Camera->renderRequested) ++redraws_;
  Camera->renderRequested = true;
  pending_ = false;
  sinceRedraw_ = 0;
}

// In the corner the display shows only the square in the middle of the view (where the
// picture is) on the panel colour the camera clears to: one opaque copy, no panel to fill.
// Cropped around the centre, that square stays pixel for pixel where the whole view puts it.
void MiniMapView::ShowCorner(bool corner) {
  const platform::ui::Canvas* c = Display->rootCanvas();
  const glm::vec2 full = c ? c->size() : Display->sizeDelta;
  const glm::vec2 size = corner && CropToSquare ? glm::vec2(full.x, full.x) : full;
  if (Display->sizeDelta != size) Display->sizeDelta = size;
  if (Raw) {
    const float half = full.y > 0 ? 0.5f * size.y / full.y : 0.5f;
    Raw->uvRect = {0.0f, 0.5f - half, 1.0f, 0.5f + half};
  }
  if (Camera) {
    const platform::Color bg =
        corner ? Background : platform::Color{Background.r, Background.g, Background.b, 0};
    if (!(Camera->backgroundColor == bg)) Camera->backgroundColor = bg;
  }
}

MiniMapView::Look MiniMapView::LookOf(const platform::LineRenderer& line) {
  return {line.startWidth,          line.endWidth, line.widthMultiplier,
          line.startColor,          line.endColor, line.transform().version(),
          line.isActiveAndEnabled()};
}

void MiniMapView::LateUpdate() {
  if (Display) {
    const float scale = Display->transform().localScale().x;
    if (cornerScale_ <= 0) cornerScale_ = scale;
    grown_ = scale > cornerScale_ * 1.5f;
    // Leaving the corner (the finish moves its anchors, place or scale) ends the corner look for
    // good: the whole view shows, on a clear background, so it lies on the picture.
    if (!flying_ && (Display->anchorMin != cornerAnchor_ ||
                     Display->anchoredPosition != cornerPosition_ || scale != cornerScale_))
      flying_ = true;
    ShowCorner(!flying_);
    // Grown well past the corner (the finish), the display gets a texture of the screen's own
    // size; the corner's is small and cheap to redraw while the dot runs.
    if (Camera && cornerScale_ > 0 && TargetSize.x <= 0)
      Resize(ScreenShare(grown_ ? 1.0f : CornerShare()));
    if (scale > 0 && cornerScale_ > 0)
      for (platform::LineRenderer* line : KeepScreenWidth)
        if (line) line->widthMultiplier = std::min(1.0f, cornerScale_ / scale);
  }
  if (!Camera) return;
  bool changed = false;
  const platform::Transform& t = Camera->transform();
  if (t.position() != camPosition_ || t.eulerZ() != camRotation_ ||
      Camera->orthographicSize != camSize_ || !(Camera->backgroundColor == camBackground_)) {
    camPosition_ = t.position();
    camRotation_ = t.eulerZ();
    camSize_ = Camera->orthographicSize;
    camBackground_ = Camera->backgroundColor;
    changed = true;
  }
  looks_.resize(Watched.size());
  for (std::size_t i = 0; i < Watched.size(); ++i) {
    if (!Watched[i]) continue;
    const Look now = LookOf(*Watched[i]);
    if (!(now == looks_[i])) {
      looks_[i] = now;
      changed = true;
    }
  }
  // The corner's map moves by a fraction of a pixel a frame: every RedrawEvery-th frame is
  // enough there; grown to the screen at the finish it follows every frame.
  ++sinceRedraw_;
  if (changed || pending_) {
    pending_ = true;
    if (grown_ || sinceRedraw_ >= RedrawEvery) Request();
  }
}
