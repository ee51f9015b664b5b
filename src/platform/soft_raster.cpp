#include "platform/soft_raster.h"

#include "platform/blend_kernels.h"
#include "platform/wide_runs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__) && !defined(LUMIVO_PORTABLE_ONLY)
#include <emmintrin.h>
#define LUMIVO_SSE2 1
#else
#define LUMIVO_SSE2 0
#endif
#if LUMIVO_WIDE_KERNELS
#include <immintrin.h>
#endif

namespace platform {

namespace {

inline uint32_t Div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// What the drawing may use, chosen once (LUMIVO_SIMD can hold it narrower).
const blend::Kernels& kBlend = blend::Drawing();
#if LUMIVO_SSE2
const bool kSse2 = wide::Has128();
#endif

// An edge as rows meet it: x at the row centre y is x0 + (y - y0) * slope. The edge is always
// taken in one order, so two triangles sharing it get the very same x and split its pixels
// exactly.
struct Edge {
  float x0 = 0, y0 = 0, slope = 0;
  Edge(const RectVertex& a, const RectVertex& b) {
    const RectVertex* p = &a;
    const RectVertex* q = &b;
    if (p->pos.y > q->pos.y || (p->pos.y == q->pos.y && p->pos.x > q->pos.x)) std::swap(p, q);
    x0 = p->pos.x;
    y0 = p->pos.y;
    const float dy = q->pos.y - p->pos.y;
    slope = dy == 0.0f ? 0.0f : (q->pos.x - p->pos.x) / dy;
  }
  float At(float y) const { return x0 + (y - y0) * slope; }
};

// The first pixel whose centre is at or past `edge` (ceil without a library call: this runs
// twice per row of every triangle).
inline int Cover(float edge) {
  const float e = edge - 0.5f;
  if (!(e > -1.0e9f)) return -1000000000;  // NaN too
  if (!(e < 1.0e9f)) return 1000000000;
  const int i = static_cast<int>(e);
  return float(i) < e ? i + 1 : i;
}

// Cover of both ends of a row at once: the same values, without the branches that a row's
// ends send either way at random.
inline void Cover2(float lo, float hi, int& first, int& past) {
#if LUMIVO_SSE2
  if (!kSse2) {
    first = Cover(lo);
    past = Cover(hi);
    return;
  }
  __m128 e = _mm_sub_ps(_mm_setr_ps(lo, hi, 0.0f, 0.0f), _mm_set1_ps(0.5f));
  // Held to the same bounds (NaN goes to the lower one, as max gives its second operand).
  e = _mm_min_ps(_mm_max_ps(e, _mm_set1_ps(-1.0e9f)), _mm_set1_ps(1.0e9f));
  const __m128i i = _mm_cvttps_epi32(e);
  const __m128i up = _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(i), e));  // -1 where i < e
  const __m128i c = _mm_sub_epi32(i, up);
  first = _mm_cvtsi128_si32(c);
  past = _mm_cvtsi128_si32(_mm_shuffle_epi32(c, _MM_SHUFFLE(1, 1, 1, 1)));
#else
  first = Cover(lo);
  past = Cover(hi);
#endif
}

#if LUMIVO_WIDE_KERNELS
// The texels of one row at columns `cols` into `out`, red and blue swapped for a blue-first
// target (as wide::TexelCopy256).
__attribute__((target("avx2"))) void GatherColumnsWide(const uint8_t* row, const int* cols, int n,
                                                       uint8_t* out, bool swap) {
  const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), zero = _mm256_setzero_si256();
  const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1,
                                         0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  const int* base = reinterpret_cast<const int*>(row);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i t = _mm256_i32gather_epi32(
        base, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + i)), 4);
    if (swap) t = _mm256_shuffle_epi8(t, order);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + std::size_t(i) * 4), t);
  }
  if (i == n) return;
  const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), iota);
  __m256i t =
      _mm256_mask_i32gather_epi32(zero, base, _mm256_maskload_epi32(cols + i, mask), mask, 4);
  if (swap) t = _mm256_shuffle_epi8(t, order);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(out + std::size_t(i) * 4), mask, t);
}

const bool kWide = wide::Has256();

#endif
const bool k512 = wide::Has512();

// The pixels of a run, tinted and blended or added (blend::Kernels::tintRun).
inline void TintRun(const uint8_t* s, uint8_t* d, int n, const uint8_t tint[4], bool add) {
  kBlend.tintRun(s, d, n, tint, add);
}

}  // namespace

namespace {

// Bit x of `shown`: pixel x of the row is not clear.
void RowMasks(const uint8_t* row, int w, uint64_t* shown) {
  std::fill(shown, shown + (w + 63) / 64, 0);
  int x = 0;
  if (k512) x = wide::RowMasks512(row, w, shown);
#if LUMIVO_WIDE_KERNELS
  else if (kWide)
    x = wide::RowMasks256(row, w, shown);
#endif
  for (; x < w; ++x)
    if (row[std::size_t(x) * 4 + 3]) shown[x >> 6] |= uint64_t(1) << (x & 63);
}

// The first x in [from, w) whose bit is `set`, or w.
inline __attribute__((always_inline)) int NextBit(const uint64_t* bits, int w, int from, bool set) {
  if (from >= w) return w;
  int word = from >> 6;
  uint64_t v = (set ? bits[word] : ~bits[word]) >> (from & 63);
  if (v) return std::min(w, from + __builtin_ctzll(v));
  const int words = (w + 63) / 64;
  for (++word; word < words; ++word) {
    v = set ? bits[word] : ~bits[word];
    if (v) return std::min(w, word * 64 + __builtin_ctzll(v));
  }
  return w;
}

}  // namespace

void FindRuns(RunImage& im, const uint8_t* rgba, int gap) {
  const int w = im.width, h = im.height;
  im.rowStart.assign(std::size_t(std::max(0, h)) + 1, 0);
  im.runs.clear();
  if (w <= 0) return;
  std::vector<uint64_t> shown(std::size_t(w + 63) / 64);
  for (int y = 0; y < h; ++y) {
    im.rowStart[std::size_t(y)] = uint32_t(im.runs.size());
    RowMasks(rgba + std::size_t(y) * std::size_t(w) * 4, w, shown.data());
    // Runs of shown pixels, joined across fewer than `gap` clear ones.
    for (int x = NextBit(shown.data(), w, 0, true); x < w;) {
      const int start = x;
      int end = NextBit(shown.data(), w, x, false);
      x = NextBit(shown.data(), w, end, true);
      while (x < w && x - end < gap) {
        end = NextBit(shown.data(), w, x, false);
        x = NextBit(shown.data(), w, end, true);
      }
      im.runs.push_back(uint16_t(start));
      im.runs.push_back(uint16_t(end));
    }
  }
  im.rowStart[std::size_t(h)] = uint32_t(im.runs.size());
}

void SoftRaster::SetTarget(uint8_t* pixels, int width, int height, int pitch, bool bgra) {
  pixels_ = pixels;
  r_ = bgra ? 2 : 0;
  b_ = bgra ? 0 : 2;
  width_ = width;
  height_ = height;
  pitch_ = pitch;
}

SoftRaster::Box SoftRaster::Bounds() const {
  Box b{0, 0, width_, height_};
  if (clip_) {
    b.x0 = std::max(b.x0, clip_->x);
    b.y0 = std::max(b.y0, clip_->y);
    b.x1 = std::min(b.x1, clip_->x + clip_->w);
    b.y1 = std::min(b.y1, clip_->y + clip_->h);
  }
  return b;
}

SoftRaster::SpanColour SoftRaster::MakeSpan(const uint8_t c[4], BlendMode blend) const {
  SpanColour s;
  const uint32_t a = c[3];
  if (blend == BlendMode::None || (blend == BlendMode::Alpha && a == 255)) {
    uint8_t bytes[4];
    bytes[r_] = c[0], bytes[1] = c[1], bytes[b_] = c[2],
    bytes[3] = blend == BlendMode::Alpha ? 255 : c[3];
    std::memcpy(&s.fill, bytes, 4);
    s.kind = SpanColour::Kind::Fill;
    return s;
  }
  if (a == 0) return s;  // Kind::Nothing
  if (blend == BlendMode::Additive) {
    s.kind = SpanColour::Kind::Add;
    s.add[r_] = uint8_t(Div255(c[0] * a)), s.add[1] = uint8_t(Div255(c[1] * a)),
    s.add[b_] = uint8_t(Div255(c[2] * a));
    return s;
  }
  // The colour already times its alpha, the pixel times the rest, then divided by 255 with
  // rounding (blend::Kernels::colourRun).
  s.kind = SpanColour::Kind::Blend;
  s.inv = 255 - a;
  s.lanes[0] = uint16_t(c[r_ == 0 ? 0 : 2] * a), s.lanes[1] = uint16_t(c[1] * a);
  s.lanes[2] = uint16_t(c[r_ == 0 ? 2 : 0] * a), s.lanes[3] = uint16_t(255 * a);
  return s;
}

void SoftRaster::Span(uint8_t* row, int x0, int x1, const uint8_t c[4], BlendMode blend) {
  if (x1 <= x0) return;
  DrawSpan(row, x0, x1, MakeSpan(c, blend));
}

void SoftRaster::DrawSpan(uint8_t* row, int x0, int x1, const SpanColour& s) const {
  if (x1 <= x0) return;
  uint8_t* p = row + std::size_t(x0) * 4;
  const int n = x1 - x0;
  switch (s.kind) {
    case SpanColour::Kind::Nothing:
      return;
    case SpanColour::Kind::Fill: {
      // Four pixels a store, in a form every compiler turns into one vector store.
      const uint32_t four[4] = {s.fill, s.fill, s.fill, s.fill};
      int i = 0;
      for (; i + 4 <= n; i += 4) std::memcpy(p + std::size_t(i) * 4, four, 16);
      for (; i < n; ++i) std::memcpy(p + std::size_t(i) * 4, &s.fill, 4);
      return;
    }
    case SpanColour::Kind::Add: {
      int i = 0;
#if LUMIVO_SSE2
      if (kSse2) {
        // Adding held at 255 is a saturating add of bytes; alpha gets nothing added.
        uint32_t word;
        std::memcpy(&word, s.add, 4);
        const __m128i add = _mm_set1_epi32(int32_t(word & 0x00FFFFFFu));
        for (; i + 4 <= n; i += 4, p += 16) {
          __m128i* q = reinterpret_cast<__m128i*>(p);
          _mm_storeu_si128(q, _mm_adds_epu8(_mm_loadu_si128(q), add));
        }
      }
#endif
      // Four pixels a step against the colour repeated (alpha's byte adds nothing), in a form
      // compilers vectorise.
      uint8_t add16[16];
      for (int j = 0; j < 16; ++j) add16[j] = (j & 3) == 3 ? 0 : s.add[j & 3];
      for (; i + 4 <= n; i += 4, p += 16)
        for (int j = 0; j < 16; ++j) {
          const unsigned v = unsigned(p[j]) + add16[j];
          p[j] = uint8_t(v > 255 ? 255 : v);
        }
      for (; i < n; ++i, p += 4) {
        p[r_] = uint8_t(std::min<uint32_t>(255, p[r_] + s.add[r_]));
        p[1] = uint8_t(std::min<uint32_t>(255, p[1] + s.add[1]));
        p[b_] = uint8_t(std::min<uint32_t>(255, p[b_] + s.add[b_]));
      }
      return;
    }
    case SpanColour::Kind::Blend:
      break;
  }
  kBlend.colourRun(p, n, s.lanes, uint16_t(s.inv));
}

void SoftRaster::FillRect(const FoundRect& r, BlendMode blend) {
  const Box b = Bounds();
  const int x0 = std::max(b.x0, r.x), x1 = std::min(b.x1, r.x + r.w);
  const int y0 = std::max(b.y0, r.y), y1 = std::min(b.y1, r.y + r.h);
  const SpanColour colour = MakeSpan(r.rgba, blend);
  for (int y = y0; y < y1; ++y)
    DrawSpan(pixels_ + std::size_t(y) * std::size_t(pitch_), x0, x1, colour);
}

void SoftRaster::BlitRect(const uint8_t* src, int srcWidth, const FoundRect& r, BlendMode blend,
                          const RunImage* spans) {
  if (!pixels_ || !src || r.w <= 0 || r.h <= 0 || r.sw <= 0 || r.sh <= 0) return;
  const Box b = Bounds();
  const int x0 = std::max(b.x0, r.x), x1 = std::min(b.x1, r.x + r.w);
  const int y0 = std::max(b.y0, r.y), y1 = std::min(b.y1, r.y + r.h);
  if (x0 >= x1 || y0 >= y1) return;
  // The texel under each pixel centre, worked out once per column.
  // sx + (2i + 1) * sw / 2w for pixel i, stepped with its remainder: no division a column.
  cols_.resize(std::size_t(x1 - x0));
  {
    const int64_t den = int64_t(r.w) * 2, step = int64_t(r.sw) * 2;
    const int64_t num = (int64_t(x0 - r.x) * 2 + 1) * r.sw;
    int64_t q = num / den, rem = num % den;
    const int64_t stepQ = step / den, stepR = step % den;
    for (int x = x0; x < x1; ++x) {
      cols_[std::size_t(x - x0)] = r.sx + int(q);
      q += stepQ;
      rem += stepR;
      if (rem >= den) ++q, rem -= den;
    }
  }
  if (blend == BlendMode::Alpha || blend == BlendMode::Additive) {
    // Each row's texels gathered in the target's byte order, then tinted and blended as a run.
    uint8_t tint[4];
    tint[r_] = r.rgba[0], tint[1] = r.rgba[1], tint[b_] = r.rgba[2], tint[3] = r.rgba[3];
    const int n = x1 - x0;
    const bool useSpans = spans && spans->width == srcWidth &&
                          spans->rowStart.size() == std::size_t(spans->height) + 1;
    // Where each texel column's pixels start, made once a blit: the runs of every row look
    // their ends up instead of searching the columns.
    wide::ColumnIndex at;
    if (useSpans) {
      at.base = cols_.front(), at.top = cols_.back(), at.n = n;
      firstAt_.resize(std::size_t(at.top - at.base) + 2);
      int i = 0;
      for (int t = at.base; t <= at.top + 1; ++t) {
        while (i < n && cols_[std::size_t(i)] < t) ++i;
        firstAt_[std::size_t(t - at.base)] = i;
      }
      at.first = firstAt_.data();
    }
    if (k512) {
      wide::Blit w;
      w.src = src, w.srcWidth = srcWidth, w.cols = cols_.data(), w.n = n,
      w.spans = useSpans ? spans : nullptr;
      w.at = at;
      w.target = pixels_ + std::size_t(y0) * std::size_t(pitch_) + std::size_t(x0) * 4,
      w.pitch = std::size_t(pitch_);
      w.y0 = y0, w.y1 = y1, w.ry = r.y, w.rh = r.h, w.sy = r.sy, w.sh = r.sh;
      return wide::BlitRows512(w, tint, blend == BlendMode::Additive, r_ != 0);
    }
    row_.resize(std::size_t(n) * 4);
    for (int y = y0; y < y1; ++y) {
      const int ty = r.sy + int((int64_t(y - r.y) * 2 + 1) * r.sh / (int64_t(r.h) * 2));
      const uint8_t* srow = src + std::size_t(ty) * std::size_t(srcWidth) * 4;
      uint8_t* drow = pixels_ + std::size_t(y) * std::size_t(pitch_) + std::size_t(x0) * 4;
      auto blit = [&](int lo, int hi) {  // pixels [lo, hi) of the visible ones
#if LUMIVO_WIDE_KERNELS
        if (kWide && hi > lo) {
          GatherColumnsWide(srow, cols_.data() + lo, hi - lo, row_.data() + std::size_t(lo) * 4,
                            r_ != 0);
          TintRun(row_.data() + std::size_t(lo) * 4, drow + std::size_t(lo) * 4, hi - lo, tint,
                  blend == BlendMode::Additive);
          return;
        }
#endif
        for (int i = lo; i < hi; ++i) {
          const uint8_t* t = srow + std::size_t(cols_[std::size_t(i)]) * 4;
          uint8_t* o = &row_[std::size_t(i) * 4];
          o[r_] = t[0], o[1] = t[1], o[b_] = t[2], o[3] = t[3];
        }
        if (hi > lo)
          TintRun(row_.data() + std::size_t(lo) * 4, drow + std::size_t(lo) * 4, hi - lo, tint,
                  blend == BlendMode::Additive);
      };
      if (!useSpans || ty >= spans->height) {
        blit(0, n);
        continue;
      }
      // Only the pixels over the row's texel runs (the columns map to texels in order).
      for (uint32_t k = spans->rowStart[std::size_t(ty)]; k < spans->rowStart[std::size_t(ty) + 1];
           k += 2) {
        blit(at(int(spans->runs[k])), at(int(spans->runs[k + 1])));
      }
    }
    return;
  }
  const uint32_t tr = r.rgba[0], tg = r.rgba[1], tb = r.rgba[2], ta = r.rgba[3];
  const bool plainTint = tr == 255 && tg == 255 && tb == 255 && ta == 255;
  for (int y = y0; y < y1; ++y) {
    const int ty = r.sy + int((int64_t(y - r.y) * 2 + 1) * r.sh / (int64_t(r.h) * 2));
    const uint8_t* srow = src + std::size_t(ty) * std::size_t(srcWidth) * 4;
    uint8_t* p = pixels_ + std::size_t(y) * std::size_t(pitch_) + std::size_t(x0) * 4;
    for (int x = x0; x < x1; ++x, p += 4) {
      const uint8_t* t = srow + std::size_t(cols_[std::size_t(x - x0)]) * 4;
      if (t[3] == 0 && blend != BlendMode::None) continue;
      uint32_t sr = t[0], sg = t[1], sb = t[2], sa = t[3];
      if (!plainTint) {
        sr = Div255(sr * tr);
        sg = Div255(sg * tg);
        sb = Div255(sb * tb);
        sa = Div255(sa * ta);
      }
      Pixel(p, sr, sg, sb, sa, blend);
    }
  }
}

#if LUMIVO_WIDE_KERNELS
// A row of one 32-bit pixel, 32 bytes a store: the background fills the whole screen every
// frame, and on these processors this halves its cost against 16-byte stores.
__attribute__((target("avx2"))) static void FillWordsWide(uint8_t* p, int n, uint32_t v) {
  const __m256i eight = _mm256_set1_epi32(int32_t(v));
  int i = 0;
  for (; i + 8 <= n; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + std::size_t(i) * 4), eight);
  for (; i < n; ++i) std::memcpy(p + std::size_t(i) * 4, &v, 4);
}
#endif

void SoftRaster::FillRows(const uint8_t* rgba, int rows, BlendMode blend) {
  const Box b = Bounds();
  for (int y = b.y0; y < std::min(b.y1, rows); ++y) {
    uint8_t* row = pixels_ + std::size_t(y) * std::size_t(pitch_);
    const uint8_t* c = rgba + std::size_t(y) * 4;
#if LUMIVO_WIDE_KERNELS
    // Opaque rows are stored as Span stores them: the same bytes, wider stores.
    if (kWide && b.x1 > b.x0 &&
        (blend == BlendMode::None || (blend == BlendMode::Alpha && c[3] == 255))) {
      uint8_t bytes[4];
      bytes[r_] = c[0], bytes[1] = c[1], bytes[b_] = c[2],
      bytes[3] = blend == BlendMode::Alpha ? 255 : c[3];
      uint32_t v;
      std::memcpy(&v, bytes, 4);
      FillWordsWide(row + std::size_t(b.x0) * 4, b.x1 - b.x0, v);
      continue;
    }
#endif
    Span(row, b.x0, b.x1, c, blend);
  }
}

void SoftRaster::DrawRuns(const RunImage& image, int x, int y, const uint8_t rgba[4],
                          BlendMode blend) {
  if (!pixels_ || image.height <= 0 || image.rowStart.size() != std::size_t(image.height) + 1)
    return;
  uint8_t tint[4];
  tint[r_] = rgba[0], tint[1] = rgba[1], tint[b_] = rgba[2], tint[3] = rgba[3];
  const bool add = blend == BlendMode::Additive;
  const Box b = Bounds();
  const int r0 = std::max(0, b.y0 - y), r1 = std::min(image.height, b.y1 - y);
  const int cx0 = b.x0 - x, cx1 = b.x1 - x;  // visible columns of the image
  if (k512)
    return wide::DrawRuns512(image, pixels_, std::size_t(pitch_), x, y, r0, r1, cx0, cx1, tint,
                             add);
#if LUMIVO_WIDE_KERNELS
  if (kWide)
    return wide::DrawRuns256(image, pixels_, std::size_t(pitch_), x, y, r0, r1, cx0, cx1, tint,
                             add);
#endif
  for (int r = r0; r < r1; ++r) {
    const uint8_t* srow = image.pixels.data() + std::size_t(r) * std::size_t(image.width) * 4;
    uint8_t* drow = pixels_ + std::size_t(y + r) * std::size_t(pitch_);
    for (uint32_t k = image.rowStart[std::size_t(r)]; k < image.rowStart[std::size_t(r) + 1];
         k += 2) {
      const int a = std::max(cx0, int(image.runs[k])), e = std::min(cx1, int(image.runs[k + 1]));
      if (a < e)
        TintRun(srow + std::size_t(a) * 4, drow + std::size_t(x + a) * 4, e - a, tint,
                add);  // x + a is inside the target
    }
  }
}

bool SoftRaster::FillQuad(const RectVertex* six, BlendMode blend) {
  if (!pixels_) return false;
  for (int i = 1; i < 6; ++i)
    if (std::memcmp(six[i].rgba, six[0].rgba, 4) != 0) return false;
  auto same = [](const RectVertex& a, const RectVertex& b) { return a.pos == b.pos; };
  // The corner of each triangle that the other lacks; the two shared ones are the diagonal.
  int own1 = -1, own2 = -1;
  for (int i = 0; i < 3; ++i) {
    int shared = 0;
    for (int j = 3; j < 6; ++j) shared += same(six[i], six[j]);
    if (shared == 0) {
      if (own1 >= 0) return false;
      own1 = i;
    } else if (shared > 1) {
      return false;
    }
  }
  for (int j = 3; j < 6; ++j) {
    int shared = 0;
    for (int i = 0; i < 3; ++i) shared += same(six[i], six[j]);
    if (shared == 0) {
      if (own2 >= 0) return false;
      own2 = j;
    }
  }
  if (own1 < 0 || own2 < 0) return false;
  const RectVertex& p = six[own1];
  const RectVertex& s1 = six[(own1 + 1) % 3];
  const RectVertex& s2 = six[(own1 + 2) % 3];
  const RectVertex& q = six[own2];
  const glm::vec2 c[4] = {p.pos, s1.pos, q.pos, s2.pos};
  // Convex, with the corners in turn: every corner turns the same way.
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 e1 = c[(i + 1) % 4] - c[i], e2 = c[(i + 2) % 4] - c[(i + 1) % 4];
    const float cross = e1.x * e2.y - e1.y * e2.x;
    if (!(std::abs(cross) > 1e-6f)) return false;
    const int s = cross > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  const Box box = Bounds();
  float ylo = c[0].y, yhi = c[0].y, xlo = c[0].x, xhi = c[0].x;
  for (const glm::vec2& v : c)
    ylo = std::min(ylo, v.y), yhi = std::max(yhi, v.y), xlo = std::min(xlo, v.x),
    xhi = std::max(xhi, v.x);
  if (xhi < float(box.x0) || xlo > float(box.x1) || yhi < float(box.y0) || ylo > float(box.y1))
    return true;
  const int y0 = std::max(box.y0, Cover(ylo)), y1 = std::min(box.y1, Cover(yhi));
  const RectVertex* corner[4] = {&p, &s1, &q, &s2};
  struct Side {
    Edge edge;
    float top, bottom;
  };
  Side sides[4] = {{Edge(*corner[0], *corner[1]), 0, 0},
                   {Edge(*corner[1], *corner[2]), 0, 0},
                   {Edge(*corner[2], *corner[3]), 0, 0},
                   {Edge(*corner[3], *corner[0]), 0, 0}};
  for (int i = 0; i < 4; ++i) {
    sides[i].top = std::min(c[i].y, c[(i + 1) % 4].y);
    sides[i].bottom = std::max(c[i].y, c[(i + 1) % 4].y);
  }
  const SpanColour colour = MakeSpan(six[0].rgba, blend);
  // The sides a row meets stay the same until a row passes the next corner: they are found
  // again only there.
  const Side* active[4];
  int found = 0;
  float nextCorner = -std::numeric_limits<float>::infinity();
  for (int y = y0; y < y1; ++y) {
    const float yc = float(y) + 0.5f;
    if (!(yc < nextCorner)) {
      found = 0;
      nextCorner = std::numeric_limits<float>::infinity();
      for (const Side& side : sides)
        if (yc >= side.top && yc < side.bottom) active[found++] = &side;
      for (const glm::vec2& v : c)
        if (v.y > yc) nextCorner = std::min(nextCorner, v.y);
    }
    if (found < 2) continue;
    float lo = active[0]->edge.At(yc), hi = lo;
    for (int k = 1; k < found; ++k) {
      const float x = active[k]->edge.At(yc);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    int first, past;
    Cover2(lo, hi, first, past);
    const int x0 = std::max(box.x0, first), x1 = std::min(box.x1, past);
    if (x0 < x1) DrawSpan(pixels_ + std::size_t(y) * std::size_t(pitch_), x0, x1, colour);
  }
  return true;
}

void SoftRaster::FillTriangles(const RectVertex* tris, int count, BlendMode blend) {
  if (!pixels_) return;
  for (int k = 0; k + 2 < count; k += 3) Triangle(tris[k], tris[k + 1], tris[k + 2], blend);
}

void SoftRaster::TextureTriangles(const RectVertex* tris, int count, const uint8_t* texels,
                                  int texW, int texH, BlendMode blend) {
  if (!pixels_ || !texels || texW <= 0 || texH <= 0) return;
  for (int k = 0; k + 2 < count; k += 3)
    Triangle(tris[k], tris[k + 1], tris[k + 2], blend, texels, texW, texH);
}

inline void SoftRaster::Pixel(uint8_t* p, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa,
                              BlendMode blend) {
  if (blend == BlendMode::None) {
    p[r_] = uint8_t(sr), p[1] = uint8_t(sg), p[b_] = uint8_t(sb), p[3] = uint8_t(sa);
  } else if (sa == 0) {
    return;
  } else if (blend == BlendMode::Additive) {
    p[r_] = uint8_t(std::min<uint32_t>(255, p[r_] + Div255(sr * sa)));
    p[1] = uint8_t(std::min<uint32_t>(255, p[1] + Div255(sg * sa)));
    p[b_] = uint8_t(std::min<uint32_t>(255, p[b_] + Div255(sb * sa)));
  } else if (sa == 255) {
    p[r_] = uint8_t(sr), p[1] = uint8_t(sg), p[b_] = uint8_t(sb), p[3] = 255;
  } else {
    const uint32_t inv = 255 - sa;
    p[r_] = uint8_t(Div255(sr * sa + p[r_] * inv));
    p[1] = uint8_t(Div255(sg * sa + p[1] * inv));
    p[b_] = uint8_t(Div255(sb * sa + p[b_] * inv));
    p[3] = uint8_t(Div255(sa * 255 + p[3] * inv));
  }
}

// What every kind of triangle shares: its rows, the edges that bound them, and its colour and
// texture coordinates as planes over it (value at a, change per pixel in x and in y).
struct SoftRaster::TriangleSetup {
  const RectVertex* a;
  int y0, y1;
  Edge long_, upper, lower;
  float middleY;  // rows above it meet the upper edge, the others the lower one
  bool uniform;   // one colour at every corner
  float gx[4], gy[4];
  float ux, uy, vx, vy;
  // Row y's pixels [x0, x1) within `box`; false when it has none.
  bool Row(int y, const Box& box, int& x0, int& x1) const {
    const float yc = float(y) + 0.5f;
    const float xa = long_.At(yc);
    const float xb = yc < middleY ? upper.At(yc) : lower.At(yc);
    int first, past;
    Cover2(std::min(xa, xb), std::max(xa, xb), first, past);
    x0 = std::max(box.x0, first);
    x1 = std::min(box.x1, past);
    return x0 < x1;
  }
};

void SoftRaster::Triangle(const RectVertex& a, const RectVertex& b, const RectVertex& c,
                          BlendMode blend, const uint8_t* texels, int texW, int texH) {
  const Box box = Bounds();
  // Wholly beside the target (long strips, far checkpoints): nothing to walk.
  if (std::max({a.pos.x, b.pos.x, c.pos.x}) < float(box.x0) ||
      std::min({a.pos.x, b.pos.x, c.pos.x}) > float(box.x1) ||
      std::max({a.pos.y, b.pos.y, c.pos.y}) < float(box.y0) ||
      std::min({a.pos.y, b.pos.y, c.pos.y}) > float(box.y1))
    return;
  const RectVertex* v[3] = {&a, &b, &c};
  // By y, ties kept in the order given (as a stable sort of three leaves them).
  if (v[1]->pos.y < v[0]->pos.y) std::swap(v[0], v[1]);
  if (v[2]->pos.y < v[1]->pos.y) std::swap(v[1], v[2]);
  if (v[1]->pos.y < v[0]->pos.y) std::swap(v[0], v[1]);
  const int y0 = std::max(box.y0, Cover(v[0]->pos.y)), y1 = std::min(box.y1, Cover(v[2]->pos.y));
  if (y0 >= y1) return;
  const glm::vec2 e1 = b.pos - a.pos, e2 = c.pos - a.pos;
  const float area = e1.x * e2.y - e1.y * e2.x;
  if (std::abs(area) < 1e-6f) return;
  TriangleSetup t{&a,
                  y0,
                  y1,
                  Edge(*v[0], *v[2]),
                  Edge(*v[0], *v[1]),
                  Edge(*v[1], *v[2]),
                  v[1]->pos.y,
                  std::memcmp(a.rgba, b.rgba, 4) == 0 && std::memcmp(a.rgba, c.rgba, 4) == 0,
                  {0, 0, 0, 0},
                  {0, 0, 0, 0},
                  0,
                  0,
                  0,
                  0};
  if (!t.uniform)
    for (int k = 0; k < 4; ++k) {
      const float d1 = float(b.rgba[k]) - float(a.rgba[k]),
                  d2 = float(c.rgba[k]) - float(a.rgba[k]);
      t.gx[k] = (d1 * e2.y - d2 * e1.y) / area;
      t.gy[k] = (d2 * e1.x - d1 * e2.x) / area;
    }
  if (texels) {
    const float du1 = (b.uv.x - a.uv.x) * float(texW), du2 = (c.uv.x - a.uv.x) * float(texW);
    const float dv1 = (b.uv.y - a.uv.y) * float(texH), dv2 = (c.uv.y - a.uv.y) * float(texH);
    t.ux = (du1 * e2.y - du2 * e1.y) / area;
    t.uy = (du2 * e1.x - du1 * e2.x) / area;
    t.vx = (dv1 * e2.y - dv2 * e1.y) / area;
    t.vy = (dv2 * e1.x - dv1 * e2.x) / area;
    return TexturedRows(t, box, blend, texels, texW, texH);
  }
  if (t.uniform) return SolidRows(t, box, blend);
  GradientRows(t, box, blend);
}

void SoftRaster::SolidRows(const TriangleSetup& t, const Box& box, BlendMode blend) {
  const SpanColour solid = MakeSpan(t.a->rgba, blend);
  int x0, x1;
  for (int y = t.y0; y < t.y1; ++y)
    if (t.Row(y, box, x0, x1))
      DrawSpan(pixels_ + std::size_t(y) * std::size_t(pitch_), x0, x1, solid);
}

void SoftRaster::GradientRows(const TriangleSetup& t, const Box& box, BlendMode blend) {
  const RectVertex& a = *t.a;
  const int at[4] = {r_, 1, b_, 3};  // where each channel goes in a target pixel
  int x0, x1;
  for (int y = t.y0; y < t.y1; ++y) {
    if (!t.Row(y, box, x0, x1)) continue;
    const int n = x1 - x0;
    const float dy = float(y) + 0.5f - a.pos.y, dx0 = float(x0) + 0.5f - a.pos.x;
    // The row's colours first (in the target's byte order), then blended as one run.
    row_.resize(std::size_t(n) * 4);
#if LUMIVO_SSE2
    if (kSse2) {
      // The four channels of a pixel side by side: the very sums of the loop below.
      alignas(16) float base[4], stepX[4], stepY[4];
      for (int k = 0; k < 4; ++k)
        base[at[k]] = float(a.rgba[k]), stepX[at[k]] = t.gx[k], stepY[at[k]] = t.gy[k];
      const __m128 sx = _mm_load_ps(stepX);
      const __m128 sv =
          _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_load_ps(base), _mm_mul_ps(sx, _mm_set1_ps(dx0))),
                                _mm_mul_ps(_mm_load_ps(stepY), _mm_set1_ps(dy))),
                     _mm_set1_ps(0.5f));
      const __m128 lo = _mm_setzero_ps(), hi = _mm_set1_ps(255.0f);
      const __m128i zero = _mm_setzero_si128();
      uint8_t* o = row_.data();
      for (int i = 0; i < n; ++i, o += 4) {
        const __m128i c = _mm_cvttps_epi32(
            _mm_min_ps(_mm_max_ps(_mm_add_ps(sv, _mm_mul_ps(sx, _mm_set1_ps(float(i)))), lo), hi));
        const int32_t px = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(c, zero), zero));
        std::memcpy(o, &px, 4);
      }
    } else
#endif
    {
      for (int k = 0; k < 4; ++k) {
        const float start = float(a.rgba[k]) + t.gx[k] * dx0 + t.gy[k] * dy + 0.5f;
        uint8_t* o = row_.data() + at[k];
        for (int i = 0; i < n; ++i)
          o[std::size_t(i) * 4] = uint8_t(std::clamp(start + t.gx[k] * float(i), 0.0f, 255.0f));
      }
    }
    uint8_t* p = pixels_ + std::size_t(y) * std::size_t(pitch_) + std::size_t(x0) * 4;
    if (blend == BlendMode::None) {
      std::memcpy(p, row_.data(), std::size_t(n) * 4);
    } else {
      static const uint8_t kWhite[4] = {255, 255, 255, 255};
      TintRun(row_.data(), p, n, kWhite, blend == BlendMode::Additive);
    }
  }
}

void SoftRaster::TexturedRows(const TriangleSetup& t, const Box& box, BlendMode blend,
                              const uint8_t* texels, int texW, int texH) {
  const RectVertex& a = *t.a;
  const bool uniform = t.uniform;
  const bool plain =
      uniform && a.rgba[0] == 255 && a.rgba[1] == 255 && a.rgba[2] == 255 && a.rgba[3] == 255;
  const bool copy = plain && blend == BlendMode::None;  // a stamp being made: texels as they are
  // The row's texels gathered in the target's byte order, then tinted and blended as a run.
  const bool runs =
      copy || (uniform && (blend == BlendMode::Alpha || blend == BlendMode::Additive));
  const bool fits = int64_t(texW) * texH < (int64_t(1) << 31);  // texel numbers as 32-bit lanes
  const int32_t su = int32_t(t.ux * 65536.0f), sv = int32_t(t.vx * 65536.0f);
  uint8_t tint[4];
  tint[r_] = a.rgba[0], tint[1] = a.rgba[1], tint[b_] = a.rgba[2], tint[3] = a.rgba[3];
  texRows_.clear();
  int x0, x1;
  for (int y = t.y0; y < t.y1; ++y) {
    if (!t.Row(y, box, x0, x1)) continue;
    const float dy = float(y) + 0.5f - a.pos.y;
    const float dx0 = float(x0) + 0.5f - a.pos.x;
    // Texel coordinates in 16.16 fixed point, stepped along the span.
    int32_t fu = int32_t((a.uv.x * float(texW) + t.ux * dx0 + t.uy * dy) * 65536.0f);
    int32_t fv = int32_t((a.uv.y * float(texH) + t.vx * dx0 + t.vy * dy) * 65536.0f);
    uint8_t* p = pixels_ + std::size_t(y) * std::size_t(pitch_) + std::size_t(x0) * 4;
    if (runs) {
      const int n = x1 - x0;
      if (k512 && !copy && fits) {
        texRows_.push_back({p, fu, fv, n});  // drawn together below, the tint made ready once
        continue;
      }
      if (k512 && copy && fits) {
        wide::TexelCopy512(texels, texW, texH, fu, fv, su, sv, n, p, r_ != 0);
        continue;
      }
      row_.resize(std::size_t(n) * 4);
      uint8_t* o = copy ? p : row_.data();
#if LUMIVO_WIDE_KERNELS
      if (kWide && fits) {
        wide::TexelCopy256(texels, texW, texH, fu, fv, su, sv, n, o, r_ != 0);
      } else
#endif
      {
        for (int i = 0; i < n; ++i, o += 4, fu += su, fv += sv) {
          const int tx = std::min(std::max(fu >> 16, 0), texW - 1),
                    ty = std::min(std::max(fv >> 16, 0), texH - 1);
          const uint8_t* tx4 = texels + (std::size_t(ty) * std::size_t(texW) + std::size_t(tx)) * 4;
          o[r_] = tx4[0], o[1] = tx4[1], o[b_] = tx4[2], o[3] = tx4[3];
        }
      }
      if (!copy) TintRun(row_.data(), p, n, tint, blend == BlendMode::Additive);
      continue;
    }
    // Pixel by pixel: a colour that changes over the triangle, or blending left to Pixel.
    for (int x = x0; x < x1; ++x, p += 4, fu += su, fv += sv) {
      const int tx = std::min(std::max(fu >> 16, 0), texW - 1),
                ty = std::min(std::max(fv >> 16, 0), texH - 1);
      const uint8_t* tx4 = texels + (std::size_t(ty) * std::size_t(texW) + std::size_t(tx)) * 4;
      if (tx4[3] == 0 && blend != BlendMode::None) continue;  // most of a ring or a glow is clear
      if (plain) {
        Pixel(p, tx4[0], tx4[1], tx4[2], tx4[3], blend);
        continue;
      }
      uint32_t cr = a.rgba[0], cg = a.rgba[1], cb = a.rgba[2], ca = a.rgba[3];
      if (!uniform) {
        const float dx = float(x) + 0.5f - a.pos.x;
        auto channel = [&](int k) {
          return uint32_t(
              std::clamp(float(a.rgba[k]) + t.gx[k] * dx + t.gy[k] * dy + 0.5f, 0.0f, 255.0f));
        };
        cr = channel(0), cg = channel(1), cb = channel(2), ca = channel(3);
      }
      Pixel(p, Div255(tx4[0] * cr), Div255(tx4[1] * cg), Div255(tx4[2] * cb), Div255(tx4[3] * ca),
            blend);
    }
  }
  if (!texRows_.empty())
    wide::TexelRows512(texRows_.data(), int(texRows_.size()), texels, texW, texH, su, sv, tint,
                       blend == BlendMode::Additive, r_ != 0);
}

}  // namespace platform
