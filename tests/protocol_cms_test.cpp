// Both checkers called as CMS calls a Batch task's checker manager: input,
// correct output, contestant output; the outcome on the first line of
// standard output, the contestant's message on the first of standard error.
#include "protocol_cases.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The cases come from the list that the other protocols' suites use as well; c.ends holds what
// each protocol must report for a case.
class Cms : public testing::TestWithParam<OutcomeCase> {};

// Of the stderr lines after the first, CMS logs any but ADMIN_MESSAGE ones as unknown commands.
TEST_P(Cms, OutcomeLineContestantLineAndAdminMessage) {
  const OutcomeCase& c = GetParam();
  CheckerCall call = callWithFiles(c);
  // CMS names the jury's answer before the contestant's output, the reverse of the native and
  // testlib order. Swapped, the jury's file would be judged.
  call.args = {"--protocol=cms", "input.txt", "answer.txt", "output.txt"};
  const CheckerRun run = runChecker(call);
  // An empty cmsOutcome marks the cases that must end without a score.
  if (c.ends.cmsOutcome.empty()) {
    // An evaluation failure, which CMS retries instead of scoring; it reads no stream then.
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_NE(firstLine(run.standardError).find(c.message), std::string::npos) << run.standardError;
  } else {
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, c.ends.cmsOutcome + "\n");
    const std::string opening = c.contestantLine + "\nADMIN_MESSAGE: ";
    // This has to be an ASSERT: if the stream were shorter than the opening, the substr below
    // would throw instead of reporting a failed check.
    ASSERT_EQ(run.standardError.substr(0, opening.size()), opening) << run.standardError;
    ASSERT_EQ(run.standardError.back(), '\n');
    // Cuts off the opening and the final newline. With an opening of 20 characters and a stream of
    // 50, the message is the 29 between.
    const std::string admin = run.standardError.substr(opening.size(), run.standardError.size() - opening.size() - 1);
    expectMessage(c, admin);
    // When the contestant beats the jury's answer, the second sentence depends on the protocol:
    // here the contestant gets full marks, while testlib reports a checker failure.
    if (c.outcome == Expected::outperformed) {
      EXPECT_EQ(admin, outperformedStart +
                           "The answer scores in full (1.0), but the jury's answer is not optimal: the test needs "
                           "fixing.");
    }
  }
  EXPECT_EQ(run.workEntries, givenEntries(c));
}

// Naming tests after their case makes a failure readable without counting indices. GoogleTest
// needs these names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Outcomes, Cms, testing::ValuesIn(outcomeCases()),
                         [](const auto& info) { return info.param.name; });

TEST(CmsCall, TheTestKindOfBatchAndOutputIsAccepted) {
  struct Row {
    std::string kind;
    std::string output;
    std::string outcome;  // standard output
    std::string contestantLine;
  };
  // The second answer pairs levels 9 and 6 with shift 0: |0 + 9 - 6| = 3 is more than the allowed
  // 1, hence 0.0. The exit status stays 0 in both rows, since a wrong answer is still a completed
  // evaluation.
  const std::vector<Row> rows = {
      {"batch", "1 0 1 1\n", "1.0\n", "Played 1 games, as expected."},
      {"outputonly", "1 0 2 1\n", "0.0\n", "Game 1: the difference between levels is more than d(3)!"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    CheckerCall call{.program = PAIRMATCH_PROGRAM, .args = {"--protocol=cms", "input.txt", "answer.txt", "output.txt",
                                                            row.kind},
                     .files = {{"input.txt", pairsInput}, {"answer.txt", "1\n"}, {"output.txt", row.output}}};
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, row.outcome);
    EXPECT_EQ(firstLine(run.standardError), row.contestantLine);
  }
}

TEST(CmsCall, WrongArgumentCountIsAnEvaluationFailure) {
  for (const std::string& program : {std::string(BLINDWALK_PROGRAM), std::string(PAIRMATCH_PROGRAM)}) {
    // One argument too few, two words that are not a test kind ("Batch" fails on its capital
    // letter), and one argument too many after a valid kind.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--protocol=cms", "input.txt", "answer.txt"},
          std::vector<std::string>{"--protocol=cms", "input.txt", "answer.txt", "output.txt", "more"},
          std::vector<std::string>{"--protocol=cms", "input.txt", "answer.txt", "output.txt", "Batch"},
          std::vector<std::string>{"--protocol=cms", "input.txt", "answer.txt", "output.txt", "batch", "more"}}) {
      SCOPED_TRACE(program + " ending in " + args.back());
      CheckerCall call{.program = program, .args = args,
                       .files = {{"input.txt", mazeA}, {"output.txt", "EE"}, {"answer.txt", "1\n"}}};
      const CheckerRun run = runChecker(call);
      // The protocol is known here, so the call fails with the CMS failure status 1 and not with
      // the 3 of an unknown protocol name.
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_EQ(run.standardOutput, "");
      EXPECT_NE(run.standardError.find("--protocol=cms <input> <correct output> <contestant output> [batch | "
                                       "outputonly]"),
                std::string::npos)
          << run.standardError;
      // No "report" appears: a call that selects a protocol must not fall back to the native way
      // of reporting.
      EXPECT_EQ(run.workEntries, (std::vector<std::string>{"answer.txt", "input.txt", "output.txt"}));
    }
  }
}

}  // namespace
