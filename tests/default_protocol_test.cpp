// A program built with another protocol as its default, called the way its
// judge calls it (no --protocol= argument), behaves exactly as the usual
// program called with that protocol's flag: same exit status, streams and
// files. A --protocol= argument still wins over the default.
#include "run_checker.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

// Each test runs over two of these, one per checker. A build with a default protocol and a
// reference program get the same files, and the two runs are compared field by field, so no
// expected message has to be written out for either checker.
struct Checker {
  std::string usual;  // the CMake program, native by default
  std::string kattis, testlib, cms;  // built from the single source with that default
  // Both sets hold input.txt, answer.txt and output.txt, so the arguments of any row in calls can
  // name them whatever order its protocol uses. The two sets differ only in output.txt.
  std::map<std::string, std::string> accepted, rejected;  // the test's files, by name
};

// With "EE" the walk from column 1 reaches the exit in column 3. With a single "E" it stops in
// column 2, so that output is rejected.
const Checker blindwalk{BLINDWALK_PROGRAM, BLINDWALK_KATTIS_DEFAULT, BLINDWALK_TESTLIB_DEFAULT,
                        BLINDWALK_CMS_DEFAULT,
                        {{"input.txt", "1 3\n..+\n"}, {"answer.txt", "EE\n"}, {"output.txt", "EE\n"}},
                        {{"input.txt", "1 3\n..+\n"}, {"answer.txt", "EE\n"}, {"output.txt", "E\n"}}};
// The allowed level difference is 1. The accepted game pairs levels 5 and 6, a difference of 1;
// the rejected one pairs 9 and 6, a difference of 3.
const Checker pairmatch{PAIRMATCH_PROGRAM, PAIRMATCH_KATTIS_DEFAULT, PAIRMATCH_TESTLIB_DEFAULT,
                        PAIRMATCH_CMS_DEFAULT,
                        {{"input.txt", "2 2 1\n5 9\n6 20\n"}, {"answer.txt", "1\n"}, {"output.txt", "1 0\n1 1\n"}},
                        {{"input.txt", "2 2 1\n5 9\n6 20\n"}, {"answer.txt", "1\n"}, {"output.txt", "1 0\n2 1\n"}}};

struct Call {
  const char* what;
  const char* protocol;  // the default of the program under test
  std::vector<std::string> args;  // as the judge passes them
  bool accepted;                  // which of the checker's test files
  // Written out rather than taken from the reference run, so that a wrong status shared by both
  // programs still fails. CMS gives 0 for accepted and rejected alike; there the verdict shows
  // only in the compared streams.
  int exitStatus;                 // what that protocol's program returns
  std::string flag = "";          // a --protocol= argument in front of args, if any
};

// Where a flag is given, args follow the order of the flag's protocol, not the default's. The two
// flag rows share their text and stay distinct only because nameOf puts the protocol in front.
const std::vector<Call> calls = {
    {"Kattis accepts", "kattis", {"input.txt", "answer.txt", "feedback/"}, true, 42},
    {"Kattis rejects", "kattis", {"input.txt", "answer.txt", "feedback/"}, false, 43},
    {"Kattis with the judge's extra flags", "kattis", {"input.txt", "answer.txt", "feedback/", "x"}, true, 42},
    {"Kattis called with too few arguments", "kattis", {"input.txt", "answer.txt"}, true, 1},
    {"testlib accepts", "testlib", {"input.txt", "output.txt", "answer.txt"}, true, 0},
    {"testlib rejects", "testlib", {"input.txt", "output.txt", "answer.txt"}, false, 1},
    {"testlib result file", "testlib", {"input.txt", "output.txt", "answer.txt", "result.txt"}, false, 1},
    {"testlib XML result file", "testlib", {"input.txt", "output.txt", "answer.txt", "result.xml", "-appes"}, true, 0},
    {"testlib called with too few arguments", "testlib", {"input.txt", "output.txt"}, true, 3},
    {"CMS accepts", "cms", {"input.txt", "answer.txt", "output.txt"}, true, 0},
    {"CMS rejects", "cms", {"input.txt", "answer.txt", "output.txt"}, false, 0},
    {"CMS called with too few arguments", "cms", {"input.txt", "answer.txt"}, true, 1},
    {"a flag wins over the default", "kattis", {"input.txt", "output.txt", "answer.txt"}, false, 1, "testlib"},
    {"a flag wins over the default", "cms", {"input.txt", "answer.txt", "feedback/"}, true, 42, "kattis"},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Call; failures
// then print the row's words instead of its raw bytes.
void PrintTo(const Call& c, std::ostream* os) { *os << c.protocol << ": " << c.what; }

// Both sides of a comparison go through here, so program and arguments are the only things that
// can differ between them.
CheckerRun judge(const std::string& program, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& files) {
  CheckerCall call{.program = program, .args = args, .files = files, .folders = {"feedback"}};
  // Kattis takes the contestant's output from standard input and not from an argument. The other
  // protocols get the same input, which keeps the setup equal for all rows.
  call.standardInputFile = "output.txt";
  call.collect = {"feedback/judgemessage.txt", "feedback/teammessage.txt", "result.txt", "result.xml"};
  return runChecker(call);
}

// Any name other than kattis and testlib selects the CMS build, so callers must pass one of the
// three exact names.
const std::string& programOf(const Checker& checker, const std::string& protocol) {
  if (protocol == "kattis") return checker.kattis;
  if (protocol == "testlib") return checker.testlib;
  return checker.cms;
}

class DefaultProtocol : public testing::TestWithParam<Call> {};

// For the row with default kattis and flag testlib, both programs receive "--protocol=testlib
// input.txt output.txt answer.txt". Without a flag, only the usual program gets a --protocol=
// argument, naming the default of the build under test.
TEST_P(DefaultProtocol, BehavesAsTheUsualProgramWithTheFlag) {
  const Call& c = GetParam();
  const std::string speaks = c.flag.empty() ? c.protocol : c.flag;
  for (const Checker* checker : {&blindwalk, &pairmatch}) {
    const auto& files = c.accepted ? checker->accepted : checker->rejected;
    std::vector<std::string> judgeArgs = c.args;
    if (!c.flag.empty()) judgeArgs.insert(judgeArgs.begin(), "--protocol=" + c.flag);
    std::vector<std::string> usualArgs = c.args;
    usualArgs.insert(usualArgs.begin(), "--protocol=" + speaks);
    const CheckerRun got = judge(programOf(*checker, c.protocol), judgeArgs, files);
    const CheckerRun want = judge(checker->usual, usualArgs, files);
    SCOPED_TRACE(checker->usual);
    EXPECT_EQ(got.exitStatus, c.exitStatus);
    EXPECT_EQ(got.exitStatus, want.exitStatus);
    EXPECT_EQ(got.signal, 0);
    EXPECT_EQ(got.standardOutput, want.standardOutput);
    EXPECT_EQ(got.standardError, want.standardError);
    EXPECT_EQ(got.workEntries, want.workEntries);
    EXPECT_EQ(got.collected, want.collected);
  }
}

// GoogleTest wants unique names of letters, digits and underscores, so "judge's extra" becomes
// "judge_s_extra". Two rows with the same protocol and text would collide.
std::string nameOf(const testing::TestParamInfo<Call>& info) {
  std::string name = std::string(info.param.protocol) + "_" + info.param.what;
  for (char& c : name) {
    // The cast matters because std::isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(JudgesCall, DefaultProtocol, testing::ValuesIn(calls), nameOf);

}  // namespace

namespace {

// --help and --version still answer; the help's first line is the call
// without a flag, and it lists no native call, which this build has not.
TEST(DefaultProtocolInformation, HelpNamesTheDefaultAndVersionIsUnchanged) {
  const std::map<std::string, std::string> ownCall = {
      {"kattis", "<input> <answer> <feedback dir> [extra...] < contestant output"},
      {"testlib", "<input> <output> <answer> [<result file> [-appes]]"},
      {"cms", "<input> <correct output> <contestant output> [batch | outputonly]"}};
  for (const Checker* checker : {&blindwalk, &pairmatch}) {
    const std::string name = checker == &blindwalk ? "blindwalk" : "pairmatch";
    // A placeholder that only the native call's usage shows. It must be missing from this build's
    // help and present in the usual program's; the second check keeps the first from passing
    // merely because the wording changed.
    const std::string native = checker == &blindwalk ? "<score>" : "<max score>";
    for (const char* protocol : {"kattis", "testlib", "cms"}) {
      SCOPED_TRACE(programOf(*checker, protocol));
      const CheckerRun help = runChecker({.program = programOf(*checker, protocol), .args = {"--help"}});
      const CheckerRun usualHelp = runChecker({.program = checker->usual, .args = {"--help"}});
      EXPECT_EQ(help.exitStatus, 0);
      const std::string& text = help.standardOutput;
      // The + 1 keeps the line end in the comparison. If the help had no line end, npos + 1 wraps
      // to 0 and the empty text fails the check.
      EXPECT_EQ(text.substr(0, text.find('\n') + 1), "Usage: " + name + " " + ownCall.at(protocol) + "\n");
      EXPECT_EQ(text.find(native), std::string::npos) << text;
      EXPECT_NE(usualHelp.standardOutput.find(native), std::string::npos);
      // The build's own protocol must be listed with its flag too, besides the call without a flag
      // on the first line.
      for (const auto& [other, arguments] : ownCall) {
        EXPECT_NE(text.find(name + " --protocol=" + other + " " + arguments + "\n"), std::string::npos) << text;
      }
      EXPECT_NE(text.find(std::string("This build speaks ") + protocol + " when called without --protocol="),
                std::string::npos)
          << text;
      EXPECT_NE(text.find("has no native call"), std::string::npos) << text;
      const CheckerRun version = runChecker({.program = programOf(*checker, protocol), .args = {"--version"}});
      const CheckerRun usualVersion = runChecker({.program = checker->usual, .args = {"--version"}});
      EXPECT_EQ(version.exitStatus, 0);
      EXPECT_EQ(version.standardOutput, usualVersion.standardOutput);
    }
  }
}

// Built for DMOJ, whose bridge shows the checker's standard output: the
// message goes there too, the very text a result file holds, and nothing
// else changes.
TEST(TestlibMessageOnStandardOutput, CopiesTheMessageAndChangesNothingElse) {
  struct Row {
    const char* what;
    bool accepted;
    std::vector<std::string> files;  // the test files to replace, by name: a folder in place of the input
  };
  // The jury fault starts from the accepted files, so the folder standing in for input.txt is the
  // only thing wrong with it.
  const std::vector<Row> rows = {{"accepted", true, {}}, {"rejected", false, {}}, {"jury fault", true, {"input.txt"}}};
  for (const Checker* checker : {&blindwalk, &pairmatch}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(checker->usual + " " + row.what);
      auto files = row.accepted ? checker->accepted : checker->rejected;
      std::vector<std::string> args = {"input.txt", "output.txt", "answer.txt"};
      CheckerCall dmoj{.program = checker == &blindwalk ? BLINDWALK_TESTLIB_STDOUT : PAIRMATCH_TESTLIB_STDOUT,
                       .args = args, .files = files};
      CheckerCall usual{.program = checker->testlib, .args = args, .files = files};
      // Copied before the folders are put in place, so the loop below has to change all three
      // calls.
      CheckerCall withFile = usual;
      withFile.args.push_back("result.txt");
      withFile.collect = {"result.txt"};
      for (CheckerCall* call : {&dmoj, &usual, &withFile}) {
        for (const std::string& folder : row.files) {
          // The file goes first, since one name cannot be both a file and a folder.
          call->files.erase(folder);
          call->folders.push_back(folder);
        }
      }
      const CheckerRun got = runChecker(dmoj);
      const CheckerRun want = runChecker(usual);
      const CheckerRun inFile = runChecker(withFile);
      EXPECT_EQ(got.exitStatus, want.exitStatus);
      EXPECT_EQ(got.standardError, want.standardError);
      EXPECT_EQ(got.workEntries, want.workEntries);
      // ASSERT rather than EXPECT, because the lines below dereference the optional.
      ASSERT_TRUE(inFile.collected.at("result.txt").has_value());
      EXPECT_FALSE(inFile.collected.at("result.txt")->empty());
      // Standard output holds the result file's text plus one line end.
      EXPECT_EQ(got.standardOutput, *inFile.collected.at("result.txt") + "\n");
    }
  }
}

}  // namespace
