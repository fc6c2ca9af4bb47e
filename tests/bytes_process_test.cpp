// Files and streams are bytes on every system: no line-end translation, and
// byte 0x1A (which a Windows text stream takes for the end of its input) is
// an ordinary byte. Each row would be judged differently if the file or
// stream it goes through were read or written as text there.
#include "protocol_cases.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct BytesCase {
  std::string name;
  std::string program;
  std::vector<std::string> args;
  std::map<std::string, std::string> files;
  std::string standardInputFile;  // one of `files`, or none
  int status = 0;
  std::optional<std::string> report;  // the whole of "report", when the protocol writes it
  std::string standardOutput;
  std::string standardError;     // a part of it
  std::string judgeMessage;      // the first line of feedback/judgemessage.txt, when given
};

void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

class Bytes : public testing::TestWithParam<BytesCase> {};

TEST_P(Bytes, JudgedTheSameEverywhere) {
  const BytesCase& c = GetParam();
  CheckerCall call{.program = c.program, .args = c.args, .files = c.files, .folders = {"feedback"}};
  call.standardInputFile = c.standardInputFile;
  call.collect = {"feedback/judgemessage.txt"};
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.report, c.report);
  EXPECT_EQ(run.standardOutput, c.standardOutput);
  EXPECT_NE(run.standardError.find(c.standardError), std::string::npos) << run.standardError;
  if (!c.judgeMessage.empty()) {
    const std::string message = run.collected.at("feedback/judgemessage.txt").value_or("<none>");
    EXPECT_EQ(message.substr(0, message.find('\n') + 1), c.judgeMessage);
  }
}

const std::string bw = BLINDWALK_PROGRAM;
const std::string pm = PAIRMATCH_PROGRAM;
const std::string unsolvable = "1 3\n.#+\n";
// Unsolvable: the cell at the lower right is walled in. The first row's
// fourth byte lies past the last column, so it does not count, but a reader
// that stopped there would lose the second row and find the maze solvable.
const std::string walledInAfterByte1A = "2 3\n+.#\x1a\n##.\n";
const std::string gamesWithByte1A = "1 0 1\x1a 1\n";
const std::string byte1AFound = "Game 1: expected the group-2 player number, found \"\\x1a\".";

INSTANTIATE_TEST_SUITE_P(
    Platform, Bytes,
    testing::Values(
        BytesCase{.name = "BlindwalkAnswerGoesOnAfterByte1A", .program = bw, .args = {"10", "input.txt", "output.txt"},
                  .files = {{"input.txt", unsolvable}, {"output.txt", "NO\x1a\n"}}, .report = "0 - WA\n"},
        BytesCase{.name = "BlindwalkMazeGoesOnAfterByte1A", .program = bw, .args = {"10", "input.txt", "output.txt"},
                  .files = {{"input.txt", walledInAfterByte1A}, {"output.txt", "NO\r\n"}}, .report = "10 - AC\n"},
        BytesCase{.name = "BlindwalkStandardInputGoesOnAfterByte1A", .program = bw,
                  .args = {"--protocol=kattis", "input.txt", "answer.txt", "feedback/"},
                  .files = {{"input.txt", unsolvable}, {"answer.txt", ""}, {"output.txt", "NO\x1a"}},
                  .standardInputFile = "output.txt", .status = 43,
                  .judgeMessage = "WA: The answer is not NO, but the free cell at row 1, column 1 cannot reach the "
                                  "exit at row 1, column 3.\n"},
        BytesCase{.name = "PairmatchStandardInputGoesOnAfterByte1A", .program = pm,
                  .args = {"--protocol=kattis", "input.txt", "answer.txt", "feedback/"},
                  .files = {{"input.txt", pairsInput}, {"answer.txt", "1\n"}, {"output.txt", gamesWithByte1A}},
                  .standardInputFile = "output.txt", .status = 43,
                  .judgeMessage = "Wrong output format! " + byte1AFound + "\n"},
        // CMS: the score goes to standard output.
        BytesCase{.name = "BlindwalkCmsAnswerGoesOnAfterByte1A", .program = bw,
                  .args = {"--protocol=cms", "input.txt", "answer.txt", "output.txt"},
                  .files = {{"input.txt", unsolvable}, {"answer.txt", ""}, {"output.txt", "NO\x1a"}},
                  .standardOutput = "0.0\n", .standardError = "translate:wrong\n"},
        BytesCase{.name = "PairmatchFileGoesOnAfterByte1A", .program = pm,
                  .args = {"--protocol=testlib", "input.txt", "output.txt", "answer.txt"},
                  .files = {{"input.txt", pairsInput}, {"answer.txt", "1\n"}, {"output.txt", gamesWithByte1A}},
                  .status = 2, .standardError = byte1AFound},
        BytesCase{.name = "PairmatchAcceptedWithWindowsLineEnds", .program = pm,
                  .args = {"7", "input.txt", "output.txt", "answer.txt"},
                  .files = {{"input.txt", "2 2 1\r\n5 9\r\n6 20\r\n"}, {"answer.txt", "1\r\n"},
                            {"output.txt", "1 0\r\n1 1\r\n"}},
                  .report = " 7 - Played 1 games, as expected.\n"}));

}  // namespace
