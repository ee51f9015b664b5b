#pragma once
// Runs of pixels tinted and blended eight (256-bit registers) or sixteen (512-bit) a step: the
// stamps' copies are runs of a few dozen pixels, where a step more or less and a masked last
// step (no pixel-by-pixel tail) weigh. The sums are SoftRaster's own, bit for bit; a width is
// used only where the processor has it.
#include <cstddef>
#include <cstdint>

// The 256- and 512-bit kernels are built only for x86-64 (GCC or clang, which take target
// attributes and have a processor check); elsewhere, and in a portable-only build, drawing runs
// the 128-bit or the portable kernels.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(LUMIVO_PORTABLE_ONLY)
#define LUMIVO_WIDE_KERNELS 1
#else
#define LUMIVO_WIDE_KERNELS 0
#endif

namespace platform {

struct RunImage;

namespace wide {

// The widest registers the drawing may use, in bits: 512 unless LUMIVO_SIMD says "avx2" (256),
// "sse2" (128) or "portable" (0: plain C++ only), so the paths other processors take can be
// run and checked on any machine.
int WidestAllowed();
// True where this build has the 128-bit kernels (SSE2, or WebAssembly SIMD through its SSE2
// headers) and they are allowed.
bool Has128();
// True where the processor has them and they are allowed (checked once).
bool Has256();
bool Has512();
// True where the processor has them, whatever LUMIVO_SIMD says.
bool CpuHas256();
bool CpuHas512();
// `n` pixels of `s` tinted by `tint` (the pixels' byte order) onto `d`, blended or added.
void TintRun256(const uint8_t* s, uint8_t* d, int n, const uint8_t tint[4], bool add);
void TintRun512(const uint8_t* s, uint8_t* d, int n, const uint8_t tint[4], bool add);
// Rows [r0, r1) of `image`, its columns [cx0, cx1) only, with its top-left pixel at (x, y) of
// `target` (`pitch` bytes a row), tinted and blended or added.
void DrawRuns256(const RunImage& image, uint8_t* target, std::size_t pitch, int x, int y, int r0,
                 int r1, int cx0, int cx1, const uint8_t tint[4], bool add);
void DrawRuns512(const RunImage& image, uint8_t* target, std::size_t pitch, int x, int y, int r0,
                 int r1, int cx0, int cx1, const uint8_t tint[4], bool add);

// Rows of one textured triangle: the texels under `n` pixels from `d` on (texel coordinates in
// 16.16 fixed point from (fu, fv), stepped by (su, sv), held to the texture's edges; red and
// blue swapped when `swap`) tinted and blended or added, as gathering them into a run and then
// TintRun512 would, the tint's constants made once for all the rows.
struct TexelRow {
  uint8_t* d;
  int32_t fu, fv;
  int n;
};
void TexelRows512(const TexelRow* rows, int count, const uint8_t* texels, int texW, int texH,
                  int32_t su, int32_t sv, const uint8_t tint[4], bool add, bool swap);
// The same texels copied as they are (a stamp being made).
void TexelCopy256(const uint8_t* texels, int texW, int texH, int32_t fu, int32_t fv, int32_t su,
                  int32_t sv, int n, uint8_t* d, bool swap);
void TexelCopy512(const uint8_t* texels, int texW, int texH, int32_t fu, int32_t fv, int32_t su,
                  int32_t sv, int n, uint8_t* d, bool swap);
// Bit x of `shown` set where pixel x of the row is not clear, eight or sixteen pixels a step;
// the words start cleared. Returns the pixels done (the rest are left to the caller).
int RowMasks256(const uint8_t* row, int w, uint64_t* shown);
int RowMasks512(const uint8_t* row, int w, uint64_t* shown);

// Rows [y0, y1) of a blit (the texel row of target row y is sy + ((y - ry) * 2 + 1) * sh /
// (rh * 2), the texel column of pixel i is cols[i]), `target` at the blit's first pixel shown:
// texels gathered, tinted and blended or added, only over `spans` (the texels' own runs) when
// given, sixteen clear texels at a time left out.
// The first of a blit's pixels whose texel column is at or past a column: the pixels' columns
// rise from `base` to `top`, and `first[v - base]` answers for the columns between, so the
// texel runs of every row find their pixels without a search.
struct ColumnIndex {
  const int* first = nullptr;
  int base = 0, top = -1, n = 0;
  int operator()(int v) const { return v <= base ? 0 : v > top ? n : first[v - base]; }
};

struct Blit {
  const uint8_t* src = nullptr;
  int srcWidth = 0;
  const int* cols = nullptr;
  int n = 0;
  const RunImage* spans = nullptr;
  ColumnIndex at;  // for the spans
  uint8_t* target = nullptr;
  std::size_t pitch = 0;
  int y0 = 0, y1 = 0, ry = 0, rh = 1, sy = 0, sh = 1;
};
void BlitRows512(const Blit& b, const uint8_t tint[4], bool add, bool swap);

}  // namespace wide
}  // namespace platform
