// The layout of the all-at-once walk: one bit per cell in lines, each line
// padded to whole words plus one zero word, with a zero line before the first
// and after the last, so that a walk can never leave its line sideways nor
// the grid across and no move needs an edge test. A grid narrower than it is
// tall is transposed (a line is a column), so that its long side runs along
// the words whatever its shape; the moves then swap N/S with W/E. Row-major
// order, the first start and the designated exit keep their meaning through
// cellOfBit/bitOfCell. A layout may also cover only a box of the grid, with
// the starts of a band of its rows: the cells that band's walks can reach.
#pragma once

#include "maze.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Physical moves: along a line (to the next or the previous bit) or across
// lines (to the next or the previous line).
enum Way { alongForward, alongBack, acrossForward, acrossBack, noWay };

// A part of the grid: rows [r0, r1) and columns [c0, c1); its starts are
// those of rows [startRow0, startRow1) within columns [startColumn0, startColumn1).
struct GridBox {
  std::int32_t r0 = 0, r1 = 0, c0 = 0, c1 = 0;
  std::int32_t startRow0 = 0, startRow1 = 0;
  std::int32_t startColumn0 = 0, startColumn1 = INT32_MAX;
};

struct Layout {
  GridBox box;  // what is laid out; cells outside it are walls
  bool transposed = false;
  std::size_t lines = 0;      // rows, or columns when transposed
  std::size_t lineCells = 0;  // cells per line
  std::size_t stride = 0;     // words per line, the zero word included
  std::size_t firstWord = 0;  // words of the lines: [firstWord, endWord)
  std::size_t endWord = 0;
  std::vector<Word> open;   // cells a walk may enter
  std::vector<Word> walks;  // positions of the walks under way: at first, every start
  // Every "+" (a walk ends on entering one): when at most maxListedPlusWords
  // words hold one, as a list of those words, ascending, and the "+" cells
  // of each; otherwise as bits of every word of the lines, from firstWord on
  // (plusCells), and every word of a box is checked.
  struct PlusWord {
    std::size_t word;
    Word cells;
  };
  std::vector<PlusWord> plusWords;
  bool fewPlusWords = true;
  std::vector<Word> plusCells;
  std::uint64_t exitBit = noIndex;  // the designated exit's bit, when it is a stored cell
  std::array<Way, 256> wayOfLetter{};

  std::size_t words() const { return endWord + stride; }
  std::size_t wordAt(std::size_t line, std::size_t column) const { return firstWord + line * stride + column; }
  std::uint64_t bitOfCell(std::int32_t r, std::int32_t c) const;
  Cell cellOfBit(std::uint64_t bit) const;
};

// Beyond this many words holding a "+", checking each word of a box is
// cheaper than going through the list.
inline constexpr std::size_t maxListedPlusWords = 64;

// Zero words after the last, so that a kernel may read a few words past it.
inline constexpr std::size_t layoutSlackWords = 8;

// The cell index of row r's first cell; storedCells from the last stored row on.
std::uint64_t firstCellOfRow(const Maze& maze, std::int32_t r);

// Chooses the orientation and the size, for the whole grid...
void planLayout(const Maze& maze, Layout& layout);
// ...or for a box of it (rows past the stored ones and columns past a row's
// end hold nothing).
void planBoxLayout(Layout& layout, const GridBox& box);

// After planLayout: finds the words holding a "+"; false when the layout
// would cost much more memory than the stored maze (rows of very different
// lengths), and the starts are better walked a band at a time.
bool layoutFitsMemory(const Maze& maze, Layout& layout);

// The memory a planned layout takes at most, and what the rule above allows.
std::uint64_t layoutBytes(const Layout& layout, bool fewPlusWords);
std::uint64_t layoutMemoryAllowed(const Maze& maze);

// Lays out the stored cells as planned; false, with nothing held, when the
// memory for it cannot be had.
bool buildLayout(const Maze& maze, Layout& layout);
