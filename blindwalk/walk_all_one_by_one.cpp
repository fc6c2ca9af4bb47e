// The reference build's engine: every free cell walked on its own with
// `walk`, the plain rule. The benchmarks' yardstick.
#include "walk_all.h"

#include "moves.h"

bool everyWalkEndsOnExit(const std::string& moves) { return everyWalkEndsOnExitOneByOne(moves); }

Cell failingStart(const std::string& moves) {
  for (std::size_t r = 0; r < grid.size(); ++r) {
    for (std::size_t c = 0; c < reached[r].size(); ++c) {
      if (grid[r][c] != '.') continue;
      const Cell start{static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)};
      if (walk(start, moves) != exitCell) return start;
    }
  }
  return noCell;
}
