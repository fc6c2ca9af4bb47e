// Every kind of blindwalk rejection, explained to the jury in
// judgemessage.txt, with rows and columns counted from 1.
#include "protocol_cases.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The maze becomes input.txt and the answer becomes output.txt. The order of the fields matters,
// since the cases below fill them by position and leave out the last one where a picture is
// expected.
struct ExplainCase {
  std::string name;
  std::string maze;
  std::string answer;
  std::string message;  // the first line of judgemessage.txt but its closing full stop
  bool pictured = true;  // a place is named: a picture follows, and judgeimage.svg is written
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExplainCase; without it a failure would show the case as raw bytes.
void PrintTo(const ExplainCase& c, std::ostream* os) { *os << c.name; }

class Explanation : public testing::TestWithParam<ExplainCase> {};

// Each case is one run of the checker. The checks are all EXPECT, so a wrong status does not hide
// a wrong message or picture.
TEST_P(Explanation, JudgeMessageSaysWhy) {
  const ExplainCase& c = GetParam();
  // The paths in the arguments have to match the names under files and folders. The answer is
  // missing from the arguments because it arrives on standard input.
  CheckerCall call{.program = BLINDWALK_PROGRAM,
                   .args = {"--protocol=kattis", "input.txt", "answer.txt", "feedback/"},
                   .files = {{"input.txt", c.maze}, {"answer.txt", ""}, {"output.txt", c.answer}},
                   .folders = {"feedback"}};
  call.standardInputFile = "output.txt";
  // The lookups below use these same names as keys, so a change here must be made there too.
  call.collect = {"feedback/judgemessage.txt", "feedback/judgeimage.svg"};
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.exitStatus, 43);
  // A missing message file turns into a readable text that fails the comparison below.
  const std::string message = run.collected.at("feedback/judgemessage.txt").value_or("<none>");
  // The newline is kept, so the full stop must be the last character of the line. With no newline
  // at all, npos + 1 wraps to 0 and the empty string is compared.
  EXPECT_EQ(message.substr(0, message.find('\n') + 1), c.message + ".\n");
  const std::string picture = message.substr(message.find('\n') + 1);
  // Searching backwards from position 0 can match only at the very start. An unpictured case with
  // nothing after its first line gives npos, hence false, as expected.
  EXPECT_EQ(picture.rfind("Rows ", 0) == 0, c.pictured) << picture;
  EXPECT_EQ(run.collected.at("feedback/judgeimage.svg").has_value(), c.pictured);
}

// Adjacent literals join before the + applies, so a message split over source lines still needs
// only one + after this prefix.
const std::string walkFrom = "WA: The walk from ";

// The lambda makes each name part of a test name, so names must be unique and free of spaces and
// punctuation. Two answers sit on either side of the length limit: 10001 letters are too long,
// while 9999 letters and a stray one make exactly 10000 and are judged by the walk. In "EW" on
// ".+.+", the start in column 1 enters the exit at move 1, so column 3 is the first to fail.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, Explanation,
    testing::Values(
        ExplainCase{"NoOnASolvableMaze", "2 3\n.#.\n..+\n", "NO",
                    "WA: The answer is NO, but every free cell can reach the exit at row 2, column 3"},
        ExplainCase{"NoWithoutAnyFreeCell", "1 2\n##\n", "NO",
                    "WA: The answer is NO, but the maze has no free cell, so any move string is accepted", false},
        ExplainCase{"NoWithAnExitButNoFreeCell", "1 2\n#+\n", "NO",
                    "WA: The answer is NO, but the maze has no free cell, so any move string is accepted", false},
        ExplainCase{"MovesOnAnUnsolvableMaze", "3 3\n..+\n.#.\n#.#\n", "EE",
                    "WA: The answer is not NO, but the free cell at row 3, column 2 cannot reach the exit at row 1, "
                    "column 3"},
        ExplainCase{"LowerCaseNoOnAnUnsolvableMaze", "1 3\n.#+\n", "no",
                    "WA: The answer is not NO, but the free cell at row 1, column 1 cannot reach the exit at row 1, "
                    "column 3"},
        ExplainCase{"MovesWithoutAnExit", "1 2\n..\n", "E",
                    "WA: The answer is not NO, but the maze has no exit inside its grid", false},
        ExplainCase{"MovesWithTheExitPastTheLastColumn", "1 2\n..+\n", "E",
                    "WA: The answer is not NO, but the maze has no exit inside its grid", false},
        ExplainCase{"TooLong", "1 3\n..+\n", std::string(10001, 'E'),
                    "WA: The answer is longer than 10000 characters", false},
        ExplainCase{"WalkEndsElsewhere", "2 3\n..+\n##.\n", "EE",
                    walkFrom + "row 2, column 3 ends on row 2, column 3 after the last move, not on the exit at row 1, "
                               "column 3"},
        ExplainCase{"EmptyAnswer", "1 3\n..+\n", "",
                    "WA: The answer is empty, so the walk from row 1, column 1 stays there, away from the exit at "
                    "row 1, column 3"},
        ExplainCase{"WalkEntersAnotherPlus", "1 4\n.+.+\n", "EW",
                    walkFrom + "row 1, column 3 enters the + at row 1, column 4 at move 1 and stops there, but the "
                               "exit at row 1, column 2 is the one that counts"},
        ExplainCase{"ReachedOnlyThroughAnotherPlus", "2 2\n++\n#.\n", "NW",
                    walkFrom + "row 2, column 2 enters the + at row 1, column 2 at move 1 and stops there, but the "
                               "exit at row 1, column 1 is the one that counts"},
        ExplainCase{"NotAMove", "1 3\n..+\n", "Ex",
                    walkFrom + "row 1, column 1 reaches character 2 of the answer, \"x\", which is not one of N, E, "
                               "S, W"},
        ExplainCase{"ControlByteIsEscaped", "1 3\n..+\n", std::string("E\x7f", 2),
                    walkFrom + "row 1, column 1 reaches character 2 of the answer, \"\\x7f\", which is not one of "
                               "N, E, S, W"},
        ExplainCase{"InvalidUtf8IsEscaped", "1 3\n..+\n", "E\xff\xfe",
                    walkFrom + "row 1, column 1 reaches character 2 of the answer, \"\\xff\", which is not one of "
                               "N, E, S, W"},
        ExplainCase{"StrayLetterFarIn", "1 3\n..+\n", std::string(9999, 'W') + "a",
                    walkFrom + "row 1, column 1 reaches character 10000 of the answer, \"a\", which is not one of "
                               "N, E, S, W"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
