#pragma once
// Draws solid (untextured) geometry straight into an RGBA32 pixel buffer, span by span. SDL's
// software renderer scans each triangle's whole bounding box and, when blending, goes through
// a scratch surface of that size per triangle: thin rings, strips and small fans pay for far
// more pixels than they cover. Pixel centres decide coverage (a centre on a left or top edge is
// in), so triangles that share an edge never both cover, nor both miss, a pixel.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/draw_types.h"
#include "platform/rect_finder.h"
#include "platform/wide_runs.h"

namespace platform {

// A small picture drawn 1:1, stored with the runs of its pixels that change anything: row r's
// runs are the [x0, x1) pairs runs[rowStart[r] .. rowStart[r + 1]).
struct RunImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // in the target's byte order
  std::vector<uint32_t> rowStart;
  std::vector<uint16_t> runs;
  std::size_t Bytes() const { return pixels.size() + rowStart.size() * 4 + runs.size() * 2; }
};

// Fills `runs` of `im` (its width and height set) from `rgba` of that size: the pixels whose
// alpha is not 0, clear gaps of up to `gap` pixels inside a run.
void FindRuns(RunImage& im, const uint8_t* rgba, int gap);

class SoftRaster {
 public:
  // `pixels` of `width` x `height`, `pitch` bytes per row, bytes R, G, B, A (B, G, R, A or X
  // when `bgra`, as window surfaces are). Null: no target.
  void SetTarget(uint8_t* pixels, int width, int height, int pitch, bool bgra = false);
  bool HasTarget() const { return pixels_ != nullptr; }
  bool Bgra() const { return r_ == 2; }
  // The pixels drawing may touch now (the target within the clip).
  RectI Visible() const {
    const Box b = Bounds();
    return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
  }
  void SetClip(std::optional<RectI> clip) { clip_ = clip; }
  // The blend modes drawn here; others stay with the renderer.
  static bool Handles(BlendMode blend) {
    return blend == BlendMode::Alpha || blend == BlendMode::None || blend == BlendMode::Additive;
  }
  // Triangles taken in threes.
  void FillTriangles(const RectVertex* tris, int count, BlendMode blend);
  // Two triangles of one colour that share an edge and make a convex quad (a piece of a
  // strip) drawn as that quad: one span a row instead of two, the very same pixels. False
  // (nothing drawn) for any other pair.
  bool FillQuad(const RectVertex* six, BlendMode blend);
  // Triangles of an RGBA texture `texW` x `texH` (nearest texel), tinted by their colours.
  void TextureTriangles(const RectVertex* tris, int count, const uint8_t* texels, int texW,
                        int texH, BlendMode blend);
  void FillRect(const FoundRect& r, BlendMode blend);
  // The texels (sx, sy, sw, sh) of an RGBA image `srcWidth` wide, scaled (nearest texel) onto
  // the rectangle (x, y, w, h) and tinted by its colour.
  // `spans` (the texels' own runs, optional) lets clear texels be left out.
  void BlitRect(const uint8_t* src, int srcWidth, const FoundRect& r, BlendMode blend,
                const RunImage* spans = nullptr);
  // Row y gets the colour rgba[4 * y] for every pixel (a vertical gradient over the target).
  void FillRows(const uint8_t* rgba, int rows, BlendMode blend);
  // `image` (straight colours) with its top-left pixel at (x, y), tinted by `rgba`, blended or
  // added as a texture's texels are.
  void DrawRuns(const RunImage& image, int x, int y, const uint8_t rgba[4], BlendMode blend);

 private:
  struct Box {
    int x0, y0, x1, y1;
  };
  Box Bounds() const;
  // A triangle is set up once, then drawn by what it draws: one colour, a colour that changes
  // across it, or texels.
  struct TriangleSetup;
  void Triangle(const RectVertex& a, const RectVertex& b, const RectVertex& c, BlendMode blend,
                const uint8_t* texels = nullptr, int texW = 0, int texH = 0);
  void SolidRows(const TriangleSetup& t, const Box& box, BlendMode blend);
  void GradientRows(const TriangleSetup& t, const Box& box, BlendMode blend);
  void TexturedRows(const TriangleSetup& t, const Box& box, BlendMode blend, const uint8_t* texels,
                    int texW, int texH);
  void Pixel(uint8_t* p, uint32_t r, uint32_t g, uint32_t b, uint32_t a, BlendMode blend);
  void Span(uint8_t* row, int x0, int x1, const uint8_t rgba[4], BlendMode blend);
  // One colour made ready for many spans (a shape's rows): what Span works out per call.
  struct SpanColour {
    enum class Kind { Nothing, Fill, Add, Blend } kind = Kind::Nothing;
    uint32_t fill = 0;                 // the pixel written (Fill)
    uint8_t add[4] = {0, 0, 0, 0};     // added per byte (Add)
    uint32_t inv = 0;                  // Blend: 255 minus the alpha
    uint16_t lanes[4] = {0, 0, 0, 0};  // Blend: the colour times its alpha, byte order
  };
  SpanColour MakeSpan(const uint8_t rgba[4], BlendMode blend) const;
  void DrawSpan(uint8_t* row, int x0, int x1, const SpanColour& colour) const;

  uint8_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int pitch_ = 0;
  int r_ = 0, b_ = 2;  // where red and blue sit in a target pixel
  std::optional<RectI> clip_;
  std::vector<int> cols_;     // texel column per pixel of the blit being drawn
  std::vector<int> firstAt_;  // per texel column, the first of those pixels at or past it
  std::vector<uint8_t> row_;  // one row of its texels
  std::vector<wide::TexelRow> texRows_;  // rows of the textured triangle being drawn
};

}  // namespace platform
