#pragma once
// Rows of one colour blended over a strip's pixels sixteen a step in 512-bit registers, the
// last step masked: a line's or a glow's rows are a few to a few dozen pixels, where a scalar
// tail weighs. The sums are SoftRaster's own, bit for bit; used only where the processor has
// the registers (wide::Has512).
#include <cstdint>

namespace platform {
namespace wide {

// `n` pixels at `p` become (colour + pixel * inv + 128 ...) / 255 per channel: `lanes` is the
// colour times its alpha in the pixels' byte order, `inv` 255 minus the alpha.
void BlendSpan512(uint8_t* p, int n, const uint16_t lanes[4], uint16_t inv);
// The same sums eight pixels a step in 256-bit registers (where the processor has AVX2): the
// pixels done, a multiple of eight; the caller blends the rest.
int BlendSpan256(uint8_t* p, int n, const uint16_t lanes[4], uint16_t inv);

}  // namespace wide
}  // namespace platform
