// The row tokens as the maze stores them, against the plain reading of the
// text: every kind of cell and of white space, rows cut at the last column at
// every offset of a 16-byte and of a 64-byte block, tokens across window
// and chunk edges. Each scan this processor has, forced in turn.
#include "fill_marks.h"
#include "forced_kernels.h"
#include "kernels.h"
#include "mapping_guard.h"
#include "maze.h"
#include "plain_maze.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text_file.h"

namespace {

char storedKind(char c) { return c == '.' || c == '#' || c == '+' ? c : otherCell; }

using platform::Vectors;

// The row scans a byte, 16 bytes and 64 bytes at a time.
class RowScanTest : public testing::TestWithParam<Vectors> {};

TEST_P(RowScanTest, StoresTheCellsOfThePlainReading) {
  if (!vectorsRun(GetParam())) GTEST_SKIP() << "this processor has no such scan";
  const ForcedKernels forced(blindwalkKernels, GetParam());
  ASSERT_EQ(kernelsInUse(blindwalkKernels), GetParam());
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
      readMaze(in.get());
    } else {
      readMaze(in.get());
    }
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

INSTANTIATE_TEST_SUITE_P(EachScan, RowScanTest, testing::Values(Vectors::plain, Vectors::sse2, Vectors::avx2),
                         [](const testing::TestParamInfo<Vectors>& info) {
                           switch (info.param) {
                             case Vectors::plain:
                               return "Bytewise";
                             case Vectors::sse2:
                               return "Sixteen";
                             case Vectors::avx2:
                               return "SixtyFour";
                             case Vectors::avx512:
                               break;
                           }
                           return "Unknown";
                         });

}  // namespace
