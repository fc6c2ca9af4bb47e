// Where memory runs short for naming the first failing start, after judging
// has seen a start fail: the explanation names that start. The allocations
// of this program fail above a size while a test asks for it.
#include "layout.h"
#include "maze.h"
#include "moves.h"
#include "walk_all.h"
#include "walk_rule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "text_file.h"

namespace {

std::size_t failingFrom = ~std::size_t{0};
// Allocations of failingFrom bytes or more that still succeed before they fail.
int grantedBeforeFailing = 0;
bool refused = false;

}  // namespace

void* operator new(std::size_t size) {
  if (size >= failingFrom && grantedBeforeFailing-- <= 0) {
    refused = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(ShortMemory, ExplanationNamesTheStartJudgingSawFail) {
  // 128 rows of 64 cells, the exit at the top left: every walk but those of
  // the last row ends on it; the long tail of other characters makes the
  // record of the walk's boxes the largest thing the explanation asks for.
  std::string maze = "128 64\n+" + std::string(63, '.') + "\n";
  for (int r = 1; r < 128; ++r) maze += std::string(64, '.') + "\n";
  const std::string moves = std::string(63, 'W') + std::string(126, 'N') + std::string(8800, 'x');
  const FileHandle in = textFile(maze);
  Maze stored = readMaze(in.get());
  chooseExit(stored);
  ASSERT_TRUE(buildReachability(stored));
  WalkNotes notes;
  ASSERT_FALSE(everyWalkEndsOnExit(stored, moves, {}, &notes));
  failingFrom = 64 << 10;
  const Cell named = failingStart(stored, moves, {}, &notes);
  failingFrom = ~std::size_t{0};
  ASSERT_NE(named, noCell);
  EXPECT_EQ(named.first, 127);
  EXPECT_FALSE(walkEndsOnExit(stored, named, moves.data(), moves.size()));
  // With the memory, the first failing start in row-major order.
  EXPECT_EQ(failingStart(stored, moves, {}, &notes), (Cell{127, 0}));
}

// A move string on an unsolvable maze whose first walk fails: naming the
// rule that comes first takes the fill, and where the fill's memory cannot
// be had, the failing walk stands rather than a fault. The fill marks in the
// maze's own bits; its lines' records and the fill over words' queue are the
// first allocations of their size after the maze's three bit arrays and the
// few walks' layout.
TEST(ShortMemory, FailingWalkStandsWhereTheFillCannotBeHad) {
  // 64 rows of 1024 cells; the last row is walled off from the exit.
  std::string maze = "64 1024\n+" + std::string(1023, '.') + "\n";
  for (int r = 1; r < 62; ++r) maze += std::string(1024, '.') + "\n";
  maze += std::string(1024, '#') + "\n" + std::string(1024, '.') + "\n";
  const std::size_t lineRecordBytes = 66 * 8;
  for (const bool short_ : {false, true}) {
    SCOPED_TRACE(short_ ? "short of memory" : "with the memory");
    const FileHandle in = textFile(maze);
    const FileHandle out = textFile("N");
    refused = false;
    if (short_) {
      failingFrom = lineRecordBytes;
      grantedBeforeFailing = 4;
    }
    const Judging judging = judgeMoves(in.get(), out.get(), JudgeOrder::rulesInOrder);
    failingFrom = ~std::size_t{0};
    EXPECT_EQ(refused, short_);
    EXPECT_EQ(judging.result, short_ ? MovesResult::walkFails : MovesResult::movesOnUnsolvable);
    EXPECT_EQ(unreachedStart(judging.maze), short_ ? noCell : (Cell{63, 0}));
    EXPECT_EQ(judging.maze.cellAt(63, 0), '.');
  }
}

// Where the layout of the whole grid cannot be had, the starts are walked a
// band of rows at a time, the band halved until its layout can be had: here
// down to one row, as a band of two cannot. The walks west end on the exit
// from the first row only.
TEST(ShortMemory, BandsHalvedDownToOneRow) {
  std::string maze = "8 640\n+" + std::string(639, '.') + "\n";
  for (int r = 1; r < 8; ++r) maze += std::string(640, '.') + "\n";
  const FileHandle in = textFile(maze);
  Maze stored = readMaze(in.get());
  chooseExit(stored);
  ASSERT_TRUE(buildReachability(stored));
  const auto bytesOf = [](std::int32_t bandRows) {
    Layout layout;
    planBoxLayout(layout, GridBox{0, bandRows, 0, 640, 0, bandRows});
    return (layout.words() + layoutSlackWords) * sizeof(Word);
  };
  ASSERT_LT(bytesOf(1), bytesOf(2));
  const std::string home = std::string(639, 'W');
  WalkOptions alone;
  alone.someStartsAlone = false;
  failingFrom = bytesOf(2);
  const bool accepted = everyWalkEndsOnExit(stored, home, alone);
  failingFrom = ~std::size_t{0};
  EXPECT_FALSE(accepted);
}

}  // namespace
