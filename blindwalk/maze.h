// The maze of one test and which of its cells are connected to the exit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

// (row, column); rows grow southward, columns eastward.
using Cell = std::pair<std::int32_t, std::int32_t>;

// Marks a rejected walk; never equal to an exit.
inline constexpr Cell noCell{-1, -1};

using Word = std::uint64_t;
inline constexpr std::uint64_t noIndex = ~std::uint64_t{0};

// Consecutive rows of one length share a run: rows [firstRow, next run's
// firstRow), `length` cells each, the first of them at cell index firstCell.
struct RowRun {
  std::int32_t firstRow;
  std::int32_t length;
  std::uint64_t firstCell;
};

// What cellAt gives for a passable cell that is neither ".", nor "+".
inline constexpr char otherCell = '?';

inline bool testBit(const std::vector<Word>& bits, std::uint64_t i) { return (bits[i >> 6] >> (i & 63)) & 1; }
// 64 cells of a stored bit array from cell index i on (past its end: zero),
// i below storedCells: the arrays keep a word past their last cell.
inline Word storedCellsFrom(const std::vector<Word>& bits, std::uint64_t i) {
  const std::size_t w = static_cast<std::size_t>(i >> 6);
  const unsigned shift = static_cast<unsigned>(i & 63);
  if (shift == 0) return bits[w];
  return (bits[w] >> shift) | (bits[w + 1] << (64 - shift));
}

// One test's maze, made by readMaze; the fill adds which cells reach the exit.
struct Maze {
  std::int32_t rows = 0;
  std::int32_t cols = 0;
  Cell exitCell{0, 0};

  // The cells that the row tokens hold, cut at the last column, one bit each
  // in row-major order with nothing between rows: cell index i is bit i % 64
  // of word i / 64. Rows past the last token, and positions past the end of
  // a short row, are walls: nothing is stored for them.
  std::vector<Word> openBits;   // not a wall
  std::vector<Word> plusBits;   // "+"
  std::vector<Word> startBits;  // "."
  std::uint64_t storedCells = 0;
  std::int32_t storedRows = 0;
  std::vector<RowRun> rowRuns;

  // The first "+" of the row tokens in row-major order, searched over the
  // whole of each token (also past the last column); noCell when there is none.
  Cell firstPlus = noCell;
  // Set by buildReachability: the first free cell in row-major order that
  // the fill from the exit did not reach, or noCell.
  Cell unreached = noCell;

  // The run of row r, which must be a stored row. Inline, so that a walk's
  // loop keeps its registers across it.
  const RowRun& runOfRow(std::int32_t r) const {
    const auto after = std::upper_bound(rowRuns.begin(), rowRuns.end(), r,
                                        [](std::int32_t row, const RowRun& run) { return row < run.firstRow; });
    return *(after - 1);
  }
  // The stored cell (r, c): its index, or noIndex when no token holds it.
  std::uint64_t cellIndex(std::int32_t r, std::int32_t c) const {
    if (r < 0 || r >= storedRows || c < 0) return noIndex;
    return cellInRun(rowRuns.size() == 1 ? rowRuns[0] : runOfRow(r), r, c);
  }
  // cellIndex for a walk, which changes row by one at a time: `run` (the
  // index of a run of rows, below rowRuns.size(); the last call's) steps to
  // row r's run, where runOfRow searches all of them at every move.
  std::uint64_t cellIndexNear(std::int32_t r, std::int32_t c, std::size_t& run) const {
    if (r < 0 || r >= storedRows || c < 0) return noIndex;
    if (rowRuns.size() != 1) {
      while (r < rowRuns[run].firstRow) --run;
      while (run + 1 < rowRuns.size() && r >= rowRuns[run + 1].firstRow) ++run;
    }
    return cellInRun(rowRuns[run], r, c);
  }
  // The index of (r, c), a cell of a row of `run` with c >= 0, or noIndex past the row's end.
  static std::uint64_t cellInRun(const RowRun& run, std::int32_t r, std::int32_t c) {
    if (c >= run.length) return noIndex;
    return run.firstCell + static_cast<std::uint64_t>(r - run.firstRow) * static_cast<std::uint64_t>(run.length) +
           static_cast<std::uint64_t>(c);
  }
  // A run to start cellIndexNear from: row r's, or the first for a row not stored.
  std::size_t runNear(std::int32_t r) const {
    return r >= 0 && r < storedRows ? static_cast<std::size_t>(&runOfRow(r) - rowRuns.data()) : 0;
  }
  // The cell whose index is i (which must be below storedCells).
  Cell cellOfIndex(std::uint64_t i) const;

  // The character at (r, c), which must lie inside rows x cols: ".", "#", "+",
  // or otherCell for any other character.
  char cellAt(std::int32_t r, std::int32_t c) const {
    const std::uint64_t i = cellIndex(r, c);
    if (i == noIndex || !testBit(openBits, i)) return '#';
    if (testBit(plusBits, i)) return '+';
    return testBit(startBits, i) ? '.' : otherCell;
  }

  bool insideGrid(std::int32_t r, std::int32_t c) const { return 0 <= c && c < cols && 0 <= r && r < rows; }
};

// Reads the row count, the column count and the row tokens.
Maze readMaze(std::FILE* fin);
// Sets exitCell: the first "+" in row-major order, or (0, 0) without one.
void chooseExit(Maze& maze);
// True when every free cell is connected to the designated exit, the first
// "+" in row-major order. Sets unreached and exitCell; the cells' bits are as
// they were (the fill marks in them while it goes).
bool buildReachability(Maze& maze);
// After buildReachability returned false: the first free cell in row-major
// order that the fill did not reach. For explaining a rejection.
inline Cell unreachedStart(const Maze& maze) { return maze.unreached; }
// The cells connected to (r, c) through cells that are not walls, a bit per
// stored cell as in openBits: the fill's marks, for comparing it with others.
std::vector<Word> reachableCells(Maze& maze, std::int32_t r, std::int32_t c);
