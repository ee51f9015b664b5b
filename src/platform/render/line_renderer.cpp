#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

void LineRenderer::SetPosition(int i, const glm::vec3& p) {
  if (i >= 0 && i < positionCount()) positions_[static_cast<std::size_t>(i)] = p;
}

glm::vec3 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? positions_[static_cast<std::size_t>(i)] : glm::vec3(0.0f);
}

void DrawStrip(RenderContext& ctx, const std::vector<glm::vec2>& pts,
               const std::vector<float>& widths, const std::vector<Color>& colors, bool closed,
               TextureId tex, BlendMode blend) {
  StripScratch scratch;
  DrawStrip(ctx, pts, widths, colors, closed, tex, blend, scratch);
}

void DrawStrip(RenderContext& ctx, const std::vector<glm::vec2>& pts,
               const std::vector<float>& widths, const std::vector<Color>& colors, bool closed,
               TextureId tex, BlendMode blend, StripScratch& scratch) {
  const std::size_t n = pts.size();
  if (n < 2 || !ctx.graphics) return;
  // What lands off the target draws nothing, so it is left out before any vertex is made; a
  // pixel of margin keeps the test safely wider than the rasteriser's own.
  const std::optional<RectI> area = scratch.keepAll ? std::nullopt : ctx.graphics->DrawArea();
  float ax0 = 0, ay0 = 0, ax1 = 0, ay1 = 0;
  if (area) {
    ax0 = float(area->x) - 1.0f, ay0 = float(area->y) - 1.0f;
    ax1 = float(area->x + area->w) + 1.0f, ay1 = float(area->y + area->h) + 1.0f;
  }
  auto outside = [&](float xlo, float ylo, float xhi, float yhi) {
    return area && (xhi < ax0 || xlo > ax1 || yhi < ay0 || ylo > ay1);
  };
  if (area) {
    // The whole strip: its points, widened by the widest mitred half-width.
    glm::vec2 lo = pts[0], hi = pts[0];
    float wide = 0;
    for (std::size_t i = 0; i < n; ++i) {
      lo = glm::min(lo, pts[i]);
      hi = glm::max(hi, pts[i]);
      wide = std::max(wide, std::abs(widths[i]));
    }
    const float reach = wide * 0.5f * std::abs(ctx.pixelsPerUnit) / 0.35f + 1.0f;
    if (outside(lo.x - reach, lo.y - reach, hi.x + reach, hi.y + reach)) return;
  }
  std::vector<Vertex>& v = scratch.joints;
  const std::size_t count = closed ? n + 1 : n;
  v.resize(count * 2);
  // Segments whose points, widened by their widest mitred half-width, are off the target have
  // their joints off it too: neither is made.
  std::vector<uint8_t>& seen = scratch.seen;
  seen.assign(count - 1, 1);
  if (area)
    for (std::size_t k = 0; k + 1 < count; ++k) {
      const glm::vec2 a = pts[k % n], b = pts[(k + 1) % n];
      const float reach = std::max(std::abs(widths[k % n]), std::abs(widths[(k + 1) % n])) * 0.5f *
                              std::abs(ctx.pixelsPerUnit) / 0.35f +
                          1.0f;
      seen[k] = !outside(std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach,
                         std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach);
    }
  // A direction of unit length, or none for points on top of each other (the sums of
  // glm::normalize, the length taken once).
  auto unit = [](glm::vec2 d, bool& has) {
    const float len = glm::length(d);
    has = len > 1e-6f;
    return has ? d * (1.0f / len) : glm::vec2(0.0f);
  };
  glm::vec2 carried{0};  // the last point's way on, which is this one's way in
  bool carriedHas = false, carriedSet = false;
  for (std::size_t k = 0; k < count; ++k) {
    if (!((k > 0 && seen[k - 1]) || (k + 1 < count && seen[k]))) {
      carriedSet = false;
      continue;
    }
    const std::size_t i = k % n;
    const glm::vec2 p = pts[i];
    glm::vec2 dPrev{0}, dNext{0};
    bool hasNext = false, hasPrev = false;
    if (carriedSet) {
      dPrev = carried;
      hasPrev = carriedHas;
    } else if (closed || k > 0) {
      dPrev = unit(p - pts[(i + n - 1) % n], hasPrev);
    }
    carriedSet = false;
    if (closed || k + 1 < n) {
      dNext = unit(pts[(i + 1) % n] - p, hasNext);
      carried = dNext, carriedHas = hasNext, carriedSet = true;
    }
    glm::vec2 tangent = dPrev + dNext;
    float along = glm::length(tangent);
    if (along < 1e-6f) {
      tangent = hasNext ? dNext : dPrev;
      along = glm::length(tangent);
    }
    if (along < 1e-6f) tangent = {1, 0}, along = 1.0f;
    tangent = tangent * (1.0f / along);
    glm::vec2 normal{-tangent.y, tangent.x};
    // Mitre: keep the stroke width across the corner, capped so sharp corners do not spike.
    const glm::vec2 ref = hasNext ? dNext : dPrev;
    const float cosHalf = std::abs(glm::dot(normal, glm::vec2{-ref.y, ref.x}));
    const float miter = 1.0f / std::max(cosHalf, 0.35f);
    const float half = widths[i] * 0.5f * ctx.pixelsPerUnit * miter;
    const float u = count > 1 ? float(k) / float(count - 1) : 0.0f;
    v[2 * k] = {p + normal * half, colors[i], {u, 0}};
    v[2 * k + 1] = {p - normal * half, colors[i], {u, 1}};
  }
  // A software rasteriser scans each triangle's bounding box: a long slanted segment would
  // cost its box many times over, so there it is cut into pieces of about 64 pixels (each triangle
  // has its own set-up cost).
  const bool cut = ctx.graphics->IsSoftware() && !ctx.graphics->DrawsSpans();
  std::vector<Vertex>& out = scratch.out;
  std::vector<int>& idx = scratch.idx;
  // Written in place (sized for one piece a segment, grown if cut): no call per vertex.
  std::size_t outN = 0, idxN = 0;
  if (out.size() < count * 2) out.resize(count * 2);
  if (idx.size() < count * 6) idx.resize(count * 6);
  auto lerp = [](const Vertex& a, const Vertex& b, float t) {
    return Vertex{a.pos + (b.pos - a.pos) * t, Color::Lerp(a.color, b.color, t),
                  a.uv + (b.uv - a.uv) * t};
  };
  // Whether the last two vertices made are this piece's start (a piece after one left out
  // makes its start again: the very vertices it would have shared).
  bool joined = false;
  for (std::size_t k = 0; k + 1 < count; ++k) {
    if (!seen[k]) {
      joined = false;
      continue;
    }
    const Vertex &l0 = v[2 * k], &r0 = v[2 * k + 1], &l1 = v[2 * k + 2], &r1 = v[2 * k + 3];
    int pieces = 1;
    if (cut) {
      const float len = glm::length((l1.pos + r1.pos) - (l0.pos + r0.pos)) * 0.5f;
      const float wide = std::max(glm::length(l0.pos - r0.pos), glm::length(l1.pos - r1.pos));
      const float piece = std::max(64.0f, 4.0f * wide);
      pieces = std::clamp(int(std::ceil(len / piece)), 1, 256);
    }
    if (outside(std::min({l0.pos.x, r0.pos.x, l1.pos.x, r1.pos.x}),
                std::min({l0.pos.y, r0.pos.y, l1.pos.y, r1.pos.y}),
                std::max({l0.pos.x, r0.pos.x, l1.pos.x, r1.pos.x}),
                std::max({l0.pos.y, r0.pos.y, l1.pos.y, r1.pos.y}))) {
      joined = false;
      continue;
    }
    if (out.size() < outN + 2 * std::size_t(pieces) + 2)
      out.resize(out.size() * 2 + 2 * std::size_t(pieces) + 2);
    if (idx.size() < idxN + 6 * std::size_t(pieces))
      idx.resize(idx.size() * 2 + 6 * std::size_t(pieces));
    // A piece from the joint (a0, b0) to (a1, b1); the start joint is shared with the last piece.
    auto emit = [&](const Vertex& a0, const Vertex& b0, const Vertex& a1, const Vertex& b1) {
      if (!joined) {
        out[outN++] = a0;
        out[outN++] = b0;
      }
      const int a = int(outN) - 2;
      out[outN++] = a1;
      out[outN++] = b1;
      int* t = &idx[idxN];
      t[0] = a, t[1] = a + 1, t[2] = a + 2, t[3] = a + 1, t[4] = a + 3, t[5] = a + 2;
      idxN += 6;
      joined = true;
    };
    if (pieces == 1) {
      // The whole segment as one piece (always so where rows are drawn span by span).
      emit(l0, r0, l1, r1);
      continue;
    }
    for (int j = 1; j <= pieces; ++j) {
      Vertex a0 = l0, b0 = r0, a1 = l1, b1 = r1;
      if (j > 1) {
        const float t = float(j - 1) / float(pieces);
        a0 = lerp(l0, l1, t);
        b0 = lerp(r0, r1, t);
      }
      if (j < pieces) {
        const float t = float(j) / float(pieces);
        a1 = lerp(l0, l1, t);
        b1 = lerp(r0, r1, t);
      }
      if (pieces > 1 && outside(std::min({a0.pos.x, b0.pos.x, a1.pos.x, b1.pos.x}),
                                std::min({a0.pos.y, b0.pos.y, a1.pos.y, b1.pos.y}),
                                std::max({a0.pos.x, b0.pos.x, a1.pos.x, b1.pos.x}),
                                std::max({a0.pos.y, b0.pos.y, a1.pos.y, b1.pos.y}))) {
        joined = false;
        continue;
      }
      emit(a0, b0, a1, b1);
    }
  }
  if (idxN == 0) return;
  ctx.graphics->DrawGeometry(tex, out.data(), int(outN), idx.data(), int(idxN), blend);
}

void LineRenderer::Draw(RenderContext& ctx) {
  const std::size_t n = positions_.size();
  if (n < 2) return;
  std::vector<glm::vec2>& pts = points_;
  std::vector<float>& widths = widths_;
  std::vector<Color>& colors = colors_;
  pts.resize(n);
  widths.resize(n);
  colors.resize(n);
  const glm::mat4 m = transform().localToWorld();
  const Color tint = Tint();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 w =
        useWorldSpace ? positions_[i] : glm::vec3(m * glm::vec4(positions_[i], 1.0f));
    pts[i] = ctx.ToPixel(w);
    const float t = n > 1 ? float(i) / float(n - 1) : 0.0f;
    widths[i] = (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
    colors[i] =
        (useGradient ? colorGradient.Evaluate(t) : Color::Lerp(startColor, endColor, t)) * tint;
  }
  DrawStrip(ctx, pts, widths, colors, loop, Resolve(ctx, texture), material.blend, scratch_);
}

}  // namespace platform
