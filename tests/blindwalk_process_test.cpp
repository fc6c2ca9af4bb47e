// The maze checker run as a judge runs it: fresh working directory, three
// arguments, one line in "report", exit status 0.
#include "run_checker.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Feeds a checker program a maze and an answer and compares the one line it reports with the exact
// text expected. Each "." in the maze is a start, one move string is walked from all of them at
// once, and every walk has to end on the exit; "NO" claims that some "." cannot reach it. The
// tables give the cases to Verdicts, which goes through judgeMaze, while tests that need other
// files, folders or arguments build a CheckerCall themselves. Both ways end in runChecker, and the
// tests share only the constant mazes.
CheckerRun judgeMaze(const std::string& maze, const std::string& answer, const std::string& score = "10") {
  CheckerCall call{.program = BLINDWALK_PROGRAM,
                   .args = {score, "input.txt", "output.txt"},
                   .files = {{"input.txt", maze}, {"output.txt", answer}}};
  // 256 MiB is ample for the mazes here but not for storage sized by the declared counts, so the
  // case declaring 2000000000 rows and columns also checks that memory follows the text present.
  call.addressSpaceLimitBytes = 256L << 20;
  return runChecker(call);
}

// The maze and the answer are std::string because some answers hold NUL bytes, which a C string
// would cut short. The report is written without its line end, which the test adds.
struct VerdictCase {
  const char* what;
  std::string maze;
  std::string answer;
  const char* report;
};

// Solvable: "EE" takes column 0 to 1 to 2, while the start in column 1 is home after the first E
// and ignores the second.
const std::string mazeA = "1 3\n..+\n";
// The wall cuts column 0 off from the exit, so "NO" is the right answer.
const std::string mazeB = "1 3\n.#+\n";

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VerdictCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.what; }

// The case's words as a test name CTest can show: "a walk, NO" -> "AWalkNO".
std::string caseName(const testing::TestParamInfo<VerdictCase>& info) {
  std::string name;
  bool wordStart = true;
  for (const char* c = info.param.what; *c != '\0'; ++c) {
    // The cast matters: isalnum is undefined for a negative char value other than EOF.
    const bool alnum = std::isalnum(static_cast<unsigned char>(*c)) != 0;
    if (alnum) name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
    // Anything but a letter or digit is dropped and starts a new word, so "lower-case no" gives
    // "LowerCaseNo". Two cases of one table that differ only in punctuation would get the same
    // name, which GoogleTest refuses.
    wordStart = !alnum;
  }
  return name;
}

class Verdicts : public testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, ReportHoldsTheExpectedLine) {
  const VerdictCase& c = GetParam();
  const CheckerRun run = judgeMaze(c.maze, c.answer);
  // A rejected answer also exits with 0; the verdict is told by the report alone.
  EXPECT_EQ(run.exitStatus, 0);
  // An assertion that stops the test, since the next line dereferences the optional.
  ASSERT_TRUE(run.report.has_value());
  EXPECT_EQ(*run.report, std::string(c.report) + "\n");
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.standardError, "");
}

// In "walls block, walks go round", SEEN takes the top left start down, right twice and up onto
// the exit. The first "+" in reading order inside the declared columns is the exit. Another "+" is
// passable when "NO" is judged, yet fails a walk that enters it: in "++." both "NO" and "WW" are
// rejected. With no "." there is nothing to bring home, so any move string passes, even an empty
// one, and "NO" is wrong.
INSTANTIATE_TEST_SUITE_P(
    WalkRule, Verdicts,
    testing::Values(
        VerdictCase{"both starts reach the exit", mazeA, "EE\n", "10 - AC"},
        VerdictCase{"a start stops short", mazeA, "E\n", "0 - WA"},
        VerdictCase{"bumping the border costs nothing", mazeA, "WEE", "10 - AC"},
        VerdictCase{"letters after every walk ended are never examined", mazeA, "EEx", "10 - AC"},
        VerdictCase{"a stray letter that a walk reaches rejects", mazeA, "xEE", "0 - WA"},
        VerdictCase{"NO on a solvable maze", mazeA, "NO", "0 - WA"},
        VerdictCase{"lower-case no is walked, not compared", mazeA, "no", "0 - WA"},
        VerdictCase{"empty answer leaves every walk on its start", mazeA, "", "0 - WA"},
        VerdictCase{"white space around the token and text after it", mazeA, "\n \t EE  junk\n", "10 - AC"},
        VerdictCase{"CR LF line ends are white space", "1\r\n3\r\n..+\r\n", "EE\r\n", "10 - AC"},
        VerdictCase{"a NUL byte after the exit is never examined", mazeA, std::string("EE\0", 3), "10 - AC"},
        VerdictCase{"a NUL byte that a walk reaches rejects", mazeA, std::string("\0EE", 3), "0 - WA"},
        VerdictCase{"NO on an unsolvable maze", mazeB, "NO\n", "10 - AC"},
        VerdictCase{"a move string on an unsolvable maze", mazeB, "EE", "0 - WA"},
        VerdictCase{"NOx is not NO", mazeB, "NOx", "0 - WA"},
        VerdictCase{"empty answer on an unsolvable maze", mazeB, "", "0 - WA"},
        VerdictCase{"walled-in free cell", "2 2\n.#\n#+\n", "NO", "10 - AC"},
        VerdictCase{"no free cell: any move string", "1 2\n#+\n", "xyz", "10 - AC"},
        VerdictCase{"no free cell: the empty answer", "1 2\n#+\n", "", "10 - AC"},
        VerdictCase{"no free cell: NO", "1 2\n#+\n", "NO", "0 - WA"},
        VerdictCase{"no exit but a free cell: NO", "1 2\n..\n", "NO", "10 - AC"},
        VerdictCase{"no exit but a free cell: a move string", "1 2\n..\n", "E", "0 - WA"},
        VerdictCase{"other characters are passable", "1 3\n.a+\n", "EE", "10 - AC"},
        VerdictCase{"other characters are not starts", "1 2\na+\n", "W", "10 - AC"},
        VerdictCase{"walls block, walks go round", "2 3\n.#+\n...\n", "SEEN", "10 - AC"},
        VerdictCase{"walk stops on the first +", "1 4\n.+.+\n", "WE", "10 - AC"},
        VerdictCase{"a walk entering a second + fails", "1 4\n.+.+\n", "EW", "0 - WA"},
        VerdictCase{"free cell cut off with another +", "1 4\n+#.+\n", "NO", "10 - AC"},
        VerdictCase{"reached only through another +: NO", "1 3\n++.\n", "NO", "0 - WA"},
        VerdictCase{"reached only through another +: walk stops there", "1 3\n++.\n", "WW", "0 - WA"},
        VerdictCase{"exit past the last column: unsolvable", "1 2\n..+\n", "NO", "10 - AC"},
        VerdictCase{"exit past the last column: walks never end there", "1 2\n..+\n", "E", "0 - WA"},
        VerdictCase{"a + inside the columns outranks one past them", "1 2\n+.+\n", "W", "10 - AC"}),
    caseName);

// A count that is unreadable, negative or too large gives an empty maze, which has no starts and
// so accepts "E" and rejects "NO". In the huge maze the start at row 1, column 0 decides: walls
// stop both E moves, N takes it to row 0, and only the last two E moves reach the exit. "EENN"
// leaves it there.
INSTANTIATE_TEST_SUITE_P(
    MalformedMazes, Verdicts,
    testing::Values(
        // Missing tokens are empty rows, and their positions walls; a copy of
        // the previous row would put free cells there that reach a second "+".
        VerdictCase{"missing rows are walls", "3 3\n..+\n", "EE", "10 - AC"},
        VerdictCase{"short rows are padded with walls", "2 3\n..+\n.\n", "NEE", "10 - AC"},
        VerdictCase{"short row: the padding is no path", "2 3\n#.+\n.\n", "NO", "10 - AC"},
        VerdictCase{"rows count too large for 32 bits is 0", "99999999999 3\n..+\n", "E", "10 - AC"},
        VerdictCase{"an overflowing count makes NO wrong", "99999999999 3\n..+\n", "NO", "0 - WA"},
        VerdictCase{"column count too large for 32 bits is 0", "1 2147483648\n.+\n", "NO", "0 - WA"},
        VerdictCase{"column count at the 32-bit limit", "1 2147483647\n.+\n", "E", "10 - AC"},
        VerdictCase{"unreadable first number", "x 3\n..+\n", "E", "10 - AC"},
        VerdictCase{"unreadable second number", "1 y\n.#+\n", "E", "10 - AC"},
        VerdictCase{"negative rows: empty maze", "-1 3\n.#+\n", "E", "10 - AC"},
        VerdictCase{"negative columns: empty maze", "1 -3\n.#+\n", "NO", "0 - WA"},
        VerdictCase{"number glued to the first row", "1 3..+\n", "EE", "10 - AC"},
        VerdictCase{"empty input file", "", "W", "10 - AC"},
        VerdictCase{"two thousand million rows and columns declared",
                    "2000000000 2000000000\n..+\n.#.\n...\n", "EENNEE", "10 - AC"},
        VerdictCase{"declared huge, walk fails", "2000000000 2000000000\n..+\n.#.\n...\n", "EENN",
                    "0 - WA"}),
    caseName);

// Parentheses pick the count-and-character constructor; braces would take the two values as a list
// of characters.
std::string repeated(char c, std::size_t count) { return std::string(count, c); }

// 400 rows of 200 cells (80 KB, more than one read or window of the file),
// the exit in its last cell and `lastRowEnd` ending the last row: what
// decides the verdict lies at the file's end.
std::string roomPast64KiB(const std::string& lastRowEnd) {
  std::string text = "400 200\n";
  for (int r = 0; r < 399; ++r) text += repeated('.', 200) + "\n";
  // lastRowEnd may be at most 200 characters, or the unsigned subtraction wraps. "#+" gives 198
  // free cells, the wall and the exit.
  return text + repeated('.', 200 - lastRowEnd.size()) + lastRowEnd + "\n";
}

// 399 moves south bring the top row to the bottom, and 199 east bring column 0 to column 199. With
// the wall in column 198 the maze is still solvable through the row above, but walks along the
// last row stop in column 197, so the same answer fails.
INSTANTIATE_TEST_SUITE_P(
    LongMazes, Verdicts,
    testing::Values(VerdictCase{"exit in the last byte of a long maze", roomPast64KiB("+"),
                                repeated('S', 399) + repeated('E', 199), "10 - AC"},
                    VerdictCase{"wall before the exit of a long maze", roomPast64KiB("#+"),
                                repeated('S', 399) + repeated('E', 199), "0 - WA"}),
    caseName);

// On mazeA all walks are over after two moves, so only the length separates 10000 from 10001. The
// last case shows that the limit also holds where no start exists and a shorter move string would
// pass.
INSTANTIATE_TEST_SUITE_P(
    AnswerLength, Verdicts,
    testing::Values(VerdictCase{"10000 moves are judged", mazeA, repeated('E', 10000), "10 - AC"},
                    VerdictCase{"10001 moves are rejected", mazeA, repeated('E', 10001), "0 - WA"},
                    VerdictCase{"too long even on a maze with no free cell", "1 1\n+\n", repeated('E', 10001),
                                "0 - WA"}),
    caseName);

TEST(Score, TextIsCopiedVerbatimOnAcceptance) {
  // The score is text, not a number: "abc" and a value beyond 32 bits must come back unchanged.
  for (const std::string score : {"7", "abc", "-3", "1000000000000000"}) {
    SCOPED_TRACE(score);
    const CheckerRun run = judgeMaze(mazeA, "EE", score);
    // Comparing the optional itself makes a missing report a plain failure, with nothing
    // dereferenced.
    EXPECT_EQ(run.report, score + " - AC\n");
    EXPECT_EQ(run.exitStatus, 0);
  }
}

TEST(Score, RejectionScoresZeroWhateverTheArgument) {
  EXPECT_EQ(judgeMaze(mazeA, "E", "100").report, "0 - WA\n");
}

struct FileCase {
  const char* what;
  bool inputFile;   // false: the path names nothing
  bool outputFile;
  // A name listed here has its flag above set to false, as one path cannot be both a file and a
  // folder.
  std::vector<std::string> folders;
  const char* report;
};

// The input is reported first whenever both paths are bad, and a folder counts as a missing file.
TEST(Files, MissingOrUnreadablePaths) {
  const std::vector<FileCase> cases = {
      {"both missing", false, false, {}, "0 - Missing input file"},
      {"input missing", false, true, {}, "0 - Missing input file"},
      {"output missing", true, false, {}, "0 - Missing user's output file"},
      {"input is a folder", false, true, {"input.txt"}, "0 - Missing input file"},
      {"output is a folder", true, false, {"output.txt"}, "0 - Missing user's output file"},
      {"both folders", false, false, {"input.txt", "output.txt"}, "0 - Missing input file"},
      {"input folder, output missing", false, false, {"input.txt"}, "0 - Missing input file"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.what);
    CheckerCall call{.program = BLINDWALK_PROGRAM, .args = {"10", "input.txt", "output.txt"}};
    if (c.inputFile) call.files["input.txt"] = mazeA;
    if (c.outputFile) call.files["output.txt"] = "EE";
    call.folders = c.folders;
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.report, std::string(c.report) + "\n");
  }
}

// The same empty answer fails where a start exists and passes where none does, which shows that it
// is walked and not taken for a missing file.
TEST(Files, EmptyOutputFileIsJudgedNotMissing) {
  EXPECT_EQ(judgeMaze(mazeA, "").report, "0 - WA\n");
  EXPECT_EQ(judgeMaze("1 1\n+\n", "").report, "10 - AC\n");
}

TEST(Files, EarlierReportIsReplaced) {
  // The old report is far longer than the 8 bytes of the new one, so writing over it without
  // truncation, or appending, would leave z characters behind.
  CheckerCall call{.program = BLINDWALK_PROGRAM,
                   .args = {"10", "input.txt", "output.txt"},
                   .files = {{"input.txt", mazeA}, {"output.txt", "EE"}, {"report", std::string(5000, 'z')}}};
  EXPECT_EQ(runChecker(call).report, "10 - AC\n");
}

TEST(Arguments, FewerThanThreeGiveAUsageVerdict) {
  const std::string usage = "Usage: blindwalk <score> <input> <output>";
  const std::vector<std::vector<std::string>> argumentLists = {{}, {"10"}, {"10", "input.txt"}};
  for (const auto& args : argumentLists) {
    SCOPED_TRACE(args.size());
    CheckerCall call{.program = BLINDWALK_PROGRAM, .args = args, .files = {{"input.txt", mazeA}}};
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.report, "0 - " + usage + "\n");
    // Standard error gets the bare usage text, while the report puts the zero score before it.
    EXPECT_EQ(run.standardError, usage + "\n");
  }
}

// The two extra names have no files behind them, so the verdict cannot depend on opening them.
TEST(Arguments, ExtraArgumentsAreIgnored) {
  CheckerCall call{.program = BLINDWALK_PROGRAM,
                   .args = {"10", "input.txt", "output.txt", "answer.txt", "more"},
                   .files = {{"input.txt", mazeA}, {"output.txt", "EE"}}};
  EXPECT_EQ(runChecker(call).report, "10 - AC\n");
}

TEST(HostileAnswer, OneGibibyteTokenIsRejectedWithoutReadingIt) {
  CheckerCall call{.program = BLINDWALK_PROGRAM,
                   .args = {"10", "input.txt", "output.txt"},
                   .files = {{"input.txt", mazeA}}};
  // The file is made in the working directory itself because passing it through files would need a
  // string of 1 GiB in the test process.
  call.prepare = [](const std::filesystem::path& work) {
    // resize_file works only on an existing file, so an empty one is created and closed first.
    std::ofstream(work / "output.txt").close();
    std::filesystem::resize_file(work / "output.txt", 1ull << 30);  // sparse: one token of NUL bytes
  };
  // 64 MiB of address space is a sixteenth of the answer's size, so loading or mapping the whole
  // file would fail.
  call.addressSpaceLimitBytes = 64L << 20;
  call.timeoutSeconds = 20;
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.report, "0 - WA\n");
}

}  // namespace
