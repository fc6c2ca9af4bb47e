// Both checkers called as a testlib checker: input, output, answer and an
// optional result file, plain or testlib's XML (-appes); the verdict as exit
// status 0 to 3.
#include "protocol_cases.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

namespace {

// How a call names its result file: not at all, as a fourth file name, or as that name with -appes
// behind it. The arguments, the expected standard error and the files left behind all follow from
// this value.
enum class ResultFile { none, plain, xml };

// Stops inside the outcome attribute, just after its opening quote. A test appends the outcome
// word, the closing quote and the bracket before it compares.
const std::string xmlHead = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"";

// The suffix keeps the three runs of one outcome apart, since GoogleTest wants each parameterized
// name in a suite to be unique.
std::string caseName(const OutcomeCase& c, ResultFile mode) {
  if (mode == ResultFile::none) return c.name;
  return c.name + (mode == ResultFile::plain ? "_ResultFile" : "_Appes");
}

// The four escapes of testlib's XML, undone.
std::string xmlUnescaped(const std::string& text) {
  const std::pair<std::string, char> escapes[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
  std::string out;
  // One pass from left to right that never looks again at what it has put out: an escaped
  // ampersand followed by "lt;" comes back as the four characters "&lt;", not as a less-than sign.
  for (std::size_t i = 0; i < text.size();) {
    bool escaped = false;
    for (const auto& [entity, c] : escapes) {
      // compare stops at the end of the text, so an entity cut short there matches nothing and is
      // copied as it stands.
      if (text.compare(i, entity.size(), entity) == 0) {
        out += c;
        i += entity.size();
        escaped = true;
        break;
      }
    }
    if (!escaped) out += text[i++];
  }
  return out;
}

class Testlib : public testing::TestWithParam<std::tuple<OutcomeCase, ResultFile>> {};

TEST_P(Testlib, ExitStatusAndMessage) {
  const auto& [c, mode] = GetParam();
  CheckerCall call = callWithFiles(c);
  call.args = {"--protocol=testlib", "input.txt", "output.txt", "answer.txt"};
  // The order matters: -appes is only understood behind a result file, and the xml mode passes
  // this line too, so the name is already in place.
  if (mode != ResultFile::none) call.args.push_back("result.txt");
  if (mode == ResultFile::xml) call.args.push_back("-appes");
  // Asked for in every mode: runChecker makes an entry for each collected name, empty when there
  // is no file, so the at() below finds its key even when no file is expected.
  call.collect = {"result.txt"};
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.exitStatus, c.ends.testlibStatus);
  EXPECT_EQ(run.standardOutput, "");
  const std::optional<std::string>& result = run.collected.at("result.txt");

  std::string message;  // as testlib writes it: after the outcome word on standard error, bare in a file
  if (mode == ResultFile::none) {
    EXPECT_FALSE(result.has_value());
    const std::string opening = c.ends.testlibWord + " ";
    // ASSERT rather than EXPECT, because the cut below relies on it. The opening ends in a blank,
    // so once the last character is known to be a line end, at least one character follows the
    // opening and the length cannot wrap below zero.
    ASSERT_EQ(run.standardError.substr(0, opening.size()), opening) << run.standardError;
    ASSERT_EQ(run.standardError.back(), '\n');
    // Cuts off the opening and the final line end: "FAIL Usage" with its line end is 11
    // characters, the opening "FAIL " is 5, and 11 - 5 - 1 leaves the 5 of "Usage".
    message = run.standardError.substr(opening.size(), run.standardError.size() - opening.size() - 1);
  } else {
    ASSERT_TRUE(result.has_value());
    // As testlib writes it with any result file: no outcome, no message.
    EXPECT_EQ(run.standardError, "\nSee file to check exit message\n");
    message = *result;
    if (mode == ResultFile::xml) {
      // One line end, after the closing tag.
      const std::string head = xmlHead + c.ends.xmlOutcome + "\">";
      const std::string tail = "</result>\n";
      ASSERT_EQ(result->substr(0, head.size()), head) << *result;
      // The sizes are unsigned: in a file shorter than head and tail together, the two would
      // overlap and the subtraction below would wrap.
      ASSERT_GE(result->size(), head.size() + tail.size());
      EXPECT_EQ(result->substr(result->size() - tail.size()), tail);
      message = xmlUnescaped(result->substr(head.size(), result->size() - head.size() - tail.size()));
    }
    // The plain file: the message alone, no line end.
    EXPECT_EQ(message.find('\n'), std::string::npos) << *result;
  }
  // By now the message has the same bare form in all three modes, so one check serves them all.
  expectMessage(c, message);
  if (c.outcome == Expected::outperformed) {
    EXPECT_EQ(message, outperformedStart +
                           "Reported as a checker failure (exit 3): the jury's answer is not optimal, so the test "
                           "needs fixing.");
  }
  EXPECT_EQ(run.workEntries, givenEntries(c, mode == ResultFile::none ? std::vector<std::string>{}
                                                                      : std::vector<std::string>{"result.txt"}));
}

// Every outcome is run with every mode, three tests for each row of outcomeCases().
INSTANTIATE_TEST_SUITE_P(Outcomes, Testlib,
                         testing::Combine(testing::ValuesIn(outcomeCases()),
                                          testing::Values(ResultFile::none, ResultFile::plain, ResultFile::xml)),
                         [](const auto& info) { return caseName(std::get<0>(info.param), std::get<1>(info.param)); });

// Compares the raw file, without xmlUnescaped, so that the escapes themselves are under test.
TEST(TestlibXml, ContestantBytesAreEscaped) {
  struct Row {
    std::string answer;
    std::string shown;  // how the stopping character appears in the message
  };
  // The message puts the stopping character in quotes, which are escaped as well, so a quote as
  // the answer gives three equal entities in a row. An apostrophe stays as it is, and of a
  // two-byte character only the first byte is shown, in hexadecimal.
  const std::vector<Row> rows = {{"<", "&quot;&lt;&quot;"}, {">", "&quot;&gt;&quot;"}, {"&", "&quot;&amp;&quot;"},
                                 {"'", "&quot;'&quot;"}, {"\"", "&quot;&quot;&quot;"},
                                 {"\x01", "&quot;\\x01&quot;"}, {"\xc3\xa9", "&quot;\\xc3&quot;"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    CheckerCall call{.program = BLINDWALK_PROGRAM,
                     .args = {"--protocol=testlib", "input.txt", "output.txt", "answer.txt", "result.txt", "-appes"},
                     .files = {{"input.txt", mazeA}, {"output.txt", row.answer}, {"answer.txt", ""}}};
    call.collect = {"result.txt"};
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, 1);
    // The whole file is compared, and as an optional: a missing file is a failed expectation, not
    // an exception.
    EXPECT_EQ(run.collected.at("result.txt"),
              xmlHead + "wrong-answer\">WA: The walk from row 1, column 1 reaches character 1 of the answer, " +
                  row.shown + ", which is not one of N, E, S, W.</result>\n");
  }
}

TEST(TestlibCall, WrongArgumentsAreAFailWithTheExpectedCall) {
  const std::vector<std::vector<std::string>> argLists = {
      {"input.txt", "output.txt"},
      {"input.txt", "output.txt", "answer.txt", "result.txt", "-xml"},
      // testlib.h takes the upper-case form too; these checkers know only
      // -appes and say so rather than write a file of the wrong kind.
      {"input.txt", "output.txt", "answer.txt", "result.txt", "-APPES"},
      {"input.txt", "output.txt", "answer.txt", "result.txt", "-appes", "more"},
  };
  for (const std::string& program : {std::string(BLINDWALK_PROGRAM), std::string(PAIRMATCH_PROGRAM)}) {
    // A copy, since the protocol option is put in front of it and the second program needs the
    // lists unchanged.
    for (auto args : argLists) {
      SCOPED_TRACE(program + " with " + std::to_string(args.size()) + " arguments");
      args.insert(args.begin(), "--protocol=testlib");
      CheckerCall call{.program = program, .args = args,
                       .files = {{"input.txt", mazeA}, {"output.txt", "EE"}, {"answer.txt", "1\n"}}};
      const CheckerRun run = runChecker(call);
      EXPECT_EQ(run.exitStatus, 3);
      EXPECT_EQ(run.standardOutput, "");
      EXPECT_NE(run.standardError.find("FAIL Usage: "), std::string::npos) << run.standardError;
      EXPECT_NE(run.standardError.find("<input> <output> <answer> [<result file> [-appes]]"), std::string::npos);
      // Exactly the three files laid out, in sorted order: a refused call must not create
      // result.txt, even where the arguments name it.
      EXPECT_EQ(run.workEntries, (std::vector<std::string>{"answer.txt", "input.txt", "output.txt"}));
    }
  }
}

}  // namespace
