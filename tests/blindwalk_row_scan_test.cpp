// The row tokens as the maze stores them, against the plain reading of the
// text: every kind of cell and of white space, rows cut at the last column at
// every offset of a 16-byte block, tokens across window edges. Built twice:
// with the 16-byte compares and, as on processors without them, a byte at a time.
#include "fill_marks.h"
#include "maze.h"
#include "plain_maze.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text_file.h"

namespace {

char storedKind(char c) { return c == '.' || c == '#' || c == '+' ? c : otherCell; }

TEST(RowScan, StoresTheCellsOfThePlainReading) {
  std::mt19937 rng(7);
  const std::string kinds = ".#+a.. \t\r\n\v\f";
  for (int round = 0; round < 300; ++round) {
    const int columns = 1 + static_cast<int>(rng() % 70);
    const int declared = 1 + static_cast<int>(rng() % 40);
    std::string text = std::to_string(declared) + " " + std::to_string(columns) + "\n";
    // Now and then a long first token, so that rows cross the first windows.
    if (round % 10 == 0) text += std::string(70000 + rng() % 300, '.') + "\n";
    const std::size_t length = rng() % 3000;
    for (std::size_t i = 0; i < length; ++i) text += kinds[rng() % kinds.size()];
    const FileHandle in = textFile(text);
    readMaze(in.get());
    const plain::Maze oracle = plain::parseMaze(text);
    ASSERT_EQ(rows, declared);
    std::string mismatch;
    for (int r = 0; r < declared && mismatch.empty(); ++r) {
      for (int c = 0; c < columns; ++c) {
        const char expected = storedKind(oracle.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        if (cellAt(r, c) != expected) {
          mismatch = "row " + std::to_string(r) + " column " + std::to_string(c);
          break;
        }
      }
    }
    ASSERT_EQ(mismatch, "") << text;
    const Cell plus = oracle.anyPlus ? Cell{oracle.exit.first, oracle.exit.second} : noCell;
    ASSERT_EQ(firstPlus, plus) << text;
  }
}

}  // namespace
