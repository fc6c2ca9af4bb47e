#include "maze.h"

#include "text_input.h"

#include <algorithm>
#include <limits>

std::int32_t rows = 0;
std::int32_t cols = 0;
std::vector<std::string> grid;
std::map<char, Cell> directions;
std::vector<std::vector<char>> reached;
Cell exitCell{0, 0};

void initDirections() {
  directions = {{'N', {-1, 0}}, {'E', {0, 1}}, {'S', {1, 0}}, {'W', {0, -1}}};
}

void readMaze(std::FILE* fin) {
  rows = 0;
  cols = 0;
  grid.clear();
  TextInput input;
  startInput(input, fin);
  readInt(input, rows);
  readInt(input, cols);
  std::string row;
  // Stop at the first missing token: the rows after it are empty anyway,
  // and a declared row count must not cost anything by itself.
  for (std::int32_t r = 0; r < rows; ++r) {
    if (!readToken(input, row, std::numeric_limits<std::size_t>::max())) break;
    grid.push_back(row);
  }
}

namespace {

bool enterable(std::size_t r, std::size_t c) {
  return c < reached[r].size() && !reached[r][c] && grid[r][c] != '#';
}

}  // namespace

void markReachable(std::int32_t r, std::int32_t c) {
  if (!insideGrid(r, c) || static_cast<std::size_t>(r) >= grid.size() ||
      !enterable(static_cast<std::size_t>(r), static_cast<std::size_t>(c))) {
    return;
  }
  // Fills a whole run of a row at a time, then seeds each open run of the rows
  // above and below. An explicit stack: the fill may cover a huge grid.
  std::vector<std::pair<std::size_t, std::size_t>> pending{{r, c}};
  while (!pending.empty()) {
    const auto [y, x] = pending.back();
    pending.pop_back();
    if (!enterable(y, x)) continue;
    std::size_t lo = x;
    std::size_t hi = x;
    while (lo > 0 && enterable(y, lo - 1)) --lo;
    while (enterable(y, hi + 1)) ++hi;
    std::fill(reached[y].begin() + static_cast<std::ptrdiff_t>(lo),
              reached[y].begin() + static_cast<std::ptrdiff_t>(hi) + 1, 1);
    for (const std::size_t next : {y - 1, y + 1}) {
      if (next >= grid.size()) continue;  // also wraps for y = 0
      bool inRun = false;
      for (std::size_t i = lo; i <= hi; ++i) {
        const bool open = enterable(next, i);
        if (open && !inRun) pending.push_back({next, i});
        inRun = open;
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
    const std::size_t inside = cols > 0 ? std::min(grid[r].size(), static_cast<std::size_t>(cols)) : 0;
    reached[r].assign(inside, 0);
  }
  exitCell = {0, 0};
  // The whole token is searched: a "+" past the last column still becomes the exit.
  for (std::size_t r = 0; r < grid.size(); ++r) {
    const std::size_t c = grid[r].find('+');
    if (c == std::string::npos) continue;
    const Cell found{static_cast<std::int32_t>(r), static_cast<std::int32_t>(std::min<std::size_t>(c, std::numeric_limits<std::int32_t>::max()))};
    markReachable(found.first, found.second);
    exitCell = found;
    break;
  }
  for (std::size_t r = 0; r < grid.size(); ++r) {
    for (std::size_t c = 0; c < reached[r].size(); ++c) {
      if (grid[r][c] == '.' && !reached[r][c]) return false;
    }
  }
  return true;
}
