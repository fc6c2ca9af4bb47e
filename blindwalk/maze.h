// The maze of one test and which of its cells are connected to the exit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// (row, column); rows grow southward, columns eastward.
using Cell = std::pair<std::int32_t, std::int32_t>;

// Marks a rejected walk; never equal to an exit.
inline constexpr Cell noCell{-1, -1};

extern std::int32_t rows;
extern std::int32_t cols;
// The row tokens that the input holds, row 0 first, cut at the last column.
// Rows past the last token, and positions past the end of a short row, are
// walls: nothing is stored for them.
extern std::vector<std::string> grid;
extern std::map<char, Cell> directions;
// Per stored row, one flag for each of its positions inside the grid.
extern std::vector<std::vector<char>> reached;
extern Cell exitCell;
// The first "+" of the row tokens in row-major order, searched over the whole
// of each token (also past the last column); noCell when there is none.
extern Cell firstPlus;

// The character at (r, c), which must lie inside rows x cols.
inline char cellAt(std::int32_t r, std::int32_t c) {
  if (static_cast<std::size_t>(r) >= grid.size()) return '#';
  const std::string& row = grid[static_cast<std::size_t>(r)];
  return static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : '#';
}

inline bool insideGrid(std::int32_t r, std::int32_t c) {
  return 0 <= c && c < cols && 0 <= r && r < rows;
}

void initDirections();
// Reads the row count, the column count and the row tokens.
void readMaze(std::FILE* fin);
// True when every free cell is connected to the designated exit, the first
// "+" in row-major order. Sets `reached` and `exitCell`.
bool buildReachability();
// After buildReachability returned false: the first free cell in row-major
// order that the fill did not reach. For explaining a rejection.
Cell unreachedStart();
// Flood fill from (r, c) through every cell that is not a wall, a run of a
// row at a time.
void markReachable(std::int32_t r, std::int32_t c);
// The same fill one cell at a time: the plain form that markReachable must match.
void markReachableCellByCell(std::int32_t r, std::int32_t c);
