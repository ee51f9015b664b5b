#include "minimap/mini_map_view.h"

#include "platform/ui/raw_image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

platform::Ref<MiniMapView> MiniMapView::instance;

void MiniMapView::Awake() {
  instance = this;
  if (Camera) {
    Camera->renderEveryFrame = false;
    Camera->cullingMask = LayerMask;
  }
}

void MiniMapView::Start() {
  if (!Camera) return;
  glm::ivec2 size = TargetSize;
  if (size.x <= 0 || size.y <= 0) {
    // Half the screen: sharp enough for the corner and still fair when it fills the screen.
    glm::vec2 screen{540.0f, 960.0f};
    if (Raw) {
      if (auto* rt = Raw->rectTransform(); rt && rt->rootCanvas()) screen = rt->rootCanvas()->screenSize() * 0.5f;
    }
    size = glm::max(glm::ivec2(screen), glm::ivec2(16));
  }
  Camera->SetTargetSize(size.x, size.y);
  if (Raw) Raw->texture = Camera->targetTexture;
  Request();
}

void MiniMapView::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void MiniMapView::MarkDirty() {
  if (MiniMapView* v = instance.get()) v->Request();
}

void MiniMapView::Request() {
  if (!Camera) return;
  if (!Camera->renderRequested) ++redraws_;
  Camera->renderRequested = true;
}

MiniMapView::Look MiniMapView::LookOf(const platform::LineRenderer& line) {
  return {line.startWidth,          line.endWidth, line.widthMultiplier,          line.startColor,
          line.endColor, line.transform().version(), line.isActiveAndEnabled()};
}

void MiniMapView::LateUpdate() {
  if (!Camera) return;
  bool changed = false;
  const platform::Transform& t = Camera->transform();
  if (t.position() != camPosition_ || t.eulerZ() != camRotation_ || Camera->orthographicSize != camSize_ ||
      !(Camera->backgroundColor == camBackground_)) {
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
  if (changed) Request();
}
