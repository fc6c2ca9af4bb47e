#include "maze.h"

#include "text_input.h"

#include <algorithm>
#include <deque>
#include <limits>

std::int32_t rows = 0;
std::int32_t cols = 0;
std::vector<std::string> grid;
std::map<char, Cell> directions;
std::vector<std::vector<char>> reached;
Cell exitCell{0, 0};
Cell firstPlus = noCell;

void initDirections() {
  directions = {{'N', {-1, 0}}, {'E', {0, 1}}, {'S', {1, 0}}, {'W', {0, -1}}};
}

void readMaze(std::FILE* fin) {
  rows = 0;
  cols = 0;
  grid.clear();
  firstPlus = noCell;
  TextInput input;
  startInput(input, fin);
  readInt(input, rows);
  readInt(input, cols);
  // Past the last column only the position of a "+" can matter, so a long
  // row costs no more than the columns.
  const std::size_t keep = cols > 0 ? static_cast<std::size_t>(cols) : 0;
  std::string row;
  // Stop at the first missing token: the rows after it are empty anyway,
  // and a declared row count must not cost anything by itself.
  for (std::int32_t r = 0; r < rows; ++r) {
    if (!readToken(input, row, keep)) break;
    std::size_t plus = row.find('+');
    if (row.size() == keep) {
      const std::size_t later = skipRestOfToken(input, '+');
      if (plus == std::string::npos && later != std::string::npos) plus = keep + later;
    }
    if (plus != std::string::npos && firstPlus == noCell) {
      firstPlus = {r, static_cast<std::int32_t>(std::min<std::size_t>(plus, std::numeric_limits<std::int32_t>::max()))};
    }
    grid.push_back(row);
  }
}

namespace {

bool enterable(std::size_t r, std::size_t c) {
  return c < reached[r].size() && !reached[r][c] && grid[r][c] != '#';
}

// One run of cells of a row, filled at once.
struct Run {
  std::size_t row;
  std::size_t first;
  std::size_t last;
};

// Marks the whole open run around (r, c), which must be enterable.
Run fillRun(std::size_t r, std::size_t c) {
  std::size_t first = c;
  std::size_t last = c;
  while (first > 0 && enterable(r, first - 1)) --first;
  while (enterable(r, last + 1)) ++last;
  std::fill(reached[r].begin() + static_cast<std::ptrdiff_t>(first),
            reached[r].begin() + static_cast<std::ptrdiff_t>(last) + 1, 1);
  return {r, first, last};
}

}  // namespace

void markReachable(std::int32_t r, std::int32_t c) {
  if (!insideGrid(r, c) || static_cast<std::size_t>(r) >= grid.size() ||
      !enterable(static_cast<std::size_t>(r), static_cast<std::size_t>(c))) {
    return;
  }
  // Runs are filled when found, so each is queued once; breadth first keeps
  // the queue to a front of runs rather than a whole grid's worth.
  std::deque<Run> pending{fillRun(static_cast<std::size_t>(r), static_cast<std::size_t>(c))};
  while (!pending.empty()) {
    const Run run = pending.front();
    pending.pop_front();
    for (const std::size_t next : {run.row - 1, run.row + 1}) {
      if (next >= grid.size()) continue;  // also wraps for row 0
      for (std::size_t i = run.first; i <= run.last; ++i) {
        if (!enterable(next, i)) continue;
        pending.push_back(fillRun(next, i));
        i = pending.back().last;
      }
    }
  }
}

void markReachableCellByCell(std::int32_t r, std::int32_t c) {
  std::vector<Cell> pending{{r, c}};
  while (!pending.empty()) {
    const auto [y, x] = pending.back();
    pending.pop_back();
    if (!insideGrid(y, x)) continue;
    if (cellAt(y, x) == '#') continue;  // also every position that no row holds
    char& seen = reached[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    if (seen) continue;
    seen = 1;
    pending.push_back({y - 1, x});
    pending.push_back({y, x + 1});
    pending.push_back({y + 1, x});
    pending.push_back({y, x - 1});
  }
}

bool buildReachability() {
  reached.assign(grid.size(), {});
  for (std::size_t r = 0; r < grid.size(); ++r) {
    reached[r].assign(grid[r].size(), 0);
  }
  exitCell = {0, 0};
  // A "+" past the last column still becomes the exit; the fill then reaches nothing.
  if (firstPlus != noCell) {
    markReachable(firstPlus.first, firstPlus.second);
    exitCell = firstPlus;
  }
  for (std::size_t r = 0; r < grid.size(); ++r) {
    for (std::size_t c = 0; c < reached[r].size(); ++c) {
      if (grid[r][c] == '.' && !reached[r][c]) return false;
    }
  }
  return true;
}

Cell unreachedStart() {
  for (std::size_t r = 0; r < grid.size(); ++r) {
    for (std::size_t c = 0; c < reached[r].size(); ++c) {
      if (grid[r][c] == '.' && !reached[r][c]) return {static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)};
    }
  }
  return noCell;
}
