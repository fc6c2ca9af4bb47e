// Naming the first failing start where it is the start judging saw fail:
// the bands searched before it pass, however they end next to it.
#include "maze.h"
#include "walk_all.h"
#include "walk_rule.h"

#include <gtest/gtest.h>

#include <string>

#include "text_file.h"

namespace {

// One open row with the exit first; the moves bring every start but the
// last to the exit. Judging's few walks see the last start fail; the rows'
// lengths put the end of the bands walked before it on every column near it.
TEST(SeenStart, OnlyTheLastStartOfARowFails) {
  for (int length = 20; length <= 600; ++length) {
    const std::string text = "1 " + std::to_string(length) + "\n+" + std::string(static_cast<std::size_t>(length - 1), '.') + "\n";
    const FileHandle in = textFile(text);
    Maze maze = readMaze(in.get());
    ASSERT_TRUE(buildReachability(maze));
    const std::string moves(static_cast<std::size_t>(length - 2), 'W');
    const WalkOptions options;
    WalkNotes notes;
    ASSERT_FALSE(everyWalkEndsOnExit(maze, moves, options, &notes)) << length;
    EXPECT_EQ(failingStart(maze, moves, options, &notes), (Cell{0, length - 1})) << length;
    EXPECT_EQ(notes.failingStartSearches, 0) << length;
  }
}

// One long row fails from some column on; the search halves the part of
// the row it walks, and the first failing column may be where it cuts.
TEST(SeenStart, LongRowFailingFromAnyColumn) {
  const int length = 9000;
  const FileHandle in = textFile("1 " + std::to_string(length) + "\n+" + std::string(length - 1, '.') + "\n");
  Maze maze = readMaze(in.get());
  ASSERT_TRUE(buildReachability(maze));
  const WalkOptions options;
  for (int first = 5000; first <= 6200; ++first) {
    const std::string moves(static_cast<std::size_t>(first - 1), 'W');
    WalkNotes notes;
    ASSERT_FALSE(everyWalkEndsOnExit(maze, moves, options, &notes)) << first;
    EXPECT_EQ(failingStart(maze, moves, options, &notes), (Cell{0, first})) << first;
    EXPECT_EQ(notes.failingStartSearches, 0) << first;
  }
}

}  // namespace
