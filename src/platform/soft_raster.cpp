#include "platform/soft_raster.h"

#include "platform/wide_runs.h"
#include "platform/wide_spans.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define LUMIVO_AVX2 1
#else
#define LUMIVO_AVX2 0
#endif

namespace platform {

namespace {

inline uint32_t Div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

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
#if defined(__SSE2__)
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

#if LUMIVO_AVX2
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

// The pixels of a run, tinted: t = s * tint / 255 on every channel (tint in the pixels' byte
// order), then d = (t * a + d * (255 - a)) / 255 with alpha's source taken as 255 (Alpha), or
// d += t * a / 255 held at 255, alpha kept (Additive): the sums Pixel makes. A clear pixel
// changes nothing either way, so short gaps inside a run cost nothing wrong.
void TintRun(const uint8_t* s, uint8_t* d, int n, const uint8_t tint[4], bool add) {
  const bool plain = tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255;
  if (k512) return wide::TintRun512(s, d, n, tint, add);
#if LUMIVO_AVX2
  if (kWide) return wide::TintRun256(s, d, n, tint, add);
#endif
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
  const __m128i tv =
      _mm_set_epi16(tint[3], tint[2], tint[1], tint[0], tint[3], tint[2], tint[1], tint[0]);
  auto div255 = [&](__m128i v) {
    v = _mm_add_epi16(v, c128);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  auto two = [&](__m128i s16, __m128i d16) {
    if (!plain) s16 = div255(_mm_mullo_epi16(s16, tv));
    __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    if (add) return _mm_add_epi16(d16, _mm_and_si128(div255(_mm_mullo_epi16(s16, a)), keep));
    const __m128i src = _mm_or_si128(_mm_and_si128(s16, keep), alpha255);
    return div255(
        _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a))));
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + std::size_t(i) * 4));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + std::size_t(i) * 4));
    const __m128i lo = two(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
    const __m128i hi = two(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
    // packus holds each sum at 255, which is what adding asks for.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + std::size_t(i) * 4), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) {
    const uint8_t* p = s + std::size_t(i) * 4;
    uint8_t* q = d + std::size_t(i) * 4;
    uint32_t t[4] = {p[0], p[1], p[2], p[3]};
    if (!plain)
      for (int k = 0; k < 4; ++k) t[k] = Div255(t[k] * tint[k]);
    const uint32_t a = t[3], inv = 255 - a;
    if (add) {
      for (int k = 0; k < 3; ++k) q[k] = uint8_t(std::min<uint32_t>(255, q[k] + Div255(t[k] * a)));
      continue;
    }
    for (int k = 0; k < 3; ++k) q[k] = uint8_t(Div255(t[k] * a + q[k] * inv));
    q[3] = uint8_t(Div255(255 * a + q[3] * inv));
  }
}

}  // namespace

namespace {

// Bit x of `shown`: pixel x of the row is not clear.
void RowMasks(const uint8_t* row, int w, uint64_t* shown) {
  std::fill(shown, shown + (w + 63) / 64, 0);
  int x = 0;
  if (k512) x = wide::RowMasks512(row, w, shown);
#if LUMIVO_AVX2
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
  // Two channels per 32-bit word (R and B, G and A, 16 bits each): the colour already times
  // its alpha, the pixel times the rest, then both divided by 255 with rounding.
  s.kind = SpanColour::Kind::Blend;
  s.inv = 255 - a;
  s.srb = (uint32_t(c[r_ == 0 ? 0 : 2]) | uint32_t(c[r_ == 0 ? 2 : 0]) << 16) * a;
  s.sga = (uint32_t(c[1]) | 255u << 16) * a;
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
      int i = 0;
#if defined(__SSE2__)
      const __m128i four = _mm_set1_epi32(int32_t(s.fill));
      for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + std::size_t(i) * 4), four);
#endif
      for (; i < n; ++i) std::memcpy(p + std::size_t(i) * 4, &s.fill, 4);
      return;
    }
    case SpanColour::Kind::Add: {
      int i = 0;
#if defined(__SSE2__)
      // Adding held at 255 is a saturating add of bytes; alpha gets nothing added.
      uint32_t word;
      std::memcpy(&word, s.add, 4);
      const __m128i add = _mm_set1_epi32(int32_t(word & 0x00FFFFFFu));
      for (; i + 4 <= n; i += 4, p += 16) {
        __m128i* q = reinterpret_cast<__m128i*>(p);
        _mm_storeu_si128(q, _mm_adds_epu8(_mm_loadu_si128(q), add));
      }
#endif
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
  const uint32_t inv = s.inv;
  auto div = [](uint32_t v) {
    v += 0x00800080u;
    return ((v + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  };
  if (k512) {
    wide::BlendSpan512(p, n, s.lanes, uint16_t(inv));
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  {
    // The same sums on two pixels' eight channels at once, four pixels a step (eight where
    // the processor has the wider registers).
    const short s0 = short(s.lanes[0]), s1 = short(s.lanes[1]), s2 = short(s.lanes[2]),
                s3 = short(s.lanes[3]);
#if LUMIVO_AVX2
    if (kWide && n >= 8) i = wide::BlendSpan256(p, n, s.lanes, uint16_t(inv));
#endif
    const __m128i sv = _mm_set_epi16(s3, s2, s1, s0, s3, s2, s1, s0);
    const __m128i iv = _mm_set1_epi16(short(inv));
    const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128);
    auto two = [&](__m128i d16) {
      __m128i v = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d16, iv), sv), c128);
      return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
      __m128i* q = reinterpret_cast<__m128i*>(p + std::size_t(i) * 4);
      const __m128i dv = _mm_loadu_si128(q);
      _mm_storeu_si128(
          q, _mm_packus_epi16(two(_mm_unpacklo_epi8(dv, zero)), two(_mm_unpackhi_epi8(dv, zero))));
    }
    if (i < n && x0 + i + 4 <= width_) {
      // The last one to three pixels: four blended, the ones past the span put back as they
      // were (still inside the row).
      __m128i* q = reinterpret_cast<__m128i*>(p + std::size_t(i) * 4);
      const __m128i dv = _mm_loadu_si128(q);
      const __m128i out =
          _mm_packus_epi16(two(_mm_unpacklo_epi8(dv, zero)), two(_mm_unpackhi_epi8(dv, zero)));
      const int left = n - i;  // 1 to 3
      const __m128i lane = _mm_set_epi32(3, 2, 1, 0);
      const __m128i mine = _mm_cmplt_epi32(lane, _mm_set1_epi32(left));
      _mm_storeu_si128(q, _mm_or_si128(_mm_and_si128(mine, out), _mm_andnot_si128(mine, dv)));
      return;
    }
  }
#endif
  for (p += std::size_t(i) * 4; i < n; ++i, p += 4) {
    uint32_t d;
    std::memcpy(&d, p, 4);
    const uint32_t rb = div((d & 0x00FF00FFu) * inv + s.srb);
    const uint32_t ga = div(((d >> 8) & 0x00FF00FFu) * inv + s.sga);
    d = rb | (ga << 8);
    std::memcpy(p, &d, 4);
  }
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
#if LUMIVO_AVX2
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

#if LUMIVO_AVX2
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
#if LUMIVO_AVX2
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
#if LUMIVO_AVX2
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
  const Edge long_(*v[0], *v[2]), upper(*v[0], *v[1]), lower(*v[1], *v[2]);
  const glm::vec2 e1 = b.pos - a.pos, e2 = c.pos - a.pos;
  const float area = e1.x * e2.y - e1.y * e2.x;
  if (std::abs(area) < 1e-6f) return;
  const bool uniform = std::memcmp(a.rgba, b.rgba, 4) == 0 && std::memcmp(a.rgba, c.rgba, 4) == 0;
  // Colour as a plane over the triangle: value at a, change per pixel in x and in y.
  float gx[4] = {0, 0, 0, 0}, gy[4] = {0, 0, 0, 0};
#if defined(__SSE2__)
  // The colour's planes in the target's byte order, for the rows below: the four channels'
  // sums side by side.
  const int order[4] = {r_ == 0 ? 0 : 2, 1, r_ == 0 ? 2 : 0, 3};  // source channel of each byte
  const __m128 base = _mm_setr_ps(float(a.rgba[order[0]]), float(a.rgba[order[1]]),
                                  float(a.rgba[order[2]]), float(a.rgba[3]));
  __m128 stepX = _mm_setzero_ps(), stepY = _mm_setzero_ps();
  if (!uniform) {
    const __m128 d1 = _mm_sub_ps(_mm_setr_ps(float(b.rgba[order[0]]), float(b.rgba[order[1]]),
                                             float(b.rgba[order[2]]), float(b.rgba[3])),
                                 base);
    const __m128 d2 = _mm_sub_ps(_mm_setr_ps(float(c.rgba[order[0]]), float(c.rgba[order[1]]),
                                             float(c.rgba[order[2]]), float(c.rgba[3])),
                                 base);
    const __m128 av = _mm_set1_ps(area);
    stepX = _mm_div_ps(
        _mm_sub_ps(_mm_mul_ps(d1, _mm_set1_ps(e2.y)), _mm_mul_ps(d2, _mm_set1_ps(e1.y))), av);
    stepY = _mm_div_ps(
        _mm_sub_ps(_mm_mul_ps(d2, _mm_set1_ps(e1.x)), _mm_mul_ps(d1, _mm_set1_ps(e2.x))), av);
    // The textured path below takes them by channel.
    alignas(16) float sx[4], sy[4];
    _mm_store_ps(sx, stepX);
    _mm_store_ps(sy, stepY);
    for (int k = 0; k < 4; ++k) gx[order[k]] = sx[k], gy[order[k]] = sy[k];
  }
#else
  if (!uniform) {
    for (int k = 0; k < 4; ++k) {
      const float d1 = float(b.rgba[k]) - float(a.rgba[k]),
                  d2 = float(c.rgba[k]) - float(a.rgba[k]);
      gx[k] = (d1 * e2.y - d2 * e1.y) / area;
      gy[k] = (d2 * e1.x - d1 * e2.x) / area;
    }
  }
#endif
  // Texture coordinates (in texels) as planes too.
  float ux = 0, uy = 0, vx = 0, vy = 0;
  if (texels) {
    const float du1 = (b.uv.x - a.uv.x) * float(texW), du2 = (c.uv.x - a.uv.x) * float(texW);
    const float dv1 = (b.uv.y - a.uv.y) * float(texH), dv2 = (c.uv.y - a.uv.y) * float(texH);
    ux = (du1 * e2.y - du2 * e1.y) / area;
    uy = (du2 * e1.x - du1 * e2.x) / area;
    vx = (dv1 * e2.y - dv2 * e1.y) / area;
    vy = (dv2 * e1.x - dv1 * e2.x) / area;
  }
  texRows_.clear();
  const SpanColour solid = uniform && !texels ? MakeSpan(a.rgba, blend) : SpanColour{};
  for (int y = y0; y < y1; ++y) {
    const float yc = float(y) + 0.5f;
    const float xa = long_.At(yc);
    const float xb = yc < v[1]->pos.y ? upper.At(yc) : lower.At(yc);
    int first, past;
    Cover2(std::min(xa, xb), std::max(xa, xb), first, past);
    const int x0 = std::max(box.x0, first);
    const int x1 = std::min(box.x1, past);
    if (x0 >= x1) continue;
    uint8_t* row = pixels_ + std::size_t(y) * std::size_t(pitch_);
    if (texels) {
      const float dy = yc - a.pos.y;
      const float dx0 = float(x0) + 0.5f - a.pos.x;
      // Texel coordinates in 16.16 fixed point, stepped along the span.
      int32_t fu = int32_t((a.uv.x * float(texW) + ux * dx0 + uy * dy) * 65536.0f);
      int32_t fv = int32_t((a.uv.y * float(texH) + vx * dx0 + vy * dy) * 65536.0f);
      const int32_t su = int32_t(ux * 65536.0f), sv = int32_t(vx * 65536.0f);
      const bool plain =
          uniform && a.rgba[0] == 255 && a.rgba[1] == 255 && a.rgba[2] == 255 && a.rgba[3] == 255;
      uint8_t* p = row + std::size_t(x0) * 4;
      const bool copy =
          plain && blend == BlendMode::None;  // a stamp being made: texels as they are
      if (copy || (uniform && (blend == BlendMode::Alpha || blend == BlendMode::Additive))) {
        // The row's texels gathered in the target's byte order, then tinted and blended as a run.
        const int n = x1 - x0;
        const bool fits =
            int64_t(texW) * texH < (int64_t(1) << 31);  // texel numbers as 32-bit lanes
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
#if LUMIVO_AVX2
        if (kWide && fits) {
          wide::TexelCopy256(texels, texW, texH, fu, fv, su, sv, n, o, r_ != 0);
        } else
#endif
        {
          for (int i = 0; i < n; ++i, o += 4, fu += su, fv += sv) {
            const int tx = std::min(std::max(fu >> 16, 0), texW - 1),
                      ty = std::min(std::max(fv >> 16, 0), texH - 1);
            const uint8_t* t = texels + (std::size_t(ty) * std::size_t(texW) + std::size_t(tx)) * 4;
            o[r_] = t[0], o[1] = t[1], o[b_] = t[2], o[3] = t[3];
          }
        }
        if (copy) continue;
        uint8_t tint[4];
        tint[r_] = a.rgba[0], tint[1] = a.rgba[1], tint[b_] = a.rgba[2], tint[3] = a.rgba[3];
        TintRun(row_.data(), p, n, tint, blend == BlendMode::Additive);
        continue;
      }
      for (int x = x0; x < x1; ++x, p += 4, fu += su, fv += sv) {
        const int tx = std::min(std::max(fu >> 16, 0), texW - 1),
                  ty = std::min(std::max(fv >> 16, 0), texH - 1);
        const uint8_t* t = texels + (std::size_t(ty) * std::size_t(texW) + std::size_t(tx)) * 4;
        if (t[3] == 0 && blend != BlendMode::None) continue;  // most of a ring or a glow is clear
        if (plain) {
          Pixel(p, t[0], t[1], t[2], t[3], blend);
          continue;
        }
        uint32_t cr = a.rgba[0], cg = a.rgba[1], cb = a.rgba[2], ca = a.rgba[3];
        if (!uniform) {
          const float dx = float(x) + 0.5f - a.pos.x;
          cr =
              uint32_t(std::clamp(float(a.rgba[0]) + gx[0] * dx + gy[0] * dy + 0.5f, 0.0f, 255.0f));
          cg =
              uint32_t(std::clamp(float(a.rgba[1]) + gx[1] * dx + gy[1] * dy + 0.5f, 0.0f, 255.0f));
          cb =
              uint32_t(std::clamp(float(a.rgba[2]) + gx[2] * dx + gy[2] * dy + 0.5f, 0.0f, 255.0f));
          ca =
              uint32_t(std::clamp(float(a.rgba[3]) + gx[3] * dx + gy[3] * dy + 0.5f, 0.0f, 255.0f));
        }
        Pixel(p, Div255(t[0] * cr), Div255(t[1] * cg), Div255(t[2] * cb), Div255(t[3] * ca), blend);
      }
      continue;
    }
    if (uniform) {
      DrawSpan(row, x0, x1, solid);
      continue;
    }
    const int n = x1 - x0;
    const float dy = yc - a.pos.y, dx0 = float(x0) + 0.5f - a.pos.x;
#if defined(__SSE2__)
    {
      // The four channels of a pixel side by side (in the target's order): the very sums
      // below, a pixel a step.
      const __m128 sv = _mm_add_ps(_mm_add_ps(_mm_add_ps(base, _mm_mul_ps(stepX, _mm_set1_ps(dx0))),
                                              _mm_mul_ps(stepY, _mm_set1_ps(dy))),
                                   _mm_set1_ps(0.5f));
      const __m128 lo = _mm_setzero_ps(), hi = _mm_set1_ps(255.0f);
      auto colour = [&](float fi) {  // 32-bit lanes
        return _mm_cvttps_epi32(
            _mm_min_ps(_mm_max_ps(_mm_add_ps(sv, _mm_mul_ps(stepX, _mm_set1_ps(fi))), lo), hi));
      };
      // Two pixels a step (eight 16-bit lanes), each blended as it is worked out with the
      // sums TintRun makes; an odd last one alone.
      uint8_t* p = row + std::size_t(x0) * 4;
      const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128),
                    c255 = _mm_set1_epi16(255);
      const __m128i keep = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
      const __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
      auto div255 = [&](__m128i v) {
        v = _mm_add_epi16(v, c128);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
      };
      auto mix = [&](__m128i t, __m128i d) {  // t, d: two pixels in 16-bit lanes
        if (blend == BlendMode::None) return t;
        __m128i a16 = _mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 3, 3, 3));
        a16 = _mm_shufflehi_epi16(a16, _MM_SHUFFLE(3, 3, 3, 3));
        if (blend == BlendMode::Additive)
          return _mm_add_epi16(d, _mm_and_si128(div255(_mm_mullo_epi16(t, a16)), keep));
        const __m128i src = _mm_or_si128(_mm_and_si128(t, keep), alpha255);
        return div255(
            _mm_add_epi16(_mm_mullo_epi16(src, a16), _mm_mullo_epi16(d, _mm_sub_epi16(c255, a16))));
      };
      float fi = 0.0f;
      int i = 0;
      for (; i + 2 <= n; i += 2, p += 8, fi += 2.0f) {
        const __m128i t = _mm_packs_epi32(colour(fi), colour(fi + 1.0f));
        const __m128i d =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(mix(t, d), zero));
      }
      if (i < n) {
        int32_t px;
        std::memcpy(&px, p, 4);
        const __m128i t = _mm_packs_epi32(colour(fi), zero);
        const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(px), zero);
        px = _mm_cvtsi128_si32(_mm_packus_epi16(mix(t, d), zero));
        std::memcpy(p, &px, 4);
      }
      continue;
    }
#else
    // Colours across the row first (in the target's byte order), then blended as one run.
    row_.resize(std::size_t(n) * 4);
    const int at[4] = {r_, 1, b_, 3};
    for (int k = 0; k < 4; ++k) {
      const float start = float(a.rgba[k]) + gx[k] * dx0 + gy[k] * dy + 0.5f;
      uint8_t* o = row_.data() + at[k];
      for (int i = 0; i < n; ++i)
        o[std::size_t(i) * 4] = uint8_t(std::clamp(start + gx[k] * float(i), 0.0f, 255.0f));
    }
#endif
    uint8_t* p = row + std::size_t(x0) * 4;
    if (blend == BlendMode::None) {
      std::memcpy(p, row_.data(), std::size_t(n) * 4);
    } else {
      static const uint8_t kWhite[4] = {255, 255, 255, 255};
      TintRun(row_.data(), p, n, kWhite, blend == BlendMode::Additive);
    }
  }
  if (!texRows_.empty()) {
    uint8_t tint[4];
    tint[r_] = a.rgba[0], tint[1] = a.rgba[1], tint[b_] = a.rgba[2], tint[3] = a.rgba[3];
    wide::TexelRows512(texRows_.data(), int(texRows_.size()), texels, texW, texH,
                       int32_t(ux * 65536.0f), int32_t(vx * 65536.0f), tint,
                       blend == BlendMode::Additive, r_ != 0);
  }
}

}  // namespace platform
