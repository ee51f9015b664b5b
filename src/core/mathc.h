#pragma once
// Small numeric helpers shared by the game.

namespace core {

struct Mathc {
  // Wraps an index into 0..count-1 for values at most one lap out of range: above count-1
  // subtract count once, then below 0 add count once (count 5: 5 -> 0, -1 -> 4, 7 -> 2).
  static int ClosedClamp(int value, int count) {
    if (value > count - 1) value -= count;
    if (value < 0) value += count;
    return value;
  }
};

}  // namespace core
