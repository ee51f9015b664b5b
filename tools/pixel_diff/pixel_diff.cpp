// lumivo_pixel_diff A.png B.png [DIFF.png [X,Y,W,H]]: how far two shots of one screen are apart
// (a window renderer's against the headless one): the mean difference, the share of pixels off
// by more than a faint edge would be, and the worst; DIFF.png shows where (brighter: further
// apart, red: past the edge). With a box, DIFF.png is that box of A, of B and of the difference
// side by side, four times magnified, to look at closely.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/image.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: lumivo_pixel_diff A.png B.png [DIFF.png [X,Y,W,H]]\n");
    return 2;
  }
  auto a = platform::LoadPng(argv[1]);
  auto b = platform::LoadPng(argv[2]);
  if (!a || !b) {
    std::fprintf(stderr, "lumivo_pixel_diff: %s\n", (!a ? a.error() : b.error()).c_str());
    return 2;
  }
  if (a->width != b->width || a->height != b->height) {
    std::fprintf(stderr, "lumivo_pixel_diff: %s is %dx%d, %s is %dx%d\n", argv[1], a->width,
                 a->height, argv[2], b->width, b->height);
    return 1;
  }
  constexpr int kEdge = 24;  // a channel off by more than this is a visible difference
  platform::Image diff(a->width, a->height);
  long off = 0;
  int worst = 0;
  for (int y = 0; y < a->height; ++y) {
    for (int x = 0; x < a->width; ++x) {
      const uint8_t* p = a->At(x, y);
      const uint8_t* q = b->At(x, y);
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(p[c]) - int(q[c])));
      worst = std::max(worst, d);
      if (d > kEdge) ++off;
      uint8_t* o = diff.At(x, y);
      const uint8_t v = static_cast<uint8_t>(std::min(255, d * 4));
      o[0] = v, o[1] = d > kEdge ? 0 : v, o[2] = d > kEdge ? 0 : v, o[3] = 255;
    }
  }
  const double share = double(off) / (double(a->width) * double(a->height));
  std::printf("mean %.5f  off %.4f%% (%ld pixels past %d)  worst %d\n",
              platform::ImageDifference(*a, *b), share * 100.0, off, kEdge, worst);
  if (argc > 4) {
    int bx = 0, by = 0, bw = 0, bh = 0;
    if (std::sscanf(argv[4], "%d,%d,%d,%d", &bx, &by, &bw, &bh) != 4 || bw <= 0 || bh <= 0 ||
        bx < 0 || by < 0 || bx + bw > a->width || by + bh > a->height) {
      std::fprintf(stderr, "lumivo_pixel_diff: box %s: wants X,Y,W,H inside the pictures\n",
                   argv[4]);
      return 2;
    }
    constexpr int kZoom = 4;
    platform::Image side(bw * kZoom * 3, bh * kZoom);
    const platform::Image* panels[3] = {&a.value(), &b.value(), &diff};
    for (int k = 0; k < 3; ++k)
      for (int y = 0; y < bh * kZoom; ++y)
        for (int x = 0; x < bw * kZoom; ++x) {
          const uint8_t* from = panels[k]->At(bx + x / kZoom, by + y / kZoom);
          uint8_t* to = side.At(k * bw * kZoom + x, y);
          to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 255;
        }
    diff = std::move(side);
  }
  if (argc > 3) {
    if (auto saved = platform::SavePng(diff, argv[3]); !saved) {
      std::fprintf(stderr, "lumivo_pixel_diff: %s\n", saved.error().c_str());
      return 2;
    }
  }
  return 0;
}
