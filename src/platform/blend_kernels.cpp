/*
 * Blends runs of four-byte pixels, alpha in the fourth byte, onto target pixels with one of
 * several interchangeable kernel sets. Each set offers three operations: a tinted run (mixed or
 * added), one fixed colour laid over a run, and a run laid over another with its colours taken as
 * already multiplied by alpha. A portable set is always present; SSE2 and wider sets join it where
 * the build and the processor allow. Available lists the sets and Drawing settles once on the one
 * to draw with. The portable and SSE2 versions use the same rounding, so a change to one sum has
 * to be made in both.
 */
#include "platform/blend_kernels.h"

#include <cstddef>
#include <cstring>

#include "platform/wide_runs.h"
#include "platform/wide_spans.h"

#if defined(__SSE2__) && !defined(LUMIVO_PORTABLE_ONLY)
#include <emmintrin.h>
#define LUMIVO_BLEND_SSE2 1
#else
#define LUMIVO_BLEND_SSE2 0
#endif

namespace platform::blend {

namespace {

// (v + 128 + ((v + 128) >> 8)) >> 8 in 16 bits: every sum here is at most 255 * 255.
inline uint16_t Div255(uint16_t v) {
  // The largest input shows that nothing wraps: 65025 becomes 65153, adding its high byte 254
  // gives 65407, and the final shift returns 255.
  v = uint16_t(v + 128);
  return uint16_t((v + (v >> 8)) >> 8);
}

// Sixteen pixels a step, each channel in its own row of lanes: loops of one operation over
// sixteen lanes are what compilers turn into vector code for whatever processor they build for.
template <bool Plain, bool Add>
void TintBlock(const uint8_t* s, uint8_t* d, const uint16_t tint[4]) {
  constexpr int kPixels = 16;
  uint16_t t0[kPixels], t1[kPixels], t2[kPixels], t3[kPixels];
  uint16_t q0[kPixels], q1[kPixels], q2[kPixels], q3[kPixels];
  for (int j = 0; j < kPixels; ++j) {
    t0[j] = s[4 * j], t1[j] = s[4 * j + 1], t2[j] = s[4 * j + 2], t3[j] = s[4 * j + 3];
    q0[j] = d[4 * j], q1[j] = d[4 * j + 1], q2[j] = d[4 * j + 2], q3[j] = d[4 * j + 3];
  }
  // Skipping a tint of 255 changes no result, since Div255(v * 255) gives back v: 200 * 255 =
  // 51000 comes out as 200 again.
  if (!Plain)
    for (int j = 0; j < kPixels; ++j) {
      t0[j] = Div255(uint16_t(t0[j] * tint[0]));
      t1[j] = Div255(uint16_t(t1[j] * tint[1]));
      t2[j] = Div255(uint16_t(t2[j] * tint[2]));
      t3[j] = Div255(uint16_t(t3[j] * tint[3]));
    }
  for (int j = 0; j < kPixels; ++j) {
    // Alpha is taken after tinting, so the tint's fourth value fades the whole pixel.
    const uint16_t a = t3[j], inv = uint16_t(255 - a);
    if (Add) {
      // The sum can reach 510, which still fits the lane and is cut to 255 below. Adding leaves
      // q3, the target's alpha, as it was.
      const uint16_t r = uint16_t(q0[j] + Div255(uint16_t(t0[j] * a)));
      const uint16_t g = uint16_t(q1[j] + Div255(uint16_t(t1[j] * a)));
      const uint16_t b = uint16_t(q2[j] + Div255(uint16_t(t2[j] * a)));
      q0[j] = r > 255 ? 255 : r, q1[j] = g > 255 ? 255 : g, q2[j] = b > 255 ? 255 : b;
    } else {
      // The two weights add up to 255, so the sum stays within 255 * 255. Source 200 at alpha 128
      // over target 100 gives 25600 + 12700 = 38300, which Div255 turns into 150.
      q0[j] = Div255(uint16_t(t0[j] * a + q0[j] * inv));
      q1[j] = Div255(uint16_t(t1[j] * a + q1[j] * inv));
      q2[j] = Div255(uint16_t(t2[j] * a + q2[j] * inv));
      // The source counts as 255 here instead of its alpha, which would otherwise be multiplied by
      // itself; the target's alpha thus moves towards opaque.
      q3[j] = Div255(uint16_t(255 * a + q3[j] * inv));
    }
  }
  for (int j = 0; j < kPixels; ++j) {
    d[4 * j] = uint8_t(q0[j]), d[4 * j + 1] = uint8_t(q1[j]);
    d[4 * j + 2] = uint8_t(q2[j]), d[4 * j + 3] = uint8_t(q3[j]);
  }
}

template <bool Plain, bool Add>
void TintRunOf(const uint8_t* s, uint8_t* d, int n, const uint16_t tint[4]) {
  int i = 0;
  for (; i + 16 <= n; i += 16)
    TintBlock<Plain, Add>(s + std::size_t(i) * 4, d + std::size_t(i) * 4, tint);
  if (i == n) return;
  // The last pixels through a block of their own: the sums stay the block's.
  uint8_t ts[64] = {0}, td[64] = {0};
  // TintBlock reads and writes 64 bytes whatever is left, so working on copies keeps it inside the
  // run. With n = 37, two blocks cover 32 pixels and 20 bytes are copied for the other five. A
  // negative n would turn into a huge size here.
  const std::size_t bytes = std::size_t(n - i) * 4;
  std::memcpy(ts, s + std::size_t(i) * 4, bytes);
  std::memcpy(td, d + std::size_t(i) * 4, bytes);
  TintBlock<Plain, Add>(ts, td, tint);
  std::memcpy(d + std::size_t(i) * 4, td, bytes);
}

// Tint and mode are tested once per run and become template arguments, so the lane loops carry no
// test for them.
void TintRunPortable(const uint8_t* s, uint8_t* d, int n, const uint8_t tint[4], bool add) {
  const bool plain = tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255;
  const uint16_t t[4] = {tint[0], tint[1], tint[2], tint[3]};
  if (plain)
    add ? TintRunOf<true, true>(s, d, n, t) : TintRunOf<true, false>(s, d, n, t);
  else
    add ? TintRunOf<false, true>(s, d, n, t) : TintRunOf<false, false>(s, d, n, t);
}

// Works in place. The lanes hold the colour already multiplied by its weight, and inv is the
// target's weight; lanes[k] + 255 * inv must not exceed 255 * 255, or the 16-bit sum may wrap. A
// lane of 25600 with inv 127 over a target of 100 gives 150.
void ColourRunPortable(uint8_t* p, int n, const uint16_t lanes[4], uint16_t inv) {
  // Four pixels (sixteen bytes) a step against the colour repeated four times.
  uint16_t colour[16];
  // The rounding 128 is folded into the colour once, so the loops below add it along with the
  // colour.
  for (int j = 0; j < 16; ++j) colour[j] = uint16_t(lanes[j & 3] + 128);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    uint8_t* q = p + std::size_t(i) * 4;
    for (int j = 0; j < 16; ++j) {
      const uint16_t v = uint16_t(q[j] * inv + colour[j]);
      q[j] = uint8_t((v + (v >> 8)) >> 8);
    }
  }
  // The last one to three pixels need no copy, because this loop touches four bytes at a time.
  for (uint8_t* q = p + std::size_t(i) * 4; i < n; ++i, q += 4)
    for (int k = 0; k < 4; ++k) {
      const uint16_t v = uint16_t(q[k] * inv + colour[k]);
      q[k] = uint8_t((v + (v >> 8)) >> 8);
    }
}

// Sixteen pixels a step in rows of lanes, as TintBlock.
void OverBlock(const uint8_t* s, uint8_t* d) {
  constexpr int kPixels = 16;
  uint16_t t0[kPixels], t1[kPixels], t2[kPixels], t3[kPixels];
  uint16_t q0[kPixels], q1[kPixels], q2[kPixels], q3[kPixels];
  for (int j = 0; j < kPixels; ++j) {
    t0[j] = s[4 * j], t1[j] = s[4 * j + 1], t2[j] = s[4 * j + 2], t3[j] = s[4 * j + 3];
    q0[j] = d[4 * j], q1[j] = d[4 * j + 1], q2[j] = d[4 * j + 2], q3[j] = d[4 * j + 3];
  }
  // The source is added unscaled because its colours already carry their alpha. The limit matters
  // when a channel is larger than its alpha: 200 at alpha 100 over 255 gives 155 + 200 = 355, held
  // at 255.
  auto over = [](uint16_t q, uint16_t t, uint16_t inv) {
    const uint16_t v = uint16_t(Div255(uint16_t(q * inv)) + t);
    return v > 255 ? uint16_t(255) : v;
  };
  for (int j = 0; j < kPixels; ++j) {
    const uint16_t inv = uint16_t(255 - t3[j]);
    q0[j] = over(q0[j], t0[j], inv), q1[j] = over(q1[j], t1[j], inv);
    q2[j] = over(q2[j], t2[j], inv), q3[j] = over(q3[j], t3[j], inv);
  }
  for (int j = 0; j < kPixels; ++j) {
    d[4 * j] = uint8_t(q0[j]), d[4 * j + 1] = uint8_t(q1[j]);
    d[4 * j + 2] = uint8_t(q2[j]), d[4 * j + 3] = uint8_t(q3[j]);
  }
}

void OverRunPortable(const uint8_t* s, uint8_t* d, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16) OverBlock(s + std::size_t(i) * 4, d + std::size_t(i) * 4);
  if (i == n) return;
  // As in TintRunOf, the block always covers 64 bytes, so the rest goes through copies and only
  // the run's own bytes are written back.
  uint8_t ts[64] = {0}, td[64] = {0};
  const std::size_t bytes = std::size_t(n - i) * 4;
  std::memcpy(ts, s + std::size_t(i) * 4, bytes);
  std::memcpy(td, d + std::size_t(i) * 4, bytes);
  OverBlock(ts, td);
  std::memcpy(d + std::size_t(i) * 4, td, bytes);
}

// A width of 0 marks the set that needs no vector instructions; Drawing falls back on it.
const Kernels kPortable{"portable", 0, TintRunPortable, ColourRunPortable, OverRunPortable};

#if LUMIVO_BLEND_SSE2

// Two pixels in 16-bit lanes (source already tinted, target) to the target's new ones.
struct Sse2Tint {
  // Constants for a whole run. _mm_set_epi16 takes the highest lane first, so the leading 0 in
  // keep falls on the second pixel's alpha: keep passes colours and clears alpha, while alpha255
  // fills just the alpha lanes.
  __m128i zero, keep, alpha255, c255, c128, tv;
  bool plain, add;
  explicit Sse2Tint(const uint8_t tint[4], bool adding)
      : zero(_mm_setzero_si128()),
        keep(_mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
        alpha255(_mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0)),
        c255(_mm_set1_epi16(255)),
        c128(_mm_set1_epi16(128)),
        tv(_mm_set_epi16(tint[3], tint[2], tint[1], tint[0], tint[3], tint[2], tint[1], tint[0])),
        plain(tint[0] == 255 && tint[1] == 255 && tint[2] == 255 && tint[3] == 255),
        add(adding) {}
  // Div255 on eight lanes. The shifts must be the logical ones, as sums above 32767 would count as
  // negative in an arithmetic shift.
  __m128i Div(__m128i v) const {
    v = _mm_add_epi16(v, c128);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  }
  __m128i Two(__m128i s16, __m128i d16) const {
    if (!plain) s16 = Div(_mm_mullo_epi16(s16, tv));
    // Copies each pixel's alpha into all four of its lanes, the low pixel first and then the high
    // one.
    __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    // Masking the addend keeps the target's alpha. Colour sums may reach 510 here and are left for
    // the packing in Four to limit.
    if (add) return _mm_add_epi16(d16, _mm_and_si128(Div(_mm_mullo_epi16(s16, a)), keep));
    // Puts 255 in the alpha lane, so one formula yields both the colours and the 255 * a + d *
    // (255 - a) that TintBlock uses for alpha.
    const __m128i src = _mm_or_si128(_mm_and_si128(s16, keep), alpha255);
    return Div(
        _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a))));
  }
  // Four pixels; packus holds each sum at 255, which is what adding asks for.
  __m128i Four(__m128i sv, __m128i dv) const {
    return _mm_packus_epi16(Two(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero)),
                            Two(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero)));
  }
};

void TintRunSse2(const uint8_t* s, uint8_t* d, int n, const uint8_t tint[4], bool add) {
  const Sse2Tint w(tint, add);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + std::size_t(i) * 4));
    __m128i* q = reinterpret_cast<__m128i*>(d + std::size_t(i) * 4);
    _mm_storeu_si128(q, w.Four(sv, _mm_loadu_si128(q)));
  }
  if (i == n) return;
  // The last one to three pixels through one step of their own.
  alignas(16) uint8_t ts[16] = {0}, td[16] = {0};
  const std::size_t bytes = std::size_t(n - i) * 4;
  std::memcpy(ts, s + std::size_t(i) * 4, bytes);
  std::memcpy(td, d + std::size_t(i) * 4, bytes);
  _mm_store_si128(reinterpret_cast<__m128i*>(td),
                  w.Four(_mm_load_si128(reinterpret_cast<const __m128i*>(ts)),
                         _mm_load_si128(reinterpret_cast<const __m128i*>(td))));
  std::memcpy(d + std::size_t(i) * 4, td, bytes);
}

void ColourRunSse2(uint8_t* p, int n, const uint16_t lanes[4], uint16_t inv) {
  // A lane above 32767 turns negative as a short but keeps its bits, and the low 16 bits of the
  // sums below come out the same.
  const short s0 = short(lanes[0]), s1 = short(lanes[1]), s2 = short(lanes[2]),
              s3 = short(lanes[3]);
  const __m128i sv = _mm_set_epi16(s3, s2, s1, s0, s3, s2, s1, s0);
  const __m128i iv = _mm_set1_epi16(short(inv));
  const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128);
  auto two = [&](__m128i d16) {
    const __m128i v = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d16, iv), sv), c128);
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
  };
  auto four = [&](__m128i dv) {
    return _mm_packus_epi16(two(_mm_unpacklo_epi8(dv, zero)), two(_mm_unpackhi_epi8(dv, zero)));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i* q = reinterpret_cast<__m128i*>(p + std::size_t(i) * 4);
    _mm_storeu_si128(q, four(_mm_loadu_si128(q)));
  }
  if (i == n) return;
  alignas(16) uint8_t td[16] = {0};
  const std::size_t bytes = std::size_t(n - i) * 4;
  // Pixels past the end of the run exist only in td, so the four-pixel step cannot write beyond
  // p's n pixels.
  std::memcpy(td, p + std::size_t(i) * 4, bytes);
  _mm_store_si128(reinterpret_cast<__m128i*>(td),
                  four(_mm_load_si128(reinterpret_cast<const __m128i*>(td))));
  std::memcpy(p + std::size_t(i) * 4, td, bytes);
}

void OverRunSse2(const uint8_t* s, uint8_t* d, int n) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), full = _mm_set1_epi32(255);
  auto four = [&](__m128i sp, __m128i dp) {
    // The shift brings each pixel's alpha down from the top byte. The next line repeats the result
    // in both halves: alpha 100 gives 155, or 0x009B, then 0x009B009B, and the unpacking doubles
    // that to fill the pixel's four lanes.
    __m128i inv = _mm_sub_epi32(full, _mm_srli_epi32(sp, 24));
    inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 16));
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(dp, zero), _mm_unpacklo_epi32(inv, inv));
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(dp, zero), _mm_unpackhi_epi32(inv, inv));
    lo = _mm_add_epi16(lo, half);
    hi = _mm_add_epi16(hi, half);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    // The saturating byte add does the work of the 255 limit in OverBlock.
    return _mm_adds_epu8(_mm_packus_epi16(lo, hi), sp);
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + std::size_t(i) * 4));
    __m128i* q = reinterpret_cast<__m128i*>(d + std::size_t(i) * 4);
    _mm_storeu_si128(q, four(sp, _mm_loadu_si128(q)));
  }
  if (i == n) return;
  alignas(16) uint8_t ts[16] = {0}, td[16] = {0};
  const std::size_t bytes = std::size_t(n - i) * 4;
  std::memcpy(ts, s + std::size_t(i) * 4, bytes);
  std::memcpy(td, d + std::size_t(i) * 4, bytes);
  _mm_store_si128(reinterpret_cast<__m128i*>(td),
                  four(_mm_load_si128(reinterpret_cast<const __m128i*>(ts)),
                       _mm_load_si128(reinterpret_cast<const __m128i*>(td))));
  std::memcpy(d + std::size_t(i) * 4, td, bytes);
}

const Kernels kSse2{"sse2", 128, TintRunSse2, ColourRunSse2, OverRunSse2};

#endif

#if LUMIVO_WIDE_KERNELS
// A layer's copy is one long run a row, where wider steps gain nothing over memory's speed:
// the 128-bit sum serves the wider sets too.
const Kernels k256{"avx2", 256, wide::TintRun256, wide::BlendSpan256, OverRunSse2};
const Kernels k512{"avx512", 512, wide::TintRun512, wide::BlendSpan512, OverRunSse2};
#endif

}  // namespace

// The order, narrowest first, is a rule Drawing depends on. SSE2 is settled when building, while
// the wider sets are listed only if the running processor reports them.
std::vector<const Kernels*> Available() {
  std::vector<const Kernels*> all{&kPortable};
#if LUMIVO_BLEND_SSE2
  all.push_back(&kSse2);
#endif
#if LUMIVO_WIDE_KERNELS
  if (wide::CpuHas256()) all.push_back(&k256);
  if (wide::CpuHas512()) all.push_back(&k512);
#endif
  return all;
}

// The choice is made on the first call and kept, so a later change in what WidestAllowed returns
// has no effect.
const Kernels& Drawing() {
  static const Kernels* chosen = [] {
    const Kernels* best = &kPortable;
    // The last set that fits wins: with a limit of 128, sse2 replaces portable and avx2 at 256 is
    // passed over.
    for (const Kernels* k : Available())
      if (k->bits <= wide::WidestAllowed()) best = k;
    return best;
  }();
  return *chosen;
}

}  // namespace platform::blend
