#pragma once
// The drawing's blend sums, one kernel set per register width behind one interface. Every set
// gives the very same bytes; drawing uses the widest the processor has and LUMIVO_SIMD allows.
// The portable set is plain C++ laid out for the compiler to vectorise (what a phone without
// x86 vector instructions, or the web without SIMD, runs).
#include <cstdint>
#include <vector>

namespace platform::blend {

struct Kernels {
  const char* name;
  int bits;  // register width; 0 for the portable set
  // `n` pixels of `s` tinted by `tint` (t = s * tint / 255, tint in the pixels' byte order)
  // onto `d`: d = (t * a + d * (255 - a)) / 255 with alpha's source taken as 255, or, adding,
  // d += t * a / 255 held at 255 with alpha kept. A clear pixel changes nothing either way.
  void (*tintRun)(const uint8_t* s, uint8_t* d, int n, const uint8_t tint[4], bool add);
  // `n` pixels at `p` blended with one colour: p = (p * inv + lanes + 128 ...) / 255 per
  // channel, `lanes` the colour times its alpha in the pixels' byte order, `inv` 255 - alpha.
  void (*colourRun)(uint8_t* p, int n, const uint16_t lanes[4], uint16_t inv);
  // `n` premultiplied pixels of `s` over `d` (a layer kept as a picture): per channel
  // d = s + (d * (255 - s's alpha) + 128 ...) / 255, held at 255 (added light can sum past it).
  void (*overRun)(const uint8_t* s, uint8_t* d, int n);
};

// The set drawing uses, chosen once.
const Kernels& Drawing();
// Every set this build and processor can run, the portable one first (tests hold them to it).
std::vector<const Kernels*> Available();

}  // namespace platform::blend
