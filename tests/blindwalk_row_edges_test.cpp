// Mazes where the edge of a row decides: the fills hold rows packed into
// words, so a row's last cell and the next row's first one are neighbours in
// memory but not in the maze. Narrow rows (several to a word), rows a word
// wide give or take one, one long row, rows of different lengths, and a maze
// whose rows end exactly at the end of the stored cells.
#include "run_checker.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

using Grid = std::vector<std::string>;

std::string mazeFile(const Grid& grid, std::size_t cols) {
  std::string text = std::to_string(grid.size()) + " " + std::to_string(cols) + "\n";
  for (const std::string& row : grid) text += row + "\n";
  return text;
}

// Whether every "." is connected to the first "+", one cell at a time.
bool solvable(const Grid& grid) {
  const int rows = static_cast<int>(grid.size());
  std::vector<std::vector<char>> seen(grid.size());
  std::deque<std::pair<int, int>> queue;
  for (int r = 0; r < rows; ++r) {
    seen[static_cast<std::size_t>(r)].assign(grid[static_cast<std::size_t>(r)].size(), 0);
    const std::size_t c = grid[static_cast<std::size_t>(r)].find('+');
    if (queue.empty() && c != std::string::npos) {
      queue.emplace_back(r, static_cast<int>(c));
      seen[static_cast<std::size_t>(r)][c] = 1;
    }
  }
  const auto open = [&](int r, int c) {
    return r >= 0 && r < rows && c >= 0 && c < static_cast<int>(grid[static_cast<std::size_t>(r)].size()) &&
           grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != '#';
  };
  while (!queue.empty()) {
    const auto [r, c] = queue.front();
    queue.pop_front();
    for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      if (!open(r + dr, c + dc) || seen[static_cast<std::size_t>(r + dr)][static_cast<std::size_t>(c + dc)]) continue;
      seen[static_cast<std::size_t>(r + dr)][static_cast<std::size_t>(c + dc)] = 1;
      queue.emplace_back(r + dr, c + dc);
    }
  }
  for (std::size_t r = 0; r < grid.size(); ++r) {
    for (std::size_t c = 0; c < grid[r].size(); ++c) {
      if (grid[r][c] == '.' && !seen[r][c]) return false;
    }
  }
  return true;
}

// The verdict on "NO" is the fill's answer: accepted exactly when some free
// cell cannot reach the exit.
std::optional<std::string> reportOnNo(const Grid& grid, std::size_t cols) {
  const CheckerRun run = runChecker(CheckerCall{.program = BLINDWALK_PROGRAM, .args = {"10", "maze.txt", "answer.txt"},
                                                .files = {{"maze.txt", mazeFile(grid, cols)}, {"answer.txt", "NO\n"}}});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.signal, 0);
  return run.report;
}

// Walls heaviest in the first and last two columns, where the rows meet.
Grid edgeMaze(std::mt19937& random, int height, int width) {
  Grid grid(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const bool edge = c < 2 || c >= width - 2;
      if (random() % 100 < (edge ? 45u : 25u)) grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
    }
  }
  grid[random() % grid.size()][random() % static_cast<unsigned>(width)] = '+';
  return grid;
}

// Rows joined only at their ends, alternately the last and the first column,
// and the same maze with one row-end cell walled off: the first is
// solvable, the second not, and only a fill that stops at row edges tells.
std::vector<Grid> snakes(int height, int width) {
  Grid snake;
  for (int r = 0; r < height; ++r) {
    std::string row(static_cast<std::size_t>(width), '.');
    if (r % 2 == 1) {
      row.assign(static_cast<std::size_t>(width), '#');
      row[r % 4 == 1 ? static_cast<std::size_t>(width - 1) : 0] = '.';
    }
    snake.push_back(row);
  }
  snake[0][0] = '+';
  std::vector<Grid> mazes = {snake};
  if (height >= 3 && width >= 2) {
    // A cell at the start of the last row, walled in above and beside.
    Grid cut = snake;
    cut[static_cast<std::size_t>(height - 1)].assign(static_cast<std::size_t>(width), '#');
    cut[static_cast<std::size_t>(height - 1)][0] = '.';
    cut[static_cast<std::size_t>(height - 2)][0] = '#';
    mazes.push_back(cut);
    // And at the end of a row, walled in below and beside.
    Grid end = snake;
    end[1].assign(static_cast<std::size_t>(width), '#');
    end[0][static_cast<std::size_t>(width - 2)] = '#';
    end[1][static_cast<std::size_t>(width - 1)] = '#';
    end[1][0] = '.';
    mazes.push_back(end);
  }
  return mazes;
}

// An open maze with cell i (in row-major order) walled in on its four sides
// but open beside it in memory, where a word or a row begins or ends.
std::vector<Grid> walledInCells(int height, int width) {
  const int cells = height * width;
  std::vector<Grid> mazes;
  for (const int i : {63, 64, 127, 128, 191, 192, width - 1, width, cells - 1}) {
    if (i < 1 || i >= cells) continue;
    Grid grid(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    const int r = i / width;
    const int c = i % width;
    for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      if (r + dr >= 0 && r + dr < height && c + dc >= 0 && c + dc < width) {
        grid[static_cast<std::size_t>(r + dr)][static_cast<std::size_t>(c + dc)] = '#';
      }
    }
    grid[0][0] = '+';
    mazes.push_back(grid);
  }
  return mazes;
}

TEST(RowEdges, TheFillStopsAtEveryRowEdgeAndCrossesNone) {
  struct Shape {
    int height;
    int width;
  };
  const std::vector<Shape> shapes = {
      {1, 1},  {40, 1},  {130, 1}, {1, 2},   {33, 2},  {65, 2},   {1, 3},   {22, 3},  {87, 3},   {4, 16},
      {17, 4}, {64, 4},  {9, 7},   {3, 63},  {5, 63},  {2, 64},   {3, 65},  {6, 65},  {1, 127},  {3, 127},
      {1, 128}, {2, 128}, {4, 128}, {1, 129}, {3, 129}, {1, 64},   {1, 65},  {1, 200}, {11, 21},  {12, 32},
  };
  std::mt19937 random(2028);
  for (const Shape& shape : shapes) {
    std::vector<Grid> mazes = snakes(shape.height, shape.width);
    for (Grid& grid : walledInCells(shape.height, shape.width)) mazes.push_back(std::move(grid));
    for (int k = 0; k < 4; ++k) mazes.push_back(edgeMaze(random, shape.height, shape.width));
    for (const Grid& grid : mazes) {
      SCOPED_TRACE(mazeFile(grid, static_cast<std::size_t>(shape.width)));
      EXPECT_EQ(reportOnNo(grid, static_cast<std::size_t>(shape.width)), solvable(grid) ? "0 - WA\n" : "10 - AC\n");
    }
  }
}

TEST(RowEdges, MazesWhereARowEdgeOnceWentWrong) {
  // A cell at the start of a word that begins a row, walled in: 17 rows of 4.
  Grid seventeen(17, "....");
  seventeen[0] = "+...";
  seventeen[15] = "#...";
  seventeen[16] = ".#..";
  // 87 rows of 3, the first cell of the last row walled in.
  Grid narrow(87, "...");
  narrow[0][0] = '+';
  narrow[85][0] = '#';
  narrow[86][1] = '#';
  // One row of 128, the exit first: every cell reaches it.
  const Grid row128 = {"+" + std::string(127, '.')};
  struct Row {
    Grid grid;
    std::string answer;
    std::string report;
  };
  const std::vector<Row> rows = {
      {seventeen, "NO", "10 - AC\n"},
      {seventeen, std::string(3, 'W') + std::string(16, 'N'), "0 - WA\n"},
      {narrow, "NO", "10 - AC\n"},
      {narrow, "WW" + std::string(86, 'N'), "0 - WA\n"},
      {row128, std::string(127, 'W'), "10 - AC\n"},
      {row128, "NO", "0 - WA\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(mazeFile(row.grid, row.grid[0].size()) + row.answer);
    const CheckerRun run =
        runChecker(CheckerCall{.program = BLINDWALK_PROGRAM, .args = {"10", "maze.txt", "answer.txt"},
                               .files = {{"maze.txt", mazeFile(row.grid, row.grid[0].size())}, {"answer.txt", row.answer}}});
    EXPECT_EQ(run.report, row.report);
  }
}

TEST(RowEdges, TheWidestRowsLastAndASecondExitThere) {
  // 10 rows of 10 cells, then 3 of 100: how far the open cells reach is set
  // by the last run of rows. North twice, west to the first column and north
  // to the exit brings every start home but the one at row 12, column 91,
  // which a wall keeps from going north and whose first step west enters a
  // second exit. It is none of the starts walked alone before all are walked
  // at once, so only a walk over all the rows' width rejects the answer.
  Grid grid(10, std::string(10, '.'));
  grid[0][0] = '+';
  for (int k = 0; k < 3; ++k) grid.push_back(std::string(100, '.'));
  grid[12][90] = '+';
  grid[11][91] = '#';
  const std::string maze = mazeFile(grid, 100);
  const std::string home = "NN" + std::string(99, 'W') + std::string(10, 'N');
  struct Row {
    std::string answer;
    std::string report;
  };
  const std::vector<Row> rows = {
      {home, "0 - WA\n"},
      // Once north, one east, and north again takes that start along.
      {"NNENN" + std::string(99, 'W') + std::string(10, 'N'), "10 - AC\n"},
      {"NO", "0 - WA\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answer);
    const CheckerRun run = runChecker(CheckerCall{.program = BLINDWALK_PROGRAM, .args = {"10", "maze.txt", "answer.txt"},
                                                  .files = {{"maze.txt", maze}, {"answer.txt", row.answer}}});
    EXPECT_EQ(run.report, row.report);
  }
}

TEST(RowEdges, SoManyRowsOfAWordAndOneThatTheFillGoesByWords) {
  // 65 columns: row 63 starts at the last bit of a word, row 64 at the first
  // bit of one. With 200000 rows the fill by whole rows would cost more than
  // its memory rule allows, so the fill over words runs with rows wider than
  // a word. Each maze walls in one of those cells on its four sides.
  struct Row {
    int r, c;  // the cell walled in
  };
  for (const Row& cell : {Row{63, 0}, Row{63, 64}, Row{64, 0}}) {
    SCOPED_TRACE(testing::Message() << "row " << cell.r << ", column " << cell.c);
    Grid grid(200000, std::string(65, '.'));
    grid[0][0] = '+';
    for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const int r = cell.r + dr;
      const int c = cell.c + dc;
      if (c >= 0 && c < 65) grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
    }
    EXPECT_EQ(reportOnNo(grid, 65), "10 - AC\n");
  }
}

TEST(RowEdges, TheRowsFillToTheEndOfTheStoredCells) {
  // 10 rows of 200000 open cells, the last row's end the last stored cell.
  Grid grid(10, std::string(200000, '.'));
  grid[0][0] = '+';
  EXPECT_EQ(reportOnNo(grid, 200000), "0 - WA\n");
  grid[9][199999] = '+';
  grid[8][199999] = '#';
  grid[9][199998] = '#';
  EXPECT_EQ(reportOnNo(grid, 200000), "0 - WA\n");
  grid[9][199999] = '.';
  EXPECT_EQ(reportOnNo(grid, 200000), "10 - AC\n");
}

}  // namespace
