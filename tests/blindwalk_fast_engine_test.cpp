// The all-starts engine against walking each free cell on its own, on many
// random mazes: every shape of row, several exits, stray letters.
#include "box_walk.h"
#include "engine_guard.h"
#include "judge_calls.h"
#include "layout.h"
#include "maze.h"
#include "moves.h"
#include "plain_fill.h"
#include "plain_maze.h"
#include "run_kernels.h"
#include "walk_all.h"
#include "walk_each.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include "text_file.h"

namespace {

// The maze the cases below read last.
Maze stored;

std::mt19937_64 rng(20261222);

int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Shapes that matter to the layout: small rooms at word-edge widths and at
// the edges of four-word vectors (the pair pass works in such strips), tall and
// thin grids (laid out by columns), one row, one column.
std::pair<int, int> randomShape() {
  static const std::vector<int> widths = {1,   2,   3,   5,   8,   13,  63,  64,  65,  127,
                                          128, 129, 200, 255, 256, 257, 320, 511, 512, 576};
  static const std::vector<int> narrow = {1, 2, 3, 5};
  static const std::vector<int> tall = {63, 64, 65, 129, 200};
  const auto pick = [](const std::vector<int>& from) {
    return from[static_cast<std::size_t>(uniform(0, static_cast<int>(from.size()) - 1))];
  };
  switch (uniform(0, 7)) {
    case 0: return {pick(tall), pick(narrow)};
    case 1: return {1, pick(widths) + uniform(0, 100)};
    case 2: return {pick(tall) + uniform(0, 100), 1};
    // Enough rows for two moves in one pass, and for several bands of them.
    case 3: return {uniform(8, 24), pick(widths)};
    case 4: return {uniform(25, 60), std::max(60, pick(widths))};
    default: return {uniform(1, 12), pick(widths)};
  }
}

std::string randomMaze() {
  const auto [height, width] = randomShape();
  const int wallPercent = uniform(0, 30);
  const int plusCount = uniform(0, 9) == 0 ? 0 : uniform(1, 3);
  std::vector<std::string> rowsText(static_cast<std::size_t>(height));
  for (auto& row : rowsText) {
    int length = width;
    const int shape = uniform(0, 9);
    if (shape == 0) length = uniform(0, width);          // short row: the rest is wall
    if (shape == 1) length = width + uniform(1, 70);     // long row: the rest is outside
    for (int c = 0; c < length; ++c) {
      const int roll = uniform(0, 99);
      row += roll < wallPercent ? '#' : roll < wallPercent + 3 ? 'a' : '.';
    }
  }
  for (int i = 0; i < plusCount; ++i) {
    auto& row = rowsText[static_cast<std::size_t>(uniform(0, height - 1))];
    if (!row.empty()) row[static_cast<std::size_t>(uniform(0, static_cast<int>(row.size()) - 1))] = '+';
  }
  const int declaredRows = uniform(0, 5) == 0 ? height - 1 : height;  // sometimes a token too many
  std::string text = std::to_string(declaredRows) + " " + std::to_string(width) + "\n";
  for (const auto& row : rowsText) text += (row.empty() ? std::string("") : row) + "\n";
  return text;
}

std::vector<Cell> freeCells() {
  std::vector<Cell> cells;
  for (std::int32_t r = 0; r < std::min(stored.rows, stored.storedRows); ++r)
    for (std::int32_t c = 0; c < stored.cols; ++c)
      if (stored.cellAt(r, c) == '.') cells.push_back({r, c});
  return cells;
}

// Every way the fast engine can run: each move loop the processor has, with
// and without the single walks that come first, by bands of rows where the
// layout of the whole grid is refused (bands of one row, or of a few), and
// with AVX2 and AVX-512 also two moves a pass in bands of a few lines, so
// that small boxes cross band edges; and on each path runs of as few as two
// moves along the lines in one pass.
struct EngineSetting {
  platform::Vectors path;  // of the moves: plain, AVX2 or AVX-512
  bool singleWalks;
  std::uint64_t layoutMemory = ~std::uint64_t{0};
  std::size_t bandLines = 0;  // 0: the programs' own
  std::size_t runMoves = 0;   // the shortest run in one pass; 0: the programs' own
};

std::vector<EngineSetting> engineSettings() {
  std::vector<EngineSetting> settings;
  using platform::Vectors;
  static const std::size_t bands[] = {1, 2, 3, 5, 8};
  for (const Vectors path : {Vectors::plain, Vectors::avx2, Vectors::avx512}) {
    if (!vectorsRun(path)) continue;
    for (const bool singleWalks : {false, true}) settings.push_back({path, singleWalks});
    settings.push_back({path, false, ~std::uint64_t{0}, 0, 2});
    if (path < Vectors::avx2) continue;
    settings.push_back({path, false, ~std::uint64_t{0}, bands[uniform(0, 4)]});
    settings.push_back({path, false, 0});
  }
  if (!vectorsRun(Vectors::avx2)) settings.push_back({Vectors::plain, false, 0});
  settings.push_back({Vectors::plain, true, 2000});
  return settings;
}

std::ostream& operator<<(std::ostream& out, const EngineSetting& setting) {
  return out << vectorsName(setting.path) << " single walks " << setting.singleWalks
             << " layout memory " << setting.layoutMemory << " bands of " << setting.bandLines
             << " runs from " << setting.runMoves;
}

struct SettingGuard : EngineSettingsGuard {
  explicit SettingGuard(const EngineSetting& setting)
      : EngineSettingsGuard(setting.path, setting.singleWalks, setting.layoutMemory) {
    setPairBandLines(setting.bandLines);
    if (setting.runMoves != 0) leastRunMoves = setting.runMoves;
  }
};

Cell cellOf(plain::Pos pos) { return {pos.first, pos.second}; }

// One step of the walk rule; noCell once the walk has ended on a "+".
Cell stepOnce(Cell at, char move) {
  const std::string single(1, move);
  const Cell end = walk(stored, at, single);
  return stored.cellAt(end.first, end.second) == '+' ? noCell : end;
}

// Brings the remaining starts to the exit one at a time by a shortest path.
std::string greedyAnswer() {
  std::set<Cell> remaining;
  for (const Cell& cell : freeCells()) remaining.insert(cell);
  std::string answer;
  while (!remaining.empty() && answer.size() < 2000) {
    const Cell from = *remaining.begin();
    std::map<Cell, std::string> route{{from, ""}};
    std::deque<Cell> queue{from};
    std::string path;
    bool found = false;
    while (!queue.empty() && !found) {
      const Cell at = queue.front();
      queue.pop_front();
      for (const char move : std::string("NESW")) {
        const Cell end = walk(stored, at, std::string(1, move));
        if (end == stored.exitCell) {
          path = route[at] + move;
          found = true;
          break;
        }
        const Cell next = stepOnce(at, move);
        if (next != noCell && !route.count(next)) {
          route[next] = route[at] + move;
          queue.push_back(next);
        }
      }
    }
    if (!found) break;  // this start meets another "+" first: no answer exists
    answer += path;
    std::set<Cell> after;
    for (const Cell& start : remaining) {
      const Cell end = walk(stored, start, path);
      if (end != stored.exitCell) after.insert(end);
    }
    remaining = after;
  }
  return answer;
}

// Runs of one letter, a few cells to a few lines long.
std::string randomRuns(int runs) {
  std::string moves;
  for (int i = 0; i < runs; ++i) moves += std::string(static_cast<std::size_t>(uniform(1, 150)), "NESW"[uniform(0, 3)]);
  return moves;
}

std::string randomMoves(int length, bool strays) {
  std::string moves;
  for (int i = 0; i < length; ++i) moves += strays && uniform(0, 30) == 0 ? "xn?"[uniform(0, 2)] : "NESW"[uniform(0, 3)];
  return moves;
}

TEST(FastEngine, AgreesWithOneWalkPerStartOnRandomMazes) {
  WalkNotes notes;
  int solvable = 0;
  int accepted = 0;
  for (int round = 0; round < 4500; ++round) {
    const std::string maze = randomMaze();
    const FileHandle in = textFile(maze);
    stored = readMaze(in.get());
    if (!buildReachability(stored)) continue;
    ++solvable;
    const std::string solution = greedyAnswer();
    std::vector<std::string> answers = {solution, randomMoves(uniform(0, 80), true), randomMoves(300, false),
                                        randomMoves(uniform(0, 20), false) + solution, randomRuns(uniform(1, 6))};
    if (!solution.empty()) {
      answers.push_back(solution.substr(0, solution.size() - 1));
      std::string withStray = solution;
      withStray.insert(static_cast<std::size_t>(uniform(0, static_cast<int>(solution.size()))), 1, 'x');
      answers.push_back(withStray);
      answers.push_back(solution + "x" + randomMoves(5, true));
    }
    const plain::Maze oracle = plain::parseMaze(maze);
    for (const std::string& moves : answers) {
      const Cell firstToFail = cellOf(plain::firstFailingStart(oracle, moves));
      const bool expected = firstToFail == noCell;
      accepted += expected;
      ASSERT_EQ(everyWalkEndsOnExitOneByOne(stored, moves), expected) << "maze:\n" << maze << "moves: " << moves;
      ASSERT_EQ(firstFailingStartOneByOne(stored, moves), firstToFail) << "maze:\n" << maze << "moves: " << moves;
      for (const EngineSetting& setting : engineSettings()) {
        const SettingGuard guard(setting);
        ASSERT_EQ(everyWalkEndsOnExit(stored, moves, guard.options), expected) << "maze:\n" << maze << "moves: " << moves << "\n" << setting;
        if (expected) continue;
        // The start named for an explanation is the one the plain rule stops at.
        ASSERT_EQ(failingStart(stored, moves, guard.options, &notes), firstToFail) << "maze:\n" << maze << "moves: " << moves << "\n" << setting;
      }
    }
  }
  EXPECT_EQ(notes.failingStartSearches, 0);
  // The generator must keep producing both outcomes, or the comparison says little.
  EXPECT_GT(solvable, 1000);
  EXPECT_GT(accepted, 1000);
  std::printf("solvable %d accepted %d\n", solvable, accepted);
}

// Traced back from the last move, the walk from (0, 1) looks as if it went
// on from the exit; it stopped there, so it must not be named.
TEST(FastEngine, FailingStartIsNotAWalkThatStoppedOnTheExit) {
  const FileHandle in = textFile("1 3\n+..\n");
  stored = readMaze(in.get());
  ASSERT_TRUE(buildReachability(stored));
  WalkNotes notes;
  for (const EngineSetting& setting : engineSettings()) {
    const SettingGuard guard(setting);
    EXPECT_EQ(failingStart(stored, "WEE", guard.options, &notes), (Cell{0, 2}));
  }
  EXPECT_EQ(notes.failingStartSearches, 0);
}

// Rows of very different lengths would waste a layout of whole lines; then
// the starts are walked one by one, with the same verdicts.
TEST(FastEngine, RowsOfVeryDifferentLengths) {
  std::string maze = "3001 4000\n+" + std::string(3999, '.') + "\n";
  for (int r = 1; r <= 3000; ++r) maze += ".\n";
  const FileHandle in = textFile(maze);
  stored = readMaze(in.get());
  ASSERT_TRUE(buildReachability(stored));
  const std::string home = std::string(3000, 'N') + std::string(3999, 'W');
  const std::string short1 = home.substr(0, home.size() - 1);
  for (const EngineSetting& setting : engineSettings()) {
    const SettingGuard guard(setting);
    EXPECT_TRUE(everyWalkEndsOnExit(stored, home, guard.options));
    EXPECT_FALSE(everyWalkEndsOnExit(stored, short1, guard.options));
    EXPECT_EQ(failingStart(stored, short1, guard.options), firstFailingStartOneByOne(stored, short1));
  }
}

// Loads the maze text and checks every engine setting against the plain rule
// on each answer, with the expected verdict.
void expectVerdicts(const std::string& maze, const std::vector<std::pair<std::string, bool>>& answers) {
  const FileHandle in = textFile(maze);
  stored = readMaze(in.get());
  ASSERT_TRUE(buildReachability(stored));
  const plain::Maze oracle = plain::parseMaze(maze);
  for (const auto& [moves, accepted] : answers) {
    const Cell firstToFail = cellOf(plain::firstFailingStart(oracle, moves));
    ASSERT_EQ(firstToFail == noCell, accepted) << moves;
    for (const EngineSetting& setting : engineSettings()) {
      const SettingGuard guard(setting);
      SCOPED_TRACE(testing::Message() << setting);
      EXPECT_EQ(everyWalkEndsOnExit(stored, moves, guard.options), accepted);
      if (!accepted) {
        EXPECT_EQ(failingStart(stored, moves, guard.options), firstToFail);
      }
    }
  }
}

// More than 64 words of the layout hold a "+": the walks are ended on them
// by looking at every word of the box. 140 x 200, exit at (0, 0); in every
// odd row a "+" at column 199 walled off by a "#" at 198.
TEST(FastEngine, ManyWordsHoldingAPlus) {
  auto maze = [](bool onePlusMore) {
    std::string text = "140 200\n";
    for (int r = 0; r < 140; ++r) {
      std::string row(200, '.');
      if (r == 0) row[0] = '+';
      if (r % 2 == 1) {
        row[198] = '#';
        row[199] = '+';
      } else {
        row[199] = '#';
      }
      if (onePlusMore && r == 20) row[100] = '+';
      text += row + "\n";
    }
    return text;
  };
  const std::string home = std::string(200, 'W') + std::string(140, 'N');
  expectVerdicts(maze(false), {{home, true}, {home.substr(0, home.size() - 2), false}});
  // Some walks of row 20 enter the extra "+".
  expectVerdicts(maze(true), {{home, false}});
}

// A layout of whole lines for 16000 rows of which only the first is long
// would cost far more memory than the maze: it is refused, and the starts
// are walked one by one with the same verdicts.
TEST(FastEngine, LayoutRefusedWhereItWouldCostTooMuchMemory) {
  std::string maze = "16000 5000\n" + std::string(4999, '.') + "+\n";
  for (int r = 1; r < 16000; ++r) maze += "#\n";
  const std::string there = std::string(5000, 'W') + std::string(5000, 'E');
  expectVerdicts(maze, {{there, true}, {there.substr(0, there.size() - 2), false}});
  Layout layout;
  planLayout(stored, layout);
  EXPECT_FALSE(layoutFitsMemory(stored, layout));
}

// The walks of the stored maze after all-at-once judging by `moves` on `path`:
// how they ended, when, and where the walks still under way stand. Runs of
// at least `runMoves` moves along the lines take one pass; 0: none does.
struct WalkedLayout {
  WalksEnd end;
  std::size_t time;
  std::vector<Word> walks;
};

WalkedLayout walkLayout(platform::Vectors path, const std::string& moves, std::size_t runMoves) {
  const EngineSettingsGuard guard(path, false);
  leastRunMoves = runMoves == 0 ? ~std::size_t{0} : runMoves;
  Layout layout;
  planLayout(stored, layout);
  EXPECT_TRUE(layoutFitsMemory(stored, layout) && buildLayout(stored, layout));
  const BoxWalk walked = walkAllStarts(layout, moves);
  return {walked.end, walked.time, std::move(layout.walks)};
}

// Rooms of more than a band of lines take two moves a pass band by band,
// with the programs' own band height: the AVX2 and AVX-512 engines against
// the plain one (single moves, held to the plain rule above), on rooms with
// scattered pillars; every walk is compared after the moves. Runs of moves
// along the lines in one pass, on the plain and AVX2 paths, against the same;
// a walk made by runs may stop at the end of the run it ended in.
TEST(FastEngine, BoxesTallerThanABandAgreeWithSingleMoves) {
  if (!vectorsRun(platform::Vectors::avx2)) GTEST_SKIP() << "no AVX2";
  for (const int height : {1030, 2100}) {
    const int width = height + uniform(0, 70);
    std::string maze = std::to_string(height) + " " + std::to_string(width) + "\n";
    for (int r = 0; r < height; ++r) {
      std::string row(static_cast<std::size_t>(width), '.');
      // Pillars on some cells of odd rows and columns: no cell walled in.
      for (int c = 1; r % 2 == 1 && c < width; c += 2) {
        if (uniform(0, 3) == 0) row[static_cast<std::size_t>(c)] = '#';
      }
      if (r == 0) row[static_cast<std::size_t>(uniform(0, width - 1))] = '+';
      maze += row + "\n";
    }
    const FileHandle in = textFile(maze);
    stored = readMaze(in.get());
    ASSERT_TRUE(buildReachability(stored));
    // Random moves, pairs of moves across both ways, and walks that stay
    // under way to the end.
    std::vector<std::string> answers = {std::string(40, 'N') + "WSWSESES" + std::string(30, 'S') + "NNSNSSN",
                                        std::string(300, 'E') + std::string(200, 'S') + "WNWNENEN"};
    for (int i = 0; i < 4; ++i) answers.push_back(randomMoves(uniform(20, 400), false));
    for (const std::string& moves : answers) {
      const WalkedLayout plain = walkLayout(platform::Vectors::plain, moves, 0);
      for (const platform::Vectors path : {platform::Vectors::avx2, platform::Vectors::avx512}) {
        if (!vectorsRun(path)) continue;
        const WalkedLayout vector = walkLayout(path, moves, 0);
        EXPECT_EQ(vector.end, plain.end) << vectorsName(path) << " " << height << " " << moves;
        EXPECT_EQ(vector.time, plain.time) << vectorsName(path) << " " << height << " " << moves;
        EXPECT_TRUE(vector.walks == plain.walks) << vectorsName(path) << " " << height << " " << moves;
      }
      for (const platform::Vectors path : {platform::Vectors::plain, platform::Vectors::avx2}) {
        for (const std::size_t runMoves : {std::size_t{2}, std::size_t{20}}) {
          const WalkedLayout runs = walkLayout(path, moves, runMoves);
          EXPECT_EQ(runs.end, plain.end) << height << " " << moves << " " << vectorsName(path) << " runs " << runMoves;
          EXPECT_TRUE(runs.walks == plain.walks) << height << " " << moves << " " << vectorsName(path) << " runs " << runMoves;
        }
      }
    }
  }
}

// Ragged rows, small: rows whose walls reach far past the
// last open cell cost no layout for those walls.
TEST(FastEngine, WallsPastTheLastOpenCellAreNotLaidOut) {
  std::string maze = "40 34000\n";
  for (int r = 0; r < 40; ++r) {
    std::string row = r % 4 != 0 ? "." : std::string(150, '.') + std::string(34000 - 150, '#');
    if (r == 0) row[0] = '+';
    maze += row + "\n";
  }
  std::string home;
  for (int i = 0; i < 400; ++i) home += "EW";
  home += std::string(150, 'W') + std::string(40, 'N');
  expectVerdicts(maze, {{home, true}, {home.substr(0, home.size() - 2), false}});
  Layout layout;
  planLayout(stored, layout);
  EXPECT_TRUE(layoutFitsMemory(stored, layout));
  EXPECT_LE(std::max(layout.lines, layout.lineCells), 150u);
}

}  // namespace

namespace {

// The fill's marks against the fill a cell at a time, the first unreached
// free cell it names against theirs, and the maze's bits as they were after
// it (the fill marks in them while it goes).
void expectFillAsCellByCell(Maze& stored, const std::string& maze) {
  const Maze before = stored;
  buildReachability(stored);
  const Cell exitCell = stored.exitCell;
  std::vector<Word> plain(stored.openBits.size(), 0);
  if (stored.firstPlus != noCell) plain = reachableCellByCell(stored, exitCell.first, exitCell.second);
  Cell firstLeft = noCell;
  for (std::size_t w = 0; w < stored.startBits.size() && firstLeft == noCell; ++w) {
    const Word left = stored.startBits[w] & ~plain[w];
    if (left != 0) firstLeft = stored.cellOfIndex(w * 64 + static_cast<std::uint64_t>(__builtin_ctzll(left)));
  }
  ASSERT_EQ(reachableCells(stored, exitCell.first, exitCell.second),
            reachableCellByCell(stored, exitCell.first, exitCell.second))
      << "maze:\n" << maze;
  ASSERT_EQ(unreachedStart(stored), firstLeft) << "maze:\n" << maze;
  ASSERT_EQ(stored.openBits, before.openBits) << "maze:\n" << maze;
  ASSERT_EQ(stored.plusBits, before.plusBits) << "maze:\n" << maze;
  ASSERT_EQ(stored.startBits, before.startBits) << "maze:\n" << maze;
}

TEST(FastFill, AgreesWithTheCellByCellFillOnRandomMazes) {
  for (int round = 0; round < 3000; ++round) {
    const std::string maze = randomMaze();
    const FileHandle in = textFile(maze);
    stored = readMaze(in.get());
    ASSERT_NO_FATAL_FAILURE(expectFillAsCellByCell(stored, maze));
  }
}

}  // namespace

namespace {

// Rows of one length: from a word wide on, the fill by whole rows. Combs
// make the fill turn up and down many times; walls at word edges test the
// carries between words; combs at both ends of the rows make it give way to
// the fill over words; stairs whose steps lie at word edges make a row take
// whole words from the row above and go on past them, one way or the other.
std::string wideRowsMaze(int height, int width, int kind, int variant) {
  std::string maze = std::to_string(height) + " " + std::to_string(width) + "\n";
  const int wallPercent = uniform(20, 60);
  const int stepBy = variant % 3 - 1;
  const bool stairsDown = variant / 3 % 2 == 1;
  for (int r = 0; r < height; ++r) {
    std::string row(static_cast<std::size_t>(width), '.');
    for (int c = 0; c < width; ++c) {
      bool wall = false;
      if (kind == 0) wall = uniform(0, 99) < wallPercent;
      // A comb: walls down odd columns, gaps alternately at the top and the bottom.
      if (kind == 1) wall = c % 2 == 1 && r != (c % 4 == 1 ? 0 : height - 1);
      // A comb across: walls along odd rows, gaps alternately at the ends.
      if (kind == 2) wall = r % 2 == 1 && c != (r % 4 == 1 ? width - 1 : 0);
      if (kind == 3) wall = (c % 64 == 63 || c % 64 == 0) && uniform(0, 3) == 0;
      // Combs down both ends of the rows, entered from the open first row,
      // walls between: each sweep gains a few cells at both ends of every row.
      if (kind == 4 && r > 0) {
        const int side = width / 4;
        const int at = c < side ? c : c - (width - side);
        if (at < 0) {
          wall = true;
        } else if (r == 1) {
          wall = at != 0;
        } else if (at % 2 == 1) {
          wall = r != (at % 4 == 1 ? height - 1 : 2);
        }
      }
      // Row r open over its last 64 (r + 2) + stepBy cells, or its first.
      if (kind == 5) {
        const int open = 64 * (r + 2) + stepBy;
        wall = stairsDown ? c < width - open : c >= open;
      }
      if (wall) row[static_cast<std::size_t>(c)] = '#';
    }
    maze += row + "\n";
  }
  maze[maze.find('.')] = '+';
  return maze;
}

TEST(FastFill, ByWholeRowsAgreesWithTheCellByCellFill) {
  static const std::vector<int> widths = {1, 2, 3, 63, 64, 65, 100, 127, 128, 129, 191, 256, 300, 640};
  for (int round = 0; round < 1800; ++round) {
    const int width = widths[static_cast<std::size_t>(uniform(0, static_cast<int>(widths.size()) - 1))];
    const std::string maze = wideRowsMaze(uniform(2, 40), width, round % 6, round / 6);
    const FileHandle in = textFile(maze);
    stored = readMaze(in.get());
    ASSERT_NO_FATAL_FAILURE(expectFillAsCellByCell(stored, maze));
  }
}

}  // namespace

namespace {

// The native call walks a few starts before the fill; judging must accept
// exactly what it accepts with the fill first, on solvable mazes and not.
TEST(FastEngine, WalksBeforeTheFillAcceptWhatTheFillFirstAccepts) {
  int accepted = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::string maze = randomMaze();
    std::vector<std::string> answers = {"NO", "", randomMoves(uniform(0, 60), true), randomMoves(200, false)};
    {
      const FileHandle in = textFile(maze);
      stored = readMaze(in.get());
      if (buildReachability(stored)) answers.push_back(greedyAnswer());
    }
    // Walks that reach the exit where another start's part is walled off.
    answers.push_back(randomMoves(uniform(0, 20), false) + answers.back());
    for (const std::string& moves : answers) {
      bool verdicts[2];
      for (const JudgeOrder order : {JudgeOrder::rulesInOrder, JudgeOrder::walksFirst}) {
        const FileHandle in = textFile(maze);
        const FileHandle out = textFile(moves);
        verdicts[order == JudgeOrder::walksFirst] = checkMoves(in.get(), out.get(), order);
      }
      ASSERT_EQ(verdicts[1], verdicts[0]) << "maze:\n" << maze << "moves: " << moves;
      accepted += verdicts[0];
    }
  }
  EXPECT_GT(accepted, 100);
}

}  // namespace

namespace {

// The rule a rejection names, from the plain fill and the plain walks: a
// move string on an unsolvable maze comes before any walk.
MovesResult plainRule(const std::string& maze, const std::string& moves) {
  const FileHandle in = textFile(maze);
  Maze plainMaze = readMaze(in.get());
  chooseExit(plainMaze);
  std::vector<Word> reached(plainMaze.openBits.size(), 0);
  if (plainMaze.firstPlus != noCell) reached = reachableCellByCell(plainMaze, plainMaze.exitCell.first, plainMaze.exitCell.second);
  bool solvable = true;
  for (std::size_t w = 0; w < plainMaze.startBits.size(); ++w) solvable &= (plainMaze.startBits[w] & ~reached[w]) == 0;
  if (!solvable) return moves == "NO" ? MovesResult::accepted : MovesResult::movesOnUnsolvable;
  if (moves == "NO") return MovesResult::noOnSolvable;
  return plain::firstFailingStart(plain::parseMaze(maze), moves) == plain::noPos ? MovesResult::accepted
                                                                                 : MovesResult::walkFails;
}

// The order an explanation is judged in walks a few starts before any fill,
// yet names the rule the plain order names: on an unsolvable maze where a
// walk fails, the unsolvable maze.
TEST(FastEngine, ExplainingOrderNamesTheFirstRuleBroken) {
  int unsolvableAndFailing = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::string maze = randomMaze();
    const std::vector<std::string> answers = {"NO", "", randomMoves(uniform(0, 60), true), randomMoves(200, false)};
    for (const std::string& moves : answers) {
      const FileHandle in = textFile(maze);
      const FileHandle out = textFile(moves);
      const MovesResult got = judgeMoves(in.get(), out.get(), JudgeOrder::rulesInOrder).result;
      const MovesResult expected = plainRule(maze, moves);
      ASSERT_EQ(static_cast<int>(got), static_cast<int>(expected)) << "maze:\n" << maze << "moves: " << moves;
      const FileHandle again = textFile(maze);
      const FileHandle outAgain = textFile(moves);
      unsolvableAndFailing += expected == MovesResult::movesOnUnsolvable &&
                              judgeMoves(again.get(), outAgain.get(), JudgeOrder::walksFirst).result == MovesResult::walkFails;
    }
  }
  // Mazes where the few walks reject before the fill is asked must come up.
  EXPECT_GT(unsolvableAndFailing, 100);
}

// The first failing start lies deep in a band that judging's walk finds
// failing: in a later row of a band of many rows (rows, and columns when laid
// out by columns), or far along one long row, where judging has seen a start
// further along the same row fail.
TEST(FastEngine, FirstFailingStartDeepInAFailingBand) {
  // Open rooms with the exit at the top left.
  struct Shape {
    int rows, cols;
    std::string moves;
    Cell firstToFail;
  };
  const std::vector<Shape> shapes = {
      {40, 300, std::string(299, 'W') + std::string(30, 'N'), {31, 0}},
      {3000, 3, std::string(2000, 'N') + "WW", {2001, 0}},
      {1, 40000, std::string(30000, 'W'), {0, 30001}},
      {2, 40000, std::string(30000, 'W') + "N", {0, 30001}},
  };
  for (const Shape& shape : shapes) {
    std::string maze = std::to_string(shape.rows) + " " + std::to_string(shape.cols) + "\n";
    std::string row(static_cast<std::size_t>(shape.cols), '.');
    row += '\n';
    for (int r = 0; r < shape.rows; ++r) {
      row[0] = r == 0 ? '+' : '.';
      maze += row;
    }
    SCOPED_TRACE(testing::Message() << shape.rows << "x" << shape.cols);
    const FileHandle in = textFile(maze);
    stored = readMaze(in.get());
    ASSERT_TRUE(buildReachability(stored));
    const Cell firstToFail = shape.firstToFail;
    ASSERT_FALSE(walkEndsOnExit(stored, firstToFail, shape.moves.data(), shape.moves.size()));
    ASSERT_TRUE(walkEndsOnExit(stored, stored.cellOfIndex(stored.cellIndex(firstToFail.first, firstToFail.second) - 1),
                               shape.moves.data(), shape.moves.size()));
    for (const EngineSetting& setting : engineSettings()) {
      const SettingGuard guard(setting);
      SCOPED_TRACE(testing::Message() << setting);
      WalkNotes notes;
      ASSERT_FALSE(everyWalkEndsOnExit(stored, shape.moves, guard.options, &notes));
      EXPECT_EQ(failingStart(stored, shape.moves, guard.options, &notes), firstToFail);
      EXPECT_EQ(notes.failingStartSearches, 0);
    }
  }
}

}  // namespace
