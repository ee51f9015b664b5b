#include "minimap/mini_map_backdrop.h"

#include "platform/graphics.h"

// It sets every pixel of the map itself (a copy of the kept picture, or the clear and the
// outline), so the camera's own clear would be wasted.
bool MiniMapBackdrop::CoversViewOpaque() const {
  return Outline && Camera && Camera->clearBackground;
}

void MiniMapBackdrop::Draw(platform::RenderContext& ctx) {
  platform::Graphics* g = ctx.graphics;
  if (!Outline || !g) return;
  if (!CoversViewOpaque()) {
    Outline->Draw(ctx);  // over what the camera left
    return;
  }
  const platform::Color bg = Camera->backgroundColor;
  if (!g->DrawsSpans()) {  // the renderer holds the picture: nothing to keep
    g->Clear(bg);
    Outline->Draw(ctx);
    return;
  }
  // What the outline would draw, gathered without drawing, with what the picture depends on.
  platform::DrawRecord rec;
  g->SetRecord(&rec);
  Outline->Draw(ctx);
  g->SetRecord(nullptr);
  const glm::ivec2 size = g->OutputSize();
  const uint32_t target = g->Target();
  rec.Mix(&bg, sizeof bg);
  rec.Mix(&size, sizeof size);
  rec.Mix(&target, sizeof target);
  if (held_ && rec.hash == pictureKey_ && g->PutTargetPixels(picture_)) {
    ++copies_;
    return;
  }
  g->Clear(bg);
  Outline->Draw(ctx);
  // Kept once the same comes twice running, so a map on the move pays for no copies.
  held_ = rec.hash == lastKey_ && g->CopyTargetPixels(picture_);
  if (held_) pictureKey_ = rec.hash;
  lastKey_ = rec.hash;
}
