// The machinery of scanning numbers 64 bytes at a time, shared by every
// classification of a block (blocks_plain.h, blocks_sse2.h, blocks_avx2.cpp):
// a block's digits, signs and other bytes as bits; the first phase, which
// finds where each number of a run starts and ends; the second, which
// converts each from the one or two 8-byte words that end where it does
// (beyond 16 digits only leading zeros can keep it in range). Whatever is
// unusual (a number across the end of the bytes at hand, a value out of
// range, a byte that cannot start a number) is left to the byte-at-a-time
// rule of numbers.h, which the tests check every classification against.
#pragma once

#include "numbers.h"
#include "source.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace reading {

// One bit per byte of a 64-byte block, the first byte lowest.
struct Block {
  std::uint64_t digits;
  std::uint64_t others;  // neither digit, blank nor sign: no number can start or go on there
  std::uint64_t signs;
};

// Eight bytes as one word, the first byte lowest.
inline std::uint64_t loadWord(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  return word;
}

constexpr std::uint64_t zeros = 0x3030303030303030u;

inline int bitCount(std::uint64_t x) {
  x -= x >> 1 & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + (x >> 2 & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// The index of the lowest set bit of a mask that is not 0, and 63 for 0:
// with the top bit set, the scan needs no test for 0 (which clang turns into
// a conditional move per bit and GCC into a branch).
inline std::uint32_t lowestOrTop(std::uint64_t x) {
  x |= std::uint64_t{1} << 63;
#if defined(__clang__) && defined(__x86_64__)
  // clang writes bsf, which AMD's processors run at a fraction of the speed
  // of tzcnt; rep bsf is tzcnt where the processor has it and bsf where not,
  // the same for a mask that is not 0. Being opaque, it also keeps clang from
  // finding the eight indexes of positions() in vector registers (a bit count
  // of each lowest bit, twice the instructions).
  std::uint64_t index;
  __asm__("rep bsf {%1, %0|%0, %1}" : "=r"(index) : "r"(x));
  return static_cast<std::uint32_t>(index);
#else
  return static_cast<std::uint32_t>(__builtin_ctzll(x));
#endif
}

// Appends the positions of the mask's bits, each plus `offset`, to `to`,
// which has room for 64 more. They are written eight at a time, whatever
// the count, sparing a branch per bit (in a file of numbers of one length,
// whether a block holds more than eight or sixteen is the same every time);
// the extra ones are overwritten by the next call. Inlined always: clang
// would call it, with its count in memory. `count` is the mask's bit count,
// for a caller that has it at hand from an instruction.
[[gnu::always_inline]] inline void positions(std::uint32_t* to, int& size, std::uint64_t mask, std::uint32_t offset,
                                             int count) {
  std::uint32_t* at = to + size;
  for (int k = 0; k < 8; ++k) {
    at[k] = offset + lowestOrTop(mask);
    mask &= mask - 1;
  }
  for (int eight = 8; eight < count; eight += 8) {
    for (int k = eight; k < eight + 8; ++k) {
      at[k] = offset + lowestOrTop(mask);
      mask &= mask - 1;
    }
  }
  size += count;
}

[[gnu::always_inline]] inline void positions(std::uint32_t* to, int& size, std::uint64_t mask, std::uint32_t offset) {
  positions(to, size, mask, offset, bitCount(mask));
}

// Masks keeping the last `length` digit bytes of an 8-byte word that ends a
// number (the word's top bytes), for the number's last eight digits and for
// the eight before them.
struct DigitMasks {
  std::uint64_t last[17];
  std::uint64_t before[17];
};

constexpr DigitMasks digitMasks = [] {
  DigitMasks masks{};
  for (int length = 0; length <= 16; ++length) {
    const int inLast = length < 8 ? length : 8;
    const int inBefore = length - inLast;
    masks.last[length] = inLast == 0 ? 0 : ~std::uint64_t{0} << (8 * (8 - inLast));
    masks.before[length] = inBefore == 0 ? 0 : ~std::uint64_t{0} << (8 * (8 - inBefore));
  }
  return masks;
}();

// The value of a word of digit values 0..9, the most significant first
// (lowest), summed in pairs, fours and eights.
inline std::uint64_t wordValue(std::uint64_t word) {
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FFu;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFFu;
  return (word * 10000 + (word >> 32)) & 0xFFFFFFFFu;
}

// Whether [from, to) holds nothing but '0' bytes.
inline bool onlyZeros(const char* from, const char* to) {
  for (; to - from >= 8; from += 8) {
    if (loadWord(from) != zeros) return false;
  }
  for (; from < to; ++from) {
    if (*from != '0') return false;
  }
  return true;
}

// Whether a number of `length` > 16 digits ending at `end` holds only zeros
// before its last 16 digits. Up to 24 digits, one word tells.
inline bool zerosBeforeLast16(const char* end, std::uint32_t length) {
  if (length <= 24) return ((loadWord(end - 24) ^ zeros) & digitMasks.last[length - 16]) == 0;
  return onlyZeros(end - length, end - 16);
}

// At most this many numbers per run, so that the positions fit on the stack.
constexpr int runLimit = 1024;

// The first phase of a run: the blocks give, one after another, the edges
// of the numbers, where a digit follows another byte or another byte a
// digit, as offsets from the run's first byte, up to anything unusual. So
// number i starts at edges[2i] and ends at edges[2i + 1]. The list has room
// for what the last block writes past its count.
struct Bounds {
  std::uint32_t edges[2 * runLimit + 128];
  int edgeCount = 0;
  std::uint64_t before = 0;  // bit 0: the byte before the block is a digit

  // The numbers whose end is known.
  int numbers() const { return edgeCount / 2; }

  // Takes the block at offset `offset`, `b` its bytes; false when the run
  // stops in it. With `signsTested`, the signs are tested in every block:
  // the AVX2 classification finds them in every block, and in a file of
  // levels a branch on whether a block holds one would be a guess. The
  // others find signs only among other unusual bytes, which are rare.
  template <bool signsTested>
  [[gnu::always_inline]] bool add(Block block, const char* b, std::uint32_t offset) {
    bool stop = false;
    positions(edges, edgeCount, edgesOf<signsTested>(block, b, stop), offset);
    return !stop;
  }

  // The block's edges as a mask, for `add` or a scan that writes their
  // positions its own way; `stop` is set when the run stops in the block.
  template <bool signsTested>
  [[gnu::always_inline]] std::uint64_t edgesOf(Block block, const char* b, bool& stop) {
    if (signsTested || block.others != 0 || block.signs != 0) {
      // A sign counts only right before a digit; anything else ends the run.
      const std::uint64_t digitNext = block.digits >> 1 | static_cast<std::uint64_t>(isDigit(b[64])) << 63;
      const std::uint64_t bad = block.others | (block.signs & ~digitNext);
      // Marked rare: clang would take it without a branch, putting the
      // byte after the block and the unusual bytes on the path to every edge.
      if (__builtin_expect(bad != 0, 0)) {
        block.digits &= (bad & (0 - bad)) - 1;  // nothing from the first bad byte on
        stop = true;
      }
    }
    const std::uint64_t shifted = block.digits << 1 | before;
    before = block.digits >> 63;
    return block.digits ^ shifted;
  }
};

// Leaves `in.pos` after the last number of the run taken; returns how many.
inline int endRun(Source& in, const Bounds& bounds, int taken) {
  if (taken > 0) in.pos += bounds.edges[2 * taken - 1];
  return taken;
}

// The second phase, a number at a time: converts numbers `from` .. `ready` - 1
// from the one or two words that end where each does. Returns the index of
// the first one it cannot take (`ready` when it takes them all); that one and
// the rest are left to the byte-at-a-time scanner.
[[gnu::always_inline]] inline int convertWords(const char* base, std::uint32_t left, const Bounds& bounds, int from,
                                               int ready, int* out) {
  int taken = from;
  for (; taken < ready; ++taken) {
    const std::uint32_t start = bounds.edges[2 * taken];
    const std::uint32_t stopAt = bounds.edges[2 * taken + 1];
    std::uint32_t length = stopAt - start;
    // At the end of the bytes at hand the digits may go on in the next chunk.
    if (stopAt >= left) break;
    const char* const end = base + stopAt;
    if (length > 16) {
      // Only leading zeros keep so long a number in range.
      if (!zerosBeforeLast16(end, length)) break;
      length = 16;
    }
    std::uint64_t magnitude = wordValue((loadWord(end - 8) ^ zeros) & digitMasks.last[length]);
    if (length > 8) magnitude += wordValue((loadWord(end - 16) ^ zeros) & digitMasks.before[length]) * 100000000;
    const bool negative = base[static_cast<std::ptrdiff_t>(start) - 1] == '-';
    if (magnitude > 2147483647u + static_cast<std::uint64_t>(negative)) break;
    out[taken] = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
  }
  return taken;
}

// Takes the numbers of the bytes at hand, up to `count`, and stops before
// anything unusual, leaving `in.pos` after the last number taken. First the
// blocks give where every number starts and ends; then the numbers are
// converted.
template <Block (*classify)(const char*)>
int scanRun(Source& in, int* out, int count) {
  count = std::min(count, runLimit);
  Bounds bounds;
  const char* const base = in.data + in.pos;
  const char* const end = in.data + in.size;
  for (const char* b = base; bounds.edgeCount < 2 * count && b < end; b += 64) {
    if (!bounds.add<false>(classify(b), b, static_cast<std::uint32_t>(b - base))) break;
  }
  const auto left = static_cast<std::uint32_t>(end - base);
  return endRun(in, bounds, convertWords(base, left, bounds, 0, std::min(bounds.numbers(), count), out));
}

// The AVX2 run, for the choice in number_blocks.cpp (blocks_avx2.cpp; only
// where it is built).
int scanRunAvx2(Source& in, int* out, int count);

}  // namespace reading
