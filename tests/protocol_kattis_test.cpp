// Both checkers called as DOMjudge and Kattis call an output validator:
// input, answer and feedback folder as arguments, the contestant's output on
// standard input, the verdict as exit status 42 or 43, the jury's message in
// judgemessage.txt and nothing on standard output.
#include "protocol_cases.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// The contestant's output goes to standard input; "output.txt" stays out of the arguments.
CheckerCall kattisCall(const OutcomeCase& c, const std::string& feedbackDir) {
  CheckerCall call = callWithFiles(c);
  call.args = {"--protocol=kattis", "input.txt", "answer.txt", feedbackDir};
  call.folders = {"feedback"};
  // A contestant's output that cannot be read: standard input on a folder.
  if (!c.output) call.folders.push_back("output.txt");
  call.standardInputFile = "output.txt";
  call.collect = {"feedback/judgemessage.txt"};
  return call;
}

class Kattis : public testing::TestWithParam<std::tuple<OutcomeCase, std::string>> {};

TEST_P(Kattis, ExitStatusAndJudgeMessageOnly) {
  const auto& [c, feedbackDir] = GetParam();
  const CheckerRun run = runChecker(kattisCall(c, feedbackDir));
  EXPECT_EQ(run.exitStatus, c.ends.kattisStatus);
  EXPECT_EQ(run.standardOutput, "");
  const std::optional<std::string> message = run.collected.at("feedback/judgemessage.txt");
  ASSERT_TRUE(message.has_value());
  ASSERT_FALSE(message->empty());
  EXPECT_EQ(message->back(), '\n');
  // The message's line, then for a place named its picture.
  const std::size_t lineEnd = message->find('\n');
  expectMessage(c, message->substr(0, lineEnd));
  const std::string picture = message->substr(lineEnd + 1);
  EXPECT_EQ(picture.rfind("Rows ", 0) == 0, c.pictured) << picture;
  if (!c.pictured) {
    EXPECT_EQ(picture, "");
  }
  if (c.outcome == Expected::outperformed) {
    EXPECT_EQ(*message, outperformedStart +
                            "The answer is accepted (exit 42), but the jury's answer is not optimal: the test needs "
                            "fixing.\n");
  }
  // A jury-side fault goes to standard error too; nothing else does.
  if (c.outcome == Expected::juryFault) {
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
  } else {
    EXPECT_EQ(run.standardError, "");
  }
  // No report, no teammessage.txt, no score file; an image only for a place named.
  std::vector<std::string> feedback = {"feedback/", "feedback/judgemessage.txt"};
  if (c.pictured) feedback.push_back("feedback/judgeimage.svg");
  if (!c.output) feedback.push_back("output.txt/");
  const std::vector<std::string> expected = givenEntries(c, feedback);
  EXPECT_EQ(run.workEntries, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Kattis, testing::Combine(testing::ValuesIn(outcomeCases()), testing::Values("feedback/", "feedback")),
    [](const auto& info) {
      return std::get<0>(info.param).name + (std::get<1>(info.param).back() == '/' ? "" : "_NoTrailingSeparator");
    });

// Standard input as judges hand it over: a file, a pipe, a stream far larger
// than the memory allowed, and output cut off as after a time limit.
struct StreamCase {
  std::string name;
  std::string program;
  std::string input;
  std::string answer;
  std::string stdinFile;     // content of the file on standard input, unless a command or sparse size is given
  std::string stdinCommand;  // a shell pipeline writing standard input
  std::uintmax_t sparseSize = 0;  // a sparse file of NUL bytes
  int status;
  std::string message;       // the start of judgemessage.txt
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class KattisInput : public testing::TestWithParam<StreamCase> {};

TEST_P(KattisInput, IsJudgedWithinSmallMemory) {
  const StreamCase& c = GetParam();
  CheckerCall call{.program = c.program,
                   .args = {"--protocol=kattis", "input.txt", "answer.txt", "feedback/"},
                   .files = {{"input.txt", c.input}, {"answer.txt", c.answer}},
                   .folders = {"feedback"}};
  if (!c.stdinCommand.empty()) {
    call.standardInputCommand = c.stdinCommand;
  } else if (c.sparseSize > 0) {
    call.prepare = [size = c.sparseSize](const fs::path& work) {
      std::ofstream(work / "output.txt").close();
      fs::resize_file(work / "output.txt", size);
    };
    call.standardInputFile = "output.txt";
  } else {
    call.files["output.txt"] = c.stdinFile;
    call.standardInputFile = "output.txt";
  }
  call.collect = {"feedback/judgemessage.txt"};
  call.addressSpaceLimitBytes = 64L << 20;
  call.timeoutSeconds = 120;
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.standardError, "");
  const std::string message = run.collected.at("feedback/judgemessage.txt").value_or("<none>");
  EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
}

const std::string gibibyte = "1073741824";
const std::string bw = BLINDWALK_PROGRAM;
const std::string pm = PAIRMATCH_PROGRAM;

INSTANTIATE_TEST_SUITE_P(
    Streams, KattisInput,
    testing::Values(
        StreamCase{.name = "BlindwalkEmpty", .program = bw, .input = mazeA, .stdinFile = "", .status = 43,
                   .message = "WA: The answer is empty, so the walk from row 1, column 1 stays there, away from the "
                              "exit at row 1, column 3.\n"},
        StreamCase{.name = "BlindwalkPipe", .program = bw, .input = mazeA, .stdinCommand = "printf 'EE'",
                   .status = 42, .message = "AC\n"},
        StreamCase{.name = "BlindwalkGibibyteOfBlanksThenTheAnswer", .program = bw, .input = mazeA,
                   .stdinCommand = "head -c " + gibibyte + " /dev/zero | tr '\\0' ' '; printf EE", .status = 42,
                   .message = "AC\n"},
        StreamCase{.name = "BlindwalkGibibyteToken", .program = bw, .input = mazeA,
                   .stdinCommand = "head -c " + gibibyte + " /dev/zero | tr '\\0' E", .status = 43,
                   .message = "WA: The answer is longer than 10000 characters.\n"},
        StreamCase{.name = "BlindwalkSparseGibibyte", .program = bw, .input = mazeA, .sparseSize = 1ull << 30,
                   .status = 43, .message = "WA: The answer is longer than 10000 characters.\n"},
        StreamCase{.name = "BlindwalkCutOff", .program = bw, .input = "1 4\n...+\n", .stdinFile = "EE",
                   .status = 43,
                   .message = "WA: The walk from row 1, column 1 ends on row 1, column 3 after the last move"},
        StreamCase{.name = "PairmatchEmpty", .program = pm, .input = pairsInput, .answer = "1\n", .stdinFile = "",
                   .status = 43, .message = "Wrong output format!"},
        StreamCase{.name = "PairmatchPipe", .program = pm, .input = pairsInput, .answer = "1\n",
                   .stdinCommand = "printf '1 0\\n1 1\\n'", .status = 42, .message = "Played 1 games, as expected."},
        // 2^28 games of four bytes: every one is read, for its format, after game 2 repeats a player.
        StreamCase{.name = "PairmatchGibibyteOfGames", .program = pm, .input = pairsInput, .answer = "1\n",
                   .stdinCommand = "printf '268435456 0\\n'; yes '1 1' | head -c " + gibibyte, .status = 43,
                   .message = "Game 2: player 1 has played more than once!"},
        StreamCase{.name = "PairmatchSparseGibibyte", .program = pm, .input = pairsInput, .answer = "1\n",
                   .sparseSize = 1ull << 30, .status = 43, .message = "Wrong output format!"},
        StreamCase{.name = "PairmatchCutOffInsideAGame", .program = pm, .input = pairsInput, .answer = "1\n",
                   .stdinFile = "2 0\n1 1\n2", .status = 43, .message = "Wrong output format!"}),
    [](const auto& info) { return info.param.name; });

TEST(KattisInputClosed, IsAnEmptyAnswerNotTheJurysFile) {
  // With descriptor 0 closed, the first file opened would take its place: what
  // follows the jury's data past the first reads would pass for an answer.
  struct Row {
    std::string program;
    std::string input;
    std::string message;  // the first line of judgemessage.txt
  };
  const std::vector<Row> rows = {
      {bw, mazeA + std::string(10000, ' ') + "EE\n",
       "WA: The answer is empty, so the walk from row 1, column 1 stays there, away from the exit at row 1, "
       "column 3.\n"},
      {pm, pairsInput + std::string(70000, ' ') + "1 0 1 1\n", "Wrong output format! The file ends before the number of games.\n"},
  };
  // An emulator opens files of its own, which would take descriptor 0.
  if (throughRunner()) GTEST_SKIP() << "descriptor 0 is closed for the program itself only when run natively";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.program);
    CheckerCall call{.program = "/bin/sh",
                     .args = {"-c", "exec \"$0\" \"$@\" 0<&-", row.program, "--protocol=kattis", "input.txt",
                              "answer.txt", "feedback/"},
                     .files = {{"input.txt", row.input}, {"answer.txt", "1\n"}},
                     .folders = {"feedback"}};
    call.collect = {"feedback/judgemessage.txt"};
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, 43);
    const std::string message = run.collected.at("feedback/judgemessage.txt").value_or("<none>");
    EXPECT_EQ(message.substr(0, message.find('\n') + 1), row.message);
    EXPECT_EQ(run.collected.size(), 1u);
  }
}

TEST(KattisCall, MissingFeedbackFolderIsAnArgumentCountError) {
  for (const std::string& program : {bw, pm}) {
    SCOPED_TRACE(program);
    CheckerCall call{.program = program, .args = {"--protocol=kattis", "input.txt", "answer.txt"},
                     .files = {{"input.txt", mazeA}, {"answer.txt", "1\n"}}};
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_NE(run.standardError.find("--protocol=kattis <input> <answer> <feedback dir>"), std::string::npos)
        << run.standardError;
    EXPECT_EQ(run.workEntries, (std::vector<std::string>{"answer.txt", "input.txt"}));
  }
}

TEST(KattisCall, AnEmptyFeedbackPathPutsTheMessageOnStandardError) {
  CheckerCall call{.program = bw, .args = {"--protocol=kattis", "input.txt", "answer.txt", ""},
                   .files = {{"input.txt", mazeA}, {"answer.txt", ""}, {"output.txt", "E"}}};
  call.standardInputFile = "output.txt";
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.exitStatus, 43);
  EXPECT_EQ(firstLine(run.standardError), "blindwalk: WA: The walk from row 1, column 1 ends on row 1, column 2 after "
                                          "the last move, not on the exit at row 1, column 3.");
  EXPECT_EQ(run.workEntries, (std::vector<std::string>{"answer.txt", "input.txt", "output.txt"}));
}

TEST(KattisCall, ExtraArgumentsAreIgnored) {
  CheckerCall call{.program = bw,
                   .args = {"--protocol=kattis", "input.txt", "answer.txt", "feedback/", "case_sensitive", "7"},
                   .files = {{"input.txt", mazeA}, {"answer.txt", ""}, {"output.txt", "EE"}},
                   .folders = {"feedback"}};
  call.standardInputFile = "output.txt";
  EXPECT_EQ(runChecker(call).exitStatus, 42);
}

}  // namespace
