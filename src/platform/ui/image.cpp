/*
 * Turns a sprite and a rect into triangles and draws them. Draw resolves the texture, has
 * BuildMesh make the geometry in canvas units and ScreenTriangles move it to pixels, then sends it
 * out textured, or solid when there is no texture. Within BuildMesh, Quad emits two triangles,
 * QuadIn derives their uv from the place in the rect, and Radial builds the fan for pie fills.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_system.h"

namespace platform::ui {

namespace {

// uv for a point of the rect: v runs down the texture while y runs up.
UIVertex At(const Rect& r, glm::vec2 p) {
  const float u = r.width != 0 ? (p.x - r.x) / r.width : 0.0f;
  const float v = r.height != 0 ? (p.y - r.y) / r.height : 0.0f;
  return {p, {u, 1.0f - v}};
}

void Quad(std::vector<UIVertex>& out, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi) {
  // uvLo belongs to the bottom-left corner, uvHi to the top right.
  const UIVertex bl{lo, {uvLo.x, uvLo.y}}, tl{{lo.x, hi.y}, {uvLo.x, uvHi.y}},
      tr{hi, {uvHi.x, uvHi.y}}, br{{hi.x, lo.y}, {uvHi.x, uvLo.y}};
  out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

// The uv comes from the place in `r`, so a partial fill crops the picture instead of squeezing it:
// the left half of a bar shows u from 0 to 0.5.
void QuadIn(std::vector<UIVertex>& out, const Rect& r, glm::vec2 lo, glm::vec2 hi) {
  const UIVertex a = At(r, lo), b = At(r, hi);
  Quad(out, lo, hi, a.uv, b.uv);
}

// Point where the ray at `deg` from the centre of the square [-1, 1]^2 leaves it.
glm::vec2 SquareEdge(float deg) {
  const float a = glm::radians(deg);
  const glm::vec2 d(std::cos(a), std::sin(a));
  // Dividing by the larger component brings that one to 1 or -1: 0 degrees gives (1, 0), 45
  // degrees gives (1, 1).
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

// A fan around the centre. Each rect corner inside the sweep needs its own step, or the outline
// would cut straight across it. Origin 0, clockwise, amount 0.5: start -90, sweep 180, corners at
// 45 and 135, so the steps are 0, 45, 135, 180 and make three triangles.
void Radial(std::vector<UIVertex>& out, const Rect& r, int origin, float amount, bool clockwise) {
  static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = 360.0f * amount;
  std::vector<float> steps{0.0f};
  for (int k = 0; k < 4; ++k) {
    const float corner = 45.0f + 90.0f * k;
    // fmod keeps the sign of its first argument, so 720 is added to lift even the lowest case,
    // -405, above zero.
    const float s = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
    if (s > 0.0f && s < sweep) steps.push_back(s);
  }
  std::sort(steps.begin(), steps.end());
  steps.push_back(sweep);
  const glm::vec2 c = r.center(), half = r.size() * 0.5f;
  // Angles are taken in the square and then stretched by `half`, so 45 degrees meets a corner
  // whatever the rect's shape.
  auto point = [&](float s) { return At(r, c + SquareEdge(start + dir * s) * half); };
  const UIVertex centre = At(r, c);
  for (std::size_t i = 0; i + 1 < steps.size(); ++i)
    out.insert(out.end(), {centre, point(steps[i]), point(steps[i + 1])});
}

}  // namespace

std::vector<UIVertex> Image::BuildMesh(const Rect& rectIn, glm::vec2 tex) const {
  std::vector<UIVertex> out;
  Rect r = rectIn;
  if (r.width <= 0 || r.height <= 0) return out;
  if (type == Type::Simple) {
    if (preserveAspect && tex.x > 0 && tex.y > 0) {
      // The smaller ratio fits both ways: a 50 x 50 texture in a 200 x 100 rect gets s = 2 and
      // becomes 100 x 100, centred.
      const float s = std::min(r.width / tex.x, r.height / tex.y);
      const glm::vec2 size = tex * s;
      const glm::vec2 lo = r.center() - size * 0.5f;
      r = Rect{lo.x, lo.y, size.x, size.y};
    }
    QuadIn(out, r, r.min(), r.max());
    return out;
  }
  if (type == Type::Sliced) {
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    glm::vec2 bLo(border.x / ppu, border.y / ppu), bHi(border.z / ppu, border.w / ppu);
    // Borders wider than the rect shrink together so the corners never overlap.
    for (int i = 0; i < 2; ++i) {
      const float sum = bLo[i] + bHi[i];
      if (sum > r.size()[i] && sum > 0) {
        // Width 30 with borders 20 and 40 gives k = 0.5, so they become 10 and 20 and the middle
        // column is empty and skipped below.
        const float k = r.size()[i] / sum;
        bLo[i] *= k;
        bHi[i] *= k;
      }
    }
    const glm::vec2 uvB = tex.x > 0 && tex.y > 0 ? glm::vec2(1.0f) / tex : glm::vec2(0.0f);
    const float xs[4] = {r.x, r.x + bLo.x, r.x + r.width - bHi.x, r.x + r.width};
    const float ys[4] = {r.y, r.y + bLo.y, r.y + r.height - bHi.y, r.y + r.height};
    // The uv cuts use the full border, not the shrunk one, so a squeezed corner still shows its
    // whole piece of the texture.
    const float us[4] = {0.0f, border.x * uvB.x, 1.0f - border.z * uvB.x, 1.0f};
    const float vs[4] = {1.0f, 1.0f - border.y * uvB.y, border.w * uvB.y, 0.0f};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
          Quad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    return out;
  }
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return out;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      const float w = r.width * amount;
      if (fillOrigin == 1)
        QuadIn(out, r, {r.x + r.width - w, r.y}, r.max());
      else
        QuadIn(out, r, r.min(), {r.x + w, r.y + r.height});
      break;
    }
    case FillMethod::Vertical: {
      const float h = r.height * amount;
      if (fillOrigin == 1)
        QuadIn(out, r, {r.x, r.y + r.height - h}, r.max());
      else
        QuadIn(out, r, r.min(), {r.x + r.width, r.y + h});
      break;
    }
    case FillMethod::Radial360:
      Radial(out, r, fillOrigin, amount, fillClockwise);
      break;
  }
  return out;
}

void Image::SetNativeSize() {
  auto* ui = engine().GetSystem<UISystem>();
  auto* rt = rectTransform();
  if (!ui || !ui->graphics() || !rt) return;
  DrawContext ctx;
  ctx.graphics = ui->graphics();
  const TextureId tex = Resolve(ctx, sprite);
  if (!tex) return;
  const glm::vec2 size =
      glm::vec2(ui->graphics()->TextureSize(tex)) / (pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f);
  // With both anchors on one point the rect no longer stretches between them, so sizeDelta alone
  // sets its size.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = size;
}

void Image::Draw(DrawContext& ctx) {
  auto* rt = rectTransform();
  if (!rt || !ctx.graphics) return;
  const TextureId tex = Resolve(ctx, sprite);
  // Size 0 stands for an unknown texture; BuildMesh then leaves out the aspect fit.
  const glm::vec2 size = tex ? glm::vec2(ctx.graphics->TextureSize(tex)) : glm::vec2(0.0f);
  if (!ScreenTriangles(ctx, BuildMesh(rt->rect(), size), finalColor(), screen_)) return;
  const int n = static_cast<int>(screen_.size());
  if (tex)
    ctx.graphics->DrawTextured(texelRuns_, tex, screen_.data(), n, BlendMode::Alpha);
  else
    ctx.graphics->DrawSolid(solidRuns_, screen_.data(), n, BlendMode::Alpha);
}

}  // namespace platform::ui
