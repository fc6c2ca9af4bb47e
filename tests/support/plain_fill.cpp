/*
 * Floods the maze from one cell with a stack of pending positions. Cells are marked when popped,
 * not when pushed, so one may wait on the stack several times yet spreads once.
 */
#include "plain_fill.h"

#include "maze.h"

#include <vector>

std::vector<Word> reachableCellByCell(const Maze& maze, std::int32_t r, std::int32_t c) {
  std::vector<Word> reached(maze.openBits.size(), 0);
  std::vector<Cell> pending{{r, c}};
  while (!pending.empty()) {
    const Cell at = pending.back();
    pending.pop_back();
    if (!maze.insideGrid(at.first, at.second)) continue;
    if (maze.cellAt(at.first, at.second) == '#') continue;  // also every position that no row holds
    const std::uint64_t i = maze.cellIndex(at.first, at.second);
    if (testBit(reached, i)) continue;
    // Cell 70 is bit 6 of word 1.
    reached[static_cast<std::size_t>(i >> 6)] |= Word{1} << (i & 63);
    pending.push_back({at.first - 1, at.second});
    pending.push_back({at.first, at.second + 1});
    pending.push_back({at.first + 1, at.second});
    pending.push_back({at.first, at.second - 1});
  }
  return reached;
}
