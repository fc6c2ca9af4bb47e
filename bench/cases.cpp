/*
 * Builds the input and output files of the benchmark cases, with the verdict text expected for
 * each, and keeps the table that names them. A maze case takes a Maze from a generator in mazes.h
 * and hands it to mazeFiles(), while the pairing cases are written here, the random ones by
 * pairsOf() from a PairShape. The table stores pointers to the builder functions, so a case's text
 * exists only once writeCase() calls its builder and puts the result on disk. Random content
 * starts from fixed seeds, and in pairsOf() the order of the draws decides what the files contain.
 */
#include "cases.h"

#include "mazes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace bench {

namespace {

// Side of the square mazes whose builders name no size of their own; the 1000x1000 in the table's
// descriptions repeats this number by hand.
constexpr int bigMaze = 1000;
constexpr unsigned long long mazeSeed = 20240604;

// Leaves out "answer.txt", which only the pairing cases have. With the score argument "10" an
// accepted maze expects "10 - AC" and a rejected one "0 - WA", each with its newline, since the
// report is compared as a whole.
CaseFiles mazeFiles(const Maze& maze) {
  CaseFiles out;
  out.files = {{"input.txt", mazeText(maze.grid)}, {"output.txt", maze.answer + "\n"}};
  out.expected = maze.accepted ? std::string(scoreArgument) + " - AC\n" : "0 - WA\n";
  return out;
}

// Each builder takes no arguments because Case::build is a plain function pointer: sizes, seeds
// and flags have to be fixed in a named function before the table can refer to them.
CaseFiles tiny() { return mazeFiles(tinyMaze()); }
CaseFiles openRoom() { return mazeFiles(openRoomMaze(bigMaze)); }
CaseFiles openRoom2000() { return mazeFiles(openRoomMaze(2000)); }
CaseFiles pillars() { return mazeFiles(pillarMaze(bigMaze)); }
CaseFiles planted() { return mazeFiles(plantedMaze(bigMaze, mazeSeed)); }
CaseFiles rejectedLast() { return mazeFiles(rejectedLastMaze(bigMaze, mazeSeed)); }
CaseFiles secondExit() { return mazeFiles(secondExitMaze(bigMaze)); }
CaseFiles rejectedFirst() { return mazeFiles(rejectedFirstMaze(bigMaze, mazeSeed)); }
CaseFiles rowsOccupied() { return mazeFiles(rowsOccupiedMaze(bigMaze, mazeSeed)); }
CaseFiles roomRejectedFirst() { return mazeFiles(roomRejectedFirstMaze(bigMaze)); }
CaseFiles columnBackAndForth() { return mazeFiles(columnBackAndForthMaze()); }
CaseFiles columnNorth() { return mazeFiles(columnNorthMaze()); }
CaseFiles longColumn() { return mazeFiles(longColumnMaze()); }
CaseFiles tallFive() { return mazeFiles(tallFiveMaze()); }
// Rows come first, then columns: 100000 rows of 10 cells.
CaseFiles tallTen() { return mazeFiles(cyclingMaze(100000, 10)); }
CaseFiles wideRow() { return mazeFiles(wideRowMaze()); }
CaseFiles cycling1000() { return mazeFiles(cyclingMaze(1000, 1000)); }
CaseFiles cycling2000() { return mazeFiles(cyclingMaze(2000, 2000)); }
CaseFiles tallRoomAccepted() { return mazeFiles(tallRoomAcceptedMaze()); }
CaseFiles raggedStripes() { return mazeFiles(raggedStripesMaze()); }
CaseFiles raggedRandom() { return mazeFiles(raggedRandomMaze(mazeSeed, false)); }
// The flag selects the rejected variant, whose answer is one N short; the seed is the same as for
// the accepted one.
CaseFiles raggedRandomRejected() { return mazeFiles(raggedRandomMaze(mazeSeed, true)); }

CaseFiles comb700() { return mazeFiles(combMaze(700, false)); }
CaseFiles comb707() { return mazeFiles(combMaze(707, false)); }
CaseFiles comb700Wall() { return mazeFiles(combMaze(700, true)); }
CaseFiles raggedAlternate() { return mazeFiles(raggedAlternateMaze()); }
CaseFiles bigRoom() { return mazeFiles(bigRoomMaze()); }
CaseFiles windingEnds() { return mazeFiles(windingEndsMaze()); }

// The same files; "expected" the message a Kattis call leaves, naming the
// first failing start.
CaseFiles explained(CaseFiles files, const std::string& message) {
  // `files` is a copy owned by this function, so only the expected text changes and the input and
  // output stay those of the plain case.
  files.expected = message + "\n";
  return files;
}
// Positions count from 1 here, while the descriptions in the table count from 0: the wall at
// (2600, 1) is at row 2601, column 2 in a message.
std::string endsOffExit(const std::string& from, const std::string& to) {
  return "WA: The walk from " + from + " ends on " + to + " after the last move, not on the exit at row 1, column 1.";
}
// The 9999 W bring every start to column 1 and the single N lifts it one row. Starts in rows 1 and
// 2 therefore reach the exit, and row 3 is the first to fail, ending on row 2.
CaseFiles bigRoomExplained() { return explained(bigRoom(), endsOffExit("row 3, column 1", "row 2, column 1")); }
CaseFiles raggedAlternateExplained() {
  // The answer has no N, so a start in row 2 never leaves its row; its first cell is already at
  // the west end, hence the same position twice.
  return explained(raggedAlternate(), endsOffExit("row 2, column 1", "row 2, column 1"));
}
CaseFiles raggedRandomRejectedExplained() {
  // With one N short, 1998 moves north remain: row 2000 ends on row 2, while row 1999 still
  // reaches row 1.
  return explained(raggedRandomRejected(), endsOffExit("row 2000, column 1", "row 2, column 1"));
}
// The wall just west of this start blocks all its W moves, so the N moves carry it straight up
// column 3 to row 1, two cells beside the exit.
CaseFiles comb700WallExplained() { return explained(comb700Wall(), endsOffExit("row 2601, column 3", "row 1, column 3")); }

// One game with shift 0 and tolerance 1: player 1 of each group has level 5 and 6, and 5 + 0 - 6 =
// -1 is within the tolerance.
CaseFiles pairsExample() {
  CaseFiles out;
  out.files = {{"input.txt", "2 2 1\n5 9\n6 20\n"}, {"output.txt", "1 0\n1 1\n"}, {"answer.txt", "1\n"}};
  out.expected = std::string(scoreArgument) + " - Played 1 games, as expected.\n";
  return out;
}

// splitmix64, as for the mazes.
std::uint64_t nextRandom(std::uint64_t& state) {
  // The state advances by a constant on every call and wraps around, which is well defined for
  // unsigned integers; the mixing below works on the copy `z` and leaves the state alone.
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Fisher-Yates from the back: position i - 1 swaps with a position from 0 to i - 1, itself
// included. Stopping at i > 1 leaves empty and one-element lists untouched and keeps the
// remainder's divisor above zero.
void shuffle(std::vector<int>& items, std::uint64_t& state) {
  for (std::size_t i = items.size(); i > 1; --i) {
    const std::size_t j = nextRandom(state) % i;
    std::swap(items[i - 1], items[j]);
  }
}

// The shape of a pairing case.
struct PairShape {
  int players1 = 200000;       // group-1 levels listed
  int players2 = 200000;       // group-2 levels listed
  int games = 200000;          // at most min(players1, players2)
  int width = 0;               // every number written with leading zeros to this width (0: none)
};

// The sign does not count towards the width: -5 at width 3 becomes "-005", four characters. A
// number already as long as the width is left whole, and that test also keeps the unsigned
// subtraction from wrapping.
std::string padded(long long value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return (value < 0 ? "-" : "") + digits;
}

// Group-1 player i (of the first `games`) plays group-2 player partner[i],
// whose level is set to v1[i] + shift + a random offset within d: each game
// satisfies the level rule, each player plays once, and the count equals the
// jury's. The other group-2 players get random levels. The games are listed
// in random order.
CaseFiles pairsOf(const PairShape& shape) {
  constexpr int d = 1000;
  // Levels of group 1 run from 0 to 1000000000, so a partner's level lies between -123457789 and
  // 876544211 and fits an int. Larger constants need that range worked out again.
  constexpr int shift = -123456789;
  // One state feeds both shuffles and then the levels, so an added, dropped or moved draw changes
  // everything generated after it.
  std::uint64_t state = 7;
  std::vector<int> v1(shape.players1);
  std::vector<int> v2(shape.players2);
  // A permutation of the whole second group: the first `games` entries are the opponents, the
  // others the players left without a game. Being a permutation is what keeps anyone from playing
  // twice.
  std::vector<int> partner(shape.players2);
  std::vector<int> order(shape.games);
  std::iota(partner.begin(), partner.end(), 0);
  std::iota(order.begin(), order.end(), 0);
  shuffle(partner, state);
  shuffle(order, state);
  for (int i = 0; i < shape.players1; ++i) {
    v1[i] = static_cast<int>(nextRandom(state) % 1000000001);
    // Players past the last game get a level but no partner; going on would draw an offset for
    // them and could index beyond `partner`.
    if (i >= shape.games) continue;
    // The remainder is 0 to 2000, so the offset is -1000 to 1000, both ends of the tolerance
    // included.
    const int offset = static_cast<int>(nextRandom(state) % (2 * d + 1)) - d;
    v2[partner[i]] = v1[i] + shift + offset;
  }
  // Fills the levels that the loop above left at zero, with values from -500000000 to 500000000.
  for (int i = shape.games; i < shape.players2; ++i) {
    v2[partner[i]] = static_cast<int>(nextRandom(state) % 1000000001) - 500000000;
  }
  for (int i = 0; i < shape.games; ++i) {
    // By construction this is minus the offset. The check guards later edits of the constants or
    // the drawing; abort() ends the process by a signal, which generate() in bench_compare takes
    // as a failed generation.
    const std::int64_t diff = std::int64_t{shift} + v1[i] - v2[partner[i]];
    if (diff > d || diff < -d) {
      std::fprintf(stderr, "bench: pairs case: a game outside the tolerance\n");
      std::abort();
    }
  }

  // Pads the numbers of the input and the output alike; "answer.txt" and the expected message use
  // the plain count.
  auto number = [&](long long value) { return padded(value, shape.width); };
  auto numbers = [&](const std::vector<int>& values) {
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) line += ' ';
      line += number(values[i]);
    }
    return line + "\n";
  };
  std::string games = number(shape.games) + " " + number(shift) + "\n";
  // Players are numbered from 1 in the files and from 0 in the vectors.
  for (const int i : order) games += number(i + 1) + " " + number(partner[i] + 1) + "\n";

  CaseFiles out;
  out.files = {{"input.txt", number(shape.players1) + " " + number(shape.players2) + " " + number(d) + "\n" +
                                 numbers(v1) + numbers(v2)},
               {"output.txt", games},
               {"answer.txt", std::to_string(shape.games) + "\n"}};
  out.expected = std::string(scoreArgument) + " - Played " + std::to_string(shape.games) + " games, as expected.\n";
  return out;
}

CaseFiles manyPairs() { return pairsOf({}); }
// `games` has to be lowered together with `players1`, since its default of 200000 would exceed the
// group.
CaseFiles onePlayerFirstGroup() { return pairsOf({.players1 = 1, .games = 1}); }
CaseFiles hugeSecondGroup() { return pairsOf({.players1 = 10, .players2 = 2000000, .games = 10}); }
CaseFiles manyGames() { return pairsOf({.players1 = 2000000, .players2 = 2000000, .games = 2000000}); }
// The width takes no part in the draws, so these are the levels and games of manyPairs() in longer
// notation.
CaseFiles longNumbers() { return pairsOf({.width = 24}); }

// The input declares two thousand million players per group and lists no
// level: every player of the games "i i" lies beyond the levels present.
CaseFiles pairsWithoutLevels() {
  constexpr int games = 2000000;
  // Shift 0 here and tolerance 0 in the input.
  std::string output = std::to_string(games) + " 0\n";
  for (int i = 1; i <= games; ++i) output += std::to_string(i) + " " + std::to_string(i) + "\n";
  CaseFiles out;
  out.files = {{"input.txt", "2000000000 2000000000 0\n"}, {"output.txt", output},
               {"answer.txt", std::to_string(games) + "\n"}};
  out.expected = std::string(scoreArgument) + " - Played " + std::to_string(games) + " games, as expected.\n";
  return out;
}

}  // namespace

const std::vector<Case>& allCases() {
  // Built once, on the first call, and never changed, so pointers to its elements stay valid until
  // the program ends. Fields are positional: a case called as Kattis calls it must spell out the
  // floor goal, 0 for none, to reach the last flag.
  static const std::vector<Case> cases{
      {"tiny-3x3", Checker::blindwalk, "3x3 maze with one wall, accepted", Goal::startup, 1.5, false, tiny},
      {"pairs-example", Checker::pairmatch, "the 2x2 pairing example, accepted", Goal::startup, 1.5, false,
       pairsExample},
      {"open-room", Checker::blindwalk, "1000x1000 open room, accepted 2000-move answer", Goal::ratio, 300, false,
       openRoom, 2},
      {"open-room-2000", Checker::blindwalk, "2000x2000 open room, accepted 4000-move answer", Goal::none, 0, false,
       openRoom2000},
      {"pillars", Checker::blindwalk, "1000x1000 room with pillars, accepted planted answer", Goal::ratio, 200, false,
       pillars, 4},
      {"maze", Checker::blindwalk, "1000x1000 random planted maze, 2000 random moves then the planted answer",
       Goal::none, 0, false, planted, 4},
      {"maze-rejected-last", Checker::blindwalk,
       "1000x1000 maze, rejected only at the last start, whose walk is one letter short", Goal::ratio, 300, false,
       rejectedLast},
      {"room-rejected-last", Checker::blindwalk,
       "1000x1000 open room with a second exit that only the last start's walk enters, on its first move",
       Goal::ratio, 300, false, secondExit, 2},
      {"room-rejected-first", Checker::blindwalk,
       "1000x1000 open room, exit at the far corner, the first start's walk one letter short", Goal::none, 0, false,
       roomRejectedFirst, 2},
      {"maze-rejected-first", Checker::blindwalk, "1000x1000 maze, rejected at the first start", Goal::ratio, 1,
       false, rejectedFirst},
      {"rows-occupied", Checker::blindwalk,
       "1000x1000 open room, 8000 east/west moves keeping every row occupied, then a collector", Goal::seconds, 0.25,
       true, rowsOccupied},
      {"cycling-1000", Checker::blindwalk, "1000x1000 open room, W then ENWS repeated (10000 moves), rejected",
       Goal::none, 0, false, cycling1000},
      {"cycling-2000", Checker::blindwalk, "2000x2000 open room, W then ENWS repeated (10000 moves), rejected",
       Goal::none, 0, false, cycling2000},
      {"column-back-and-forth", Checker::blindwalk, "1000000x1 open column, N then SN repeated (10000 moves), rejected",
       Goal::none, 0, false, columnBackAndForth},
      {"column-north", Checker::blindwalk, "1000000x1 open column, N x 10000, rejected", Goal::none, 0, false,
       columnNorth},
      {"long-column", Checker::blindwalk, "5000000x1 open column, N, rejected", Goal::none, 0, false, longColumn},
      {"tall-5", Checker::blindwalk, "200000x5 open room, WN x 5000, rejected", Goal::none, 0, false, tallFive},
      {"tall-10", Checker::blindwalk, "100000x10 open room, W then ENWS repeated (10000 moves), rejected",
       Goal::none, 0, false, tallTen},
      {"wide-row", Checker::blindwalk, "1x10000000 open row, W x 10000, rejected", Goal::none, 0, false, wideRow},
      {"tall-room-accepted", Checker::blindwalk, "9000x100 open room, SN x 450, N x 8999, W x 99, accepted",
       Goal::none, 0, false, tallRoomAccepted},
      {"ragged-stripes", Checker::blindwalk,
       "400 rows: every 4th 150 free cells then walls to 340000, the others one cell; EW x 4000, W x 150, N x 400, "
       "accepted",
       Goal::none, 0, false, raggedStripes},
      {"ragged-random", Checker::blindwalk,
       "2000 rows of random lengths up to 8000, exit at (0, 0); W x 7999, N x 1999, accepted", Goal::none, 0, true,
       raggedRandom},
      {"ragged-random-rejected", Checker::blindwalk, "the same, one N short: the last row's walks fail", Goal::none, 0,
       true, raggedRandomRejected},
      {"ragged-random-rejected-kattis", Checker::blindwalk,
       "ragged-random-rejected, called as Kattis calls it, explained", Goal::none, 0, true,
       raggedRandomRejectedExplained, 0, true},
      {"comb-700", Checker::blindwalk,
       "5000x5000 comb: row 0 the exit and 4999 cells, 4999 rows of 700; W x 4999, N x 4999, accepted", Goal::none,
       0, true, comb700},
      {"comb-707", Checker::blindwalk, "the same with rows of 707", Goal::none, 0, true, comb707},
      {"comb-700-wall", Checker::blindwalk, "comb-700 with a wall at (2600, 1), rejected", Goal::none, 0, true,
       comb700Wall},
      {"comb-700-wall-kattis", Checker::blindwalk, "comb-700-wall, called as Kattis calls it, explained",
       Goal::none, 0, true, comb700WallExplained, 0, true},
      {"big-room", Checker::blindwalk, "10000x10000 open room (95 MiB), W x 9999, N, rejected", Goal::none, 0,
       false, bigRoom},
      {"big-room-kattis", Checker::blindwalk, "big-room, called as Kattis calls it, explained", Goal::none, 0, true,
       bigRoomExplained, 0, true},
      {"ragged-alternate", Checker::blindwalk,
       "8000 rows, the even ones 10000 cells, the odd ones one (38 MiB), W x 9999, rejected", Goal::none, 0, false,
       raggedAlternate},
      {"ragged-alternate-kattis", Checker::blindwalk, "ragged-alternate, called as Kattis calls it, explained",
       Goal::none, 0, true, raggedAlternateExplained, 0, true},
      {"winding-ends", Checker::blindwalk,
       "2000x20000, walls but for a winding comb at each end of the rows (38 MiB), NO, rejected", Goal::none, 0,
       true, windingEnds},
      {"pairs-200000", Checker::pairmatch, "200000 players per group, 200000 valid games, accepted", Goal::ratio, 8,
       false, manyPairs, 2},
      {"pairs-n1", Checker::pairmatch, "1 group-1 player, 200000 group-2 players, 1 game, accepted", Goal::ratio, 1,
       false, onePlayerFirstGroup},
      {"pairs-huge-m", Checker::pairmatch, "10 group-1 players, 2000000 group-2 players, 10 games, accepted",
       Goal::ratio, 1, false, hugeSecondGroup},
      {"pairs-2000000", Checker::pairmatch, "2000000 players per group, 2000000 valid games, accepted", Goal::ratio, 1,
       false, manyGames},
      {"pairs-long-numbers", Checker::pairmatch,
       "pairs-200000 with every number written with leading zeros to 24 digits, accepted", Goal::ratio, 1, false,
       longNumbers},
      {"pairs-without-levels", Checker::pairmatch,
       "2000000000 players per group declared, no level listed, 2000000 games i i, accepted", Goal::ratio, 1, false,
       pairsWithoutLevels},
  };
  return cases;
}

// Exact, case-sensitive match; the first entry wins. Names must be unique, also because
// bench_compare uses them as directory names.
const Case* findCase(const std::string& name) {
  for (const Case& c : allCases()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

bool writeCase(const Case& c, const std::string& dir) {
  // The error is not looked at here: if the directory cannot be made, the files below fail to open
  // and the result is false.
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  const CaseFiles built = c.build();
  auto write = [&](const std::string& name, const std::string& content) {
    std::ofstream out(std::filesystem::path(dir) / name, std::ios::binary);
    out << content;
    // Closing flushes the buffer, so a disk that fills up at the end still sets the stream's error
    // state before it is tested.
    out.close();
    return static_cast<bool>(out);
  };
  bool ok = write("expected", built.expected);
  // The mark of a case run as Kattis calls it, for the scripts that run the cases.
  if (c.kattis) ok = write("kattis", "") && ok;
  // write() stands before `&& ok` so that the remaining files are still written after one has
  // failed.
  for (const auto& [name, content] : built.files) ok = write(name, content) && ok;
  return ok;
}

}  // namespace bench
