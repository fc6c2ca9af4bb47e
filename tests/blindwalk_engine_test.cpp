// The maze checker's reading, fill and walk, driven in-process.
#include "engine_guard.h"
#include "explain.h"
#include "judge_calls.h"
#include "mapping_guard.h"
#include "maze.h"
#include "moves.h"
#include "text_input.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text_file.h"

namespace {

// The maze the cases below read last.
Maze stored;

void loadMaze(const std::string& text) {
  const FileHandle in = textFile(text);
  stored = readMaze(in.get());
}

TEST(TextInput, IntegersFollowExtractionRulesWithinThirtyTwoBits) {
  struct Case {
    std::string text;
    bool ok;
    std::int32_t value;
  };
  const std::vector<Case> cases = {
      {"  42", true, 42},          {"+7", true, 7},         {"-2147483648", true, -2147483648},
      {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"-2147483649", false, 0},
      {"000000000000000000000000000012", true, 12}, {"999999999999999999999999999999", false, 0},
      {"-", false, 0},             {"+ 5", false, 0},       {"x1", false, 0},
      {"", false, 0},              {"\v\f\r\n\t 9", true, 9},
      // The bytes on either side of the digits end a number.
      {"12:", true, 12},           {":1", false, 0},        {"7/", true, 7},
      {"/7", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const FileHandle in = textFile(c.text);
    TextInput input;
    startInput(input, in.get());
    std::int32_t value = -1;
    EXPECT_EQ(readInt(input, value), c.ok);
    EXPECT_EQ(value, c.value);
  }
}

// Numbers where a window of a mapped file ends (64 KiB in) read as anywhere
// else: nothing past the bytes at hand is looked at.
TEST(TextInput, IntegersAtWindowEdges) {
  const std::size_t edge = 64 * 1024;
  struct Case {
    std::string name;
    std::string text;
    std::vector<std::int32_t> values;
  };
  const std::vector<Case> cases = {
      {"NumberEndsTheWindow", std::string(edge - 3, ' ') + "123 5", {123, 5}},
      {"NumberAcrossTheEdge", std::string(edge - 3, ' ') + "123456 7", {123456, 7}},
      {"SignOnTheLastByte", std::string(edge - 1, ' ') + "-42 1", {-42, 1}},
      {"BlanksOverTheWholeWindow", std::string(edge + 4000, '\n') + "9 8", {9, 8}},
      {"NumberEndsTheFile", std::string(edge + 7, ' ') + "2147483647", {2147483647}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileHandle in = textFile(c.text);
    TextInput input;
    startInput(input, in.get());
    ASSERT_TRUE(input.mapping);
    for (const std::int32_t expected : c.values) {
      std::int32_t value = 0;
      EXPECT_TRUE(readInt(input, value));
      EXPECT_EQ(value, expected);
    }
    std::int32_t value = -1;
    EXPECT_FALSE(readInt(input, value));
  }
}

TEST(TextInput, AFailedReadFailsEveryLaterItem) {
  const FileHandle in = textFile("1 x 3 ..+");
  TextInput input;
  startInput(input, in.get());
  std::int32_t value = 0;
  std::string token = "old";
  EXPECT_TRUE(readInt(input, value));
  EXPECT_FALSE(readInt(input, value));
  EXPECT_FALSE(readInt(input, value));
  EXPECT_FALSE(readToken(input, token, 100));
  EXPECT_EQ(token, "");
}

TEST(TextInput, NumberEndsAtTheFirstNonDigitAndTokenStopsAtItsLimit) {
  const FileHandle in = textFile("12abc defghij  k");
  TextInput input;
  startInput(input, in.get());
  std::int32_t value = 0;
  std::string token;
  EXPECT_TRUE(readInt(input, value));
  EXPECT_EQ(value, 12);
  EXPECT_TRUE(readToken(input, token, 100));
  EXPECT_EQ(token, "abc");
  EXPECT_TRUE(readToken(input, token, 4));
  EXPECT_EQ(token, "defg");
}

TEST(TextInput, TokensLongerThanAChunk) {
  const std::string longToken(200000, 'E');
  const FileHandle in = textFile("  " + longToken + " next");
  TextInput input;
  startInput(input, in.get());
  std::string token;
  EXPECT_TRUE(readToken(input, token, 1u << 20));
  EXPECT_EQ(token, longToken);
  EXPECT_TRUE(readToken(input, token, 10));
  EXPECT_EQ(token, "next");
}

std::vector<std::string> allTokens(std::FILE* file) {
  TextInput input;
  startInput(input, file);
  std::vector<std::string> all;
  std::string token;
  while (readToken(input, token, 5000)) all.push_back(token);
  return all;
}

// A regular file is mapped a window at a time, anything else read in chunks:
// both must give the same tokens, also across window and chunk edges, and
// mapping starts where the stream stands.
TEST(TextInput, MappedAndChunkedReadingAgree) {
  std::string text = "x";
  for (int i = 0; text.size() < (3u << 20); ++i) text += std::string(static_cast<std::size_t>(i % 997), i % 3 ? '.' : ' ') + "+\n";
  const FileHandle mapped = textFile(text);
  ASSERT_EQ(std::fgetc(mapped.get()), 'x');  // as the entry does when it checks that a file can be read
  FileHandle overMemory(fmemopen(text.data(), text.size(), "r"), &std::fclose);
  ASSERT_EQ(std::fgetc(overMemory.get()), 'x');
  const auto viaMapping = allTokens(mapped.get());
  EXPECT_EQ(viaMapping, allTokens(overMemory.get()));
  EXPECT_GT(viaMapping.size(), 1000u);
  EXPECT_EQ(viaMapping.front(), "+");
  // A regular file where nothing is mapped, as on Windows.
  const MappingOffGuard off;
  const FileHandle unmapped = textFile(text);
  ASSERT_EQ(std::fgetc(unmapped.get()), 'x');
  EXPECT_EQ(allTokens(unmapped.get()), viaMapping);
}

// Where a window of a regular file cannot be mapped (as under a tight
// address limit), reading goes on in chunks from where mapping stopped.
TEST(TextInput, ReadingGoesOnInChunksWhereMappingFails) {
  std::string text = "x";
  for (int i = 0; text.size() < (3u << 20); ++i) text += std::string(static_cast<std::size_t>(i % 499), 'a' + i % 26) + "\n";
  const FileHandle whole = textFile(text);
  ASSERT_EQ(std::fgetc(whole.get()), 'x');
  const std::vector<std::string> expected = allTokens(whole.get());
  ASSERT_GT(expected.size(), 1000u);
  // No window at all, then failures after the first windows, which grow.
  for (const std::size_t windows : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(windows);
    const EngineSettingsGuard guard;
    const FileHandle file = textFile(text);
    ASSERT_EQ(std::fgetc(file.get()), 'x');
    mapAtMostWindows(windows);
    EXPECT_EQ(allTokens(file.get()), expected);
  }
}

std::string wholeFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string firstToken(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t\n\v\f\r");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_first_of(" \t\n\v\f\r", begin) - begin);
}

// Regular files whose reported size is not their content: 0 for a file made
// up when read (/proc), a page for a sysfs attribute that refuses mmap.
TEST(TextInput, FilesWhoseSizeIsNotTheirContentAreReadToTheirEnd) {
  for (const char* path : {"/proc/self/cmdline", "/proc/self/status", "/sys/devices/system/cpu/online"}) {
    SCOPED_TRACE(path);
    struct stat info {};
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (info.st_size != 0) {
      // Only a file that really refuses to be mapped says something here.
      const int fd = open(path, O_RDONLY);
      void* window = fd >= 0 ? mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
      if (window != MAP_FAILED) munmap(window, 4096);
      if (fd >= 0) close(fd);
      if (window != MAP_FAILED) continue;
    }
    const std::string expected = firstToken(wholeFile(path));
    ASSERT_FALSE(expected.empty());
    FileHandle file(std::fopen(path, "r"), &std::fclose);
    ASSERT_TRUE(file);
    TextInput input;
    startInput(input, file.get());
    std::string token;
    EXPECT_TRUE(readToken(input, token, 1 << 20));
    EXPECT_EQ(token, expected);
  }
}

std::string repeatedRow(const std::string& row, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += row + "\n";
  return text;
}

// The start an explanation names is the first failing one in row-major
// order, the one the plain rule stops at, in every orientation of the layout.
TEST(Explain, NamesTheFirstFailingStartInRowMajorOrder) {
  struct Case {
    std::string maze;
    std::string moves;
    std::string named;
  };
  const std::vector<Case> cases = {
      // The walk from row 2, column 3 fails first in time; row 2, column 2 comes first.
      {"2 3\n..+\n+..\n", "EE", "the walk from row 2, column 2 "},
      // Laid out by columns (one line per column): the first line's first
      // failing start is row 69, column 1; row 1, column 2 comes first.
      {"70 2\n+.\n" + repeatedRow("..", 69), std::string(67, 'N'), "the walk from row 1, column 2 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maze);
    for (const bool singleWalks : {false, true}) {
      const EngineSettingsGuard guard(kernelsInUse(blindwalkKernels), singleWalks);
      const FileHandle in = textFile(c.maze);
      const FileHandle out = textFile(c.moves);
      const Judging judging = judgeMoves(in.get(), out.get(), JudgeOrder::rulesInOrder, guard.options);
      ASSERT_EQ(judging.result, MovesResult::walkFails);
      const std::string why = explainRejection(judging);
      EXPECT_EQ(why.substr(0, c.named.size()), c.named) << why;
    }
  }
}

TEST(Maze, OverflowingCountsLeaveAnEmptyMaze) {
  loadMaze("4294967296 3\n..+\n");
  EXPECT_EQ(stored.rows, 0);
  EXPECT_EQ(stored.cols, 0);
  EXPECT_EQ(stored.storedRows, 0);
}

TEST(Maze, OnlyTheRowsPresentAreStored) {
  loadMaze("2000000000 2000000000\n..+\n.#.\n");
  EXPECT_EQ(stored.rows, 2000000000);
  EXPECT_EQ(stored.storedRows, 2);
  EXPECT_TRUE(buildReachability(stored));
}

TEST(Maze, RowsAreCutAtTheLastColumnButKeepTheirFirstPlus) {
  loadMaze("3 3\n.#.##\n..#.+.+\n+\n");
  ASSERT_EQ(stored.storedRows, 3);
  auto row = [](std::int32_t r) {
    std::string text;
    for (std::int32_t c = 0; c < stored.cols; ++c) text += stored.cellAt(r, c);
    return text;
  };
  EXPECT_EQ(row(0), ".#.");
  EXPECT_EQ(row(1), "..#");
  EXPECT_EQ(row(2), "+##");  // short: the rest is wall
  EXPECT_EQ(stored.firstPlus, (Cell{1, 4}));
}

// A walk's way to a cell, from the run it last stood in, finds what the
// search over all runs finds: rows of repeated and of changing lengths, rows
// beyond the last token, cells past a row's end and outside the grid, from
// any run, however far.
TEST(Maze, CellIndexNearAgreesWithTheSearchFromAnyRun) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    const int rows = 1 + static_cast<int>(random() % 30);
    const int cols = 1 + static_cast<int>(random() % 12);
    std::string text = std::to_string(rows + 2) + " " + std::to_string(cols) + "\n";
    int length = 1;
    for (int r = 0; r < rows; ++r) {
      if (random() % 3 == 0) length = 1 + static_cast<int>(random() % (cols + 3));  // runs of equal rows between
      text += std::string(static_cast<std::size_t>(length), '.') + "\n";
    }
    loadMaze(text);
    ASSERT_EQ(stored.storedRows, rows);
    for (std::int32_t r = -1; r <= rows + 2; ++r) {
      for (std::int32_t c = -1; c <= cols + 1; ++c) {
        for (std::size_t from = 0; from < stored.rowRuns.size(); ++from) {
          std::size_t run = from;
          ASSERT_EQ(stored.cellIndexNear(r, c, run), stored.cellIndex(r, c)) << text << r << " " << c << " from " << from;
          ASSERT_LT(run, stored.rowRuns.size());
        }
      }
    }
  }
}

TEST(Reachability, DesignatedExitAndResult) {
  struct Case {
    std::string maze;
    bool solvable;
    Cell exit;
  };
  const std::vector<Case> cases = {
      {"1 3\n..+\n", true, {0, 2}},
      {"1 3\n.#+\n", false, {0, 2}},
      {"1 2\n..\n", false, {0, 0}},        // no exit: nothing reached
      {"1 2\n##\n", true, {0, 0}},
      {"2 3\n#..\n+.+\n", true, {1, 0}},   // first "+" in row-major order
      {"1 3\n++.\n", true, {0, 0}},        // reached through another "+"
      {"1 4\n+#.+\n", false, {0, 0}},      // region holds only the other "+"
      {"1 2\n..+.+\n", false, {0, 2}},     // exit past the last column
      {"0 0\n", true, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maze);
    loadMaze(c.maze);
    EXPECT_EQ(buildReachability(stored), c.solvable);
    EXPECT_EQ(stored.exitCell, c.exit);
  }
}

TEST(Reachability, FillIsNotBoundedByTheCallStack) {
  // A single winding corridor of a quarter of a million cells.
  const int size = 500;
  std::string maze = std::to_string(size) + " " + std::to_string(size) + "\n";
  for (int r = 0; r < size; ++r) {
    std::string row(size, '.');
    if (r % 2 == 1) {
      row.assign(size, '#');
      row[(r / 2) % 2 == 0 ? size - 1 : 0] = '.';
    }
    if (r == size - 1) row[0] = '+';
    maze += row + "\n";
  }
  loadMaze(maze);
  EXPECT_TRUE(buildReachability(stored));
}

TEST(Walk, EndsOnTheFirstPlusOrWhereMovesRunOut) {
  loadMaze("2 4\n.+.+\n.#..\n");
  ASSERT_TRUE(buildReachability(stored));
  struct Case {
    Cell start;
    std::string moves;
    Cell end;
  };
  const std::vector<Case> cases = {
      {{0, 0}, "E", {0, 1}},         {{0, 0}, "EEEE", {0, 1}},   {{0, 2}, "E", {0, 3}},
      {{1, 0}, "ES", {1, 0}},        {{1, 0}, "NE", {0, 1}},     {{1, 3}, "W", {1, 2}},
      {{1, 2}, "x", noCell},         {{0, 0}, "Ex", {0, 1}},     {{1, 0}, "", {1, 0}},
      {{1, 2}, "SSEEN", {0, 3}},     {{1, 2}, "n", noCell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    EXPECT_EQ(walk(stored, c.start, c.moves), c.end);
  }
}

}  // namespace
