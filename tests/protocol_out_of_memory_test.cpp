// A test too large for the memory the checker is given: every protocol
// reports a jury-side fault that says so, and "report" is never left empty.
#include "protocol_cases.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Far below what any form of these tests' data takes: 100 million maze
// cells, 20 million stored levels.
constexpr long tinyMemory = 8L << 20;

// Writes 10000 rows of 10000 cells with one '+' in the top left corner, about 100 MB. A single row
// string is reused, so the test itself never holds the maze.
void writeMaze(const fs::path& path) {
  constexpr int side = 10000;
  std::ofstream file(path);
  file << side << ' ' << side << '\n';
  std::string row(side, '.');
  row += '\n';
  row[0] = '+';
  file << row;
  // The '+' must be taken back before the row is reused, or every row would carry one.
  row[0] = '.';
  for (int r = 1; r < side; ++r) file << row;
}

// Declares 20 million players in group 1 and none in group 2, then one level per line. The block
// of 10000 lines is written 2000 times; count must stay a multiple of 10000, or fewer levels would
// follow than the header promises.
void writeLevels(const fs::path& path) {
  constexpr int count = 20000000;
  std::ofstream file(path);
  file << count << " 0 0\n";
  std::string levels;
  for (int i = 0; i < 10000; ++i) levels += "0\n";
  for (int i = 0; i < count / 10000; ++i) file << levels;
}

struct MemoryCase {
  std::string name;
  std::string program;
  std::vector<std::string> args;
  int status;
  std::string where;  // the file that carries the message, or "" for standard error
  std::string text;   // that file's or stream's whole content
};

// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }

class OutOfMemory : public testing::TestWithParam<MemoryCase> {};

TEST_P(OutOfMemory, IsAJuryFaultThatSaysSo) {
  if (!memoryLimitsApply()) GTEST_SKIP() << "no memory limit can be applied to this build's programs";
  const MemoryCase& c = GetParam();
  const bool maze = c.program == BLINDWALK_PROGRAM;
  // Answer and output are small and well formed, so the input alone can exhaust the memory.
  CheckerCall call{.program = c.program, .args = c.args,
                   .files = {{"answer.txt", "1\n"}, {"output.txt", maze ? "EE\n" : "1 0 1 1\n"}},
                   .folders = {"feedback"}};
  // The large input goes straight to a file in the work folder instead of through a string in
  // call.files.
  call.prepare = [maze](const fs::path& work) {
    maze ? writeMaze(work / "input.txt") : writeLevels(work / "input.txt");
  };
  // Set for every case, though only the Kattis call takes the contestant's output from here; the
  // others name the file as an argument.
  call.standardInputFile = "output.txt";
  call.addressSpaceLimitBytes = tinyMemory;
  if (!c.where.empty()) call.collect = {c.where};
  const CheckerRun run = runChecker(call);
  // The checker must end by itself. An allocation failure that nobody catches would abort it with
  // a signal.
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, c.status);
  if (c.where.empty()) {
    EXPECT_EQ(run.standardError, c.text);
  } else {
    EXPECT_EQ(run.collected.at(c.where), c.text);
  }
}

const std::string bw = BLINDWALK_PROGRAM;
const std::string pm = PAIRMATCH_PROGRAM;
// The protocols share this text and differ in its frame: testlib puts "FAIL " before it on
// standard error, and its result file has no newline at the end.
const std::string said =
    "Checker out of memory: The memory the checker may use was not enough to judge this test; run it with a "
    "higher memory limit.";

// The native calls exit with 0 and put the fault in "report"; Kattis and CMS expect 1, testlib 3.
// None of these statuses may read as an accepted or a wrong answer under its protocol.
INSTANTIATE_TEST_SUITE_P(
    EveryProtocol, OutOfMemory,
    testing::Values(
        MemoryCase{"BlindwalkNative", bw, {"10", "input.txt", "output.txt"}, 0, "report", "0 - Checker out of memory\n"},
        MemoryCase{"PairmatchNative", pm, {"10", "input.txt", "output.txt", "answer.txt"}, 0, "report",
                   " 0 - Checker out of memory\n"},
        MemoryCase{"BlindwalkKattis", bw, {"--protocol=kattis", "input.txt", "answer.txt", "feedback/"}, 1,
                   "feedback/judgemessage.txt", said + "\n"},
        MemoryCase{"PairmatchTestlib", pm, {"--protocol=testlib", "input.txt", "output.txt", "answer.txt"}, 3, "",
                   "FAIL " + said + "\n"},
        MemoryCase{"BlindwalkTestlibResultFile", bw,
                   {"--protocol=testlib", "input.txt", "output.txt", "answer.txt", "result.txt"}, 3, "result.txt",
                   said},
        MemoryCase{"PairmatchCms", pm, {"--protocol=cms", "input.txt", "answer.txt", "output.txt"}, 1, "",
                   said + "\n"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
