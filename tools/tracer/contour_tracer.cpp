#include "contour_tracer.h"

namespace tracer {
namespace {

// Headings on the vertex grid: right, down, left, up (turning right is +1).
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};
// The two pixels ahead of a vertex for each heading, as offsets from the vertex.
constexpr int kAheadRight[4][2] = {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}};
constexpr int kAheadLeft[4][2] = {{0, -1}, {0, 0}, {-1, 0}, {-1, -1}};

}  // namespace

std::vector<Vec2> ContourTracer::TraceOuter(const Silhouette& mask) {
  int sx = -1;
  int sy = -1;
  for (int y = 0; y < mask.Height() && sx < 0; ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      if (mask.At(x, y)) {
        sx = x;
        sy = y;
        break;
      }
    }
  }
  std::vector<Vec2> corners;
  if (sx < 0) return corners;

  // The top edge of the first pixel is on the outer boundary; the inside stays on the right.
  const int startX = sx;
  const int startY = sy;
  const int startDir = 0;
  int vx = sx;
  int vy = sy;
  int dir = startDir;
  corners.push_back({double(vx), double(vy)});
  const std::size_t guard = std::size_t(mask.Width() + 2) * (mask.Height() + 2) * 4;
  for (std::size_t step = 0; step < guard; ++step) {
    vx += kDx[dir];
    vy += kDy[dir];
    const bool left = mask.At(vx + kAheadLeft[dir][0], vy + kAheadLeft[dir][1]);
    const bool right = mask.At(vx + kAheadRight[dir][0], vy + kAheadRight[dir][1]);
    int next = dir;
    if (left) {
      next = (dir + 3) % 4;
    } else if (!right) {
      next = (dir + 1) % 4;
    }
    if (vx == startX && vy == startY && next == startDir) break;
    if (next != dir) corners.push_back({double(vx), double(vy)});
    dir = next;
  }
  return corners;
}

}  // namespace tracer
