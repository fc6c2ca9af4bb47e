// The row tokens as the maze stores them, against the plain reading of the
// text: every kind of cell and of white space, rows cut at the last column at
// every offset of a 16-byte and of a 64-byte block, tokens across window
// and chunk edges. Each scan this processor has, forced in turn.
#include "mapping_guard.h"
#include "maze.h"
#include "plain_maze.h"
#include "row_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text_file.h"

namespace {

// The maze the cases below read last.
Maze stored;

char storedKind(char c) { return c == '.' || c == '#' || c == '+' ? c : otherCell; }

// Forces one scan for a test, and gives the best one back however it ends.
struct RowScanGuard {
  explicit RowScanGuard(RowScan scan) { forceRowScan(scan); }
  RowScanGuard(const RowScanGuard&) = delete;
  RowScanGuard& operator=(const RowScanGuard&) = delete;
  ~RowScanGuard() { useBestRowScan(); }
};

class RowScanTest : public testing::TestWithParam<RowScan> {};

TEST_P(RowScanTest, StoresTheCellsOfThePlainReading) {
  if (!rowScanAvailable(GetParam())) GTEST_SKIP() << "this processor has no such scan";
  const RowScanGuard forced(GetParam());
  ASSERT_EQ(rowScanInUse(), GetParam());
  std::mt19937 rng(7);
  const std::string cells = ".#+a..";
  const std::string spaces = " \t\r\n\v\f";
  for (int round = 0; round < 300; ++round) {
    const int columns = 1 + static_cast<int>(rng() % 200);
    const int declared = 1 + static_cast<int>(rng() % 40);
    std::string text = std::to_string(declared) + " " + std::to_string(columns) + "\n";
    // Now and then a long first token, so that rows cross the first windows.
    if (round % 10 == 0) text += std::string(70000 + rng() % 300, '.') + "\n";
    // Tokens of a few cells, and tokens longer than the widest block.
    const unsigned spaceOdds = round % 3 == 0 ? 2 : round % 3 == 1 ? 40 : 300;
    const std::size_t length = rng() % 3000;
    for (std::size_t i = 0; i < length; ++i) {
      text += rng() % spaceOdds == 0 ? spaces[rng() % spaces.size()] : cells[rng() % cells.size()];
    }
    // Every other maze mapped, so that rows cross window edges as well as chunk edges.
    const FileHandle in = textFile(text);
    if (round % 2 == 0) {
      const MapSmallFilesGuard mapped;
      stored = readMaze(in.get());
    } else {
      stored = readMaze(in.get());
    }
    const plain::Maze oracle = plain::parseMaze(text);
    ASSERT_EQ(stored.rows, declared);
    std::string mismatch;
    for (int r = 0; r < declared && mismatch.empty(); ++r) {
      for (int c = 0; c < columns; ++c) {
        const char expected = storedKind(oracle.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        if (stored.cellAt(r, c) != expected) {
          mismatch = "row " + std::to_string(r) + " column " + std::to_string(c);
          break;
        }
      }
    }
    ASSERT_EQ(mismatch, "") << text;
    const Cell plus = oracle.anyPlus ? Cell{oracle.exit.first, oracle.exit.second} : noCell;
    ASSERT_EQ(stored.firstPlus, plus) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(EachScan, RowScanTest, testing::Values(RowScan::bytewise, RowScan::sixteen, RowScan::sixtyFour),
                         [](const testing::TestParamInfo<RowScan>& info) {
                           switch (info.param) {
                             case RowScan::bytewise:
                               return "Bytewise";
                             case RowScan::sixteen:
                               return "Sixteen";
                             case RowScan::sixtyFour:
                               return "SixtyFour";
                           }
                           return "Unknown";
                         });

}  // namespace
