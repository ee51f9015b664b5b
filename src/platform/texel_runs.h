#pragma once
// Textured triangles of one tint that stand still (a charge ring filled part of the way), kept
// as the tinted texels they put on each pixel, in runs of pixels that are not clear. Drawn
// again they blend exactly what the triangles would blend, without walking their edges or the
// clear texels between.
#include <cstdint>
#include <vector>

#include "platform/draw_types.h"
#include "platform/rect_finder.h"
#include "platform/soft_raster.h"

namespace platform {

class TexelRuns {
 public:
  // What the triangles are drawn from: the texture (its id and version), its texels.
  struct Source {
    uint32_t id = 0;
    uint32_t generation = 0;
    const uint8_t* texels = nullptr;
    int width = 0;
    int height = 0;
  };
  // True when the runs held are those of exactly these triangles (positions, texture
  // coordinates, tint), this texture and a target of `size`.
  bool Holds(const RectVertex* tris, int count, const Source& src, glm::ivec2 size) const;
  // Whether the same came in the last call too (then remembered).
  bool Repeated(const RectVertex* tris, int count, const Source& src, glm::ivec2 size);
  // Draws the triangles (one tint) the way the span drawer draws them one by one, tinted
  // texels as they are, and keeps what is not clear. False, keeping nothing, where a pixel is
  // covered twice (blending it twice is not a copy of one texel).
  bool Build(const RectVertex* tris, int count, const Source& src, glm::ivec2 size, bool bgra,
             std::vector<uint8_t>& scratch);
  void Draw(SoftRaster& raster, BlendMode blend) const;
  // What came in the last call is not to be kept (it overlaps itself, or is drawn another
  // way): it is not tried again while it stays the same.
  void Refuse() { refused_ = lastHash_; }
  void Clear();
  bool built() const { return built_; }

 private:
  static uint64_t Hash(const RectVertex* tris, int count, const Source& src, glm::ivec2 size);
  RunImage image_;
  int x_ = 0, y_ = 0;              // the image's top-left pixel on the target
  std::vector<RectVertex> verts_;  // the triangles the runs are of
  Source src_;
  glm::ivec2 size_{0, 0};
  uint64_t lastHash_ = 0;
  uint64_t refused_ = 0;
  bool built_ = false;
};

}  // namespace platform
