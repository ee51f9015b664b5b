/*
 * Draws a level's picture in the form its state asks for, from a baked picture or mask and a line
 * outline built as triangles. The setters only store data; Draw fetches the textures by path each
 * time and hands them to DrawMask, then DrawOutline adds the line where the state has one. The
 * outline is kept as fractions of the picture's side, so it fits a tile of any size.
 */
#include "menu/tile_picture.h"

#include <algorithm>
#include <cmath>

#include "menu/menu_pictures.h"

using platform::Color;
using platform::Vertex;
using platform::ui::Rect;

void TilePicture::Awake() {
  Graphic::Awake();
  // The picture takes no pointer hits, so it doesn't block taps meant for the tile.
  raycastTarget = false;
}

void TilePicture::SetPreviewOf(const std::string& picturePath) {
  const std::string ext = ".png";
  picture = picturePath;
  // "levels/cat.png" becomes "levels/cat_preview.png"; a path with another ending, or just ".png",
  // stays unchanged.
  if (picture.size() > ext.size() &&
      picture.compare(picture.size() - ext.size(), ext.size(), ext) == 0)
    picture = picture.substr(0, picture.size() - ext.size()) + "_preview.png";
}

void TilePicture::SetOutline(const std::vector<glm::vec2>* anchors, float pictureSide) {
  // Written as a negated test so that NaN is refused along with zero and negative sides. Fewer
  // than two anchors make no line, and the old outline is cleared.
  if (!anchors || anchors->size() < 2 || !(pictureSide > 0)) {
    outline.reset();
    return;
  }
  auto out = std::make_shared<std::vector<glm::vec2>>();
  out->reserve(anchors->size());
  // An anchor at x = 50 in a picture of side 200 is stored as 0.25.
  for (glm::vec2 a : *anchors) out->push_back(a / pictureSide);
  outline = std::move(out);
}

void TilePicture::DrawMask(platform::ui::DrawContext& ctx, platform::TextureId tex, const Rect& r,
                           Color top, Color bottom) {
  const Color tint = finalColor();
  top = top * tint;
  bottom = bottom * tint;
  // The rect's y grows upwards while the texture's v grows downwards, so the top corners take v =
  // 0. Differing top and bottom colours blend into a vertical gradient.
  Vertex v[4] = {
      {ctx.ToScreen({r.x, r.y + r.height}), top, {0, 0}},
      {ctx.ToScreen({r.x + r.width, r.y + r.height}), top, {1, 0}},
      {ctx.ToScreen({r.x + r.width, r.y}), bottom, {1, 1}},
      {ctx.ToScreen({r.x, r.y}), bottom, {0, 1}},
  };
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  ctx.graphics->DrawGeometry(tex, v, 4, idx, 6, platform::BlendMode::Alpha);
}

void TilePicture::DrawOutline(platform::ui::DrawContext& ctx, const Rect& r) {
  if (!outline || outline->size() < 2) return;
  const Color c = outlineColor * finalColor();
  if (c.a <= 0) return;
  const glm::vec2 centre = r.center();
  // The shorter side sets the scale, so the outline keeps its proportions in a rect that isn't
  // square.
  const float side = std::min(r.width, r.height);
  const std::vector<glm::vec2>& pts = *outline;
  const std::size_t n = pts.size();
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.reserve(n * 4 + n * 6);
  idx.reserve(n * 12);
  const float half = outlineWidth * 0.5f;
  // The index wraps, so the last segment runs back to the first point and closes the shape.
  auto at = [&](std::size_t i) { return centre + pts[i % n] * side; };
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 a = at(i), b = at(i + 1);
    glm::vec2 d = b - a;
    const float len = glm::length(d);
    // Coinciding points have no direction; skipping them avoids dividing by zero.
    if (len < 1e-4f) continue;
    d /= len;
    // Perpendicular to the segment and half the line's width long: a width of 5 reaches 2.5 to
    // each side.
    const glm::vec2 nrm(-d.y * half, d.x * half);
    const int base = static_cast<int>(v.size());
    for (glm::vec2 p : {a + nrm, b + nrm, b - nrm, a - nrm}) v.push_back({ctx.ToScreen(p), c, {}});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    // A small square at each corner closes the joint between two segments.
    const int sq = static_cast<int>(v.size());
    for (glm::vec2 p : {b + glm::vec2(-half, -half), b + glm::vec2(half, -half),
                        b + glm::vec2(half, half), b + glm::vec2(-half, half)})
      v.push_back({ctx.ToScreen(p), c, {}});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(sq + k);
  }
  if (!idx.empty())
    ctx.graphics->DrawGeometry(0, v.data(), static_cast<int>(v.size()), idx.data(),
                               static_cast<int>(idx.size()), platform::BlendMode::Alpha);
}

void TilePicture::Draw(platform::ui::DrawContext& ctx) {
  if (!ctx.graphics) return;
  platform::ui::RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  MenuPictures* store = services().Get<MenuPictures>();
  MenuPictures::Entry pics;
  // Without a store or a path the entry stays empty and no mask or picture is drawn, but the
  // outline states still draw their line.
  if (store && !picture.empty()) pics = store->Get(*ctx.graphics, picture);
  switch (state) {
    case State::Full:
      if (pics.picture) DrawMask(ctx, pics.picture, r, Color::White(), Color::White());
      break;
    case State::OutlineGradient:
      if (pics.mask) DrawMask(ctx, pics.mask, r, gradientStart, gradientEnd);
      DrawOutline(ctx, r);
      break;
    case State::Outline:
      if (pics.mask) DrawMask(ctx, pics.mask, r, silhouette, silhouette);
      DrawOutline(ctx, r);
      break;
    case State::Silhouette:
      if (pics.mask) DrawMask(ctx, pics.mask, r, silhouette, silhouette);
      break;
  }
}
