/*
 * Turns a maze file into an indented text report. describeMaze reads the maze, then appends to one
 * string: size and short rows first, then cell counts, and last the answer, which needs the result
 * of buildReachability. Free cells and exits are counted as set bits in the maze's bit arrays,
 * while short rows come from its runs of rows of one length. Rows and columns are zero-based
 * inside and printed from one.
 */
#include "test_check.h"

#include "maze.h"

#include <algorithm>
#include <cstdint>

namespace {

std::string cellName(Cell cell) {
  // Widened before adding one, so that even the largest 32-bit index cannot overflow; the cell (0,
  // 4) reads "row 1, column 5".
  return "row " + std::to_string(static_cast<long long>(cell.first) + 1) + ", column " +
         std::to_string(static_cast<long long>(cell.second) + 1);
}

std::string count(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// ---- The maze, read in these two places only -------------------------------------

std::uint64_t cellsIn(const std::vector<Word>& bits) {
  std::uint64_t n = 0;
  for (const Word word : bits) n += static_cast<std::uint64_t>(__builtin_popcountll(word));
  return n;
}

// The rows the file holds that are shorter than the grid: how many, and the first.
void shortRows(const Maze& maze, std::uint64_t& many, std::int32_t& first, std::int32_t& firstLength) {
  many = 0;
  // -1 means none found yet; firstLength is written only together with first, so the caller sets
  // it beforehand.
  first = -1;
  for (std::size_t k = 0; k < maze.rowRuns.size(); ++k) {
    // A run lasts until the next one starts, the last until storedRows. With 10 columns, 8 stored
    // rows and runs of length 10 from row 0, 7 from row 3 and 10 from row 5, rows 3 and 4 are
    // short: many is 2, first 3.
    const std::int32_t end = k + 1 < maze.rowRuns.size() ? maze.rowRuns[k + 1].firstRow : maze.storedRows;
    if (maze.rowRuns[k].length >= maze.cols || end <= maze.rowRuns[k].firstRow) continue;
    many += static_cast<std::uint64_t>(end - maze.rowRuns[k].firstRow);
    if (first < 0) {
      first = maze.rowRuns[k].firstRow;
      firstLength = maze.rowRuns[k].length;
    }
  }
}

}  // namespace

std::string describeMaze(std::FILE* fin) {
  Maze maze = readMaze(fin);
  // Clamped at zero, since a negative size would become a huge unsigned count.
  std::string text = "  size: " + count(static_cast<std::uint64_t>(std::max(maze.rows, 0)), "row", "rows") + ", " +
                     count(static_cast<std::uint64_t>(std::max(maze.cols, 0)), "column", "columns");
  if (maze.rows <= 0 || maze.cols <= 0) text += " (no cell at all)";
  text += "\n  rows in the file: " + std::to_string(maze.storedRows);
  if (maze.storedRows < maze.rows) text += "; the " + std::to_string(maze.rows - maze.storedRows) + " missing count as walls";
  text += "\n";
  std::uint64_t shorter = 0;
  std::int32_t firstShort = -1;
  std::int32_t firstLength = 0;
  shortRows(maze, shorter, firstShort, firstLength);
  if (shorter > 0) {
    text += "  rows of different lengths: " + count(shorter, "row is", "rows are") + " shorter than " +
            std::to_string(maze.cols) + " columns (the first, row " + std::to_string(firstShort + 1) + ", holds " +
            count(static_cast<std::uint64_t>(firstLength), "cell", "cells") + "); their missing cells count as walls\n";
  }
  const std::uint64_t starts = cellsIn(maze.startBits);
  const std::uint64_t exits = cellsIn(maze.plusBits);
  text += "  free cells: " + std::to_string(starts) + "\n";
  const bool solvable = buildReachability(maze);
  // The bounds test must come first, as it keeps cellAt from being asked about a cell outside the
  // grid.
  const bool exitInside = maze.insideGrid(maze.exitCell.first, maze.exitCell.second) && maze.cellAt(maze.exitCell.first, maze.exitCell.second) == '+';
  text += "  exits inside the grid: " + std::to_string(exits);
  if (exitInside) text += "; the one that counts is the first, at " + cellName(maze.exitCell);
  // The first "+" lies past the last column of its row: then none counts.
  if (!exitInside && maze.firstPlus != noCell && !maze.insideGrid(maze.exitCell.first, maze.exitCell.second)) {
    text += "; the first + of the file, on row " + std::to_string(maze.exitCell.first + 1) +
            ", lies past the last column, so none counts";
  }
  text += "\n";
  // With no start, "every start reaches the exit" holds trivially, so this case is told apart
  // before the general solvable one.
  if (solvable && starts == 0) {
    text += "  answer: there is no free cell, so any move string is accepted and NO is wrong\n";
  } else if (solvable) {
    text += "  answer: every free cell reaches the exit, so NO is wrong and a move string is needed\n";
  } else if (!exitInside) {
    text += "  answer: NO, as there is no exit inside the grid\n";
  } else {
    // Reached only when an exit inside the grid exists but the maze is not solvable; noCell gets a
    // general wording instead of a position.
    const Cell cutOff = unreachedStart(maze);
    text += "  answer: NO, as " + (cutOff == noCell ? std::string("some free cell") : "the free cell at " + cellName(cutOff)) +
            " cannot reach the exit\n";
  }
  return text;
}
