// Hostile files, run as a judge runs the checkers: whatever the bytes, each
// run ends with status 0 and the exact verdict line, inside 64 MiB of address
// space (so a memory blow-up fails here instead of on a judge).
#include "run_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long smallMemory = 64L << 20;

enum class Checker { blindwalk, pairmatch };

struct HostileCase {
  std::string name;
  Checker checker;
  std::map<std::string, std::string> files;
  std::string report;  // the whole expected content of "report"
  std::string score = "10";
  std::function<void(const fs::path&)> prepare = {};
  long addressLimit = smallMemory;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

CheckerCall callFor(Checker checker, const std::string& score) {
  if (checker == Checker::blindwalk) return CheckerCall{.program = BLINDWALK_PROGRAM, .args = {score, "input.txt", "output.txt"}};
  return CheckerCall{.program = PAIRMATCH_PROGRAM, .args = {score, "input.txt", "output.txt", "answer.txt"}};
}

HostileCase maze(std::string name, std::string input, std::string output, std::string report) {
  return HostileCase{.name = std::move(name), .checker = Checker::blindwalk,
                     .files = {{"input.txt", std::move(input)}, {"output.txt", std::move(output)}},
                     .report = std::move(report)};
}

HostileCase pairs(std::string name, std::string input, std::string answer, std::string output, std::string report) {
  return HostileCase{.name = std::move(name), .checker = Checker::pairmatch,
                     .files = {{"input.txt", std::move(input)}, {"answer.txt", std::move(answer)},
                               {"output.txt", std::move(output)}},
                     .report = std::move(report)};
}

// `size` bytes of every value, from a fixed seed; the first byte is `first`,
// which decides how the file starts to read.
std::string binary(unsigned seed, std::size_t size, unsigned char first) {
  std::mt19937 bits(seed);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(bits() & 0xFF);
  text[0] = static_cast<char>(first);
  return text;
}

// Replaces file `name` with `head` followed by NUL bytes up to 1 GiB, sparse.
std::function<void(const fs::path&)> gibibyteFile(std::string name, std::string head) {
  return [name, head](const fs::path& work) {
    std::ofstream(work / name, std::ios::binary) << head;
    fs::resize_file(work / name, 1ull << 30);
  };
}

HostileCase withGibibyte(HostileCase c, const std::string& name) {
  c.prepare = gibibyteFile(name, c.files.at(name));
  c.files.erase(name);
  return c;
}

// Writes file `name`: the count of games and a shift of 0, then `games`
// games whose players, group 1 and group 2, come from `players(i)` for i from 1.
template <typename Players>
std::function<void(const fs::path&)> manyGames(std::string name, long games, Players players) {
  return [name, games, players](const fs::path& work) {
    std::ofstream out(work / name, std::ios::binary);
    std::string text = std::to_string(games) + " 0\n";
    for (long i = 1; i <= games; ++i) {
      const auto [a, b] = players(i);
      text += std::to_string(a);
      text += ' ';
      text += std::to_string(b);
      text += '\n';
      if (text.size() > (1u << 20)) {
        out << text;
        text.clear();
      }
    }
    out << text;
  };
}

// Two thousand million players per group and no levels: every player of
// the contestant's games lies beyond the levels present.
const std::string levelsMissing = "2000000000 2000000000 0\n";

HostileCase withScore(HostileCase c, std::string score) {
  c.score = std::move(score);
  return c;
}

// A literal with NUL bytes inside, all of it.
template <std::size_t size>
std::string nul(const char (&text)[size]) {
  return std::string(text, size - 1);
}

const std::string thirtyNines(30, '9');
const std::string thirtyDigitOne = std::string(29, '0') + "1";

// Maze A: two free cells, then the exit; maze B: the free cell is walled off.
const std::string mazeA = "1 3\n..+\n";
const std::string mazeB = "1 3\n.#+\n";
std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// An open room with the exit at the top left corner.
std::string openRoom(int rows, int cols) {
  std::string row(static_cast<std::size_t>(cols), '.');
  std::string text = std::to_string(rows) + " " + std::to_string(cols) + "\n";
  for (int r = 0; r < rows; ++r) {
    row[0] = r == 0 ? '+' : '.';
    text += row + "\n";
  }
  return text;
}

// Writes the maze file `name` row by row: rows, columns, then `row(r)`.
template <typename Row>
std::function<void(const fs::path&)> mazeFile(std::string name, int rows, int cols, Row row) {
  return [name, rows, cols, row](const fs::path& work) {
    std::ofstream out(work / name, std::ios::binary);
    out << rows << ' ' << cols << '\n';
    for (int r = 0; r < rows; ++r) out << row(r) << '\n';
  };
}

HostileCase writtenMaze(std::string name, std::function<void(const fs::path&)> write, std::string output,
                        std::string report) {
  HostileCase c = maze(std::move(name), "", std::move(output), std::move(report));
  c.files.erase("input.txt");
  c.prepare = std::move(write);
  return c;
}

// Rows of very different lengths, 32 MiB: every 4th row 150 free cells then
// walls to 340000 cells (the exit first in row 0), the others one free cell.
std::string stripeRow(int r) {
  if (r % 4 != 0) return ".";
  std::string row = std::string(150, '.') + std::string(340000 - 150, '#');
  if (r == 0) row[0] = '+';
  return row;
}
const std::string stripesHome = repeated("EW", 4000) + std::string(150, 'W') + std::string(400, 'N');

// 2000 rows of random lengths up to 8000 free cells, the exit at (0, 0).
std::string randomLengthRow(int r) {
  std::mt19937 length(static_cast<unsigned>(r));
  std::string row(r == 0 ? 8000 : 1 + length() % 8000, '.');
  if (r == 0) row[0] = '+';
  return row;
}
const std::string randomLengthHome = std::string(7999, 'W') + std::string(1999, 'N');

const std::string accepted = "10 - AC\n";
const std::string rejected = "0 - WA\n";

// n = m = 2, d = 1, levels (5, 9) and (6, 20); the jury plays one game.
const std::string pairInput = "2 2 1\n5 9\n6 20\n";
const std::string played = "10 - Played 1 games, as expected.\n";

std::string repeatedText(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}
const std::string wrongFormat = " 0 - Wrong output format!\n";
const std::string unreadableAnswer = " 0 - Failed to read answer!\n";
// What the example game "1 0 1 1" gives when every level but the first reads as 0.
const std::string onlyFirstLevel = " 0 - Game 1: the difference between levels is more than d(5)!\n";

class Hostile : public testing::TestWithParam<HostileCase> {};

TEST_P(Hostile, ExactVerdictWithinSmallMemory) {
  const HostileCase& c = GetParam();
  CheckerCall call = callFor(c.checker, c.score);
  call.files = c.files;
  call.prepare = c.prepare;
  call.addressSpaceLimitBytes = c.addressLimit;
  call.timeoutSeconds = 30;
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.report, c.report);
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.standardError, "");
}

std::string caseName(const testing::TestParamInfo<HostileCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Blindwalk, Hostile, testing::Values(
    // A lone CR is white space like any other line end.
    maze("LoneCarriageReturns", "2\r3\r..+\r...\r", "NEE\r", accepted),
    maze("CarriageReturnEndsARowToken", "1 3\r\n.\r.+\r\n", "NO\r\n", accepted),
    // NUL is neither white space nor a digit: a cell that lets walks pass,
    // an end to a number, a part of the answer token.
    maze("NulCellIsPassable", nul("1 3\n.\0+\n"), "EE", accepted),
    maze("NulEndsTheHeader", nul("1\0 3\n..+\n"), "E", accepted),
    maze("NulMakesNoSomethingElse", mazeB, nul("NO\0"), rejected),
    // An unreadable first number leaves an empty maze: any answer but NO passes.
    maze("RandomMaze", binary(1, 1 << 16, 0xFF), "EE", accepted),
    maze("RandomAnswer", mazeA, binary(2, 1 << 16, 0xFE), rejected),
    maze("RandomMazeAndAnswer", binary(3, 1 << 16, 0xFF), binary(4, 1 << 16, 0xFE), accepted),
    maze("ThirtyDigitRowCount", thirtyNines + " 3\n..+\n", "E", accepted),
    maze("ThirtyDigitNegativeRowCount", "-" + thirtyNines + " 3\n..+\n", "E", accepted),
    maze("ThirtyDigitColumnCount", "1 " + thirtyNines + "\n.#+\n", "NO", rejected),
    maze("ThirtyDigitsWithLeadingZeros", thirtyDigitOne + " 000000000000000000000000000003\n..+\n", "E", rejected),
    maze("ThirtyDigitAnswer", mazeA, "123456789012345678901234567890", rejected),
    withGibibyte(maze("GibibyteOfNulAsMaze", "", "EE", accepted), "input.txt"),
    withGibibyte(maze("GibibyteTokenAfterMoves", mazeA, "EE", rejected), "output.txt"),
    // Only the first 3 positions of the row and where its first "+" lies can
    // matter, so a gibibyte row must not cost a gibibyte.
    withGibibyte(maze("GibibyteRowInMaze", "1 3\n..+", "EE", accepted), "input.txt"),
    // Narrow shapes cost what a square of as many cells costs: no memory per
    // row, and the work of a move follows the words that hold walks.
    maze("MillionRowColumn", openRoom(1000000, 1), std::string(10000, 'N'), rejected),
    maze("TenMillionCellRow", openRoom(1, 10000000), std::string(10000, 'W'), rejected),
    maze("TallRoomOfFiveColumns", openRoom(200000, 5), repeated("WN", 5000), rejected),
    maze("TallRoomCollected", openRoom(9000, 100), repeated("SN", 450) + std::string(8999, 'N') + std::string(99, 'W'),
         accepted),
    // Ragged rows: the memory stays within the file's size, the verdict exact.
    writtenMaze("RaggedStripes", mazeFile("input.txt", 400, 340000, stripeRow), stripesHome, accepted),
    writtenMaze("RaggedStripesOneShort", mazeFile("input.txt", 400, 340000, stripeRow),
                stripesHome.substr(0, stripesHome.size() - 2), rejected),
    writtenMaze("RandomRowLengths", mazeFile("input.txt", 2000, 8000, randomLengthRow), randomLengthHome, accepted),
    writtenMaze("RandomRowLengthsOneShort", mazeFile("input.txt", 2000, 8000, randomLengthRow),
                randomLengthHome.substr(0, randomLengthHome.size() - 1), rejected)),
    caseName);

INSTANTIATE_TEST_SUITE_P(Pairmatch, Hostile, testing::Values(
    pairs("CrLf", "2 2 1\r\n5 9\r\n6 20\r\n", "1\r\n", "1 0 1 1\r\n", played),
    pairs("LoneCarriageReturns", "2\r2\r1\r5\r9\r6\r20\r", "1\r", "1\r0\r1\r1\r", played),
    pairs("NulEndsTheInput", nul("2 2 1\n5\0 9\n6 20\n"), "1\n", "1 0 1 1\n", onlyFirstLevel),
    pairs("NulBeforeTheAnswer", pairInput, nul("\0" "1\n"), "1 0 1 1\n", unreadableAnswer),
    pairs("NulAfterTheAnswer", pairInput, nul("1\0\n"), "1 0 1 1\n", played),
    // An unreadable input holds no player, so no game is in range.
    pairs("RandomInput", binary(5, 1 << 16, 0xFF), "1\n", "1 0 1 1\n", wrongFormat),
    pairs("RandomAnswer", pairInput, binary(6, 1 << 16, 0xFF), "1 0 1 1\n", unreadableAnswer),
    pairs("RandomOutput", pairInput, "1\n", binary(7, 1 << 16, 0xFF), wrongFormat),
    pairs("RandomEverything", binary(8, 1 << 16, 0xFF), binary(9, 1 << 16, 0xFF), binary(10, 1 << 16, 0xFF),
          unreadableAnswer),
    pairs("ThirtyDigitGroupSize", thirtyNines + " 2 1\n5 9\n6 20\n", "1\n", "1 0 1 1\n", wrongFormat),
    pairs("ThirtyDigitLevel", "2 2 1\n5 " + thirtyNines + "\n6 20\n", "1\n", "1 0 1 1\n", onlyFirstLevel),
    pairs("ThirtyDigitAnswer", pairInput, thirtyNines + "\n", "1 0 1 1\n", unreadableAnswer),
    pairs("ThirtyDigitCount", pairInput, "1\n", thirtyNines + " 0 1 1\n", wrongFormat),
    pairs("ThirtyDigitShift", pairInput, "1\n", "1 -" + thirtyNines + " 1 1\n", wrongFormat),
    pairs("ThirtyDigitPlayer", pairInput, "1\n", "1 0 " + thirtyNines + " 1\n", wrongFormat),
    pairs("ThirtyDigitsWithLeadingZeros", pairInput, thirtyDigitOne,
          thirtyDigitOne + " " + std::string(30, '0') + " " + thirtyDigitOne + " " + thirtyDigitOne, played),
    withScore(pairs("ThirtyDigitScore", pairInput, "1\n", "1 0 1 1\n", " 0 - Played 1 games, as expected.\n"),
              thirtyNines),
    pairs("CountOfTwoThousandMillionExpected", pairInput, "2000000000\n", "2000000000 0 1 1 2 2\n", wrongFormat),
    withGibibyte(pairs("GibibyteOfNulAsOutput", pairInput, "1\n", "", wrongFormat), "output.txt"),
    withGibibyte(pairs("GibibyteAfterTheGames", pairInput, "1\n", "1 0 1 1\n", played), "output.txt"),
    withGibibyte(pairs("GibibyteOfNulAsInput", "", "1\n", "1 0 1 1\n", wrongFormat), "input.txt"),
    withGibibyte(pairs("GibibyteAfterTheAnswer", pairInput, "1", "1 0 1 1\n", played), "answer.txt"),
    // Players the input declares without a level cost about a bit each
    // where they are dense, a few bytes where they are spread out.
    HostileCase{.name = "TenMillionDenseGamesWithoutLevels", .checker = Checker::pairmatch,
                .files = {{"input.txt", levelsMissing}, {"answer.txt", "10000000\n"}},
                .report = "10 - Played 10000000 games, as expected.\n",
                .prepare = manyGames("output.txt", 10000000, [](long i) { return std::pair{i, i}; })},
    HostileCase{.name = "TwoMillionSpreadGamesWithoutLevels", .checker = Checker::pairmatch,
                .files = {{"input.txt", levelsMissing}, {"answer.txt", "2000000\n"}},
                .report = "10 - Played 2000000 games, as expected.\n",
                .prepare = manyGames("output.txt", 2000000, [](long i) {
                  return std::pair{i * 7919 % 2000000000 + 1, i * 104729 % 2000000000 + 1};
                })},
    // 513 players in each of 2000 ranges of 65536 indices: every range one
    // bitmap of 4 KiB per group, about 17 MB in all (ranges twice as large
    // would double it).
    HostileCase{.name = "BitmapsForSpreadPlayersWithoutLevels", .checker = Checker::pairmatch,
                .files = {{"input.txt", "131072000 131072000 0\n"}, {"answer.txt", "1026000\n"}},
                .report = "10 - Played 1026000 games, as expected.\n",
                .prepare = manyGames("output.txt", 1026000, [](long i) {
                  const long player = (i - 1) / 513 * 65536 + (i - 1) % 513 + 1;
                  return std::pair{player, player};
                }),
                .addressLimit = 28L << 20},
    // A 14 MiB output cannot be mapped within 10 MiB: it is read in chunks.
    HostileCase{.name = "OutputTooBigToMapIsReadInChunks", .checker = Checker::pairmatch,
                .files = {{"input.txt", pairInput}, {"answer.txt", "1\n"}},
                .report = played,
                .prepare = [](const fs::path& work) {
                  std::ofstream(work / "output.txt", std::ios::binary) << "1 0" << std::string(14u << 20, ' ') << "1 1\n";
                },
                .addressLimit = 10L << 20}),
    caseName);

// Shapes that once took minutes (each start walked alone where the layout
// was refused or its memory missing, or the whole grid recorded to name the
// first failing start), under tight memory limits and in every protocol:
// each run ends with its exact verdict, or with the jury-side out-of-memory
// fault. The call's time-out guards against a run that does not end.
struct LimitedShape {
  std::string name;
  std::function<void(const fs::path&)> write;  // writes input.txt
  std::string answer;
  std::string rejection;  // the explanation after "WA: ", or "" for an accepted answer
  // Where memory runs short for naming the first failing start: the
  // explanation that names the start judging saw fail instead, if any.
  std::string plainer = "";
};

struct LimitedCase {
  LimitedShape shape;
  long limitMiB;
  std::string protocol;
};

void PrintTo(const LimitedCase& c, std::ostream* os) { *os << c.shape.name << " " << c.limitMiB << " MiB " << c.protocol; }

// What a run leaves where the protocol puts its outcome.
struct Outcome {
  int status;
  std::string text;
};

const std::string outOfMemory =
    "Checker out of memory: The memory the checker may use was not enough to judge this test; run it with a "
    "higher memory limit.";

// The first line of a Kattis message: the words, without the picture after them.
std::string firstLine(const std::string& text) {
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? text : text.substr(0, end + 1);
}

// The verdict's outcome and the out-of-memory fault's, in `protocol`.
std::pair<Outcome, Outcome> outcomesOf(const std::string& protocol, const std::string& rejection) {
  const bool ok = rejection.empty();
  const std::string message = ok ? "AC" : "WA: " + rejection;
  if (protocol == "kattis") return {{ok ? 42 : 43, message + "\n"}, {1, outOfMemory + "\n"}};
  if (protocol == "testlib") {
    return {{ok ? 0 : 1, (ok ? "ok " : "wrong answer ") + message + "\n"}, {3, "FAIL " + outOfMemory + "\n"}};
  }
  if (protocol == "cms") {
    return {{0, (ok ? "1.0\n|translate:success\n" : "0.0\n|translate:wrong\n") + ("ADMIN_MESSAGE: " + message + "\n")},
            {1, "|" + outOfMemory + "\n"}};
  }
  return {{0, ok ? accepted : rejected}, {0, "0 - Checker out of memory\n"}};
}

class BoundedUnderLimits : public testing::TestWithParam<LimitedCase> {};

TEST_P(BoundedUnderLimits, VerdictOrOutOfMemory) {
  const LimitedCase& c = GetParam();
  CheckerCall call{.program = BLINDWALK_PROGRAM, .files = {{"output.txt", c.shape.answer}}, .folders = {"feedback"}};
  if (c.protocol == "native") call.args = {"10", "input.txt", "output.txt"};
  if (c.protocol == "kattis") call.args = {"--protocol=kattis", "input.txt", "output.txt", "feedback/"};
  if (c.protocol == "testlib") call.args = {"--protocol=testlib", "input.txt", "output.txt", "output.txt"};
  if (c.protocol == "cms") call.args = {"--protocol=cms", "input.txt", "output.txt", "output.txt"};
  call.standardInputFile = "output.txt";
  call.prepare = c.shape.write;
  call.addressSpaceLimitBytes = c.limitMiB << 20;
  call.collect = {"feedback/judgemessage.txt"};
  // Each run takes a few seconds at most; one that walked every start alone
  // would take minutes.
  call.timeoutSeconds = 20;
  const CheckerRun run = runChecker(call);
  Outcome got{run.exitStatus, ""};
  if (c.protocol == "native") got.text = run.report.value_or("");
  if (c.protocol == "kattis") got.text = firstLine(run.collected.at("feedback/judgemessage.txt").value_or(""));
  if (c.protocol == "testlib") got.text = run.standardError;
  if (c.protocol == "cms") got.text = run.standardOutput + "|" + run.standardError;
  const auto [verdict, fault] = outcomesOf(c.protocol, c.shape.rejection);
  EXPECT_EQ(run.signal, 0);
  if (got.status == fault.status && got.text == fault.text) return;
  if (!c.shape.plainer.empty() && c.protocol != "native") {
    const Outcome plainer = outcomesOf(c.protocol, c.shape.plainer).first;
    if (got.status == plainer.status && got.text == plainer.text) return;
  }
  // Within 8 MiB a build linked to the shared libraries may lack even a
  // small layout to name a start with: the rejection is then explained
  // without one.
  if (!c.shape.rejection.empty() && c.protocol != "native" && c.limitMiB <= 8) {
    const Outcome plainest = outcomesOf(c.protocol, "Some walk does not end on the exit.").first;
    if (got.status == plainest.status && got.text == plainest.text) return;
  }
  EXPECT_EQ(got.status, verdict.status);
  EXPECT_EQ(got.text, verdict.text);
}

// 5000 x 5000: row 0 the exit and 4999 cells, the other rows `tooth` cells.
std::string combRow(int r, int tooth, bool wall) {
  if (r == 0) return "+" + std::string(4999, '.');
  std::string row(static_cast<std::size_t>(tooth), '.');
  if (wall && r == 2600) row[1] = '#';
  return row;
}
const std::string combHome = std::string(4999, 'W') + std::string(4999, 'N');

// 4000 rows of random lengths up to 6000, 12 MB, the exit at (0, 0).
std::string longRandomRow(int r) {
  std::mt19937 length(static_cast<unsigned>(r));
  std::string row(r == 0 ? 6000 : 1 + length() % 6000, '.');
  if (r == 0) row[0] = '+';
  return row;
}

std::string endsOff(const std::string& from, const std::string& to) {
  return "The walk from " + from + " ends on " + to + " after the last move, not on the exit at row 1, column 1.";
}

std::vector<LimitedCase> limitedCases() {
  const std::vector<LimitedShape> shapes = {
      {"Comb", mazeFile("input.txt", 5000, 5000, [](int r) { return combRow(r, 700, false); }), combHome, ""},
      {"CombWithAWall", mazeFile("input.txt", 5000, 5000, [](int r) { return combRow(r, 700, true); }), combHome,
       endsOff("row 2601, column 3", "row 1, column 3")},
      {"RoomFailingNearTheTop", [](const fs::path& work) { std::ofstream(work / "input.txt") << openRoom(3000, 3000); },
       std::string(2999, 'W') + "N", endsOff("row 3, column 1", "row 2, column 1")},
      // Only the last row fails: naming its first start takes walking all of
      // the room, and judging has seen the last start fail.
      {"RoomFailingAtTheBottom", [](const fs::path& work) { std::ofstream(work / "input.txt") << openRoom(3000, 3000); },
       std::string(2999, 'W') + std::string(2998, 'N'), endsOff("row 3000, column 1", "row 2, column 1"),
       endsOff("row 3000, column 3000", "row 2, column 1")},
      {"RaggedAccepted", mazeFile("input.txt", 4000, 6000, longRandomRow),
       std::string(5999, 'W') + std::string(3999, 'N'), ""},
      // One N short: only the last row fails, so naming its first start walks
      // every row above it; judging has seen the last start fail.
      {"RaggedFailingAtTheBottom", mazeFile("input.txt", 4000, 6000, longRandomRow),
       std::string(5999, 'W') + std::string(3998, 'N'), endsOff("row 4000, column 1", "row 2, column 1"),
       endsOff("row 4000, column " + std::to_string(longRandomRow(3999).size()), "row 2, column 1")},
      {"EveryOtherRowOneCell",
       mazeFile("input.txt", 2000, 10000,
                [](int r) { return r % 2 == 1 ? std::string(".") : (r == 0 ? "+" : ".") + std::string(9999, '.'); }),
       std::string(9999, 'W'), endsOff("row 2, column 1", "row 2, column 1")},
  };
  std::vector<LimitedCase> cases;
  for (const LimitedShape& shape : shapes) {
    for (const long limit : {8L, 16L, 64L}) {
      for (const char* protocol : {"native", "kattis", "testlib", "cms"}) cases.push_back({shape, limit, protocol});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Blindwalk, BoundedUnderLimits, testing::ValuesIn(limitedCases()),
                         [](const testing::TestParamInfo<LimitedCase>& info) {
                           return info.param.shape.name + "Under" + std::to_string(info.param.limitMiB) + "MiB" +
                                  static_cast<char>(info.param.protocol[0] - 'a' + 'A') + info.param.protocol.substr(1);
                         });

// A 95 MiB room that the native call judges within 64 MiB: a protocol call,
// which fills from the exit first and names the first failing start, is
// judged within them too.
TEST(BoundedUnderLimits, BigRoomIsExplainedWithin64MiB) {
  const std::string message = "WA: " + endsOff("row 3, column 1", "row 2, column 1");
  for (const char* protocol : {"kattis", "testlib"}) {
    SCOPED_TRACE(protocol);
    const bool kattis = std::string(protocol) == "kattis";
    CheckerCall call{.program = BLINDWALK_PROGRAM, .files = {{"output.txt", std::string(9999, 'W') + "N"}},
                     .folders = {"feedback"}};
    call.args = {std::string("--protocol=") + protocol, "input.txt", "output.txt", kattis ? "feedback/" : "output.txt"};
    call.standardInputFile = "output.txt";
    call.prepare = mazeFile("input.txt", 10000, 10000,
                            [](int r) { return (r == 0 ? "+" : ".") + std::string(9999, '.'); });
    call.addressSpaceLimitBytes = smallMemory;
    call.collect = {"feedback/judgemessage.txt"};
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, kattis ? 43 : 1);
    EXPECT_EQ(kattis ? firstLine(run.collected.at("feedback/judgemessage.txt").value_or("")) : run.standardError,
              (kattis ? "" : "wrong answer ") + message + "\n");
  }
}

// "report" is a folder: no verdict can be written there, yet the run ends
// normally and says so, with the verdict, on standard error.
struct UnwritableCase {
  std::string name;
  Checker checker;
  std::map<std::string, std::string> files;
  std::string verdict;       // the line the report would have held
  std::string usageLine;     // what blindwalk prints before it, if anything
};

TEST(HostileReport, FolderNamedReportGetsTheVerdictOnStandardError) {
  const std::vector<UnwritableCase> cases = {
      {"blindwalk accepts", Checker::blindwalk, {{"input.txt", mazeA}, {"output.txt", "EE"}}, "10 - AC"},
      {"blindwalk without input", Checker::blindwalk, {{"output.txt", "EE"}}, "0 - Missing input file"},
      {"blindwalk without arguments", Checker::blindwalk, {}, "0 - Usage: blindwalk <score> <input> <output>",
       "Usage: blindwalk <score> <input> <output>\n"},
      {"pairmatch without input", Checker::pairmatch, {{"answer.txt", "1\n"}, {"output.txt", "1 0 1 1\n"}},
       " 0 - Failed to open input file!"},
      {"pairmatch rejects", Checker::pairmatch,
       {{"input.txt", pairInput}, {"answer.txt", "1\n"}, {"output.txt", "1 0 2 1\n"}},
       " 0 - Game 1: the difference between levels is more than d(3)!"},
  };
  for (const UnwritableCase& c : cases) {
    SCOPED_TRACE(c.name);
    CheckerCall call = callFor(c.checker, "10");
    if (!c.usageLine.empty()) call.args.clear();
    call.files = c.files;
    call.folders = {"report"};
    call.addressSpaceLimitBytes = smallMemory;
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_FALSE(run.report.has_value());
    EXPECT_EQ(run.standardOutput, "");
    const std::string name = c.checker == Checker::blindwalk ? "blindwalk" : "pairmatch";
    EXPECT_EQ(run.standardError,
              c.usageLine + name + ": could not write \"report\" (Is a directory); verdict: " + c.verdict + "\n");
  }
}

// The picture of a rejection stays small whatever the maze and the answer:
// a 4000 x 4000 maze, a row and a column of millions of cells, a walk of
// 10000 moves that wanders, runs away or turns on the spot.
TEST(HostilePicture, StaysSmallWhateverTheMazeAndTheAnswer) {
  std::mt19937 bits(25);
  std::string wander(10000, 'N');
  for (char& c : wander) c = "NESW"[bits() % 4];
  std::string square = "4000 4000\n";
  for (int r = 0; r < 4000; ++r) square += r == 2000 ? std::string(3999, '.') + "+\n" : std::string(4000, '.') + "\n";
  const std::string row = "1 4000000\n" + std::string(3999999, '.') + "+\n";
  std::string column = "4000000 1\n";
  for (int r = 0; r < 3999999; ++r) column += ".\n";
  column += "+\n";
  struct Row {
    std::string name;
    const std::string& maze;
    std::string answer;
  };
  const std::vector<Row> rows = {{"square, wandering", square, wander},
                                 {"square, on the spot", square, repeatedText("EW", 5000)},
                                 {"row, running away", row, std::string(10000, 'E')},
                                 {"column, running away", column, std::string(10000, 'S')},
                                 {"column, some way", column, std::string(1000, 'S')},
                                 {"row, some way", row, std::string(1000, 'E')}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CheckerCall call{.program = BLINDWALK_PROGRAM,
                     .args = {"--protocol=kattis", "input.txt", "answer.txt", "feedback/"},
                     .files = {{"input.txt", r.maze}, {"answer.txt", ""}, {"output.txt", r.answer}},
                     .folders = {"feedback"}};
    call.standardInputFile = "output.txt";
    call.collect = {"feedback/judgemessage.txt", "feedback/judgeimage.svg"};
    call.addressSpaceLimitBytes = smallMemory;
    call.timeoutSeconds = 30;
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, 43);
    const std::string message = run.collected.at("feedback/judgemessage.txt").value_or("");
    const std::string image = run.collected.at("feedback/judgeimage.svg").value_or("");
    EXPECT_NE(message.find("\nRows "), std::string::npos) << message;
    EXPECT_LE(message.size(), 8u << 10);
    EXPECT_LE(std::count(message.begin(), message.end(), '\n'), 52);
    // After the sentence, lines of about 80 cells and a margin.
    std::size_t longest = 0;
    for (std::size_t at = message.find('\n'); at != std::string::npos && at + 1 < message.size();) {
      const std::size_t next = message.find('\n', at + 1);
      longest = std::max(longest, next - at - 1);
      at = next;
    }
    EXPECT_LE(longest, 100u);
    EXPECT_LE(image.size(), 1u << 20);
    EXPECT_TRUE(image.size() > 7 && image.compare(image.size() - 7, 7, "</svg>\n") == 0);
  }
}

}  // namespace
