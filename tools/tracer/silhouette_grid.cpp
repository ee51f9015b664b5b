/*
 * Samples a mask on a square grid around the origin and compares polygons with it. The constructor
 * prepares, for each row, running totals and runs of opaque cells. Spans turns a polygon into cell
 * ranges per row; Measure looks those up in the totals, and FarthestOutside subtracts them from
 * the runs. The measuring methods leave the grid unchanged, so one grid can serve many polygons.
 */
#include "silhouette_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tracer {

SilhouetteGrid::SilhouetteGrid(const PngImage& image, int alphaThreshold, double pictureSize,
                               Vec2 centre, double extent, int cells)
    : SilhouetteGrid(Silhouette::FromAlpha(image, alphaThreshold), pictureSize, centre, extent,
                     cells) {}

SilhouetteGrid::SilhouetteGrid(const Silhouette& mask, double pictureSize, Vec2 centre,
                               double extent, int cells)
    : extent_(extent), cells_(std::max(1, cells)), cell_(2 * extent / std::max(1, cells)) {
  const auto n = static_cast<std::size_t>(cells_);
  opaqueAt_.assign(n * n, 0);
  // Each row has one extra entry, a leading 0, so the opaque cells in [from, to) number sums[to] -
  // sums[from], even when to equals cells_.
  rowSums_.assign(n * (n + 1), 0);
  runs_.assign(n, {});
  // The negated comparison also catches NaN; the grid then has no opaque cells.
  if (mask.Width() <= 0 || mask.Height() <= 0 || !(pictureSize > 0)) return;
  for (int j = 0; j < cells_; ++j) {
    // Samples sit at cell centres with row 0 at the top: with extent 1 and 4 cells, a cell is 0.5
    // wide and row 0 lies at y = 0.75.
    const double y = extent_ - (j + 0.5) * cell_;
    int* sums = &rowSums_[std::size_t(j) * (n + 1)];
    for (int i = 0; i < cells_; ++i) {
      const double x = -extent_ + (i + 0.5) * cell_;
      // u and v run from 0 to 1 over a square of side pictureSize, so a mask that is not square is
      // stretched to fill it. v points down, like the mask's rows.
      const double u = (x - centre.x) / pictureSize + 0.5, v = 0.5 - (y - centre.y) / pictureSize;
      bool on = false;
      if (u >= 0 && u < 1 && v >= 0 && v < 1) {
        // The min guards against u * width rounding up to the width itself.
        const int px = std::min(mask.Width() - 1, static_cast<int>(u * mask.Width()));
        const int py = std::min(mask.Height() - 1, static_cast<int>(v * mask.Height()));
        on = mask.At(px, py);
      }
      opaqueAt_[std::size_t(j) * n + std::size_t(i)] = on;
      sums[i + 1] = sums[i] + on;
      opaque_ += on;
    }
    std::vector<int>& runs = runs_[std::size_t(j)];
    // Runs are stored as pairs of first cell and one past the last: cells 0 1 1 0 1 give 1, 3, 4,
    // 5.
    for (int i = 0; i < cells_; ++i) {
      const bool on = opaqueAt_[std::size_t(j) * n + std::size_t(i)];
      const bool before = i > 0 && opaqueAt_[std::size_t(j) * n + std::size_t(i) - 1];
      if (on && !before) runs.push_back(i);
      if (!on && before) runs.push_back(i);
    }
    // A run that reaches the right edge has no closing cell, so its end is added here to keep the
    // pairs complete.
    if (runs.size() % 2) runs.push_back(cells_);
  }
}

double SilhouetteGrid::Overlap::Score() const {
  // Shared cells are in both counts and are subtracted once: 10 inside, 8 opaque and 6 shared make
  // a union of 12 and a score of 0.5.
  const long uni = inside + opaque - both;
  return uni > 0 ? double(both) / double(uni) : 0;
}

double SilhouetteGrid::Overlap::OutsideShare() const {
  return opaque > 0 ? double(opaque - both) / double(opaque) : 0;
}

void SilhouetteGrid::Spans(const std::vector<Vec2>& p, int j, std::vector<double>& xs,
                           std::vector<int>& spans) const {
  xs.clear();
  spans.clear();
  const double y = extent_ - (j + 0.5) * cell_;
  const std::size_t n = p.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Vec2 a = p[k], b = p[(k + 1) % n];
    // Treating a.y == y as below on both ends counts a vertex on the row once where the outline
    // passes through. It also skips horizontal edges, which would divide by zero, and keeps the
    // number of crossings even.
    if ((a.y <= y) == (b.y <= y)) continue;
    xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
  }
  std::sort(xs.begin(), xs.end());
  // Cell i is inside when its centre x satisfies x0 <= x < x1.
  auto firstAtOrAfter = [&](double x) {
    // Inverts the centre formula: with extent 1 and cell 0.5, x = 0.1 gives 1.7, so cell 2, whose
    // centre is 0.25. Clamping comes before the cast so that distant crossings still fit an int.
    const double i = std::ceil((x + extent_) / cell_ - 0.5);
    return static_cast<int>(std::clamp(i, 0.0, double(cells_)));
  };
  for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
    const int from = firstAtOrAfter(xs[k]), to = firstAtOrAfter(xs[k + 1]);
    if (to > from) {
      spans.push_back(from);
      spans.push_back(to);
    }
  }
}

SilhouetteGrid::Overlap SilhouetteGrid::Measure(const std::vector<Vec2>& polygon) const {
  Overlap o;
  o.opaque = opaque_;
  if (polygon.size() < 3) return o;
  std::vector<double> xs;
  std::vector<int> spans;
  const auto n = static_cast<std::size_t>(cells_);
  for (int j = 0; j < cells_; ++j) {
    Spans(polygon, j, xs, spans);
    const int* sums = &rowSums_[std::size_t(j) * (n + 1)];
    for (std::size_t k = 0; k < spans.size(); k += 2) {
      o.inside += spans[k + 1] - spans[k];
      o.both += sums[spans[k + 1]] - sums[spans[k]];
    }
  }
  return o;
}

// Returns the largest distance from an opaque cell centre outside the polygon to its outline, or 0
// if there is none. Quick mode measures only the ends and middle of each piece, so its result can
// be lower than the full one but not higher.
double SilhouetteGrid::FarthestOutside(const std::vector<Vec2>& polygon, bool quick) const {
  if (polygon.size() < 3) return 0;
  std::vector<double> xs;
  std::vector<int> spans;
  double farthest = 0;
  auto measure = [&](int i, double y) {
    const Vec2 c{-extent_ + (i + 0.5) * cell_, y};
    double d = std::numeric_limits<double>::infinity();
    for (std::size_t e = 0; e < polygon.size(); ++e) {
      d = std::min(d, DistanceToSegment(c, polygon[e], polygon[(e + 1) % polygon.size()]));
    }
    farthest = std::max(farthest, d);
  };
  for (int j = 0; j < cells_; ++j) {
    const std::vector<int>& runs = runs_[std::size_t(j)];
    if (runs.empty()) continue;
    Spans(polygon, j, xs, spans);
    const double y = extent_ - (j + 0.5) * cell_;
    for (std::size_t r = 0; r < runs.size(); r += 2) {
      // The run's cells outside every span, piece by piece.
      int from = runs[r];
      const int to = runs[r + 1];
      for (std::size_t s = 0; from < to && s <= spans.size(); s += 2) {
        // After the last span, an empty one at the run's end lets the tail count as a piece: run
        // 2..10 with span 4..6 leaves cells 2-3 and 6-9.
        const int spanFrom = s < spans.size() ? spans[s] : to;
        const int spanTo = s < spans.size() ? spans[s + 1] : to;
        if (spanTo <= from) continue;
        const int pieceTo = std::min(to, spanFrom);
        if (pieceTo > from) {
          if (quick) {
            measure(from, y);
            measure(pieceTo - 1, y);
            measure((from + pieceTo - 1) / 2, y);
          } else {
            for (int i = from; i < pieceTo; ++i) measure(i, y);
          }
        }
        from = std::max(from, spanTo);
      }
    }
  }
  return farthest;
}

}  // namespace tracer
