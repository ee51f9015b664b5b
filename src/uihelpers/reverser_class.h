#pragma once
// Orders menu level objects by their level number, ascending. Works with any level object
// type that answers GetLevel() (the main and the extra tiles).
class ReverserClass {
 public:
  // 0 for equal numbers, 1 when x's is larger, otherwise -1.
  template <typename LevelObject>
  int Compare(const LevelObject& x, const LevelObject& y) const {
    const auto a = x.GetLevel();
    const auto b = y.GetLevel();
    if (a == b) return 0;
    return a > b ? 1 : -1;
  }
  template <typename LevelObject>
  bool operator()(const LevelObject* x, const LevelObject* y) const {
    return Compare(*x, *y) < 0;
  }
};
