// The SSE2 classification of a 64-byte block, in four registers: every
// x86-64 runs it.
#pragma once

#include "blocks.h"
#include "processor.h"

#if defined(CHECKERS_X86_VECTORS)
// Sorts 64 bytes into bit masks of digits, signs and others, bit i standing for p[i]. A first pass
// settles blocks of digits, blanks and line feeds; only the rest pay for a second. The macro lets
// scanRunInUse compile its SSE2 branch.
#define CHECKERS_BLOCKS_SSE2 1
#include <emmintrin.h>

#include <cstdint>

namespace reading {

inline std::uint64_t maskBits(__m128i a, __m128i b, __m128i c, __m128i d) {
  // Widened before shifting: a 32-bit value cannot be shifted by 32 or 48.
  return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(a))) |
         static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(b))) << 16 |
         static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(c))) << 32 |
         static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(d))) << 48;
}

// Bytes x with lo <= x <= lo + span, as 0xFF.
inline __m128i bytesWithin(__m128i x, char lo, char span) {
  // The subtraction wraps, so one unsigned test covers both bounds: for digits '/' becomes 255,
  // the minimum with 9 is 9, not 255, and it fails.
  const __m128i shifted = _mm_sub_epi8(x, _mm_set1_epi8(lo));
  return _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(span)), shifted);
}

[[gnu::always_inline]] inline Block classifySse2(const char* p) {
  __m128i x[4], digit[4], usual[4];
  for (int k = 0; k < 4; ++k) {
    x[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    digit[k] = bytesWithin(x[k], '0', 9);
    // Digits, blanks and line ends are nearly all of any file.
    usual[k] = _mm_or_si128(digit[k], _mm_or_si128(_mm_cmpeq_epi8(x[k], _mm_set1_epi8(' ')),
                                                   _mm_cmpeq_epi8(x[k], _mm_set1_epi8('\n'))));
  }
  Block block{maskBits(digit[0], digit[1], digit[2], digit[3]), ~maskBits(usual[0], usual[1], usual[2], usual[3]), 0};
  // Signs still count as others here, so zero also proves signs is rightly 0.
  if (block.others == 0) return block;
  __m128i sign[4], known[4];
  for (int k = 0; k < 4; ++k) {
    sign[k] = _mm_or_si128(_mm_cmpeq_epi8(x[k], _mm_set1_epi8('+')), _mm_cmpeq_epi8(x[k], _mm_set1_epi8('-')));
    known[k] = _mm_or_si128(_mm_or_si128(usual[k], sign[k]), bytesWithin(x[k], '\t', '\r' - '\t'));
  }
  block.signs = maskBits(sign[0], sign[1], sign[2], sign[3]);
  // Signs and the remaining white space, bytes 9 to 13, leave others.
  block.others = ~maskBits(known[0], known[1], known[2], known[3]);
  return block;
}

}  // namespace reading

#else
#define CHECKERS_BLOCKS_SSE2 0
#endif
