// How the mazes get their verdicts.
//
// Every maze here starts "planted": the exit is at (0, 0) and every other
// passable cell has a passable west or north neighbour. One "WN" pair then
// moves a walk from anywhere strictly closer to the exit in rows + columns
// (west when it can, north otherwise), so enough pairs bring every walk to
// the exit, wherever earlier moves have left it. pairsToExit() counts those
// pairs exactly for every cell; it sizes the answers and checks each
// construction, and single walks are checked with walkFrom().

#include "mazes.h"

#include "plain_maze.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

// Answers the checker still judges; one letter more is rejected unread.
constexpr std::size_t maxAnswerLength = 10000;

// splitmix64: small, and the same sequence on every platform.
struct Rng {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

[[noreturn]] void constructionFailed(const char* maze, const char* what) {
  std::fprintf(stderr, "bench: %s maze: %s\n", maze, what);
  std::abort();
}

int rowsOf(const Grid& grid) { return static_cast<int>(grid.size()); }
int colsOf(const Grid& grid) { return grid.empty() ? 0 : static_cast<int>(grid[0].size()); }

bool passable(const Grid& grid, int r, int c) {
  return r >= 0 && c >= 0 && r < rowsOf(grid) && c < colsOf(grid) && grid[r][c] != '#';
}

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string randomMoves(Rng& rng, int count, const std::string& letters) {
  std::string out(static_cast<std::size_t>(count), ' ');
  for (char& move : out) move = letters[static_cast<std::size_t>(rng.below(static_cast<int>(letters.size())))];
  return out;
}

Grid room(int size) {
  Grid grid(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), '.'));
  grid[0][0] = '+';
  return grid;
}

// Opens a west or north neighbour of every passable cell that has neither.
// Cells are visited last to first: an opened cell lies earlier in row-major
// order, so it is visited later and gets a neighbour of its own if it needs one.
void plant(Grid& grid, Rng& rng) {
  for (int r = rowsOf(grid) - 1; r >= 0; --r) {
    for (int c = colsOf(grid) - 1; c >= 0; --c) {
      if (grid[r][c] == '#' || (r == 0 && c == 0)) continue;
      if (passable(grid, r, c - 1) || passable(grid, r - 1, c)) continue;
      const bool west = r == 0 || (c > 0 && rng.below(2) == 0);
      if (west) {
        grid[r][c - 1] = '.';
      } else {
        grid[r - 1][c] = '.';
      }
    }
  }
}

// For each cell (row-major), how many "WN" pairs a walk standing there needs
// until it enters the exit at (0, 0); -1 for a wall, for a cell from which the
// pairs never get there, or one whose walk enters another "+" first.
// One pair from (r, c) ends at (r, c - 1), (r - 1, c) or (r - 1, c - 1), which
// come earlier in row-major order, so one pass fills the table.
std::vector<int> pairsToExit(const Grid& grid) {
  const int rows = rowsOf(grid);
  const int cols = colsOf(grid);
  std::vector<int> pairs(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), -1);
  auto at = [&](int r, int c) -> int& { return pairs[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)]; };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (grid[r][c] == '#') continue;
      if (r == 0 && c == 0) {
        at(r, c) = 0;
        continue;
      }
      int y = r;
      int x = c;
      bool stopped = false;
      if (passable(grid, y, x - 1)) {
        --x;
        stopped = grid[y][x] == '+';
      }
      if (!stopped && passable(grid, y - 1, x)) {
        --y;
        stopped = grid[y][x] == '+';
      }
      if (stopped) {
        at(r, c) = (y == 0 && x == 0) ? 1 : -1;
      } else if (y != r || x != c) {
        const int rest = at(y, x);
        at(r, c) = rest < 0 ? -1 : rest + 1;
      }
    }
  }
  return pairs;
}

// The exit at (0, 0) is the only "+", and a walk from every passable cell gets
// there within `pairs` "WN" pairs. Any moves before the pairs can only leave a
// walk on some passable cell (or stopped on the exit), so the answer
// "<moves> + WN x pairs" is accepted. Returns the largest count needed.
int requirePlanted(const char* name, const Grid& grid) {
  if (grid.empty() || grid[0][0] != '+') constructionFailed(name, "no exit at (0, 0)");
  int plusCount = 0;
  for (const std::string& row : grid) plusCount += static_cast<int>(std::count(row.begin(), row.end(), '+'));
  if (plusCount != 1) constructionFailed(name, "more than one exit");
  int most = 0;
  const std::vector<int> pairs = pairsToExit(grid);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const int r = static_cast<int>(i / grid[0].size());
    const int c = static_cast<int>(i % grid[0].size());
    if (grid[r][c] == '#') continue;
    if (pairs[i] < 0) constructionFailed(name, "a cell whose walk never reaches the exit");
    most = std::max(most, pairs[i]);
  }
  return most;
}

void requireLength(const char* name, const std::string& answer) {
  if (answer.size() > maxAnswerLength) constructionFailed(name, "answer longer than the checker judges");
}

Grid scatterWalls(int size, int wallPercent, Rng& rng) {
  Grid grid = room(size);
  for (int r = 0; r < size; ++r) {
    for (int c = 0; c < size; ++c) {
      if ((r != 0 || c != 0) && rng.below(100) < wallPercent) grid[r][c] = '#';
    }
  }
  return grid;
}

}  // namespace

Maze openRoomMaze(int size) {
  Maze maze{room(size), repeat("WN", size), true};
  if (requirePlanted("open room", maze.grid) > size) constructionFailed("open room", "answer too short");
  requireLength("open room", maze.answer);
  return maze;
}

Maze pillarMaze(int size) {
  Grid grid = room(size);
  for (int r = 1; r < size; r += 2) {
    for (int c = 1; c < size; c += 2) grid[r][c] = '#';
  }
  const int pairs = requirePlanted("pillar", grid);
  Maze maze{std::move(grid), repeat("WN", pairs), true};
  requireLength("pillar", maze.answer);
  return maze;
}

Maze plantedMaze(int size, unsigned long long seed) {
  Rng rng{seed};
  Grid grid = scatterWalls(size, 30, rng);
  plant(grid, rng);
  const int pairs = requirePlanted("planted", grid);
  Maze maze{std::move(grid), randomMoves(rng, 2000, "NESW") + repeat("WN", pairs), true};
  requireLength("planted", maze.answer);
  return maze;
}

// Rows 0 .. size-3 are a planted random maze. Row size-2 is wall but for
// column 0, row size-1 is a corridor of free cells. With "WN" pairs the walk
// from the corridor's east end L walks the whole corridor west before it can
// turn north, then climbs column 0: it needs more pairs than any other walk
// (at most r + c <= 2 size - 4 above, fewer in the corridor; L needs 2 size - 3).
// The answer is the accepted "WN" x pairs(L) without its last letter, so only
// the walk from L, the last free cell in row-major order, ends off the exit.
Maze rejectedLastMaze(int size, unsigned long long seed) {
  const char* name = "rejected-last";
  if (size < 4) constructionFailed(name, "too small");
  Rng rng{seed};
  Grid grid = scatterWalls(size, 30, rng);
  grid[size - 2] = '.' + std::string(static_cast<std::size_t>(size - 1), '#');
  grid[size - 1] = std::string(static_cast<std::size_t>(size), '.');
  plant(grid, rng);
  requirePlanted(name, grid);

  const std::vector<int> pairs = pairsToExit(grid);
  const std::size_t last = pairs.size() - 1;
  const int slowest = pairs[last];
  for (std::size_t i = 0; i < last; ++i) {
    const int r = static_cast<int>(i / static_cast<std::size_t>(size));
    const int c = static_cast<int>(i % static_cast<std::size_t>(size));
    if (grid[r][c] == '.' && pairs[i] >= slowest) constructionFailed(name, "another walk is as slow as the last");
  }
  std::string answer = repeat("WN", slowest);
  answer.pop_back();
  requireLength(name, answer);
  if (walkFrom(grid, {size - 1, size - 1}, answer) == Pos{0, 0}) constructionFailed(name, "the last walk still arrives");
  return Maze{std::move(grid), std::move(answer), false};
}

// The answer has only west and north moves, so the second "+" at (size-1,
// size-2) can be entered only from its east, (size-1, size-1), the last free
// cell, which no other walk reaches for the same reason. Every other walk is
// the open room's, which arrives within `size` pairs.
Maze secondExitMaze(int size) {
  const char* name = "second-exit";
  Grid grid = room(size);
  grid[size - 1][size - 2] = '+';
  const std::vector<int> pairs = pairsToExit(grid);
  for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
    const int r = static_cast<int>(i / static_cast<std::size_t>(size));
    const int c = static_cast<int>(i % static_cast<std::size_t>(size));
    if (grid[r][c] == '.' && (pairs[i] < 0 || pairs[i] > size)) constructionFailed(name, "a walk misses the exit");
  }
  Maze maze{std::move(grid), repeat("WN", size), false};
  if (walkFrom(maze.grid, {size - 1, size - 1}, maze.answer) != Pos{size - 1, size - 2}) {
    constructionFailed(name, "the last walk does not stop on the second exit");
  }
  requireLength(name, maze.answer);
  return maze;
}

// A half turn maps (r, c) to (size-1-r, size-1-c) and swaps N with S and E
// with W, so every walk is the turned walk of the original: the same starts
// fail, but row-major order now meets the failing one first.
Maze rejectedFirstMaze(int size, unsigned long long seed) {
  const Maze original = rejectedLastMaze(size, seed);
  Maze maze;
  maze.grid = original.grid;
  std::reverse(maze.grid.begin(), maze.grid.end());
  for (std::string& row : maze.grid) std::reverse(row.begin(), row.end());
  for (const char move : original.answer) maze.answer += move == 'W' ? 'E' : 'S';
  if (maze.grid[0][0] != '.' || walkFrom(maze.grid, {0, 0}, maze.answer) == Pos{size - 1, size - 1}) {
    constructionFailed("rejected-first", "the first walk arrives");
  }
  return maze;
}

Maze rowsOccupiedMaze(int size, unsigned long long seed) {
  Rng rng{seed};
  Grid grid = room(size);
  const int pairs = requirePlanted("rows-occupied", grid);
  Maze maze{std::move(grid), randomMoves(rng, 8000, "EW") + repeat("WN", pairs), true};
  requireLength("rows-occupied", maze.answer);
  return maze;
}

namespace {

Grid roomOf(int rows, int cols) {
  Grid grid(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '.'));
  grid[0][0] = '+';
  return grid;
}

std::string repeatUpTo(const std::string& head, const std::string& unit, std::size_t length) {
  std::string out = head;
  while (out.size() < length) out += unit;
  out.resize(length);
  return out;
}

// A rejected shape: the walk from `failing` must miss the exit.
Maze rejectedShape(const char* name, Grid grid, std::string answer, Pos failing) {
  requireLength(name, answer);
  if (walkFrom(grid, failing, answer) == Pos{0, 0}) constructionFailed(name, "the failing walk arrives");
  return Maze{std::move(grid), std::move(answer), false};
}

}  // namespace

Maze columnBackAndForthMaze() {
  return rejectedShape("column-back-and-forth", roomOf(1000000, 1), repeatUpTo("N", "SN", maxAnswerLength), {2, 0});
}

Maze columnNorthMaze() {
  return rejectedShape("column-north", roomOf(1000000, 1), std::string(maxAnswerLength, 'N'), {999999, 0});
}

Maze longColumnMaze() { return rejectedShape("long-column", roomOf(5000000, 1), "N", {2, 0}); }

Maze tallFiveMaze() { return rejectedShape("tall-5", roomOf(200000, 5), repeat("WN", 5000), {199999, 4}); }

Maze cyclingMaze(int rows, int cols) {
  return rejectedShape("cycling", roomOf(rows, cols), repeatUpTo("W", "ENWS", maxAnswerLength), {rows - 1, cols - 1});
}

Maze wideRowMaze() { return rejectedShape("wide-row", roomOf(1, 10000000), std::string(maxAnswerLength, 'W'), {0, 9999999}); }

// "SN" pairs leave every walk within a row of its start, the norths then
// bring each to row 0 and the wests to column 0, the exit, where it stops.
Maze tallRoomAcceptedMaze() {
  const char* name = "tall-room-accepted";
  Grid grid = roomOf(9000, 100);
  std::string answer = repeat("SN", 450) + std::string(8999, 'N') + std::string(99, 'W');
  requireLength(name, answer);
  for (const Pos& start : {Pos{0, 1}, Pos{8999, 99}, Pos{8999, 0}, Pos{4500, 50}, Pos{1, 0}}) {
    if (walkFrom(grid, start, answer) != Pos{0, 0}) constructionFailed(name, "a walk misses the exit");
  }
  return Maze{std::move(grid), std::move(answer), true};
}

Maze roomRejectedFirstMaze(int size) {
  Grid grid(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), '.'));
  grid[static_cast<std::size_t>(size - 1)][static_cast<std::size_t>(size - 1)] = '+';
  std::string answer = repeat("ES", size - 1);
  answer.pop_back();
  requireLength("room-rejected-first", answer);
  if (walkFrom(grid, {0, 0}, answer) == Pos{size - 1, size - 1}) constructionFailed("room-rejected-first", "the first walk arrives");
  return Maze{std::move(grid), std::move(answer), false};
}

Maze tinyMaze() {
  Grid grid{"+..", ".#.", "..."};
  const int pairs = requirePlanted("tiny", grid);
  return Maze{std::move(grid), repeat("WN", pairs), true};
}

std::string mazeText(const Grid& grid) {
  std::string text = std::to_string(rowsOf(grid)) + " " + std::to_string(colsOf(grid)) + "\n";
  text.reserve(text.size() + grid.size() * (static_cast<std::size_t>(colsOf(grid)) + 1));
  for (const std::string& row : grid) {
    text += row;
    text += '\n';
  }
  return text;
}

// A ragged maze's verdict, by the plain rule on its text.
void checkRagged(const Maze& maze, const char* name) {
  const plain::Maze parsed = plain::parseMaze(mazeText(maze.grid));
  if ((plain::firstFailingStart(parsed, maze.answer) == plain::noPos) != maze.accepted) {
    constructionFailed(name, "the verdict is not the one planned");
  }
}

Maze raggedStripesMaze() {
  Maze maze;
  for (int r = 0; r < 400; ++r) {
    if (r % 4 != 0) {
      maze.grid.push_back(".");
      continue;
    }
    std::string row = std::string(150, '.') + std::string(340000 - 150, '#');
    if (r == 0) row[0] = '+';
    maze.grid.push_back(row);
  }
  for (int i = 0; i < 4000; ++i) maze.answer += "EW";
  maze.answer += std::string(150, 'W') + std::string(400, 'N');
  maze.accepted = true;
  checkRagged(maze, "ragged-stripes");
  return maze;
}

Maze raggedRandomMaze(unsigned long long seed, bool oneShort) {
  constexpr int height = 2000;
  constexpr int widest = 8000;
  // Every walk goes west to column 0, which is free in every row, then north
  // to the exit; one "N" short, the walks of the last row end on row 1.
  Rng rng{seed};
  Maze maze;
  for (int r = 0; r < height; ++r) {
    const int length = r == 0 ? widest : 1 + rng.below(widest);
    maze.grid.push_back(std::string(static_cast<std::size_t>(length), '.'));
  }
  maze.grid[0][0] = '+';
  maze.answer = std::string(widest - 1, 'W') + std::string(height - (oneShort ? 2 : 1), 'N');
  maze.accepted = !oneShort;
  return maze;
}

// Every walk goes west to column 0, then north up it to the exit; where the
// wall blocks the way west, the walks east of it end on row 0 instead.
Maze combMaze(int toothLength, bool wall) {
  constexpr int size = 5000;
  Maze maze;
  maze.grid.push_back("+" + std::string(size - 1, '.'));
  for (int r = 1; r < size; ++r) maze.grid.push_back(std::string(static_cast<std::size_t>(toothLength), '.'));
  if (wall) maze.grid[2600][1] = '#';
  maze.answer = std::string(size - 1, 'W') + std::string(size - 1, 'N');
  maze.accepted = !wall;
  if (wall && walkFrom(maze.grid, {2600, 2}, maze.answer) == Pos{0, 0}) constructionFailed("comb", "the walk arrives");
  return maze;
}

Maze bigRoomMaze() {
  Grid grid = roomOf(10000, 10000);
  return rejectedShape("big-room", std::move(grid), std::string(9999, 'W') + "N", {2, 0});
}

// Rows 0, 2, 4, ... 10000 cells, the others one: every walk but row 0's
// ends on column 0 of its own row.
Maze raggedAlternateMaze() {
  Maze maze;
  for (int r = 0; r < 8000; ++r) maze.grid.push_back(r % 2 == 0 ? std::string(10000, '.') : std::string("."));
  maze.grid[0][0] = '+';
  maze.answer = std::string(9999, 'W');
  maze.accepted = false;
  if (walkFrom(maze.grid, {1, 0}, maze.answer) == Pos{0, 0}) constructionFailed("ragged-alternate", "the walk arrives");
  return maze;
}

// Row 0 open from the exit; below it, 2000 rows of 20000 cells, walls but
// for a comb of 32 teeth at each end of the rows, entered from row 0 at its
// first tooth and winding down and up one tooth after the other.
Maze windingEndsMaze() {
  constexpr int height = 2000;
  constexpr int width = 20000;
  constexpr int side = 64;
  Maze maze;
  maze.grid.push_back("+" + std::string(width - 1, '.'));
  for (int r = 1; r < height; ++r) {
    std::string row(width, '#');
    for (const int base : {0, width - side}) {
      for (int c = 0; c < side; ++c) {
        const bool gap = c % 2 == 0 ? r > 1 || c == 0 : r == (c / 2 % 2 == 0 ? height - 1 : 2);
        if (gap) row[static_cast<std::size_t>(base + c)] = '.';
      }
    }
    maze.grid.push_back(row);
  }
  maze.answer = "NO";
  maze.accepted = false;
  return maze;
}

Pos walkFrom(const Grid& grid, Pos start, const std::string& moves) { return plain::walkEnd(grid, start, moves); }

}  // namespace bench
