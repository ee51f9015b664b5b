#pragma once
// Textured quads drawn again and again the same way (the zones of every checkpoint, the glow
// under the dot, the HUD's pictures) are kept as stamps: the quad drawn once into a picture
// of its own, with the runs of pixels that are not clear, then copied 1:1 with those runs
// only. Most of a ring or a glow is clear, and a rotated quad no longer pays for a texel
// lookup per pixel. A quad is placed on whole pixels (its corners keep 1/16 pixel), so the
// stamp of one checkpoint serves every checkpoint on screen, and a round picture is drawn
// upright whatever the camera's roll.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/draw_types.h"
#include "platform/rect_finder.h"
#include "platform/soft_raster.h"

namespace platform {

class SpriteStamps {
 public:
  // Marks in a key's texture id: drawn for a screen with blue first; an upright rectangle.
  static constexpr uint32_t kBgraKey = 0x80000000u, kRectKey = 0x40000000u;
  struct Texels {
    uint32_t texture = 0;  // the texture's id (kBgraKey added for such a screen), part of the key
    const uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
    bool round = false;  // the same at any turn about its centre (a disc, a glow)
  };

  // Two triangles (six vertices of one colour) of `texels` onto `screen`, Alpha or Additive.
  // False when this quad is not for a stamp (too small, several colours): the caller draws it.
  bool Draw(SoftRaster& screen, const Texels& texels, const RectVertex* six, BlendMode blend);
  // An upright rectangle of texels (scaled to whole pixels): the same, keyed by its size and
  // texels, so a label, an icon or a ring on the HUD is copied run by run, clear texels left out.
  bool DrawRect(SoftRaster& screen, const Texels& texels, const FoundRect& r, BlendMode blend);
  // Stamps unused for a few frames are dropped.
  void NextFrame();
  // The texture changed or went: its stamps go.
  void Forget(uint32_t texture);
  void Clear() { stamps_.clear(), bytes_ = 0; }
  std::size_t Count() const { return stamps_.size(); }
  std::size_t Bytes() const { return bytes_; }

  // Quads smaller than this many pixels are drawn straight (particles change every frame).
  static constexpr int kMinArea = 24 * 24;
  // A stamp lives this many frames unused (an upright rectangle gets one when met again).
  static constexpr uint64_t kKeepFrames = 8;
  // What the stamps may hold before the least recently used go: two screens' worth of pixels
  // (set from the screen's size; a phone screen is the most a frame draws), at least kMinBytes.
  static constexpr std::size_t kMinBytes = std::size_t(4) << 20;
  void SetScreenSize(int width, int height) {
    budget_ = std::max(kMinBytes,
                       std::size_t(std::max(0, width)) * std::size_t(std::max(0, height)) * 4 * 2);
  }
  std::size_t Budget() const { return budget_; }

 private:
  static constexpr int kKeyInts = 1 + 6 * 4;
  using Key = std::array<int32_t, kKeyInts>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Stamp {
    RunImage image;
    int x = 0, y = 0;  // top-left pixel relative to the quad's whole-pixel centre
    uint64_t lastUsed = 0;
    bool built = false;
    // The tint it was last drawn with, and the pixels already times that tint once it came
    // a few frames running (a checkpoint's disc keeps its colour for many frames).
    uint8_t tint[4] = {255, 255, 255, 255};
    uint64_t tintSince = 0;  // the frame that tint came
    std::vector<uint8_t> tinted;
  };
  void Copy(SoftRaster& screen, Stamp& stamp, int x, int y, const uint8_t rgba[4], BlendMode blend);
  std::size_t StampBytes(const Stamp& s) const { return s.image.Bytes() + s.tinted.size(); }
  void Build(Stamp& stamp, const Texels& texels, const RectVertex* local, bool bgra);
  static void FindRuns(RunImage& im);
  void Evict(uint64_t olderThan);

  std::unordered_map<Key, Stamp, KeyHash> stamps_;
  std::size_t bytes_ = 0;
  std::size_t budget_ = kMinBytes;
  uint64_t frame_ = 0;
};

}  // namespace platform
