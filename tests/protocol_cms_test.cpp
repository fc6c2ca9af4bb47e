// Both checkers called as CMS calls a Batch task's checker manager: input,
// correct output, contestant output; the outcome on the first line of
// standard output, the contestant's message on the first of standard error.
#include "protocol_cases.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Cms : public testing::TestWithParam<OutcomeCase> {};

TEST_P(Cms, OutcomeLineAndContestantLine) {
  const OutcomeCase& c = GetParam();
  CheckerCall call = callWithFiles(c);
  call.args = {"--protocol=cms", "input.txt", "answer.txt", "output.txt"};
  const CheckerRun run = runChecker(call);
  if (c.outcome == Expected::juryFault) {
    // An evaluation failure, which CMS retries instead of scoring.
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_NE(firstLine(run.standardError).find(c.message), std::string::npos) << run.standardError;
  } else {
    const bool full = c.outcome == Expected::accepted || c.outcome == Expected::outperformed;
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, full ? "1.0\n" : "0.0\n");
    EXPECT_EQ(run.standardError, c.contestantLine + "\n");
  }
  EXPECT_EQ(run.workEntries, givenEntries(c));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Cms, testing::ValuesIn(outcomeCases()),
                         [](const auto& info) { return info.param.name; });

TEST(CmsCall, WrongArgumentCountIsAnEvaluationFailure) {
  for (const std::string& program : {std::string(BLINDWALK_PROGRAM), std::string(PAIRMATCH_PROGRAM)}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--protocol=cms", "input.txt", "answer.txt"},
          std::vector<std::string>{"--protocol=cms", "input.txt", "answer.txt", "output.txt", "more"}}) {
      SCOPED_TRACE(program + " with " + std::to_string(args.size()) + " arguments");
      CheckerCall call{.program = program, .args = args,
                       .files = {{"input.txt", mazeA}, {"output.txt", "EE"}, {"answer.txt", "1\n"}}};
      const CheckerRun run = runChecker(call);
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_EQ(run.standardOutput, "");
      EXPECT_NE(run.standardError.find("--protocol=cms <input> <correct output> <contestant output>"),
                std::string::npos)
          << run.standardError;
      EXPECT_EQ(run.workEntries, (std::vector<std::string>{"answer.txt", "input.txt", "output.txt"}));
    }
  }
}

}  // namespace
