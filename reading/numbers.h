// Numbers by the "%d" rules, for both checkers: white space (blank, tab,
// line end, vertical tab, form feed, carriage return) skipped, an optional
// sign, then greedy digits; a value outside the signed 32-bit range is no
// number. scanNumber is the rule itself, a byte at a time, and the reference
// of the fast scan; scanNumbers takes long runs of numbers 64 bytes at a time
// (blocks.h) and leaves whatever is unusual to scanNumber.
#pragma once

#include "source.h"

#include <cstddef>
#include <string>

namespace reading {

// What the read that failed found, for the explanation; filled on the
// failure path only.
struct ReadFault {
  enum class Kind {
    none,
    ended,       // only white space was left
    notANumber,  // `token` holds the bytes where a number should start
    outOfRange,  // `token` holds the sign and digits of the number
  };
  Kind kind = Kind::none;
  std::string token;  // at most `tokenLimit` bytes
  static constexpr std::size_t tokenLimit = 40;
};

inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Reads one number into `value`; on failure records in `fault` what it
// found, from as many bytes as its token needs, and leaves `value` alone.
bool scanNumber(Source& in, int& value, ReadFault& fault);

// Reads up to `count` numbers into `out`; returns how many it read (fewer
// only when a read failed, and then `fault` says why).
int scanNumbers(Source& in, int* out, int count, ReadFault& fault);

}  // namespace reading
