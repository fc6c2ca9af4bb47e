// A verdict that cannot be written where the judging system reads it goes to
// standard error instead, in every protocol, for both checkers: the target a
// folder, or on a full device.
#include "protocol_cases.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Blocks the place where a verdict should go and checks that the verdict turns up on standard
// error. FullDisk crosses six native, Kattis and testlib calls with both ways of blocking a file:
// a folder under its name, or a link to /dev/full, the Linux device on which every write fails for
// lack of space. CMS takes its outcome from standard output, so it has a test of its own, and
// there the lost outcome changes the exit status. The last two tests pin the native programs'
// exact text on standard error.
enum class Blocked { folder, fullDevice };

// The rows below fill this by position, so the order of the fields must match theirs.
struct DiskCase {
  std::string name;
  std::string program;
  std::vector<std::string> args;
  std::string target;       // the file that cannot be written, relative to the working dir
  int status;               // the exit status stays the verdict's
  std::string verdictText;  // must appear on standard error
};

void PrintTo(const DiskCase& c, std::ostream* os) { *os << c.name; }

// Combine yields tuples, hence the parameter type; each case runs once per kind of blocking.
class FullDisk : public testing::TestWithParam<std::tuple<DiskCase, Blocked>> {};

TEST_P(FullDisk, VerdictGoesToStandardError) {
  const auto& [c, blocked] = GetParam();
  // One set of files serves both checkers, and both are given a wrong answer: "E" is one move
  // short for the maze, and the output's two games, 1-1 and 1-2, use player 1 of the first group
  // twice. Rejections make the Kattis and testlib statuses 43 and 1.
  CheckerCall call{.program = c.program,
                   .args = c.args,
                   .files = {{"maze.txt", "1 3\n..+\n"}, {"moves.txt", "E\n"}, {"input.txt", pairsInput},
                             {"answer.txt", "1\n"}, {"output.txt", "2 0 1 1 1 2\n"}},
                   .folders = {"feedback"}};
  // Only the Kattis calls need this, since they do not name the contestant's file in their
  // arguments.
  call.standardInputFile = c.program == BLINDWALK_PROGRAM ? "moves.txt" : "output.txt";
  if (blocked == Blocked::folder) {
    call.folders.push_back(c.target);
  } else {
    // Opening the link succeeds and the error comes only when bytes reach the device, whereas a
    // folder already fails to open for writing. The two kinds thus test different points of
    // failure. The target is copied under a new name because C++17 does not let a lambda capture a
    // structured binding.
    call.prepare = [target = c.target](const fs::path& work) { fs::create_symlink("/dev/full", work / target); };
  }
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.standardOutput, "");
  // A search and not an exact match, because the text around the verdict may differ between
  // protocols.
  EXPECT_NE(run.standardError.find(c.verdictText), std::string::npos) << run.standardError;
  EXPECT_NE(run.standardError.find("could not write"), std::string::npos) << run.standardError;
}

const std::string bw = BLINDWALK_PROGRAM;
const std::string pm = PAIRMATCH_PROGRAM;
// The walk from column 2 reaches the exit with "E"; the one from column 1 stops on column 2.
const std::string mazeWa = "WA: The walk from row 1, column 1 ends on row 1, column 2";
const std::string repeated = "Game 2: player 1 has played more than once!";

// Six cases times two kinds of blocking give twelve tests. Pairmatch's native line starts with a
// blank before a one-digit score, which blindwalk's does not.
INSTANTIATE_TEST_SUITE_P(
    EveryProtocol, FullDisk,
    testing::Combine(
        testing::Values(
            DiskCase{"BlindwalkNative", bw, {"10", "maze.txt", "moves.txt"}, "report", 0, "0 - WA"},
            DiskCase{"PairmatchNative", pm, {"10", "input.txt", "output.txt", "answer.txt"}, "report", 0,
                     " 0 - " + repeated},
            DiskCase{"BlindwalkKattis", bw, {"--protocol=kattis", "maze.txt", "answer.txt", "feedback/"},
                     "feedback/judgemessage.txt", 43, mazeWa},
            DiskCase{"PairmatchKattis", pm, {"--protocol=kattis", "input.txt", "answer.txt", "feedback/"},
                     "feedback/judgemessage.txt", 43, repeated},
            DiskCase{"BlindwalkTestlib", bw,
                     {"--protocol=testlib", "maze.txt", "moves.txt", "answer.txt", "result.txt"}, "result.txt", 1,
                     "wrong answer " + mazeWa},
            DiskCase{"PairmatchTestlibAppes", pm,
                     {"--protocol=testlib", "input.txt", "output.txt", "answer.txt", "result.txt", "-appes"},
                     "result.txt", 1, "wrong answer " + repeated}),
        testing::Values(Blocked::folder, Blocked::fullDevice)),
    [](const auto& info) {
      // The suffix keeps names unique, as in BlindwalkNative_Folder and
      // BlindwalkNative_FullDevice.
      return std::get<0>(info.param).name + (std::get<1>(info.param) == Blocked::folder ? "_Folder" : "_FullDevice");
    });

// Both answers are right, so the outcome that gets lost is a full score, the costliest one to
// misreport.
TEST(FullDiskCms, AnOutcomeThatCannotBeWrittenIsAnEvaluationFailure) {
  const std::vector<CheckerCall> calls = {
      {.program = bw, .args = {"--protocol=cms", "maze.txt", "maze.txt", "moves.txt"},
       .files = {{"maze.txt", "1 3\n..+\n"}, {"moves.txt", "EE\n"}}},
      {.program = pm, .args = {"--protocol=cms", "input.txt", "answer.txt", "output.txt"},
       .files = {{"input.txt", pairsInput}, {"answer.txt", "1\n"}, {"output.txt", "1 0 1 1\n"}}},
  };
  // Taken by value because the list is const and each call still gets its output redirected.
  for (CheckerCall call : calls) {
    SCOPED_TRACE(call.program);
    call.standardOutputFile = "/dev/full";
    const CheckerRun run = runChecker(call);
    // CMS retries a failed evaluation; a lost "1.0" must not become a score.
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.standardError.find("could not write the outcome"), std::string::npos) << run.standardError;
    EXPECT_NE(run.standardError.find(call.program == bw ? "AC" : "Played 1 games, as expected."), std::string::npos);
  }
}

// With only a score given there is nothing to judge: the usage line must reach standard error, no
// report may appear, and the status stays 0.
TEST(FullDiskNative, PairmatchUsageLineOnAFullStandardOutput) {
  CheckerCall call{.program = pm, .args = {"10"}};
  call.standardOutputFile = "/dev/full";
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardError, "Usage: <max score> <input> <output> <answer>\n");
  EXPECT_FALSE(run.report.has_value());
}

// The reasons in parentheses are the system's texts for ENOSPC and EISDIR. Pairmatch shows two
// blanks after "verdict:", one from the message and one from its own " 7 - " line.
TEST(FullDiskNative, BothProgramsNameTheCauseInOneForm) {
  // The native line, byte for byte, after what failed and why.
  struct Row {
    std::string program;
    std::vector<std::string> args;
    Blocked blocked;
    std::string standardError;
  };
  const std::vector<std::string> pairArgs = {"7", "input.txt", "output.txt", "answer.txt"};
  const std::vector<Row> rows = {
      {bw, {"7", "maze.txt", "moves.txt"}, Blocked::fullDevice,
       "blindwalk: could not write \"report\" (No space left on device); verdict: 7 - AC\n"},
      {bw, {"7", "maze.txt", "moves.txt"}, Blocked::folder,
       "blindwalk: could not write \"report\" (Is a directory); verdict: 7 - AC\n"},
      {pm, pairArgs, Blocked::fullDevice,
       "pairmatch: could not write \"report\" (No space left on device); verdict:  7 - Played 1 games, as "
       "expected.\n"},
      {pm, pairArgs, Blocked::folder,
       "pairmatch: could not write \"report\" (Is a directory); verdict:  7 - Played 1 games, as expected.\n"},
  };
  for (const Row& row : rows) {
    // The expected line differs in every row, so it also identifies the row that failed.
    SCOPED_TRACE(row.standardError);
    CheckerCall call{.program = row.program, .args = row.args,
                     .files = {{"maze.txt", "1 3\n..+\n"}, {"moves.txt", "EE\n"}, {"input.txt", pairsInput},
                               {"answer.txt", "1\n"}, {"output.txt", "1 0 1 1\n"}}};
    if (row.blocked == Blocked::folder) {
      call.folders = {"report"};
    } else {
      call.prepare = [](const fs::path& work) { fs::create_symlink("/dev/full", work / "report"); };
    }
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardOutput, "");
    // Compared whole, unlike in FullDisk, so any extra output on standard error fails the test
    // too.
    EXPECT_EQ(run.standardError, row.standardError);
  }
}

}  // namespace
