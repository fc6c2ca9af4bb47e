// The row tokens as the maze stores them, against the plain reading of the
// text: every kind of cell and of white space, rows cut at the last column at
// every offset of a 16-byte and of a 64-byte block, tokens across window
// and chunk edges. Each scan this processor has, forced in turn.
#include "forced_kernels.h"
#include "kernels.h"
#include "mapping_guard.h"
#include "maze.h"
#include "plain_maze.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "text_file.h"

namespace {

// The maze the cases below read last.
Maze stored;

char storedKind(char c) { return c == '.' || c == '#' || c == '+' ? c : otherCell; }

using platform::Vectors;

// Reads `text` (mapped where asked) and compares every stored cell and the
// first "+" with the plain reading.
void expectPlainReading(const std::string& text, int declared, int columns, bool mapped) {
  const FileHandle in = textFile(text);
  if (mapped) {
    const MapSmallFilesGuard mapping;
    stored = readMaze(in.get());
  } else {
    stored = readMaze(in.get());
  }
  const plain::Maze oracle = plain::parseMaze(text);
  ASSERT_EQ(stored.rows, declared);
  // The rows present and their cells, no more: the tokens after the header,
  // each cut at the last column.
  std::istringstream tokens(text);
  std::string token;
  tokens >> token >> token;
  std::int32_t present = 0;
  std::uint64_t cells = 0;
  while (present < declared && tokens >> token) {
    ++present;
    cells += std::min<std::size_t>(token.size(), static_cast<std::size_t>(columns));
  }
  ASSERT_EQ(stored.storedRows, present) << text;
  ASSERT_EQ(stored.storedCells, cells) << text;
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
    expectPlainReading(text, declared, columns, round % 2 == 0);
  }
}

// One to three columns, rows mostly of exactly that many cells and one line
// break, so that runs of rows fill whole blocks, broken now and then by a
// longer or shorter token, more white space, "\r\n" or a "+", at any row of
// a block; the declared rows end anywhere, inside a run or past the text.
TEST_P(RowScanTest, NarrowRowsMatchThePlainReading) {
  if (!vectorsRun(GetParam())) GTEST_SKIP() << "this processor has no such scan";
  const ForcedKernels forced(blindwalkKernels, GetParam());
  std::mt19937 rng(11);
  const std::string cells = ".#a.......#";
  for (int round = 0; round < 600; ++round) {
    const int columns = 1 + round % 3;
    // Now and then rows across chunk and window edges.
    const int length = static_cast<int>(round % 10 == 0 ? 30000 + rng() % 10000 : rng() % 400);
    const int declared = round % 5 == 0 ? length + 3 : static_cast<int>(rng() % 400);
    std::string text = std::to_string(declared) + " " + std::to_string(columns) + "\n";
    // Sometimes a few bytes more in the header, so that the rows start at
    // another place of the blocks.
    text += std::string(rng() % 4, ' ');
    const unsigned breakOdds = round % 4 == 0 ? 8 : round % 4 == 1 ? 60 : 1000;
    for (int r = 0; r < length; ++r) {
      int cellCount = columns;
      std::string after = "\n";
      if (rng() % breakOdds == 0) {
        switch (rng() % 4) {
          case 0: cellCount = columns + 1 + static_cast<int>(rng() % 3); break;
          case 1: cellCount = std::max(1, columns - 1); break;
          case 2: after = "\r\n"; break;
          default: after = " \n\t"; break;
        }
      }
      for (int c = 0; c < cellCount; ++c) {
        const bool plus = rng() % (round % 2 == 0 ? 30 : 3000) == 0;
        text += plus ? '+' : cells[rng() % cells.size()];
      }
      text += after;
    }
    expectPlainReading(text, declared, columns, round % 3 == 0);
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
