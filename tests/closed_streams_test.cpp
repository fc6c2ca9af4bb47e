// Standard streams that are closed when the checker starts: a standard output
// whose reader is gone is a write that fails, never a silent end by a signal;
// a closed standard input is an empty answer, on every system.
#include "protocol_cases.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string bw = BLINDWALK_PROGRAM;
const std::string pm = PAIRMATCH_PROGRAM;

TEST(ClosedPipe, ALostOutcomeLineIsAFailedEvaluationThatSaysWhy) {
  struct Row {
    std::string program;
    std::vector<std::string> args;
    int status;
    std::string said;  // on standard error; empty: nothing
  };
  // Windows's runtime gives a write to a pipe nobody reads EINVAL.
  const std::string program = commandLine({.program = bw}).back();
  const bool windows = program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0;
  const std::string cause = windows ? "Invalid argument" : "Broken pipe";
  const std::vector<Row> rows = {
      // CMS reads the outcome on standard output.
      {bw, {"--protocol=cms", "maze.txt", "maze.txt", "moves.txt"}, 1,
       "blindwalk: could not write the outcome on standard output (" + cause + "); verdict: AC\n"},
      {pm, {"--protocol=cms", "input.txt", "answer.txt", "output.txt"}, 1,
       "pairmatch: could not write the outcome on standard output (" + cause + "); verdict: Played 1 games, as "
       "expected.\n"},
      {bw, {"--help"}, 1, ""},
      {pm, {"--version"}, 1, ""},
      // The usage line goes to standard error instead.
      {pm, {"10"}, 0, "Usage: <max score> <input> <output> <answer>\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.program + " " + row.args[0]);
    CheckerCall call{.program = row.program, .args = row.args,
                     .files = {{"maze.txt", mazeA}, {"moves.txt", "EE\n"}, {"input.txt", pairsInput},
                               {"answer.txt", "1\n"}, {"output.txt", "1 0 1 1\n"}}};
    call.standardOutputReaderGone = true;
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitStatus, row.status);
    EXPECT_EQ(run.standardError, row.said);
    EXPECT_FALSE(run.report.has_value());
  }
}

TEST(ClosedInput, IsAnEmptyAnswerOnEverySystem) {
  // Texts that only an empty answer gives: not a missing file, nor one the
  // system put in its place.
  struct Row {
    std::string program;
    std::string message;  // judgemessage.txt
  };
  const std::vector<Row> rows = {
      {bw, "WA: The answer is empty, so the walk from row 1, column 1 stays there, away from the exit at row 1, "
           "column 3.\nRows 1 to 1, columns 1 to 3:\n  1\n  |\n1 @.X\n"
           "Legend: @ start and end, X the exit that counts, . free\n"},
      {pm, "Wrong output format! The file ends before the number of games.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.program);
    CheckerCall call{.program = row.program, .args = {"--protocol=kattis", "input.txt", "answer.txt", "feedback/"},
                     .files = {{"input.txt", row.program == bw ? mazeA : pairsInput}, {"answer.txt", "1\n"}},
                     .folders = {"feedback"}};
    call.standardInputClosed = true;
    call.collect = {"feedback/judgemessage.txt"};
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, 43);
    EXPECT_EQ(run.collected.at("feedback/judgemessage.txt"), row.message);
  }
}

}  // namespace
