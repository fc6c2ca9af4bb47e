#include "walk_each.h"

#include "walk_rule.h"

bool everyWalkEndsOnExitOneByOne(const Maze& maze, const std::string& moves) { return firstFailingStartOneByOne(maze, moves) == noCell; }

Cell firstFailingStartOneByOne(const Maze& maze, const std::string& moves) {
  // Free cells exist only where a row token holds them, inside the columns;
  // their bits come in row-major order.
  for (std::size_t w = 0; w < maze.startBits.size(); ++w) {
    for (Word bits = maze.startBits[w]; bits != 0; bits &= bits - 1) {
      const Cell start = maze.cellOfIndex(w * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
      if (!walkEndsOnExit(maze, start, moves.data(), moves.size())) return start;
    }
  }
  return noCell;
}
