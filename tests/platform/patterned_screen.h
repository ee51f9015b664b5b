#pragma once
// A headless screen painted so no two neighbouring pixels share a colour: a pixel drawn once
// too often, or missed, shows against it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "platform/graphics.h"

namespace platform {

// `opaque`: alpha 255 everywhere; otherwise alpha changes along each row.
inline void PaintPatternedScreen(Graphics& g, bool opaque) {
  const PixelTarget s = g.screenPixels();
  ASSERT_NE(s.pixels, nullptr);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      uint8_t* p = s.pixels + std::size_t(y) * std::size_t(s.pitch) + std::size_t(x) * 4;
      p[0] = uint8_t(x * 7 + y * 3), p[1] = uint8_t(y * 11 + x), p[2] = uint8_t(x * y);
      p[3] = opaque ? 255 : uint8_t(120 + x);
    }
}

}  // namespace platform
