// Where memory runs short for naming the first failing start, after judging
// has seen a start fail: the explanation names that start. The allocations
// of this program fail above a size while a test asks for it.
#include "maze.h"
#include "walk_all.h"
#include "walk_rule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "text_file.h"

namespace {

std::size_t failingFrom = ~std::size_t{0};

}  // namespace

void* operator new(std::size_t size) {
  if (size >= failingFrom) throw std::bad_alloc();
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
  readMaze(in.get());
  chooseExit();
  ASSERT_TRUE(buildReachability());
  releaseReachability();
  ASSERT_FALSE(everyWalkEndsOnExit(moves));
  failingFrom = 64 << 10;
  const Cell named = failingStart(moves);
  failingFrom = ~std::size_t{0};
  ASSERT_NE(named, noCell);
  EXPECT_EQ(named.first, 127);
  EXPECT_FALSE(walkEndsOnExit(named, moves.data(), moves.size()));
  // With the memory, the first failing start in row-major order.
  EXPECT_EQ(failingStart(moves), (Cell{127, 0}));
}

}  // namespace
