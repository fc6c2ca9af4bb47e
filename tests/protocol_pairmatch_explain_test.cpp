// pairmatch's explanations for the jury, as judgemessage.txt carries them:
// which group, which game, which number, and the contestant's token cut.
#include "protocol_cases.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks pairmatch's complete message to the jury, the native reason followed by an explanation.
// Each ExplainCase row supplies an input and a contestant's output; the parameterized test passes
// them to judgeKattis with the fixed answer 1 and compares exit status and judgemessage.txt.
// Status 1 marks rows where the input itself is invalid, 43 those where the contestant's output is
// rejected. The separate test at the end builds its own call, because it has to feed the same
// output once from a file and once through a pipe.
struct ExplainCase {
  std::string name;
  std::string input;
  std::string output;
  int status;
  std::string message;  // the whole of judgemessage.txt but its newline
};

// GoogleTest finds this overload by the argument's namespace and prints the row's name in place of
// its raw bytes.
void PrintTo(const ExplainCase& c, std::ostream* os) { *os << c.name; }

class PairmatchExplanation : public testing::TestWithParam<ExplainCase> {};

TEST_P(PairmatchExplanation, JudgeMessageSaysWhy) {
  const ExplainCase& c = GetParam();
  const KattisResult run = judgeKattis(PAIRMATCH_PROGRAM, c.input, "1\n", c.output);
  EXPECT_EQ(run.exitStatus, c.status);
  // judgeMessage is an optional: if the file was not written, it compares unequal and the test
  // fails without an exception.
  EXPECT_EQ(run.judgeMessage, c.message + "\n");
}

// This native reason does not say which group the player is in; the explanation after it does. The
// closing blank separates the two.
const std::string repeated = "Game 2: player 1 has played more than once! ";
const std::string format = "Wrong output format! ";

// LevelsOfTheSecondGame has d = 4 and shift -3: game 1 gives |-3 + 5 - 6| = 4, just allowed, and
// game 2 gives 14. In RepeatInGroupOne game 2 would also break the level rule, |0 + 5 - 20| = 15 >
// 1, so a repeat is reported ahead of levels. RepeatInBothGroups needs a d of at least 11, or its
// first game, |9 - 20|, would be rejected before the repeat. The last two rows sit on either side
// of the 32-byte cut.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PairmatchExplanation,
    testing::Values(
        ExplainCase{"NegativeGroupOne", "-3 2 1\n5 9\n", "1 0 1 1", 1,
                    "Invalid input file! The input declares -3 players in group 1."},
        ExplainCase{"NegativeGroupTwo", "2 -4 1\n5 9\n", "1 0 1 1", 1,
                    "Invalid input file! The input declares -4 players in group 2."},
        ExplainCase{"BothNegativeNamesGroupOne", "-1 -2 1\n", "1 0 1 1", 1,
                    "Invalid input file! The input declares -1 players in group 1."},
        ExplainCase{"RepeatInGroupOne", pairsInput, "2 0 1 1 1 2", 43,
                    repeated + "Game 2: group-1 player 1 already plays in game 1."},
        ExplainCase{"RepeatInGroupTwo", pairsInput, "2 0 1 1 2 1", 43,
                    repeated + "Game 2: group-2 player 1 already plays in game 1."},
        ExplainCase{"RepeatInBothGroups", "2 2 20\n5 9\n6 20\n", "3 0 2 2 1 1 1 1", 43,
                    "Game 3: player 1 has played more than once! Game 3: group-1 player 1 already plays in game 2, "
                    "and so does group-2 player 1."},
        ExplainCase{"LevelsOfTheSecondGame", "2 2 4\n5 9\n6 20\n", "2 -3 1 1 2 2", 43,
                    "Game 2: the difference between levels is more than d(14)! Game 2: group-1 player 2 at level 9, "
                    "group-2 player 2 at level 20, shift -3: |-3 + 9 - 20| = 14 > d = 4."},
        ExplainCase{"LevelTheInputDoesNotList", "2 2 1\n5 9\n6\n", "1 0 2 2", 43,
                    "Game 1: the difference between levels is more than d(9)! Game 1: group-1 player 2 at level 9, "
                    "group-2 player 2 at level 0, shift 0: |0 + 9 - 0| = 9 > d = 1 (a level the input does not "
                    "list counts as 0)."},
        ExplainCase{"EveryLevelListed", pairsInput, "1 0 2 1", 43,
                    "Game 1: the difference between levels is more than d(3)! Game 1: group-1 player 2 at level 9, "
                    "group-2 player 1 at level 6, shift 0: |0 + 9 - 6| = 3 > d = 1."},
        ExplainCase{"GroupOnePlayerOutOfRange", pairsInput, "1 0 3 1", 43,
                    format + "Game 1: the group-1 player is 3, outside 1..2."},
        ExplainCase{"GroupTwoPlayerOutOfRangeInGameTwo", pairsInput, "2 0 1 1 2 5", 43,
                    format + "Game 2: the group-2 player is 5, outside 1..2."},
        ExplainCase{"GroupWithoutPlayers", "2 0 1\n5 9\n", "1 0 1 1", 43,
                    format + "Game 1: the group-2 player is 1, but group 2 has no players."},
        ExplainCase{"BadTokenNamesGameAndGroup", pairsInput, "2 0 1 1 2 x", 43,
                    format + "Game 2: expected the group-2 player number, found \"x\"."},
        ExplainCase{"EndBeforeAGame", pairsInput, "2 0 1 1", 43, format + "The file ends before game 2 of 2."},
        ExplainCase{"EndInsideAGame", pairsInput, "2 0 1 1 2", 43,
                    format + "The file ends before the group-2 player of game 2 of 2."},
        ExplainCase{"ShiftOutOfRange", pairsInput, "1 99999999999 1 1", 43,
                    format + "The shift is 99999999999, outside the 32-bit range."},
        ExplainCase{"TokenOf32BytesShownWhole", pairsInput, "1 " + std::string(32, 'b'), 43,
                    format + "Expected the shift, found \"" + std::string(32, 'b') + "\"."},
        ExplainCase{"TokenOf33BytesCutAfter32", pairsInput, "1 " + std::string(33, 'a'), 43,
                    format + "Expected the shift, found \"" + std::string(32, 'a') + "...\"."}),
    [](const auto& info) { return info.param.name; });

// The game where a repeated player first played is found by reading the
// output again: standard input from a file can be, a pipe cannot.
TEST(PairmatchRepeat, NamesTheFirstGameWhereTheOutputCanBeReadAgain) {
  // Shift 0 and the games 1-1, 2-2 and 2-1: in game 3 the group-1 player comes from game 2 and the
  // group-2 player from game 1, so the two places named must differ.
  const std::string output = "3 0 1 1 2 2 2 1";
  const std::string named = "Game 3: player 2 has played more than once! Game 3: group-1 player 2 already plays in ";
  for (const bool piped : {false, true}) {
    SCOPED_TRACE(piped ? "pipe" : "file");
    // With d = 100 the 11 levels between the players of game 2 pass, and the run gets as far as
    // the repeat in game 3.
    CheckerCall call{.program = PAIRMATCH_PROGRAM,
                     .args = {"--protocol=kattis", "input.txt", "answer.txt", "feedback/"},
                     .files = {{"input.txt", "2 2 100\n5 9\n6 20\n"}, {"answer.txt", "1\n"}, {"output.txt", output}},
                     .folders = {"feedback"}};
    if (piped) {
      // The output serves as printf's format string, which works because it holds only digits and
      // blanks, no percent sign or backslash.
      call.standardInputCommand = "printf '" + output + "'";
    } else {
      call.standardInputFile = "output.txt";
    }
    call.collect = {"feedback/judgemessage.txt"};
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, 43);
    // Through the pipe both repeated players are still reported, but without a game number: "an
    // earlier game" replaces game 2, and "in game 1" is dropped.
    EXPECT_EQ(run.collected.at("feedback/judgemessage.txt"),
              named + (piped ? "an earlier game, and so does group-2 player 1.\n"
                             : "game 2, and so does group-2 player 1, in game 1.\n"));
  }
}

}  // namespace
