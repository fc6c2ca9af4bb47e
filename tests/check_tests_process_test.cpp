// The organisers' check of their own files before a contest: per file what
// the checker makes of it, and a non-zero exit where judging would end in a
// jury-side fault.
#include "run_checker.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// One run of a checker with --check-tests and what it must give back. The rows below fill the
// fields by position, without names, so a field added or moved in the middle shifts the values of
// every row.
struct CheckCase {
  // Becomes the last part of the test's name, so it must be unique among the rows and hold only
  // characters GoogleTest allows in a name.
  std::string name;
  std::string program;
  // The order counts: pairmatch takes these two by two, an input and then its answer, and a file
  // may come twice, as 1.in does in PairsFaults. A name without an entry in `files` stands for a
  // file that is absent.
  std::vector<std::string> args;  // after --check-tests
  std::map<std::string, std::string> files;
  // 0 when every file could be described, even if a note doubts the answer; 1 when at least one
  // file gave a jury-side fault; 2 when the arguments themselves do not fit, as with no file at
  // all or an odd number for pairmatch.
  int status;
  // The whole of it, compared exactly, so the order of the files and each line's wording count.
  // Empty for status 2.
  std::string standardOutput;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of CheckCase.
// Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// The rows are registered under Files/CheckTests, which keeps them apart from the plain TEST of
// the same suite name at the end: a test filter has to name the prefix to reach them.
class CheckTests : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckTests, SaysWhatTheCheckerMakesOfEachFile) {
  const CheckCase& c = GetParam();
  CheckerCall call{.program = c.program, .args = {"--check-tests"}, .files = c.files};
  // The option has to come first, so the row's own arguments go behind it.
  call.args.insert(call.args.end(), c.args.begin(), c.args.end());
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.standardOutput, c.standardOutput);
  // Faults in the files are told on standard output among the descriptions, so standard error
  // stays empty for status 1 as well as 0. For status 2 its text is left open here.
  if (c.status != 2) {
    EXPECT_EQ(run.standardError, "");
  }
  // Describing files is no judging: whatever the status, no report may appear.
  EXPECT_FALSE(run.report.has_value());
}

const std::string bw = BLINDWALK_PROGRAM;
const std::string pm = PAIRMATCH_PROGRAM;
// The + is not a free cell: the rows hold 3, 4, 4 and 4 dots, which makes the 15 below. The upper
// left corner gets out by going down to row 3, along it to column 3, up to row 2 and east to the
// exit's column.
const std::string example = "4 5\n..#.+\n.#...\n...#.\n#....\n";
// Starts with the file's name, so a row that expects this text has to call its maze maze.txt. Rows
// and columns are counted from 1 in it.
const std::string exampleSaid =
    "maze.txt:\n"
    "  size: 4 rows, 5 columns\n"
    "  rows in the file: 4\n"
    "  free cells: 15\n"
    "  exits inside the grid: 1; the one that counts is the first, at row 1, column 5\n"
    "  answer: every free cell reaches the exit, so NO is wrong and a move string is needed\n";
// Both group sizes and the tolerance, then a line of levels for each group. Levels 5 and 6 differ
// by 1, which the tolerance allows, while 9 is 3 away from 6 and 11 away from 20: hence the one
// game in the sound answer.
const std::string pairs = "2 2 1\n5 9\n6 20\n";
// The heading joins the two names as given, so rows that reuse this text must name their files
// 1.in and 1.ans. The levels are the lowest and highest, not the first and last: 5 9 7 is told as
// 5 to 9.
const std::string pairsSaid =
    "1.in, 1.ans:\n"
    "  tolerance d: 1\n"
    "  group 1: 2 players, levels 5 to 9\n"
    "  group 2: 2 players, levels 6 to 20\n"
    "  the answer's number of games: 1\n";

// The counts can be traced by hand. In MazeRaggedAndCutOff the rows give 2 and 3 free cells, 5 in
// all, and the upper left cell is shut in by the walls at row 1, column 3 and row 2, column 2 and
// by the missing row 3. A fault does not stop the files after it, but an odd file count does:
// PairsOddFileCountAfterAPair expects no output even for its complete pair. The function at the
// end names the tests after the rows; without it they would be numbered.
INSTANTIATE_TEST_SUITE_P(
    Files, CheckTests,
    testing::Values(
        CheckCase{"MazeSolvable", bw, {"maze.txt"}, {{"maze.txt", example}}, 0, exampleSaid},
        CheckCase{"MazeRaggedAndCutOff", bw, {"ragged.txt"}, {{"ragged.txt", "4 6\n..#\n.#..++\n"}}, 0,
                  "ragged.txt:\n"
                  "  size: 4 rows, 6 columns\n"
                  "  rows in the file: 2; the 2 missing count as walls\n"
                  "  rows of different lengths: 1 row is shorter than 6 columns (the first, row 1, holds 3 "
                  "cells); their missing cells count as walls\n"
                  "  free cells: 5\n"
                  "  exits inside the grid: 2; the one that counts is the first, at row 2, column 5\n"
                  "  answer: NO, as the free cell at row 1, column 1 cannot reach the exit\n"},
        // The short row is the last the file holds: the missing rows after it are not counted as short.
        CheckCase{"MazeLastStoredRowShort", bw, {"short.txt"}, {{"short.txt", "4 6\n......\n.+.\n"}}, 0,
                  "short.txt:\n"
                  "  size: 4 rows, 6 columns\n"
                  "  rows in the file: 2; the 2 missing count as walls\n"
                  "  rows of different lengths: 1 row is shorter than 6 columns (the first, row 2, holds 3 "
                  "cells); their missing cells count as walls\n"
                  "  free cells: 8\n"
                  "  exits inside the grid: 1; the one that counts is the first, at row 2, column 2\n"
                  "  answer: every free cell reaches the exit, so NO is wrong and a move string is needed\n"},
        CheckCase{"MazeWithoutExit", bw, {"none.txt"}, {{"none.txt", "2 2\n..\n.#\n"}}, 0,
                  "none.txt:\n"
                  "  size: 2 rows, 2 columns\n"
                  "  rows in the file: 2\n"
                  "  free cells: 3\n"
                  "  exits inside the grid: 0\n"
                  "  answer: NO, as there is no exit inside the grid\n"},
        CheckCase{"MazeExitPastTheLastColumn", bw, {"past.txt"}, {{"past.txt", "2 3\n..#+\n..+\n"}}, 0,
                  "past.txt:\n"
                  "  size: 2 rows, 3 columns\n"
                  "  rows in the file: 2\n"
                  "  free cells: 4\n"
                  "  exits inside the grid: 1; the first + of the file, on row 1, lies past the last column, so "
                  "none counts\n"
                  "  answer: NO, as there is no exit inside the grid\n"},
        CheckCase{"MazeWithoutFreeCell", bw, {"walls.txt"}, {{"walls.txt", "2 2\n#+\n##\n"}}, 0,
                  "walls.txt:\n"
                  "  size: 2 rows, 2 columns\n"
                  "  rows in the file: 2\n"
                  "  free cells: 0\n"
                  "  exits inside the grid: 1; the one that counts is the first, at row 1, column 2\n"
                  "  answer: there is no free cell, so any move string is accepted and NO is wrong\n"},
        // Every file is described; a missing one makes the exit status 1.
        CheckCase{"MazeMissingAmongOthers", bw, {"absent.txt", "maze.txt"}, {{"maze.txt", example}}, 1,
                  "absent.txt:\n  jury-side fault: Missing input file (it cannot be opened or read)\n" + exampleSaid},
        CheckCase{"MazeWithoutFiles", bw, {}, {}, 2, ""},
        CheckCase{"PairsSound", pm, {"1.in", "1.ans"}, {{"1.in", pairs}, {"1.ans", "1\n"}}, 0, pairsSaid},
        // A Kattis answer holds a whole output: its first number counts.
        CheckCase{"PairsWholeOutputAsAnswer", pm, {"1.in", "1.ans"}, {{"1.in", pairs}, {"1.ans", "1 0\n1 1\n"}}, 0,
                  pairsSaid},
        // A game takes a player of each group: the smaller group bounds the count.
        CheckCase{"PairsCountAboveTheSmallerGroup", pm, {"2.in", "2.ans", "1.in", "3.ans"},
                  {{"2.in", "3 1 1\n5 9 7\n6\n"}, {"2.ans", "2\n"}, {"1.in", pairs}, {"3.ans", "-1\n"}}, 0,
                  "2.in, 2.ans:\n"
                  "  tolerance d: 1\n"
                  "  group 1: 3 players, levels 5 to 9\n"
                  "  group 2: 1 player, levels 6 to 6\n"
                  "  the answer's number of games: 2\n"
                  "  note: no answer can hold 2 games of players 1..3 and 1..1; check the answer\n"
                  "1.in, 3.ans:\n"
                  "  tolerance d: 1\n"
                  "  group 1: 2 players, levels 5 to 9\n"
                  "  group 2: 2 players, levels 6 to 20\n"
                  "  the answer's number of games: -1\n"
                  "  note: no answer can hold -1 games of players 1..2 and 1..2; check the answer\n"},
        CheckCase{"PairsCountNoAnswerCanHold", pm, {"1.in", "1.ans"}, {{"1.in", pairs}, {"1.ans", "3\n"}}, 0,
                  "1.in, 1.ans:\n"
                  "  tolerance d: 1\n"
                  "  group 1: 2 players, levels 5 to 9\n"
                  "  group 2: 2 players, levels 6 to 20\n"
                  "  the answer's number of games: 3\n"
                  "  note: no answer can hold 3 games of players 1..2 and 1..2; check the answer\n"},
        CheckCase{"PairsLevelsMissing", pm, {"1.in", "1.ans"}, {{"1.in", "3 2 4\n5 9 7\n6\n"}, {"1.ans", "1\n"}}, 0,
                  "1.in, 1.ans:\n"
                  "  tolerance d: 4\n"
                  "  group 1: 3 players, levels 5 to 9\n"
                  "  group 2: 2 players, levels 6 to 6; the file lists 1 level, the 1 missing count as 0 (the "
                  "input is malformed)\n"
                  "  the answer's number of games: 1\n"},
        CheckCase{"PairsFaults", pm, {"1.in", "1.ans", "2.in", "2.ans", "1.in", "absent.ans"},
                  {{"1.in", pairs}, {"1.ans", "x\n"}, {"2.in", "-2 2 1\n"}, {"2.ans", "1\n"}}, 1,
                  "1.in, 1.ans:\n"
                  "  jury-side fault: Failed to read answer! (answer file: expected the number of games, found "
                  "\"x\")\n"
                  "2.in, 2.ans:\n"
                  "  jury-side fault: Invalid input file! (the input declares -2 players in group 1)\n"
                  "1.in, absent.ans:\n"
                  "  jury-side fault: Failed to open answer file! (the answer file cannot be opened or read)\n"},
        CheckCase{"PairsOddFileCount", pm, {"1.in"}, {{"1.in", pairs}}, 2, ""},
        CheckCase{"PairsOddFileCountAfterAPair", pm, {"1.in", "1.ans", "1.in"}, {{"1.in", pairs}, {"1.ans", "1\n"}}, 2,
                  ""}),
    [](const auto& info) { return info.param.name; });

// A grid without rows or without columns holds no cell, which the size says.
TEST(CheckTests, GridWithoutCells) {
  // One header for each dimension that can be zero, with no grid rows behind it.
  for (const std::string maze : {"0 5\n", "3 0\n"}) {
    SCOPED_TRACE(maze);
    const CheckerRun run = runChecker({.program = bw, .args = {"--check-tests", "maze.txt"}, .files = {{"maze.txt", maze}}});
    // An empty grid is described like any other and is no jury-side fault.
    EXPECT_EQ(run.exitStatus, 0);
    // The first character tells the two headers apart. The line end is part of the text sought, so
    // nothing may follow the remark in brackets.
    const std::string size = "  size: " + std::string(maze[0] == '0' ? "0 rows, 5 columns" : "3 rows, 0 columns") +
                             " (no cell at all)\n";
    EXPECT_NE(run.standardOutput.find(size), std::string::npos) << run.standardOutput;
    // With neither a free cell nor an exit, the lack of free cells decides: nothing has to reach
    // an exit, so NO is wrong. MazeWithoutExit, which has free cells, gets NO instead.
    EXPECT_NE(run.standardOutput.find("  answer: there is no free cell, so any move string is accepted and NO is wrong\n"),
              std::string::npos)
        << run.standardOutput;
    // No "+" at all: none to place past the last column either.
    EXPECT_NE(run.standardOutput.find("  exits inside the grid: 0\n"), std::string::npos) << run.standardOutput;
  }
}

}  // namespace
