#include "walk_each.h"

#include "walk_rule.h"

bool everyWalkEndsOnExitOneByOne(const std::string& moves) { return firstFailingStartOneByOne(moves) == noCell; }

Cell firstFailingStartOneByOne(const std::string& moves) {
  // Free cells exist only where a row token holds them, inside the columns;
  // their bits come in row-major order.
  for (std::size_t w = 0; w < startBits.size(); ++w) {
    for (Word bits = startBits[w]; bits != 0; bits &= bits - 1) {
      const Cell start = cellOfIndex(w * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
      if (!walkEndsOnExit(start, moves.data(), moves.size())) return start;
    }
  }
  return noCell;
}
