/*
 * Paints the level's outline over a copy of the picture, in layers where later ones cover earlier
 * ones: backdrop, hatching, legs, then zones and anchors. The anchors are turned into pixel
 * positions once and all the later layers use those. The source picture stays untouched, because
 * the hatching still needs its alpha after the copy has become opaque.
 */
#include "outline_overlay.h"

#include <algorithm>
#include <cmath>

#include "outline_tracer.h"

namespace tracer {
namespace {

// Points off the picture are ignored, so Disc and Ring need no clipping. The mix is in whole
// numbers: 230 at alpha 150 over 200 gives (34500 + 21000) / 255 = 217.
void Blend(PngImage& img, int x, int y, const std::uint8_t c[4]) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  std::uint8_t* p = img.Pixel(x, y);
  const int a = c[3];
  for (int k = 0; k < 3; ++k) p[k] = std::uint8_t((c[k] * a + p[k] * (255 - a)) / 255);
  p[3] = 255;
}

// Each pixel is blended once. Radius 1.5 keeps offsets whose squares sum to at most 2.25, a 3 by 3
// block.
void Disc(PngImage& img, Vec2 centre, double radius, const std::uint8_t c[4]) {
  const int r = int(std::ceil(radius));
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      if (dx * dx + dy * dy <= radius * radius)
        Blend(img, int(centre.x) + dx, int(centre.y) + dy, c);
    }
  }
}

void Ring(PngImage& img, Vec2 centre, double radius, const std::uint8_t c[4]) {
  // Eight points per pixel of radius lie about 0.8 pixels apart on the circle, close enough to
  // leave no gaps.
  const int steps = std::max(16, int(radius * 8));
  for (int i = 0; i < steps; ++i) {
    const double t = 2 * 3.14159265358979323846 * i / steps;
    Blend(img, int(centre.x + radius * std::cos(t)), int(centre.y + radius * std::sin(t)), c);
  }
}

}  // namespace

PngImage OutlineOverlay::Draw(const PngImage& picture, const std::vector<Vec2>& anchors,
                              double scale, double zoneRadius, int point) {
  PngImage out = picture;
  // A light backdrop so white parts of the picture stay visible.
  const std::uint8_t backdrop[4] = {200, 210, 220, 255};
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      std::uint8_t* p = out.Pixel(x, y);
      const int a = p[3];
      for (int k = 0; k < 3; ++k) p[k] = std::uint8_t((p[k] * a + backdrop[k] * (255 - a)) / 255);
      p[3] = 255;
    }
  }
  std::vector<Vec2> px;
  for (Vec2 a : anchors) px.push_back(OutlineTracer::ToPixel(picture, a * (1.0 / scale)));
  // The longer side spans scale world units: 512 pixels at scale 4 give 128 per unit, so a zone of
  // radius 0.5 is drawn 64 pixels wide from its centre. scale must not be 0.
  const double pixelsPerUnit = std::max(picture.width, picture.height) / scale;
  // What sticks out of the outline, hatched, so a protruding leaf or tail shows at a glance.
  const std::uint8_t hatch[4] = {230, 0, 200, 150};
  std::vector<double> xs;
  for (int y = 0; y < out.height; ++y) {
    const double cy = y + 0.5;
    xs.clear();
    for (std::size_t i = 0; i < px.size(); ++i) {
      const Vec2 a = px[i], b = px[(i + 1) % px.size()];
      // Counting an end on the line as below it keeps the crossings paired at corners and skips
      // level edges.
      if ((a.y <= cy) != (b.y <= cy)) xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    std::size_t k = 0;
    bool inside = false;
    for (int x = 0; x < out.width; ++x) {
      while (k < xs.size() && xs[k] <= x + 0.5) {
        inside = !inside;
        ++k;
      }
      // Alpha comes from picture, as out is opaque everywhere by now. The sum modulo 6 makes
      // diagonal stripes, three pixels on and three off.
      if (!inside && picture.Alpha(x, y) > 128 && (x + y) % 6 < 3) Blend(out, x, y, hatch);
    }
  }
  const std::uint8_t leg[4] = {230, 0, 200, 255};
  const std::uint8_t zone[4] = {40, 40, 40, 160};
  const std::uint8_t anchor[4] = {220, 20, 20, 255};
  const std::uint8_t start[4] = {20, 60, 230, 255};
  for (std::size_t i = 0; i < px.size(); ++i) {
    const Vec2 a = px[i];
    const Vec2 b = px[(i + 1) % px.size()];
    // About one disc per pixel of length; at least one step avoids dividing by zero when two
    // anchors coincide.
    const int steps = std::max(1, int(Distance(a, b)));
    for (int s = 0; s <= steps; ++s) Disc(out, a + (b - a) * (double(s) / steps), 1.5, leg);
  }
  // A second pass, so no leg is drawn over a marker.
  for (std::size_t i = 0; i < px.size(); ++i) {
    Ring(out, px[i], zoneRadius * pixelsPerUnit, zone);
    Disc(out, px[i], 4, int(i) == point ? start : anchor);
  }
  return out;
}

}  // namespace tracer
