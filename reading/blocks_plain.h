// The portable classification of a 64-byte block, eight bytes at a time in
// a word (SWAR): compiled everywhere, the fallback, and what the tests force
// on x86-64 to check it.
#pragma once

#include "blocks.h"

#include <cstdint>

namespace reading {

constexpr std::uint64_t eachByte = 0x0101010101010101u;
constexpr std::uint64_t highBits = 0x8080808080808080u;

// The top bit of each byte of `low7` (every byte below 0x80) set where that
// byte is at least `lo`: adding 0x80 - lo carries into the top bit exactly
// then, and never out of the byte.
inline std::uint64_t atLeast(std::uint64_t low7, unsigned lo) { return (low7 + eachByte * (0x80 - lo)) & highBits; }

// The top bit of each byte set where the word's byte is `c`.
inline std::uint64_t bytesEqual(std::uint64_t word, unsigned char c) {
  const std::uint64_t x = word ^ (eachByte * c);
  // A byte's top bit ends up set where any of its bits was: where it is not c.
  const std::uint64_t nonZero = (((x & ~highBits) + ~highBits) | x) & highBits;
  return nonZero ^ highBits;
}

// The top bits of the eight bytes as eight bits, the first byte lowest: each
// byte's bit lands on its own place of the top byte, with no carries.
inline std::uint64_t gatherTopBits(std::uint64_t tops) { return ((tops >> 7) * 0x0102040810204080u) >> 56; }

// The classification itself.
[[gnu::always_inline]] inline Block classifyWords(const char* p) {
  Block block{0, 0, 0};
  for (int k = 0; k < 8; ++k) {
    const std::uint64_t word = loadWord(p + 8 * k);
    const std::uint64_t low7 = word & ~highBits;
    const std::uint64_t ascii = ~word & highBits;
    const std::uint64_t digit = atLeast(low7, '0') & ~atLeast(low7, '9' + 1) & ascii;
    block.digits |= gatherTopBits(digit) << (8 * k);
    // Digits, blanks and line ends are nearly all of any file.
    const std::uint64_t usual = digit | bytesEqual(word, ' ') | bytesEqual(word, '\n');
    if (usual == highBits) continue;
    const std::uint64_t control = atLeast(low7, '\t') & ~atLeast(low7, '\r' + 1) & ascii;
    const std::uint64_t sign = bytesEqual(word, '+') | bytesEqual(word, '-');
    block.signs |= gatherTopBits(sign) << (8 * k);
    block.others |= gatherTopBits(~(usual | control | sign) & highBits) << (8 * k);
  }
  return block;
}

}  // namespace reading
