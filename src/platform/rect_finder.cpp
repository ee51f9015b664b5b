#include "platform/rect_finder.h"

#include <cmath>
#include <cstring>

namespace platform {

namespace {

bool NearWhole(float v, int& out) {
  const float r = std::round(v);
  if (std::abs(v - r) > 1e-3f) return false;
  out = static_cast<int>(r);
  return true;
}

}  // namespace

void RectFinder::Span(float a, float b, int& lo, int& hi) {
  lo = static_cast<int>(std::ceil(a - 0.5f));
  hi = static_cast<int>(std::ceil(b - 0.5f));
  if (hi < lo) hi = lo;
}

bool RectFinder::Find(const RectVertex* six, glm::ivec2 texSize, bool textured, bool exactScale,
                      FoundRect& out) {
  for (int i = 1; i < 6; ++i)
    if (std::memcmp(six[i].rgba, six[0].rgba, 4) != 0) return false;
  // An upright rectangle has two x and two y among its corners: anything else (a turned quad,
  // a piece of a strip) is told apart here, before the corners are sorted out.
  float xa = six[0].pos.x, xb = xa, ya = six[0].pos.y, yb = ya;
  for (int i = 1; i < 6; ++i) {
    const float x = six[i].pos.x, y = six[i].pos.y;
    if (x != xa) {
      if (xb == xa)
        xb = x;
      else if (x != xb)
        return false;
    }
    if (y != ya) {
      if (yb == ya)
        yb = y;
      else if (y != yb)
        return false;
    }
  }
  const float x0 = xa < xb ? xa : xb, x1 = xa < xb ? xb : xa, y0 = ya < yb ? ya : yb,
              y1 = ya < yb ? yb : ya;
  if (!(x0 < x1) || !(y0 < y1)) return false;
  // Corners as bits: 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right (y down).
  unsigned seen[2] = {0, 0};
  float us[2] = {0, 0}, vs[2] = {0, 0};
  bool uSet[2] = {false, false}, vSet[2] = {false, false};
  for (int i = 0; i < 6; ++i) {
    const RectVertex& v = six[i];
    const bool right = v.pos.x == x1, bottom = v.pos.y == y1;
    if (!right && v.pos.x != x0) return false;
    if (!bottom && v.pos.y != y0) return false;
    const unsigned bit = 1u << ((right ? 1 : 0) + (bottom ? 2 : 0));
    if (seen[i / 3] & bit) return false;  // a corner twice: a degenerate triangle
    seen[i / 3] |= bit;
    if (!textured) continue;
    const int cx = right ? 1 : 0, cy = bottom ? 1 : 0;
    if (!uSet[cx]) {
      us[cx] = v.uv.x;
      uSet[cx] = true;
    } else if (std::abs(us[cx] - v.uv.x) > 1e-6f) {
      return false;
    }
    if (!vSet[cy]) {
      vs[cy] = v.uv.y;
      vSet[cy] = true;
    } else if (std::abs(vs[cy] - v.uv.y) > 1e-6f) {
      return false;
    }
  }
  // Each triangle leaves out one corner; together they cover the rectangle only when those
  // two corners are opposite.
  const unsigned missA = 15u & ~seen[0], missB = 15u & ~seen[1];
  if (!((missA == 1 && missB == 8) || (missA == 8 && missB == 1) || (missA == 2 && missB == 4) ||
        (missA == 4 && missB == 2)))
    return false;

  int lo = 0, hi = 0;
  Span(x0, x1, lo, hi);
  out.x = lo;
  out.w = hi - lo;
  Span(y0, y1, lo, hi);
  out.y = lo;
  out.h = hi - lo;
  std::memcpy(out.rgba, six[0].rgba, 4);
  if (!textured) return true;
  if (!(us[1] > us[0]) || !(vs[1] > vs[0])) return false;  // mirrored: left to the triangles
  int sx0 = 0, sx1 = 0, sy0 = 0, sy1 = 0;
  if (!NearWhole(us[0] * float(texSize.x), sx0) || !NearWhole(us[1] * float(texSize.x), sx1) ||
      !NearWhole(vs[0] * float(texSize.y), sy0) || !NearWhole(vs[1] * float(texSize.y), sy1))
    return false;
  if (sx0 < 0 || sy0 < 0 || sx1 > texSize.x || sy1 > texSize.y) return false;
  out.sx = sx0;
  out.sy = sy0;
  out.sw = sx1 - sx0;
  out.sh = sy1 - sy0;
  if (out.sw <= 0 || out.sh <= 0) return false;
  if (exactScale && (out.w != out.sw || out.h != out.sh)) return false;
  return true;
}

}  // namespace platform
