#pragma once
// The pixels a list of one-colour triangles covers, as runs per row with how many of the
// triangles cover each run. A panel that stays where it is (the HUD's score pill, a ring round
// the map) is drawn again from its runs: the same pixels blended the same number of times the
// triangles would blend them, with no edge walked and no rectangle looked for.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/draw_types.h"
#include "platform/rect_finder.h"

namespace platform {

class SoftRaster;
struct PixelTarget;
struct Vertex;

class SolidRuns {
 public:
  // Triangles (in threes) in target pixels, all of one colour, on a target of `size` pixels.
  // True when the runs held are those of exactly these positions on a target of that size.
  bool Holds(const RectVertex* tris, int count, glm::ivec2 size) const;
  // The same for vertices that are yet to have `offset` taken off.
  bool Holds(const Vertex* vertices, int count, glm::vec2 offset, glm::ivec2 size) const;
  // Whether these positions came in the last call too (checked, then remembered): a shape is
  // worth its runs once it has stood still for two draws.
  bool Repeated(const RectVertex* tris, int count, glm::ivec2 size);
  // Works the runs out by drawing the triangles as the span drawer would (the same rectangle,
  // quad and triangle paths), each adding one to a count. `scratch` is reused memory.
  void Build(const RectVertex* tris, int count, glm::ivec2 size, std::vector<uint8_t>& scratch);
  // The runs onto `raster` in `rgba` (the colour the triangles carry), within its clip.
  void Draw(SoftRaster& raster, const uint8_t rgba[4], BlendMode blend) const;
  // The same straight into `target`'s pixels within `visible`, Alpha or None only (blended
  // with the very sums the span drawer makes, eight pixels at a time where it can).
  void Draw(const PixelTarget& target, RectI visible, const uint8_t rgba[4], BlendMode blend) const;
  void Clear();

  bool built() const { return built_; }
  std::size_t bytes() const {
    return runs_.capacity() * sizeof(Run) + key_.capacity() * sizeof(glm::vec2);
  }

 private:
  // Rows y .. y + h - 1, columns x0 .. x1 - 1.
  struct Run {
    int y = 0;
    int x0 = 0, x1 = 0;
    int count = 0;  // triangles covering it (shapes that overlap themselves blend twice)
    int h = 1;
  };
  static uint64_t Hash(const RectVertex* tris, int count, glm::ivec2 size);
  std::vector<Run> runs_;
  std::vector<glm::vec2> key_;  // the positions the runs are of
  glm::ivec2 size_{0, 0};
  uint64_t lastHash_ = 0;
  bool built_ = false;
};

}  // namespace platform
