// Runs pairmatch as a judging environment does and checks the "report" it leaves.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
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

// Memory follows the data present, never a declared count.
const std::string hugeGroups = "2000000000 2000000000 10\n5 9 6\n";

INSTANTIATE_TEST_SUITE_P(Sizes, Pairmatch, testing::Values(
    Case{.name = "PlayersBeyond201", .input = manyPlayers(300), .answer = "2\n", .output = "2 0 250 300 300 250\n",
         .report = "10 - Played 2 games, as expected.\n"},
    Case{.name = "RepeatBeyond201", .input = manyPlayers(300), .answer = "2\n", .output = "2 0 250 250 250 251\n",
         .report = " 0 - Game 2: player 250 has played more than once!\n"},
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
  EXPECT_NE(run.standardError.find("\"report\""), std::string::npos) << run.standardError;
  const std::string tail = run.standardError.substr(run.standardError.find('\n') + 1);
  EXPECT_EQ(tail, accepted);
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
