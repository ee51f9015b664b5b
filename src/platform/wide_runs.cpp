/*
 * Blends, copies and scans rows of four-byte pixels, eight at a time with AVX2 or sixteen with
 * AVX-512. A drawing function builds its tint's constants, then passes runs of pixels to inlined
 * helpers that widen bytes to 16-bit lanes, tint and blend them, and pack them back. WidestAllowed
 * reads a cap from the environment, and Has256 and Has512 combine it with what the processor
 * offers. The kernels do not test the processor themselves, so a caller has to ask first. Without
 * LUMIVO_WIDE_KERNELS the same names exist as stubs and the wide tests answer false.
 */
#include "platform/wide_runs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/soft_raster.h"

#if LUMIVO_WIDE_KERNELS
#include <immintrin.h>
#endif

namespace platform::wide {

// The variable is read on the first call and the answer kept, so a later change to it has no
// effect. An unset or unknown value sets no cap below 512.
int WidestAllowed() {
  static const int widest = [] {
    const char* v = std::getenv("LUMIVO_SIMD");
    if (!v) return 512;
    if (std::strcmp(v, "portable") == 0) return 0;
    if (std::strcmp(v, "sse2") == 0) return 128;
    if (std::strcmp(v, "avx2") == 0) return 256;
    return 512;
  }();
  return widest;
}

// SSE2 is settled when the program is compiled: a build that defines __SSE2__ already requires it,
// so only the cap is left to check.
bool Has128() {
#if defined(__SSE2__) && !defined(LUMIVO_PORTABLE_ONLY)
  return WidestAllowed() >= 128;
#else
  return false;
#endif
}

#if LUMIVO_WIDE_KERNELS

namespace {

// The target attribute allows AVX2 in these functions alone, while the rest of the program keeps
// its own baseline. An always_inline function can only go into a caller with the same features,
// which is why the public functions repeat the target.
#define LUMIVO_WIDE __attribute__((target("avx2"), always_inline)) inline
// The same sums eight pixels a step, on processors that have the wider registers. The
// constants of a tint, made once for every run drawn with it.
struct WideTint {
  // keep masks the three colour lanes of a pixel, alpha255 holds 255 in the alpha lane only, tv is
  // the tint in each pixel, and iota numbers the lanes for the mask of a run's tail.
  __m256i zero, keep, alpha255, c255, c128, c257, tv, iota;
  bool add, plain;
};

LUMIVO_WIDE WideTint MakeWideTint(const uint8_t tint[4], bool add) {
  WideTint w;
  w.zero = _mm256_setzero_si256();
  // _mm256_set_epi16 takes the highest lane first, so each 0 falls on lane 3 of a pixel, its
  // alpha. The tint below is listed backwards for the same reason.
  w.keep = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
  w.alpha255 = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  w.c255 = _mm256_set1_epi16(255);
  w.c128 = _mm256_set1_epi16(128);
  w.c257 = _mm256_set1_epi16(257);
  w.tv = _mm256_set_epi16(tint[3], tint[2], tint[1], tint[0], tint[3], tint[2], tint[1], tint[0],
                          tint[3], tint[2], tint[1], tint[0], tint[3], tint[2], tint[1], tint[0]);
  w.iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  w.add = add;
  // Multiplying by 255 and dividing by 255 gives the value back, so a plain tint can skip that
  // step without changing a pixel.
  w.plain = tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255;
  return w;
}

// (v + 128 + ((v + 128) >> 8)) >> 8 is ((v + 128) * 257) >> 16 for every v up to 255 * 255:
// one multiply instead of two shifts and an add.
LUMIVO_WIDE __m256i WideDiv255(const WideTint& w, __m256i v) {
  // For 200 * 128 = 25600: (25600 + 128) * 257 >> 16 is 100, the rounded quotient. The largest
  // input, 65025, is 65153 after the addition and still fits an unsigned 16-bit lane.
  return _mm256_mulhi_epu16(_mm256_add_epi16(v, w.c128), w.c257);
}

// Four pixels in 16-bit lanes (source, target) to the target's new ones.
LUMIVO_WIDE __m256i WideTwo(const WideTint& w, __m256i s16, __m256i d16) {
  // The tint scales alpha as well as colour. It has to come before alpha is spread, so that a
  // tint's alpha fades the pixel.
  if (!w.plain) s16 = WideDiv255(w, _mm256_mullo_epi16(s16, w.tv));
  // Copies each pixel's alpha, lane 3, over its four lanes. The two shuffles are both needed: one
  // changes the low and the other the high four lanes of each 128-bit half.
  __m256i a = _mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  // Adding: colour 200 at alpha 128 adds 100. On a target of 180 that makes 280, which fits the
  // 16-bit lane and is cut to 255 when packed. keep zeroes the alpha lane, so the target's alpha
  // does not change.
  if (w.add)
    return _mm256_add_epi16(d16,
                            _mm256_and_si256(WideDiv255(w, _mm256_mullo_epi16(s16, a)), w.keep));
  // Mixing: colour 200 at alpha 128 over 100 is (200 * 128 + 100 * 127) / 255, or 150. The
  // source's alpha lane is set to 255 so that alpha is not multiplied by itself: an opaque target
  // stays opaque, and a target alpha of 0 becomes 128.
  const __m256i src = _mm256_or_si256(_mm256_and_si256(s16, w.keep), w.alpha255);
  // The weights a and 255 - a add up to 255, so the sum of the two products is at most 255 * 255
  // and cannot overflow.
  return WideDiv255(w, _mm256_add_epi16(_mm256_mullo_epi16(src, a),
                                        _mm256_mullo_epi16(d16, _mm256_sub_epi16(w.c255, a))));
}

LUMIVO_WIDE __m256i WideEight(const WideTint& w, __m256i sv, __m256i dv) {
  // Unpacking works within each 128-bit half: lo gets pixels 0, 1, 4, 5 and hi gets 2, 3, 6, 7.
  // packus works by halves too, which puts them back in order.
  const __m256i lo = WideTwo(w, _mm256_unpacklo_epi8(sv, w.zero), _mm256_unpacklo_epi8(dv, w.zero));
  const __m256i hi = WideTwo(w, _mm256_unpackhi_epi8(sv, w.zero), _mm256_unpackhi_epi8(dv, w.zero));
  // packus holds each sum at 255, which is what adding asks for.
  return _mm256_packus_epi16(lo, hi);
}

// A whole run, its last pixels (fewer than eight) under a mask: a short run is one step.
LUMIVO_WIDE void WideRun(const WideTint& w, const uint8_t* s, uint8_t* d, int n) {
  // n counts pixels, not bytes. A run of 11 is one full step and a masked step of 3.
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + std::size_t(i) * 4));
    __m256i* q = reinterpret_cast<__m256i*>(d + std::size_t(i) * 4);
    _mm256_storeu_si256(q, WideEight(w, sv, _mm256_loadu_si256(q)));
  }
  if (i == n) return;
  // With 3 pixels left, 3 > 0, 1, 2 turns on the first three lanes. Lanes that are off are neither
  // read nor written, so a run may end at the very end of its buffer.
  const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), w.iota);
  const __m256i sv =
      _mm256_maskload_epi32(reinterpret_cast<const int*>(s + std::size_t(i) * 4), mask);
  int* q = reinterpret_cast<int*>(d + std::size_t(i) * 4);
  _mm256_maskstore_epi32(q, mask, WideEight(w, sv, _mm256_maskload_epi32(q, mask)));
}

// The foundation set has no arithmetic on 16-bit lanes; that comes with avx512bw, so both are
// required.
#define LUMIVO_512 __attribute__((target("avx512f,avx512bw"), always_inline)) inline

// A tint's constants, made once for every run drawn with it.
struct Tint {
  // The same constants as WideTint but for iota: here a tail is masked by a bit per lane, which
  // needs no lane numbers.
  __m512i zero, keep, alpha255, c255, c128, c257, tv;
  bool add, plain;
};

LUMIVO_512 Tint MakeTint(const uint8_t tint[4], bool add) {
  Tint w;
  w.zero = _mm512_setzero_si512();
  w.keep = _mm512_set1_epi64(0x0000FFFFFFFFFFFFll);      // the colour lanes of each pixel
  w.alpha255 = _mm512_set1_epi64(0x00FF000000000000ll);  // alpha's own source: 255
  w.c255 = _mm512_set1_epi16(255);
  w.c128 = _mm512_set1_epi16(128);
  w.c257 = _mm512_set1_epi16(257);
  // One pixel as a 64-bit number with red's place, lane 0, lowest: a tint of 1, 2, 3, 4 becomes
  // 0x0004000300020001.
  w.tv = _mm512_set1_epi64(int64_t(uint64_t(tint[0]) | uint64_t(tint[1]) << 16 |
                                   uint64_t(tint[2]) << 32 | uint64_t(tint[3]) << 48));
  w.add = add;
  w.plain = tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255;
  return w;
}

// The same rounding as WideDiv255, so both widths produce the same pixels.
LUMIVO_512 __m512i Div(const Tint& w, __m512i v) {
  return _mm512_mulhi_epu16(_mm512_add_epi16(v, w.c128), w.c257);
}

// Eight pixels in 16-bit lanes (source, target) to the target's new ones.
LUMIVO_512 __m512i Eight(const Tint& w, __m512i s16, __m512i d16) {
  // The steps and their order match WideTwo; a change to the blending has to be made in both, or
  // the picture would depend on the processor.
  if (!w.plain) s16 = Div(w, _mm512_mullo_epi16(s16, w.tv));
  __m512i a = _mm512_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm512_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  if (w.add)
    return _mm512_add_epi16(d16, _mm512_and_si512(Div(w, _mm512_mullo_epi16(s16, a)), w.keep));
  const __m512i src = _mm512_or_si512(_mm512_and_si512(s16, w.keep), w.alpha255);
  return Div(w, _mm512_add_epi16(_mm512_mullo_epi16(src, a),
                                 _mm512_mullo_epi16(d16, _mm512_sub_epi16(w.c255, a))));
}

LUMIVO_512 __m512i Sixteen(const Tint& w, __m512i sv, __m512i dv) {
  // Again by 128-bit groups: lo holds pixels 0, 1, 4, 5, 8, 9, 12, 13 and hi the others, and
  // packus restores the order.
  const __m512i lo = Eight(w, _mm512_unpacklo_epi8(sv, w.zero), _mm512_unpacklo_epi8(dv, w.zero));
  const __m512i hi = Eight(w, _mm512_unpackhi_epi8(sv, w.zero), _mm512_unpackhi_epi8(dv, w.zero));
  return _mm512_packus_epi16(lo, hi);  // holds each sum at 255, as adding asks
}

LUMIVO_512 void Run(const Tint& w, const uint8_t* s, uint8_t* d, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i sv = _mm512_loadu_si512(s + std::size_t(i) * 4);
    _mm512_storeu_si512(d + std::size_t(i) * 4,
                        Sixteen(w, sv, _mm512_loadu_si512(d + std::size_t(i) * 4)));
  }
  if (i == n) return;
  // Between 1 and 15 pixels are left here, so the shift is in range: 5 left gives 31, the five
  // lowest bits. Lanes that are off load as zero and are not stored.
  const __mmask16 m = __mmask16((1u << (n - i)) - 1);
  const __m512i sv = _mm512_maskz_loadu_epi32(m, s + std::size_t(i) * 4);
  const __m512i dv = _mm512_maskz_loadu_epi32(m, d + std::size_t(i) * 4);
  _mm512_mask_storeu_epi32(d + std::size_t(i) * 4, m, Sixteen(w, sv, dv));
}

}  // namespace

// Tells what the processor can do, whatever the environment's cap says; Has256 is the test that
// heeds both.
bool CpuHas256() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

bool CpuHas512() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return has;
}

// With LUMIVO_SIMD set to avx2 on a processor with AVX-512, Has256 is true and Has512 false.
bool Has256() { return WidestAllowed() >= 256 && CpuHas256(); }
bool Has512() { return WidestAllowed() >= 512 && CpuHas512(); }

__attribute__((target("avx2"))) void TintRun256(const uint8_t* s, uint8_t* d, int n,
                                                const uint8_t tint[4], bool add) {
  const WideTint w = MakeWideTint(tint, add);
  WideRun(w, s, d, n);
}

// DrawRuns' rows with the tint's constants made once, runs of one colour blended as one.
__attribute__((target("avx2"))) void DrawRuns256(const RunImage& image, uint8_t* target,
                                                 std::size_t pitch, int x, int y, int r0, int r1,
                                                 int cx0, int cx1, const uint8_t tint[4],
                                                 bool add) {
  // Only columns are clipped below, to cx0 and cx1. The rows r0 up to but not including r1 have to
  // lie inside both the image and, moved by y, the target.
  const WideTint w = MakeWideTint(tint, add);
  for (int r = r0; r < r1; ++r) {
    const uint8_t* srow = image.pixels.data() + std::size_t(r) * std::size_t(image.width) * 4;
    uint8_t* drow = target + std::size_t(y + r) * pitch;
    // rowStart[r] and rowStart[r + 1] bracket the row's entries in runs, so rowStart needs one
    // entry more than there are rows. The entries go in pairs of a start and an end past the last
    // pixel, hence the step of 2.
    for (uint32_t k = image.rowStart[std::size_t(r)]; k < image.rowStart[std::size_t(r) + 1];
         k += 2) {
      // A run from 10 to 50 with cx0 = 20 and cx1 = 40 is cut to 20 to 40. One wholly outside ends
      // up with a >= e and is skipped.
      const int a = std::max(cx0, int(image.runs[k])), e = std::min(cx1, int(image.runs[k + 1]));
      if (a >= e) continue;
      uint8_t* d = drow + std::size_t(x + a) * 4;  // x + a is inside the target
      WideRun(w, srow + std::size_t(a) * 4, d, e - a);
    }
  }
}

// Sets a bit in shown for each pixel whose alpha is not zero, and returns how many pixels it
// looked at, a multiple of eight. For w = 21 that is 16, and the last 5 are left to the caller.
// Bits are only ever added, so shown has to be zeroed beforehand.
__attribute__((target("avx2"))) int RowMasks256(const uint8_t* row, int w, uint64_t* shown) {
  const __m256i alpha = _mm256_set1_epi32(int32_t(0xFF000000u)), zero = _mm256_setzero_si256();
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    const __m256i v =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + std::size_t(x) * 4));
    // The comparison marks pixels with alpha 0, and movemask gathers one bit from each; the bits
    // are inverted below to mean shown.
    const uint32_t clear = uint32_t(_mm256_movemask_ps(
        _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_and_si256(v, alpha), zero))));
    // Pixel 72 goes to word 1, bit 8. As x is a multiple of eight, a group of eight bits never
    // straddles two words.
    shown[x >> 6] |= uint64_t(~clear & 0xFFu) << (x & 63);
  }
  return x;
}

// Copies the nearest texel for each of n pixels, without blending. fu and fv are the start and su
// and sv the step per pixel, in texels with 16 fractional bits. From fu = 98304 (1.5) with su =
// 32768 (0.5), the columns are 1, 2, 2, 3.
__attribute__((target("avx2"))) void TexelCopy256(const uint8_t* texels, int texW, int texH,
                                                  int32_t fu, int32_t fv, int32_t su, int32_t sv,
                                                  int n, uint8_t* out, bool swap) {
  const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i stepU = _mm256_mullo_epi32(iota, _mm256_set1_epi32(su)),
                stepV = _mm256_mullo_epi32(iota, _mm256_set1_epi32(sv));
  // Multiplied as unsigned, because an overflow of signed integers is undefined in C++ while
  // unsigned ones wrap.
  const __m256i eightU = _mm256_set1_epi32(int32_t(uint32_t(su) * 8u)),
                eightV = _mm256_set1_epi32(int32_t(uint32_t(sv) * 8u));
  const __m256i zero = _mm256_setzero_si256(), maxU = _mm256_set1_epi32(texW - 1),
                maxV = _mm256_set1_epi32(texH - 1);
  const __m256i width = _mm256_set1_epi32(texW);
  // Swaps bytes 0 and 2 of each pixel and leaves alpha in place. The byte shuffle works within
  // each 128-bit half, so the pattern is written twice.
  const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1,
                                         0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  const int* base = reinterpret_cast<const int*>(texels);
  __m256i u = _mm256_add_epi32(_mm256_set1_epi32(fu), stepU),
          v = _mm256_add_epi32(_mm256_set1_epi32(fv), stepV);
  for (int i = 0; i < n; i += 8, u = _mm256_add_epi32(u, eightU), v = _mm256_add_epi32(v, eightV)) {
    // The arithmetic shift keeps the sign, so a position left of the texture becomes negative and
    // is held at column 0. One past the right edge is held at texW - 1. The gather therefore stays
    // inside the texture.
    const __m256i tx = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(u, 16), zero), maxU);
    const __m256i ty = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(v, 16), zero), maxV);
    // The index counts pixels; the gather's scale of 4 turns it into bytes.
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(ty, width), tx);
    int* o = reinterpret_cast<int*>(out + std::size_t(i) * 4);
    if (i + 8 <= n) {
      __m256i t = _mm256_i32gather_epi32(base, at, 4);
      if (swap) t = _mm256_shuffle_epi8(t, order);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), t);
    } else {
      // The mask covers both the gather and the store, so the lanes past n neither fetch a texel
      // nor touch the target.
      const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), iota);
      __m256i t = _mm256_mask_i32gather_epi32(zero, base, at, mask, 4);
      if (swap) t = _mm256_shuffle_epi8(t, order);
      _mm256_maskstore_epi32(o, mask, t);
    }
  }
}

// Makes the tint's constants for this one run. DrawRuns512 and TexelRows512 make them once and
// share them among many.
__attribute__((target("avx512f,avx512bw"))) void TintRun512(const uint8_t* s, uint8_t* d, int n,
                                                            const uint8_t tint[4], bool add) {
  Run(MakeTint(tint, add), s, d, n);
}

namespace {

// Walks the texture as TexelCopy512 does, but tints each group of texels and blends it into the
// target.
LUMIVO_512 void TexelRow512(const Tint& w, const uint8_t* texels, int texW, int texH, int32_t fu,
                            int32_t fv, int32_t su, int32_t sv, int n, uint8_t* d, bool swap) {
  const __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512i zero = _mm512_setzero_si512(), maxU = _mm512_set1_epi32(texW - 1),
                maxV = _mm512_set1_epi32(texH - 1);
  const __m512i width = _mm512_set1_epi32(texW), alpha = _mm512_set1_epi32(int32_t(0xFF000000u));
  const __m512i sixteenU = _mm512_set1_epi32(int32_t(uint32_t(su) * 16u));
  const __m512i sixteenV = _mm512_set1_epi32(int32_t(uint32_t(sv) * 16u));
  const __m512i order =
      _mm512_set4_epi32(0x0F0C0D0E, 0x0B08090A, 0x07040506, 0x03000102);  // red and blue swapped
  __m512i u =
      _mm512_add_epi32(_mm512_set1_epi32(fu), _mm512_mullo_epi32(iota, _mm512_set1_epi32(su)));
  __m512i v =
      _mm512_add_epi32(_mm512_set1_epi32(fv), _mm512_mullo_epi32(iota, _mm512_set1_epi32(sv)));
  // The advance of u and v stands in the loop's header so that the continue below, for clear
  // texels, still moves them on.
  for (int i = 0; i < n;
       i += 16, u = _mm512_add_epi32(u, sixteenU), v = _mm512_add_epi32(v, sixteenV)) {
    const __mmask16 m = n - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (n - i)) - 1);
    // (The zero-masked forms with every lane kept: GCC 12 takes the plain ones' unset source
    // for a value used before it is set.)
    const __mmask16 all = 0xFFFF;
    const __m512i tx = _mm512_maskz_min_epi32(
        all, _mm512_maskz_max_epi32(all, _mm512_maskz_srai_epi32(all, u, 16), zero), maxU);
    const __m512i ty = _mm512_maskz_min_epi32(
        all, _mm512_maskz_max_epi32(all, _mm512_maskz_srai_epi32(all, v, 16), zero), maxV);
    const __m512i at = _mm512_add_epi32(_mm512_mullo_epi32(ty, width), tx);
    // Lanes outside m take their value from zero, so they count as clear in the test that follows.
    __m512i t = _mm512_mask_i32gather_epi32(zero, m, at, texels, 4);
    // Sixteen clear texels change nothing (most of a ring's or a glow's box).
    if (_mm512_test_epi32_mask(t, alpha) == 0) continue;
    // The swap leaves alpha where it is, so it can wait until the test has shown that there is
    // something to draw.
    if (swap) t = _mm512_shuffle_epi8(t, order);
    uint8_t* q = d + std::size_t(i) * 4;
    _mm512_mask_storeu_epi32(q, m, Sixteen(w, t, _mm512_maskz_loadu_epi32(m, q)));
  }
}

}  // namespace

// Each row brings its own start, target and length; the steps, the texture and the tint are common
// to them.
__attribute__((target("avx512f,avx512bw"))) void TexelRows512(const TexelRow* rows, int count,
                                                              const uint8_t* texels, int texW,
                                                              int texH, int32_t su, int32_t sv,
                                                              const uint8_t tint[4], bool add,
                                                              bool swap) {
  const Tint w = MakeTint(tint, add);
  for (int k = 0; k < count; ++k)
    TexelRow512(w, texels, texW, texH, rows[k].fu, rows[k].fv, su, sv, rows[k].n, rows[k].d, swap);
}

// Overwrites the target, alpha included. Clear texels are therefore copied as well, and there is
// no early skip as in TexelRow512.
__attribute__((target("avx512f,avx512bw"))) void TexelCopy512(const uint8_t* texels, int texW,
                                                              int texH, int32_t fu, int32_t fv,
                                                              int32_t su, int32_t sv, int n,
                                                              uint8_t* d, bool swap) {
  const __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const __m512i zero = _mm512_setzero_si512(), maxU = _mm512_set1_epi32(texW - 1),
                maxV = _mm512_set1_epi32(texH - 1);
  const __m512i width = _mm512_set1_epi32(texW);
  const __m512i sixteenU = _mm512_set1_epi32(int32_t(uint32_t(su) * 16u));
  const __m512i sixteenV = _mm512_set1_epi32(int32_t(uint32_t(sv) * 16u));
  const __m512i order = _mm512_set4_epi32(0x0F0C0D0E, 0x0B08090A, 0x07040506, 0x03000102);
  const __mmask16 all = 0xFFFF;
  __m512i u =
      _mm512_add_epi32(_mm512_set1_epi32(fu), _mm512_mullo_epi32(iota, _mm512_set1_epi32(su)));
  __m512i v =
      _mm512_add_epi32(_mm512_set1_epi32(fv), _mm512_mullo_epi32(iota, _mm512_set1_epi32(sv)));
  for (int i = 0; i < n;
       i += 16, u = _mm512_add_epi32(u, sixteenU), v = _mm512_add_epi32(v, sixteenV)) {
    // The mask also covers full steps, so one loop body serves for whole groups and for the tail.
    const __mmask16 m = n - i >= 16 ? all : __mmask16((1u << (n - i)) - 1);
    const __m512i tx = _mm512_maskz_min_epi32(
        all, _mm512_maskz_max_epi32(all, _mm512_maskz_srai_epi32(all, u, 16), zero), maxU);
    const __m512i ty = _mm512_maskz_min_epi32(
        all, _mm512_maskz_max_epi32(all, _mm512_maskz_srai_epi32(all, v, 16), zero), maxV);
    __m512i t = _mm512_mask_i32gather_epi32(
        zero, m, _mm512_add_epi32(_mm512_mullo_epi32(ty, width), tx), texels, 4);
    if (swap) t = _mm512_shuffle_epi8(t, order);
    _mm512_mask_storeu_epi32(d + std::size_t(i) * 4, m, t);
  }
}

// Unlike RowMasks256, this one handles the whole row and returns w. The test gives a bit for alpha
// that is not zero, so nothing is inverted. It too only adds bits to shown.
__attribute__((target("avx512f,avx512bw"))) int RowMasks512(const uint8_t* row, int w,
                                                            uint64_t* shown) {
  const __m512i alpha = _mm512_set1_epi32(int32_t(0xFF000000u));
  int x = 0;
  for (; x + 16 <= w; x += 16)
    shown[x >> 6] |=
        uint64_t(_mm512_test_epi32_mask(_mm512_loadu_si512(row + std::size_t(x) * 4), alpha))
        << (x & 63);
  if (x < w) {
    // The last one to fifteen pixels under a mask.
    const __mmask16 m = __mmask16((1u << (w - x)) - 1);
    // For w = 70 the tail starts at 64 with six pixels: m is 0x3F, and the bits go to word 1 from
    // bit 0.
    shown[x >> 6] |= uint64_t(_mm512_mask_test_epi32_mask(
                         m, _mm512_maskz_loadu_epi32(m, row + std::size_t(x) * 4), alpha))
                     << (x & 63);
  }
  return w;
}

// Draws rows y0 up to y1 of a scaled picture: the texel row is stepped from one target row to the
// next, and each pixel's texel column is looked up in a table.
__attribute__((target("avx512f,avx512bw"))) void BlitRows512(const Blit& b, const uint8_t tint[4],
                                                             bool add, bool swap) {
  const Tint w = MakeTint(tint, add);
  const __m512i zero = _mm512_setzero_si512(), alpha = _mm512_set1_epi32(int32_t(0xFF000000u));
  const __m512i order = _mm512_set4_epi32(0x0F0C0D0E, 0x0B08090A, 0x07040506, 0x03000102);
  // The texel row stepped with its remainder (no division a row): sy + q where q is
  // ((y - ry) * 2 + 1) * sh / (rh * 2).
  const int64_t den = int64_t(b.rh) * 2, step = int64_t(b.sh) * 2;
  // With sh = 3, rh = 5 and y0 = ry, den is 10 and num is 3. The remainder then grows by 6 a row,
  // and q runs 0, 0, 1, 2, 2. y0 must not be less than ry, because the division rounds towards
  // zero and a negative num would give a negative remainder.
  const int64_t num = (int64_t(b.y0 - b.ry) * 2 + 1) * b.sh;
  int64_t q = num / den, rem = num % den;
  const int64_t stepQ = step / den, stepR = step % den;
  for (int y = b.y0; y < b.y1; ++y) {
    // The row is taken before q is stepped, so the first pass uses the starting quotient.
    const int ty = b.sy + int(q);
    q += stepQ, rem += stepR;
    // One correction is enough: rem and stepR are both below den, so their sum is below twice den.
    if (rem >= den) ++q, rem -= den;
    const int* srow =
        reinterpret_cast<const int*>(b.src + std::size_t(ty) * std::size_t(b.srcWidth) * 4);
    // target belongs to row y0, not to row 0 of the surface, so the offset counts from y0.
    uint8_t* drow = b.target + std::size_t(y - b.y0) * b.pitch;
    // A lambda is a function of its own and does not take over the target of the one around it, so
    // the attribute is repeated.
    auto blit = [&](int lo, int hi) __attribute__((target("avx512f,avx512bw"))) {
      for (int i = lo; i < hi; i += 16) {
        const __mmask16 m = hi - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (hi - i)) - 1);
        // The column table is read under the same mask, so no entry at or past hi is touched.
        __m512i t =
            _mm512_mask_i32gather_epi32(zero, m, _mm512_maskz_loadu_epi32(m, b.cols + i), srow, 4);
        if (_mm512_test_epi32_mask(t, alpha) == 0) continue;  // clear texels change nothing
        if (swap) t = _mm512_shuffle_epi8(t, order);
        // This q is a pointer into the target and hides the row's quotient of the same name
        // outside the lambda.
        uint8_t* q = drow + std::size_t(i) * 4;
        _mm512_mask_storeu_epi32(q, m, Sixteen(w, t, _mm512_maskz_loadu_epi32(m, q)));
      }
    };
    // Without spans for this texel row the full width is drawn, and blit passes over groups of
    // clear texels by itself.
    if (!b.spans || ty >= b.spans->height) {
      blit(0, b.n);
      continue;
    }
    // Only the pixels over the row's texel runs (the columns map to texels in order).
    for (uint32_t k = b.spans->rowStart[std::size_t(ty)];
         k < b.spans->rowStart[std::size_t(ty) + 1]; k += 2) {
      blit(b.at(int(b.spans->runs[k])), b.at(int(b.spans->runs[k + 1])));
    }
  }
}

__attribute__((target("avx512f,avx512bw"))) void DrawRuns512(const RunImage& image, uint8_t* target,
                                                             std::size_t pitch, int x, int y,
                                                             int r0, int r1, int cx0, int cx1,
                                                             const uint8_t tint[4], bool add) {
  // The AVX-512 counterpart of DrawRuns256, with the same layout of runs and the same demands on
  // r0, r1 and y.
  const Tint w = MakeTint(tint, add);
  for (int r = r0; r < r1; ++r) {
    const uint8_t* srow = image.pixels.data() + std::size_t(r) * std::size_t(image.width) * 4;
    uint8_t* drow = target + std::size_t(y + r) * pitch;
    for (uint32_t k = image.rowStart[std::size_t(r)]; k < image.rowStart[std::size_t(r) + 1];
         k += 2) {
      const int a = std::max(cx0, int(image.runs[k])), e = std::min(cx1, int(image.runs[k + 1]));
      // A run outside the clip is passed over and does not end the row, so the loop does not
      // depend on the order of the runs.
      if (a >= e) continue;
      uint8_t* d = drow + std::size_t(x + a) * 4;  // x + a is inside the target
      Run(w, srow + std::size_t(a) * 4, d, e - a);
    }
  }
}

#else

// Stubs for builds without the wide kernels, so that callers link unchanged. Has128 stands outside
// this block and can still answer true.
bool CpuHas256() { return false; }
bool CpuHas512() { return false; }
bool Has256() { return false; }
bool Has512() { return false; }
void TintRun256(const uint8_t*, uint8_t*, int, const uint8_t*, bool) {}
void TintRun512(const uint8_t*, uint8_t*, int, const uint8_t*, bool) {}
void DrawRuns256(const RunImage&, uint8_t*, std::size_t, int, int, int, int, int, int,
                 const uint8_t*, bool) {}
void DrawRuns512(const RunImage&, uint8_t*, std::size_t, int, int, int, int, int, int,
                 const uint8_t*, bool) {}
void TexelCopy512(const uint8_t*, int, int, int32_t, int32_t, int32_t, int32_t, int, uint8_t*,
                  bool) {}
void TexelRows512(const TexelRow*, int, const uint8_t*, int, int, int32_t, int32_t, const uint8_t*,
                  bool, bool) {}
// 0 means that no pixel was looked at, so the whole row is left to the caller.
int RowMasks512(const uint8_t*, int, uint64_t*) { return 0; }
void TexelCopy256(const uint8_t*, int, int, int32_t, int32_t, int32_t, int32_t, int, uint8_t*,
                  bool) {}
int RowMasks256(const uint8_t*, int, uint64_t*) { return 0; }
void BlitRows512(const Blit&, const uint8_t*, bool, bool) {}

#endif

}  // namespace platform::wide
