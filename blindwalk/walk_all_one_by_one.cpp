// The reference build's engine: every free cell walked on its own with
// `walk`, the plain rule. The benchmarks' yardstick.
#include "walk_all.h"

#include "moves.h"

bool everyWalkEndsOnExit(const std::string& moves) { return everyWalkEndsOnExitOneByOne(moves); }

int failingStartSearches = 0;

Cell failingStart(const std::string& moves) {
  for (std::size_t w = 0; w < startBits.size(); ++w) {
    for (Word bits = startBits[w]; bits != 0; bits &= bits - 1) {
      const Cell start = cellOfIndex(w * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
      if (walk(start, moves) != exitCell) return start;
    }
  }
  return noCell;
}

bool avx2Available() { return false; }
void forceSimdPath(SimdPath) {}
SimdPath simdPathInUse() { return SimdPath::plain; }
void walkSomeStartsAlone(bool) {}
