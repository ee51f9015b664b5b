#pragma once
// Rows of one colour blended over a strip's pixels sixteen (or eight) a step in 512-bit (or
// 256-bit) registers, the last step masked: a line's or a glow's rows are a few to a few dozen
// pixels, where a scalar tail weighs. The sums are the other kernel sets' own, bit for bit;
// used only where the processor has the registers (blend::Drawing picks them).
#include <cstdint>

namespace platform {
namespace wide {

// `n` pixels at `p` become (colour + pixel * inv + 128 ...) / 255 per channel: `lanes` is the
// colour times its alpha in the pixels' byte order, `inv` 255 minus the alpha.
void BlendSpan512(uint8_t* p, int n, const uint16_t lanes[4], uint16_t inv);
// The same sums eight pixels a step in 256-bit registers (where the processor has AVX2), the
// last step masked.
void BlendSpan256(uint8_t* p, int n, const uint16_t lanes[4], uint16_t inv);

}  // namespace wide
}  // namespace platform
