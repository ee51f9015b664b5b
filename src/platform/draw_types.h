#pragma once
// Small drawing vocabulary shared by Graphics and the software span drawer.

namespace platform {

enum class BlendMode { Alpha, Additive, Multiply, None };

struct RectI {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

}  // namespace platform
