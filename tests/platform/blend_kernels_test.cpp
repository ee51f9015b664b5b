// Every blend kernel set this build and processor can run (the portable one always) makes the
// sums a pixel's own drawing makes, byte for byte, at every run length: whole steps, the last
// pixels of a run, and runs shorter than one step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/blend_kernels.h"

namespace platform::blend {
namespace {

int Div(int v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// Bytes that cover every alpha from clear to opaque and colours at both ends.
std::vector<uint8_t> Pattern(int n, unsigned seed) {
  std::vector<uint8_t> v(std::size_t(n) * 4);
  for (std::size_t i = 0; i < v.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    v[i] = uint8_t(seed >> 24);
  }
  for (int i = 0; i < n; i += 7) v[std::size_t(i) * 4 + 3] = 0;     // clear pixels
  for (int i = 3; i < n; i += 11) v[std::size_t(i) * 4 + 3] = 255;  // opaque ones
  return v;
}

TEST(BlendKernels, EverySetMakesThePixelSums) {
  const std::vector<const Kernels*> sets = Available();
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets.front()->bits, 0) << "the portable set is always there";
  struct Tint {
    const char* what;
    uint8_t rgba[4];
  };
  const Tint tints[] = {{"untinted", {255, 255, 255, 255}},
                        {"tinted", {200, 90, 31, 179}},
                        {"clear tint", {200, 90, 255, 0}},
                        {"dark", {1, 0, 2, 128}}};
  const int lengths[] = {0, 1, 3, 4, 7, 8, 15, 16, 17, 31, 33, 64, 101};
  for (const Kernels* k : sets)
    for (const Tint& tint : tints)
      for (const bool add : {false, true})
        for (const int n : lengths) {
          SCOPED_TRACE(std::string(k->name) + ", " + tint.what + (add ? ", added" : ", blended") +
                       ", " + std::to_string(n) + " pixels");
          const std::vector<uint8_t> s = Pattern(n, 7u + unsigned(n));
          // One pixel past the run on each side must stay as it was.
          std::vector<uint8_t> d = Pattern(n + 2, 99u + unsigned(n)), want = d;
          for (int i = 0; i < n; ++i) {
            const uint8_t* p = &s[std::size_t(i) * 4];
            uint8_t* q = &want[std::size_t(i + 1) * 4];
            int c[4];
            for (int j = 0; j < 4; ++j) c[j] = Div(p[j] * tint.rgba[j]);
            const int a = c[3];
            for (int j = 0; j < 3; ++j)
              q[j] = uint8_t(add ? std::min(255, q[j] + Div(c[j] * a))
                                 : Div(c[j] * a + q[j] * (255 - a)));
            if (!add) q[3] = uint8_t(Div(255 * a + q[3] * (255 - a)));
          }
          k->tintRun(s.data(), d.data() + 4, n, tint.rgba, add);
          ASSERT_EQ(d, want);
        }
}

TEST(BlendKernels, EverySetBlendsOneColourAsThePixelSumDoes) {
  const uint8_t colours[][4] = {{255, 0, 128, 1}, {26, 38, 80, 179}, {255, 255, 255, 254}};
  for (const Kernels* k : Available())
    for (const auto& c : colours)
      for (const int n : {1, 2, 3, 5, 8, 9, 16, 23, 40}) {
        SCOPED_TRACE(std::string(k->name) + ", alpha " + std::to_string(c[3]) + ", " +
                     std::to_string(n) + " pixels");
        const uint16_t a = c[3], inv = uint16_t(255 - a);
        const uint16_t lanes[4] = {uint16_t(c[0] * a), uint16_t(c[1] * a), uint16_t(c[2] * a),
                                   uint16_t(255 * a)};
        std::vector<uint8_t> d = Pattern(n + 2, 5u + unsigned(n)), want = d;
        for (int i = 0; i < n * 4; ++i) {
          uint8_t& q = want[std::size_t(i) + 4];
          const int v = q * inv + lanes[i & 3] + 128;
          q = uint8_t((v + (v >> 8)) >> 8);
        }
        k->colourRun(d.data() + 4, n, lanes, inv);
        ASSERT_EQ(d, want);
      }
}

TEST(BlendKernels, EverySetLaysAPremultipliedLayerOverAsThePixelSumDoes) {
  for (const Kernels* k : Available())
    for (const int n : {1, 3, 4, 15, 16, 17, 50}) {
      SCOPED_TRACE(std::string(k->name) + ", " + std::to_string(n) + " pixels");
      // Premultiplied, except a few pixels of added light brighter than their alpha.
      std::vector<uint8_t> s = Pattern(n, 3u + unsigned(n));
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c)
          if (i % 5)
            s[std::size_t(i) * 4 + c] =
                uint8_t(s[std::size_t(i) * 4 + c] * s[std::size_t(i) * 4 + 3] / 255);
      std::vector<uint8_t> d = Pattern(n + 2, 11u + unsigned(n)), want = d;
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < 4; ++c) {
          uint8_t& q = want[std::size_t(i + 1) * 4 + c];
          const int v = Div(q * (255 - s[std::size_t(i) * 4 + 3])) + s[std::size_t(i) * 4 + c];
          q = uint8_t(std::min(255, v));
        }
      k->overRun(s.data(), d.data() + 4, n);
      ASSERT_EQ(d, want);
    }
}

}  // namespace
}  // namespace platform::blend
