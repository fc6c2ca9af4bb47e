// What lies around the judging: an empty environment, the option naming no
// protocol, an information call whose output cannot be written, and a file
// whose closing fails, which must be reported with its cause.
#include "protocol_cases.h"
#include "run_checker.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> programs = {BLINDWALK_PROGRAM, PAIRMATCH_PROGRAM};

std::string nameOf(const std::string& program) { return program.substr(program.rfind('/') + 1); }

// Under `env -i` the argument strings end the stack: with short paths
// after it, the score text lies a few bytes from unmapped memory, and a
// scanner that reads whole blocks past a text's end would fault there.
TEST(Surroundings, TheScoreArgumentIsReadToItsEndOnlyUnderAnEmptyEnvironment) {
  if (throughRunner()) GTEST_SKIP() << "the stack is the emulator's";
  for (const std::string score : {"10", "7", "-3", "2147483647", "x"}) {
    SCOPED_TRACE(score);
    CheckerCall call{.program = "/usr/bin/env", .args = {"-i", "./p", score, "i", "o", "a"},
                     .files = {{"i", pairsInput}, {"o", "1 0 1 1\n"}, {"a", "1\n"}}};
    call.prepare = [](const fs::path& work) { fs::create_symlink(PAIRMATCH_PROGRAM, work / "p"); };
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitStatus, 0);
    const std::string points = score == "x" ? "0" : score;
    EXPECT_EQ(run.report, std::string(points.size() < 2 ? " " : "") + points + " - Played 1 games, as expected.\n");
  }
}

TEST(Surroundings, TheProtocolOptionAloneIsAWrongCall) {
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    const CheckerRun run = runChecker(CheckerCall{.program = program, .args = {"--protocol"}});
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(run.standardError, nameOf(program) +
                                     ": no protocol named; expected --protocol=kattis, --protocol=testlib or "
                                     "--protocol=cms\n");
    EXPECT_EQ(run.workEntries, std::vector<std::string>{});
  }
}

TEST(Surroundings, InformationThatCannotBeWrittenExitsOne) {
  for (const std::string& program : programs) {
    for (const std::string option : {"--help", "--version"}) {
      SCOPED_TRACE(program + " " + option);
      CheckerCall call{.program = program, .args = {option}};
      call.standardOutputFile = "/dev/full";
      const CheckerRun run = runChecker(call);
      EXPECT_EQ(run.signal, 0);
      EXPECT_EQ(run.exitStatus, 1);
      EXPECT_EQ(run.workEntries, std::vector<std::string>{});
    }
  }
}

// The closing of the file the verdict goes to made to fail with EIO (strace
// injects the error, and only there: a dynamic program's loader closes
// files too): the data went out, the close did not, and the cause is the
// close's.
TEST(Surroundings, AFailedCloseIsReportedWithItsCause) {
  if (throughRunner()) GTEST_SKIP() << "the faults would be injected into the emulator";
  if (access("/usr/bin/strace", X_OK) != 0) GTEST_SKIP() << "needs /usr/bin/strace";
  struct Row {
    std::string program;
    std::vector<std::string> args;
    std::string target;  // the file whose close fails
    int status;
    std::string said;    // standard error
  };
  const std::string bw = BLINDWALK_PROGRAM;
  const std::string pm = PAIRMATCH_PROGRAM;
  const std::vector<Row> rows = {
      {bw, {"7", "maze.txt", "moves.txt"}, "report", 0,
       "blindwalk: could not write \"report\" (Input/output error); verdict: 7 - AC\n"},
      {pm, {"7", "input.txt", "output.txt", "answer.txt"}, "report", 0,
       "pairmatch: could not write \"report\" (Input/output error); verdict:  7 - Played 1 games, as expected.\n"},
      {bw, {"--protocol=kattis", "maze.txt", "answer.txt", "feedback/"}, "feedback/judgemessage.txt", 42,
       "blindwalk: could not write \"feedback/judgemessage.txt\" (Input/output error); verdict: AC\n"},
      {pm, {"--protocol=testlib", "input.txt", "output.txt", "answer.txt", "result.txt"}, "result.txt", 0,
       "pairmatch: could not write \"result.txt\" (Input/output error); verdict: ok Played 1 games, as expected.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.said);
    // strace matches the file by its absolute path; the leak checker of a
    // sanitized build cannot run under it.
    std::vector<std::string> args = {"-c",
                                     "ASAN_OPTIONS=detect_leaks=0 exec /usr/bin/strace -f -qq -o /dev/null -P \"$PWD/$0\" "
                                     "-e trace=close -e inject=close:error=EIO \"$@\"",
                                     row.target, row.program};
    args.insert(args.end(), row.args.begin(), row.args.end());
    CheckerCall call{.program = "/bin/sh", .args = args,
                     .files = {{"maze.txt", mazeA}, {"moves.txt", "EE\n"}, {"answer.txt", "1\n"}, {"input.txt", pairsInput},
                               {"output.txt", "1 0 1 1\n"}},
                     .folders = {"feedback"}};
    call.standardInputFile = "moves.txt";
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, row.status);
    EXPECT_EQ(run.standardError, row.said);
  }
}

}  // namespace
