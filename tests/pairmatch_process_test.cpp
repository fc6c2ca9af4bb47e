// Runs pairmatch as a judging environment does and checks the "report" it leaves.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "run_checker.h"

namespace {

namespace fs = std::filesystem;

// Large enough for the program itself, far too small for a table sized
// from a declared count or for keeping every game of a long file.
constexpr long smallMemory = 64L << 20;

struct Case {
  std::string name;
  std::optional<std::string> input;   // absent: the file does not exist
  std::optional<std::string> answer;
  std::optional<std::string> output;
  std::string report;                 // the whole expected content of "report"
  std::string score = "10";
  std::vector<std::string> folders;   // paths laid out as folders
  std::function<void(const fs::path&)> prepare;
  long memoryLimit = 0;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

CheckerRun judge(const Case& c) {
  CheckerCall call;
  call.program = PAIRMATCH_PROGRAM;
  call.args = {c.score, "input.txt", "output.txt", "answer.txt"};
  if (c.input) call.files["input.txt"] = *c.input;
  if (c.answer) call.files["answer.txt"] = *c.answer;
  if (c.output) call.files["output.txt"] = *c.output;
  call.folders = c.folders;
  call.prepare = c.prepare;
  call.addressSpaceLimitBytes = c.memoryLimit;
  return runChecker(call);
}

// The jury data of the worked examples: n = m = 2, levels (5, 9) and (6, 20), one game.
std::string exampleInput(int d = 1) { return "2 2 " + std::to_string(d) + "\n5 9\n6 20\n"; }

Case example(std::string name, std::string output, std::string report, int d = 1) {
  return Case{.name = std::move(name), .input = exampleInput(d), .answer = "1\n",
              .output = std::move(output), .report = std::move(report)};
}

// The example jury data and the accepted output "1 0 1 1", with another answer file.
Case withAnswer(std::string name, std::string answer, std::string report) {
  Case c = example(std::move(name), "1 0 1 1\n", std::move(report));
  c.answer = std::move(answer);
  return c;
}

// The same with another maximal-score argument.
Case withScore(std::string name, std::string score, std::string report) {
  Case c = example(std::move(name), "1 0 1 1\n", std::move(report));
  c.score = std::move(score);
  return c;
}

const std::string accepted = "10 - Played 1 games, as expected.\n";
const std::string wrongFormat = " 0 - Wrong output format!\n";

class Pairmatch : public testing::TestWithParam<Case> {};

TEST_P(Pairmatch, WritesTheVerdictLine) {
  const CheckerRun run = judge(GetParam());
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.report, GetParam().report);
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.standardError, "");
}

std::string caseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Examples, Pairmatch, testing::Values(
    example("ExactlyD", "1 0 1 1\n", accepted),
    example("ShiftMakesZero", "1 11 2 2\n", accepted),
    example("TooFarApart", "1 0 2 1\n", " 0 - Game 1: the difference between levels is more than d(3)!\n"),
    example("GroupOneRepeat", "2 0 1 1 1 2\n", " 0 - Game 2: player 1 has played more than once!\n"),
    example("GroupTwoRepeat", "2 0 1 1 2 1\n", " 0 - Game 2: player 1 has played more than once!\n"),
    example("NegativeShift", "2 -3 1 1 2 2\n", " 0 - Game 1: the difference between levels is more than d(4)!\n"),
    example("FewerGames", "0 0\n", " 0 - Incorrect number of games: expected 1, received 0\n"),
    example("PlayerAboveN", "1 0 3 1\n", wrongFormat),
    example("GameMissing", "2 0 1 1\n", wrongFormat),
    example("TrailingWord", "1 0 1 1\nthanks\n", accepted),
    example("BeyondCountUnread", "1 0 1 1 3 x\n", accepted),
    example("Outperformed", "2 0 1 1 2 2\n", "1000 - Contestant outperformed jury!\n", 11),
    example("SecondGameTooFar", "2 -3 1 1 2 2\n", " 0 - Game 2: the difference between levels is more than d(14)!\n", 4),
    example("NegativeCount", "-1 0\n", " 0 - Incorrect number of games: expected 1, received -1\n"),
    example("ShiftMissing", "0\n", wrongFormat),
    example("FaultBeforeOutperforming", "2 0 2 1 1 1\n", " 0 - Game 1: the difference between levels is more than d(3)!\n"),
    example("PlayerZero", "1 0 0 1\n", wrongFormat),
    example("PlusSigns", "+1 +0 +1 +1\n", accepted),
    example("LoneSign", "1 0 - 1\n", wrongFormat),
    example("NulByte", std::string("1 0 1\0 1\n", 9), wrongFormat),
    example("EmptyOutput", "", wrongFormat),
    // The format test outranks a repeated player that validation would stop at.
    example("FormatOutranksGames", "5 0 1 1 1 1 1 1 1 1 3 1\n", wrongFormat),
    example("FormatOutranksLevels", "2 0 2 1 3 1\n", wrongFormat),
    // Too few games: the count is reported, whatever the games hold.
    Case{.name = "CountOutranksGames", .input = exampleInput(), .answer = "3\n", .output = "2 0 1 1 1 1\n",
         .report = " 0 - Incorrect number of games: expected 3, received 2\n"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(JuryFiles, Pairmatch, testing::Values(
    Case{.name = "AllMissing", .report = " 0 - Failed to open input file!\n"},
    Case{.name = "InputMissingOutranksTheRest", .answer = "1\n", .output = "1 0 1 1\n", .report = " 0 - Failed to open input file!\n"},
    Case{.name = "AnswerAndOutputMissing", .input = exampleInput(), .report = " 0 - Failed to open answer file!\n"},
    Case{.name = "OutputMissing", .input = exampleInput(), .answer = "1\n", .report = " 0 - Failed to open output file!\n"},
    Case{.name = "InputFolder", .answer = "1\n", .output = "1 0 1 1\n", .report = " 0 - Failed to open input file!\n",
         .folders = {"input.txt"}},
    Case{.name = "AnswerFolder", .input = exampleInput(), .output = "1 0 1 1\n",
         .report = " 0 - Failed to open answer file!\n", .folders = {"answer.txt"}},
    Case{.name = "OutputFolder", .input = exampleInput(), .answer = "1\n",
         .report = " 0 - Failed to open output file!\n", .folders = {"output.txt"}},
    withAnswer("AnswerPadded", "  7\n", " 0 - Incorrect number of games: expected 7, received 1\n"),
    withAnswer("AnswerNegative", "-2", "1000 - Contestant outperformed jury!\n"),
    withAnswer("AnswerTrailingText", "1abc\n", accepted),
    withAnswer("AnswerLetter", "x1\n", " 0 - Failed to read answer!\n"),
    withAnswer("AnswerEmpty", "", " 0 - Failed to read answer!\n"),
    withAnswer("AnswerLineEnd", "\n", " 0 - Failed to read answer!\n"),
    Case{.name = "UnreadableAnswerOutranksMissingOutput", .input = exampleInput(), .answer = "", .report = " 0 - Failed to read answer!\n"},
    // Group 2 ends early: its first level reads as 0, so the difference is 3 - 0.
    Case{.name = "LevelMissingAtEnd", .input = "2 1 2\n3 4\n", .answer = "1\n", .output = "1 0 1 1\n",
         .report = " 0 - Game 1: the difference between levels is more than d(3)!\n"},
    // A letter ends the reading: every level is 0, so only the shift counts.
    Case{.name = "LetterEndsReading", .input = "2 1 5\nx 3 4 5\n", .answer = "1\n", .output = "1 7 1 1\n",
         .report = " 0 - Game 1: the difference between levels is more than d(7)!\n"},
    Case{.name = "SignEndsReading", .input = "2 1 5\n- 3 4 5\n", .answer = "1\n", .output = "1 7 1 1\n",
         .report = " 0 - Game 1: the difference between levels is more than d(7)!\n"},
    Case{.name = "EmptyInputHasNoPlayers", .input = "", .answer = "1\n", .output = "1 0 1 1\n", .report = wrongFormat},
    Case{.name = "NegativeN", .input = "-1 2 1\n5\n6 20\n", .report = " 0 - Invalid input file!\n"},
    Case{.name = "NegativeM", .input = "2 -2 1\n5 9\n", .answer = "1\n", .output = "1 0 1 1\n",
         .report = " 0 - Invalid input file!\n"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(MaximalScore, Pairmatch, testing::Values(
    withScore("Letters", "abc", " 0 - Played 1 games, as expected.\n"),
    withScore("Fifteen", "15", "15 - Played 1 games, as expected.\n"),
    withScore("LeadingIntegerTaken", " +7pts", " 7 - Played 1 games, as expected.\n"),
    withScore("Negative", "-5", "-5 - Played 1 games, as expected.\n"),
    withScore("OutOfRange", "2147483648", " 0 - Played 1 games, as expected.\n"),
    withScore("Empty", "", " 0 - Played 1 games, as expected.\n"),
    withScore("Largest", "2147483647", "2147483647 - Played 1 games, as expected.\n"),
    withScore("Smallest", "-2147483648", "-2147483648 - Played 1 games, as expected.\n"),
    withScore("BelowSmallest", "-2147483649", " 0 - Played 1 games, as expected.\n"),
    withScore("TwentyDigits", "99999999999999999999", " 0 - Played 1 games, as expected.\n"),
    withScore("OutOfRangeThenText", "2147483648pts", " 0 - Played 1 games, as expected.\n"),
    Case{.name = "OutperformingIgnoresIt", .input = exampleInput(11), .answer = "1\n", .output = "2 0 1 1 2 2\n",
         .report = "1000 - Contestant outperformed jury!\n", .score = "5"}),
    caseName);

// Integers outside the signed 32-bit range are unreadable; differences are exact.
INSTANTIATE_TEST_SUITE_P(IntegerRange, Pairmatch, testing::Values(
    example("CountTooLarge", "2147483648 0 1 1\n", wrongFormat),
    example("ShiftTooLarge", "1 2147483648 1 1\n", wrongFormat),
    example("ShiftTooSmall", "1 -2147483649 1 1\n", wrongFormat),
    example("PlayerWrapsToOne", "1 0 4294967297 1\n", wrongFormat),
    example("SmallestShift", "1 -2147483648 1 1\n",
            " 0 - Game 1: the difference between levels is more than d(2147483649)!\n"),
    withAnswer("AnswerTooLarge", "2147483648\n", " 0 - Failed to read answer!\n"),
    withAnswer("AnswerTooSmall", "-2147483649\n", " 0 - Failed to read answer!\n"),
    withAnswer("AnswerLargest", "2147483647\n", " 0 - Incorrect number of games: expected 2147483647, received 1\n"),
    withAnswer("AnswerSmallest", "-2147483648\n", "1000 - Contestant outperformed jury!\n"),
    // Read as 0, not wrapped: the second level and every later one are 0, so 5 - 0.
    Case{.name = "LevelTooLarge", .input = "2 2 0\n5 2147483648\n6 7\n", .answer = "1\n", .output = "1 0 1 1\n",
         .report = " 0 - Game 1: the difference between levels is more than d(5)!\n"},
    // An unreadable n leaves n = m = 0, so no game is in range.
    Case{.name = "CountOfPlayersTooLarge", .input = "99999999999 2 1\n5 9\n6 20\n", .answer = "1\n", .output = "1 0 1 1\n",
         .report = wrongFormat},
    Case{.name = "WidestDifference", .input = "1 1 2147483647\n2147483647\n-2147483648\n", .answer = "1\n",
         .output = "1 2147483647 1 1\n",
         .report = " 0 - Game 1: the difference between levels is more than d(6442450942)!\n"},
    Case{.name = "WidestNegativeDifference", .input = "1 1 2147483647\n-2147483648\n2147483647\n", .answer = "1\n",
         .output = "1 -2147483648 1 1\n",
         .report = " 0 - Game 1: the difference between levels is more than d(6442450943)!\n"}),
    caseName);

std::string manyPlayers(int count) {
  std::string text = std::to_string(count) + " " + std::to_string(count) + " 0\n";
  for (int i = 0; i < 2 * count; ++i) text += "7 ";
  return text + "\n";
}

// Writes a contestant file of `games` games "1 1" without holding it in memory twice.
// With `distinct`, game k (k >= 2) is "k-1 k-1" instead: only game 2 repeats a player.
std::function<void(const fs::path&)> repeatedGames(long games, std::string tail = "", bool distinct = false) {
  return [games, tail, distinct](const fs::path& work) {
    FILE* out = std::fopen((work / "output.txt").c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fprintf(out, "%ld 0\n", games + (tail.empty() ? 0 : 1));
    for (long i = 0; i < games; ++i) {
      if (distinct && i > 0) {
        std::fprintf(out, "%ld %ld\n", i, i);
      } else {
        std::fputs("1 1\n", out);
      }
    }
    std::fputs(tail.c_str(), out);
    std::fclose(out);
  };
}

// `count` players in each group, d = 0: group-1 player i at level i, group-2
// player j at level 2j. Twenty thousand players in all are enough for their
// levels to be placed in pages of their own.
std::string rankedPlayers(int count) {
  std::string text = std::to_string(count) + " " + std::to_string(count) + " 0\n";
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + " ";
  text += "\n";
  for (int j = 1; j <= count; ++j) text += std::to_string(2 * j) + " ";
  return text + "\n";
}

// Memory follows the data present, never a declared count.
const std::string hugeGroups = "2000000000 2000000000 10\n5 9 6\n";

INSTANTIATE_TEST_SUITE_P(Sizes, Pairmatch, testing::Values(
    Case{.name = "PlayersBeyond201", .input = manyPlayers(300), .answer = "2\n", .output = "2 0 250 300 300 250\n",
         .report = "10 - Played 2 games, as expected.\n"},
    Case{.name = "RepeatBeyond201", .input = manyPlayers(300), .answer = "2\n", .output = "2 0 250 250 250 251\n",
         .report = " 0 - Game 2: player 250 has played more than once!\n"},
    Case{.name = "LevelsOfTwentyThousandPlayers", .input = rankedPlayers(10000), .answer = "2\n",
         .output = "2 0 10000 5000 2 1\n", .report = "10 - Played 2 games, as expected.\n"},
    Case{.name = "LastLevelOfTwentyThousandPlayers", .input = rankedPlayers(10000), .answer = "2\n",
         .output = "2 0 10000 5000 1 10000\n",
         .report = " 0 - Game 2: the difference between levels is more than d(19999)!\n"},
    // Only three levels are present; every other player's level is 0.
    Case{.name = "HugeDeclaredGroups", .input = hugeGroups, .answer = "1\n", .output = "1 20 3 7\n",
         .report = " 0 - Game 1: the difference between levels is more than d(26)!\n", .memoryLimit = smallMemory},
    Case{.name = "HugeDeclaredGroupsValid", .input = hugeGroups, .answer = "2\n", .output = "2 0 1000000000 1999999999 3 2\n",
         .report = "10 - Played 2 games, as expected.\n", .memoryLimit = smallMemory},
    Case{.name = "RepeatWithoutLevelGroupOne", .input = hugeGroups, .answer = "2\n", .output = "2 0 1000000000 1 1000000000 2\n",
         .report = " 0 - Game 2: player 1000000000 has played more than once!\n", .memoryLimit = smallMemory},
    Case{.name = "RepeatWithoutLevelGroupTwo", .input = hugeGroups, .answer = "2\n", .output = "2 0 3 2000000000 1 2000000000\n",
         .report = " 0 - Game 2: player 2000000000 has played more than once!\n", .memoryLimit = smallMemory},
    Case{.name = "HugeDeclaredCount", .input = exampleInput(), .answer = "1\n", .output = "2000000000 0 1 1 2 2\n",
         .report = wrongFormat, .memoryLimit = smallMemory},
    Case{.name = "TenMillionRepeats", .input = exampleInput(), .answer = "1\n",
         .report = " 0 - Game 2: player 1 has played more than once!\n", .prepare = repeatedGames(10'000'000),
         .memoryLimit = smallMemory},
    Case{.name = "TenMillionRepeatsAmongHugeGroups", .input = hugeGroups, .answer = "1\n",
         .report = " 0 - Game 2: player 1 has played more than once!\n", .prepare = repeatedGames(10'000'000),
         .memoryLimit = smallMemory},
    // Players after the first fault are not remembered: two million of them would not fit.
    Case{.name = "DistinctGamesAfterAFault", .input = hugeGroups, .answer = "1\n",
         .report = " 0 - Game 2: player 1 has played more than once!\n",
         .prepare = repeatedGames(2'000'000, "", true), .memoryLimit = smallMemory},
    // The games after a fault are still read for their format.
    Case{.name = "FormatFaultAtTheEnd", .input = exampleInput(), .answer = "1\n", .report = wrongFormat,
         .prepare = repeatedGames(200'000, "1 3\n"), .memoryLimit = smallMemory},
    Case{.name = "FormatFaultAtTheEndAmongHugeGroups", .input = hugeGroups, .answer = "1\n", .report = wrongFormat,
         .prepare = repeatedGames(2'000'000, "0 1\n", true), .memoryLimit = smallMemory}),
    caseName);

// Text after the last number a file needs, which the checker does not read.
// It puts that number in the middle of the file, far from the end of the data.
const std::string trailer = "\nthe rest of this file is not read by the checker\n";

// n = m = 40, d = 3: group-1 player i has level 10 i, group-2 player i level
// 10 i + 10, and the shift 7 brings each game i i to a difference of exactly d.
// Every number, and the blank after it, is `blank` repeated: `runs` gives the
// length of the k-th run, so long runs spread the files over many kilobytes.
Case separatedBy(std::string name, const std::string& blank, const std::function<int(int)>& runs) {
  int k = 0;
  auto join = [&](const std::vector<long>& numbers) {
    std::string text;
    for (long number : numbers) {
      text += std::to_string(number);
      for (int i = runs(k++); i > 0; --i) text += blank;
    }
    return text;
  };
  constexpr int players = 40;
  std::vector<long> input = {players, players, 3};
  for (int i = 1; i <= players; ++i) input.push_back(10 * i);
  for (int i = 1; i <= players; ++i) input.push_back(10 * i + 10);
  std::vector<long> output = {players, 7};
  for (int i = 1; i <= players; ++i) output.insert(output.end(), {i, i});
  Case c{.name = std::move(name), .input = join(input), .answer = blank + join({players}),
         .output = join(output), .report = "10 - Played 40 games, as expected.\n"};
  c.score = blank + join({10});
  return c;
}

int single(int) { return 1; }
// Runs of 1 to 1700 blanks: files of about 70 KiB, blank runs across any boundary of the data.
int longRuns(int k) { return 1 + (k * 37) % 1700; }

// Every blank separates numbers in every file, in the middle of the data and in its last bytes.
INSTANTIATE_TEST_SUITE_P(Separators, Pairmatch, testing::Values(
    separatedBy("Space", " ", single),
    separatedBy("Tab", "\t", single),
    separatedBy("LineFeed", "\n", single),
    separatedBy("VerticalTab", "\v", single),
    separatedBy("FormFeed", "\f", single),
    separatedBy("CarriageReturn", "\r", single),
    separatedBy("CarriageReturnLineFeed", "\r\n", single),
    separatedBy("AllBlanks", " \t\n\v\f\r", single),
    separatedBy("LongSpaceRuns", " ", longRuns),
    separatedBy("LongTabRuns", "\t", longRuns),
    separatedBy("LongCarriageReturnRuns", "\r", longRuns)),
    caseName);

// The same case with `trailer` after each of its files, which puts their last numbers mid-file.
Case midFile(Case c) {
  c.name += "MidFile";
  for (auto* file : {&c.input, &c.answer, &c.output}) {
    if (*file) **file += trailer;
  }
  return c;
}

// A token that ends the reading ends it for every later number, mid-file as at the end.
INSTANTIATE_TEST_SUITE_P(ReadingEnds, Pairmatch, testing::Values(
    midFile(Case{.name = "LetterEndsReading", .input = "2 1 5\nx 3 4 5", .answer = "1\n", .output = "1 7 1 1\n",
                 .report = " 0 - Game 1: the difference between levels is more than d(7)!\n"}),
    midFile(Case{.name = "SignEndsReading", .input = "2 1 5\n- 3 4 5", .answer = "1\n", .output = "1 7 1 1\n",
                 .report = " 0 - Game 1: the difference between levels is more than d(7)!\n"}),
    // Group 2 reads as 0, not as a second go at the levels of group 1.
    midFile(Case{.name = "LevelTooLarge", .input = "2 2 0\n5 2147483648\n5 7", .answer = "1\n", .output = "1 0 1 1\n",
                 .report = " 0 - Game 1: the difference between levels is more than d(5)!\n"}),
    Case{.name = "MinusOnePlayersInGroupTwo", .input = "2 -1 1\n5 9\n", .answer = "1\n", .output = "1 0 1 1\n",
         .report = " 0 - Invalid input file!\n"}),
    caseName);

// Both groups' bounds, with n != m so that each player is checked against its own group.
const std::string unequalGroups = "2 3 100\n5 9\n6 20 30\n";

// Player numbers run from 1 to the size of their own group; ':' (the byte after
// '9') is no digit, wherever it stands.
INSTANTIATE_TEST_SUITE_P(Tokens, Pairmatch, testing::Values(
    example("GroupTwoPlayerZero", "1 0 1 0\n", wrongFormat),
    example("GroupTwoAboveM", "1 0 1 3\n", wrongFormat),
    Case{.name = "UpperBoundsOfBothGroups", .input = unequalGroups, .answer = "2\n", .output = "2 0 2 3 1 2\n",
         .report = "10 - Played 2 games, as expected.\n"},
    Case{.name = "GroupOneAboveNBelowM", .input = unequalGroups, .answer = "1\n", .output = "1 0 3 1\n",
         .report = wrongFormat},
    Case{.name = "UnequalGroupsGroupTwoAboveM", .input = unequalGroups, .answer = "1\n", .output = "1 0 1 4\n",
         .report = wrongFormat},
    // Read as 1 before the ':'; as 20 (or 101) it would not match the one game.
    withAnswer("AnswerColonAfter", "1:\n", accepted),
    midFile(withAnswer("AnswerColonAfter", "1:", accepted)),
    withAnswer("AnswerColonBefore", ":1\n", " 0 - Failed to read answer!\n"),
    midFile(withAnswer("AnswerColonBefore", ":1", " 0 - Failed to read answer!\n")),
    withScore("ScoreColonAfter", "10:", accepted),
    withScore("ScoreColonAfterMidText", "10:" + trailer, accepted),
    withScore("ScoreColonBefore", ":10", " 0 - Played 1 games, as expected.\n"),
    // The ':' ends the numbers: the shift is missing. Read on, the file would hold ten valid games.
    Case{.name = "CountColonAfter", .input = manyPlayers(10), .answer = "10\n",
         .output = "0: 0 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10\n", .report = wrongFormat},
    Case{.name = "CountColonBefore", .input = manyPlayers(10), .answer = "10\n",
         .output = ":0 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10\n", .report = wrongFormat},
    // The shift as 10 or 100 would give a difference above d instead.
    example("ShiftColonAfter", "1 0: 1 1\n", wrongFormat),
    midFile(example("ShiftColonAfter", "1 0: 1 1", wrongFormat)),
    example("ShiftColonBefore", "1 :0 1 1\n", wrongFormat),
    example("PlayerColonAfter", "1 0 1 1:\n", accepted),
    midFile(example("PlayerColonAfter", "1 0 1 1:", accepted)),
    example("PlayerColonBefore", "1 0 1 :1\n", wrongFormat),
    midFile(example("PlayerColonBefore", "1 0 1 :1", wrongFormat)),
    // The ':' ends the levels, so group 2 reads as 0: the difference is 5 - 0.
    // Read as 100 or 109, the second level would let group 2 read as (6, 20) and the game pass.
    Case{.name = "LevelColonAfter", .input = "2 2 1\n5 9:\n6 20\n", .answer = "1\n", .output = "1 0 1 1\n",
         .report = " 0 - Game 1: the difference between levels is more than d(5)!\n"},
    midFile(Case{.name = "LevelColonAfter", .input = "2 2 1\n5 9:\n6 20", .answer = "1\n", .output = "1 0 1 1\n",
                 .report = " 0 - Game 1: the difference between levels is more than d(5)!\n"}),
    midFile(Case{.name = "LevelColonBefore", .input = "2 2 1\n5 :9\n6 20", .answer = "1\n", .output = "1 0 1 1\n",
                 .report = " 0 - Game 1: the difference between levels is more than d(5)!\n"}),
    // n = 2, then nothing: m = 0 leaves group 2 without players.
    Case{.name = "PlayerCountColonAfter", .input = "2:2 1\n5 9\n6 20\n", .answer = "1\n", .output = "1 0 1 1\n",
         .report = wrongFormat},
    // m = 1, then nothing: d and every level read as 0, so only the shift counts.
    Case{.name = "SecondPlayerCountColonAfter", .input = "2 1: 1\n5 9\n6\n", .answer = "1\n", .output = "1 3 1 1\n",
         .report = " 0 - Game 1: the difference between levels is more than d(3)!\n"}),
    caseName);

// One level of group 1 written as `text`, its value shown as the difference
// against a group-2 level of 0 with d = 0 (a value of 0, or an unreadable one, passes).
Case levelReadAs(std::string name, const std::string& text, long long magnitude, bool midData) {
  Case c{.name = std::move(name), .input = "1 1 0\n" + text + "\n0" + (midData ? trailer : "\n"), .answer = "1\n",
         .output = "1 0 1 1\n"};
  c.report = magnitude == 0 ? accepted
                            : " 0 - Game 1: the difference between levels is more than d(" +
                                  std::to_string(magnitude) + ")!\n";
  if (midData) c.name += "MidFile";
  return c;
}

std::vector<Case> paddedNumbers() {
  const std::vector<std::tuple<std::string, std::string, long long>> numbers = {
      {"NineDigits", "000000123", 123},
      {"TenDigits", "0000012345", 12345},
      {"ElevenDigits", "00001234567", 1234567},
      {"TwelveDigits", "000123456789", 123456789},
      {"ThirteenDigits", "0002147483647", 2147483647},
      {"FourteenDigits", "00000012345678", 12345678},
      {"FifteenDigits", "000000123456789", 123456789},
      {"SixteenDigits", "0000000987654321", 987654321},
      {"SeventeenDigits", "00000000000000042", 42},
      {"NegativeTwelveDigits", "-002147483648", 2147483648},
      {"PlusTenDigits", "+0000000010", 10},
      {"TwelveDigitsTooLarge", "002147483648", 0},
      {"NegativeTwelveDigitsTooSmall", "-002147483649", 0},
      {"NineNines", "999999999", 999999999},
      {"TenDigitsTooLarge", "9999999999", 0},
      {"ElevenDigitsTooLarge", "10000000000", 0},
  };
  std::vector<Case> cases;
  for (const auto& [name, text, magnitude] : numbers) {
    for (bool midData : {false, true}) cases.push_back(levelReadAs("Level" + name, text, magnitude, midData));
  }
  // Player numbers padded the same way; d = 11 lets both games pass.
  Case players = example("PaddedPlayers", "2 0 000000001 0000000001 00000000002 000000000002\n",
                         "1000 - Contestant outperformed jury!\n", 11);
  cases.push_back(players);
  cases.push_back(midFile(players));
  Case repeat = example("PaddedRepeat", "2 0 0000000000001 1 00000000000002 000000000000001\n",
                        " 0 - Game 2: player 1 has played more than once!\n", 11);
  cases.push_back(repeat);
  cases.push_back(midFile(repeat));
  return cases;
}

// Leading zeros do not count against the range, and every length is read whole.
INSTANTIATE_TEST_SUITE_P(PaddedNumbers, Pairmatch, testing::ValuesIn(paddedNumbers()), caseName);

// n = m = 300, all levels 7, d = 0: `games` games "k k" and then `tail`.
Case cutBatch(std::string name, int count, int games, std::string tail) {
  std::string output = std::to_string(count) + " 0\n";
  for (int k = 1; k <= games; ++k) output += std::to_string(k) + " " + std::to_string(k) + "\n";
  return Case{.name = std::move(name), .input = manyPlayers(300), .answer = std::to_string(count) + "\n",
              .output = output + tail, .report = wrongFormat};
}

// A file cut off inside its last games is a format fault, however many came before.
INSTANTIATE_TEST_SUITE_P(CutOff, Pairmatch, testing::Values(
    cutBatch("LoneNumberAfter256Games", 257, 256, "257\n"),
    cutBatch("LoneNumberAfter256GamesNoLineEnd", 257, 256, "257"),
    cutBatch("LoneNumberAfter256GamesThenText", 257, 256, "257" + trailer),
    cutBatch("NoGameAfter256Games", 257, 256, ""),
    cutBatch("LoneNumberAfter255Games", 256, 255, "256\n"),
    cutBatch("LoneNumberAfter299Games", 300, 299, "300\n"),
    cutBatch("LoneNumberAfter3Games", 4, 3, "4\n")),
    caseName);

// A number stands wherever the data puts it, across any boundary of a read.
// The difference shows the group-1 level: the shift 5 cancels group 2's level 5,
// unless an unreadable level has ended the reading and left both levels at 0.
TEST(PairmatchLongFiles, LevelAtEveryOffsetAround64KiB) {
  const std::vector<std::pair<std::string, std::string>> levels = {
      {"-1234567", " 0 - Game 1: the difference between levels is more than d(1234567)!\n"},
      {"-99999999999", " 0 - Game 1: the difference between levels is more than d(5)!\n"},
  };
  for (const auto& [level, report] : levels) {
    for (int offset = -12; offset <= 12; ++offset) {
      SCOPED_TRACE(testing::Message() << level << " starts at 64 KiB " << (offset < 0 ? "" : "+") << offset);
      std::string input = "1 1 0\n";
      input.resize(static_cast<std::size_t>((64 << 10) + offset), ' ');
      input += level + "\n5\n";
      CheckerCall call{.program = PAIRMATCH_PROGRAM, .args = {"10", "input.txt", "output.txt", "answer.txt"},
                       .files = {{"input.txt", input}, {"output.txt", "1 5 1 1\n"}, {"answer.txt", "1\n"}}};
      const CheckerRun run = runChecker(call);
      EXPECT_EQ(run.report, report);
    }
  }
}

TEST(PairmatchLongFiles, GameAtEveryOffsetAround64KiB) {
  for (int offset = -12; offset <= 12; ++offset) {
    SCOPED_TRACE(testing::Message() << "last game starts at 64 KiB " << (offset < 0 ? "" : "+") << offset);
    std::string output = "2 0 1234567 1";
    output.resize(static_cast<std::size_t>((64 << 10) + offset), '\t');
    output += "1234567 2\n";
    CheckerCall call{.program = PAIRMATCH_PROGRAM, .args = {"10", "input.txt", "output.txt", "answer.txt"},
                     .files = {{"input.txt", "2000000 2 0\n"}, {"output.txt", output}, {"answer.txt", "2\n"}}};
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.report, " 0 - Game 2: player 1234567 has played more than once!\n");
  }
}

const std::string usage = "Usage: <max score> <input> <output> <answer>\n";

TEST(PairmatchCommandLine, WrongArgumentCountPrintsOnlyTheUsageLine) {
  const std::vector<std::vector<std::string>> argLists = {
      {},
      {"10", "input.txt", "output.txt"},
      {"10", "input.txt", "output.txt", "answer.txt", "extra"},
  };
  const std::vector<std::optional<std::string>> earlierReports = {std::nullopt, "old\n"};
  for (const auto& args : argLists) {
    for (const auto& earlier : earlierReports) {
      SCOPED_TRACE(testing::Message() << args.size() << " arguments, earlier report: " << earlier.value_or("none"));
      CheckerCall call{.program = PAIRMATCH_PROGRAM, .args = args,
                       .files = {{"input.txt", exampleInput()}, {"output.txt", "1 0 1 1\n"}, {"answer.txt", "1\n"}}};
      if (earlier) call.files["report"] = *earlier;
      const CheckerRun run = runChecker(call);
      EXPECT_EQ(run.exitStatus, 0);
      EXPECT_EQ(run.standardOutput, usage);
      EXPECT_EQ(run.standardError, "");
      EXPECT_EQ(run.report, earlier);
    }
  }
}

TEST(PairmatchCommandLine, ReportOverwritesAnEarlierOne) {
  Case c = example("Accepted", "1 0 1 1\n", accepted);
  c.prepare = [](const fs::path& work) { std::ofstream(work / "report") << "an earlier, longer verdict line\n"; };
  const CheckerRun run = judge(c);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.report, accepted);
}

TEST(PairmatchCommandLine, UnwritableReportSendsTheVerdictToStandardError) {
  Case c = example("Accepted", "1 0 1 1\n", accepted);
  c.folders = {"report"};
  const CheckerRun run = judge(c);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_FALSE(run.report.has_value());
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.standardError, "pairmatch: could not write \"report\" (Is a directory); verdict: " + accepted);
}

TEST(PairmatchExample, BundledExampleIsAccepted) {
  const fs::path folder = fs::path(__FILE__).parent_path().parent_path() / "examples" / "pairmatch";
  CheckerCall call{.program = PAIRMATCH_PROGRAM, .args = {"10", "input.txt", "output.txt", "answer.txt"}};
  for (const char* name : {"input.txt", "output.txt", "answer.txt"}) {
    ASSERT_TRUE(fs::is_regular_file(folder / name)) << folder / name;
    call.files[name] = readFile((folder / name).string());
  }
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.report, accepted);
}

}  // namespace
