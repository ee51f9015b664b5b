/*
 * Blends one constant colour over a row of four-byte pixels in place, with the same arithmetic in
 * a 256-bit and a 512-bit form. Pixels are widened to 16-bit channels, summed with the colour and
 * narrowed again. Full registers go first, then one masked step, so nothing past the n pixels is
 * written.
 */
#include "platform/wide_spans.h"

#include <cstddef>

#include "platform/wide_runs.h"

#if LUMIVO_WIDE_KERNELS
#include <immintrin.h>

namespace platform {
namespace wide {

__attribute__((target("avx2"))) void BlendSpan256(uint8_t* p, int n, const uint16_t lanes[4],
                                                  uint16_t inv) {
  const short s0 = short(lanes[0]), s1 = short(lanes[1]), s2 = short(lanes[2]),
              s3 = short(lanes[3]);
  const __m256i sv =
      _mm256_set_epi16(s3, s2, s1, s0, s3, s2, s1, s0, s3, s2, s1, s0, s3, s2, s1, s0);
  const __m256i iv = _mm256_set1_epi16(short(inv));
  const __m256i zero = _mm256_setzero_si256(), c128 = _mm256_set1_epi16(128);
  // Adding v >> 8 before the last shift gives a rounded division by 255. With d = 200, inv = 127
  // and a lane of 12800, v is 38328 and the result is (38328 + 149) >> 8 = 150. Lanes must not
  // exceed 255 * (255 - inv), or the 16-bit sum can wrap.
  auto two = [&](__m256i d16) __attribute__((target("avx2"))) {
    const __m256i v = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(d16, iv), sv), c128);
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
  };
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i* q = reinterpret_cast<__m256i*>(p + std::size_t(i) * 4);
    const __m256i dv = _mm256_loadu_si256(q);
    // Unpack and pack both work within 128-bit halves, so the pixels return to their own order
    // without a permute.
    _mm256_storeu_si256(q, _mm256_packus_epi16(two(_mm256_unpacklo_epi8(dv, zero)),
                                               two(_mm256_unpackhi_epi8(dv, zero))));
  }
  if (i == n) return;
  const __m256i mask =
      _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  int* q = reinterpret_cast<int*>(p + std::size_t(i) * 4);
  const __m256i dv = _mm256_maskload_epi32(q, mask);
  _mm256_maskstore_epi32(q, mask,
                         _mm256_packus_epi16(two(_mm256_unpacklo_epi8(dv, zero)),
                                             two(_mm256_unpackhi_epi8(dv, zero))));
}

__attribute__((target("avx512f,avx512bw"))) void BlendSpan512(uint8_t* p, int n,
                                                              const uint16_t lanes[4],
                                                              uint16_t inv) {
  const uint64_t pixel = uint64_t(lanes[0]) | uint64_t(lanes[1]) << 16 | uint64_t(lanes[2]) << 32 |
                         uint64_t(lanes[3]) << 48;
  const __m512i src = _mm512_set1_epi64(int64_t(pixel));
  const __m512i iv = _mm512_set1_epi16(short(inv));
  const __m512i zero = _mm512_setzero_si512(), c128 = _mm512_set1_epi16(128);
  auto half = [&](__m512i d16) __attribute__((target("avx512f,avx512bw"))) {
    const __m512i v = _mm512_add_epi16(_mm512_add_epi16(_mm512_mullo_epi16(d16, iv), src), c128);
    return _mm512_srli_epi16(_mm512_add_epi16(v, _mm512_srli_epi16(v, 8)), 8);
  };
  auto sixteen = [&](__m512i dv) __attribute__((target("avx512f,avx512bw"))) {
    return _mm512_packus_epi16(half(_mm512_unpacklo_epi8(dv, zero)),
                               half(_mm512_unpackhi_epi8(dv, zero)));
  };
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    void* q = p + std::size_t(i) * 4;
    _mm512_storeu_si512(q, sixteen(_mm512_loadu_si512(q)));
  }
  if (i == n) return;
  // Four mask bits a pixel, one per byte: three pixels left give (1 << 12) - 1 = 0xFFF. Even 15
  // shift by only 60, short of the undefined 64.
  const __mmask64 mask = (uint64_t(1) << (4 * (n - i))) - 1;  // n - i is 1 to 15
  void* q = p + std::size_t(i) * 4;
  _mm512_mask_storeu_epi8(q, mask, sixteen(_mm512_maskz_loadu_epi8(mask, q)));
}

}  // namespace wide
}  // namespace platform

#endif
