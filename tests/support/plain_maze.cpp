/*
 * Parses a maze from text or takes a finished grid, then walks move strings over it one character
 * at a time. firstFailingStart ties these together by walking from each "." and comparing the end
 * with the exit.
 */
#include "plain_maze.h"

#include <sstream>

namespace plain {

Maze parseMaze(const std::string& text) {
  std::istringstream in(text);
  int rows = 0;
  int cols = 0;
  in >> rows >> cols;
  Maze maze;
  for (int r = 0; r < rows; ++r) {
    std::string token;
    in >> token;
    const std::size_t plus = token.find('+');
    if (!maze.anyPlus && plus != std::string::npos) {
      // Searched before the cut: with 3 columns, "..#.+" puts the exit at column 4 while the grid
      // keeps "..#".
      maze.exit = {r, static_cast<int>(plus)};
      maze.anyPlus = true;
    }
    token.resize(static_cast<std::size_t>(cols), '#');
    maze.grid.push_back(token);
  }
  return maze;
}

Maze mazeOfGrid(const Grid& grid) {
  Maze maze{grid, {0, 0}, false};
  for (std::size_t r = 0; r < grid.size(); ++r) {
    const std::size_t plus = grid[r].find('+');
    if (plus == std::string::npos) continue;
    maze.exit = {static_cast<int>(r), static_cast<int>(plus)};
    maze.anyPlus = true;
    break;
  }
  return maze;
}

Pos walkEnd(const Grid& grid, Pos start, const std::string& moves) {
  const int rows = static_cast<int>(grid.size());
  const int cols = rows == 0 ? 0 : static_cast<int>(grid[0].size());
  Pos at = start;
  for (const char move : moves) {
    Pos to = at;
    if (move == 'N') --to.first;
    else if (move == 'S') ++to.first;
    else if (move == 'E') ++to.second;
    else if (move == 'W') --to.second;
    else return noPos;
    // A step off the grid or into a wall uses up its move and leaves the position unchanged.
    if (to.first < 0 || to.first >= rows || to.second < 0 || to.second >= cols) continue;
    const char cell = grid[static_cast<std::size_t>(to.first)][static_cast<std::size_t>(to.second)];
    if (cell == '#') continue;
    at = to;
    if (cell == '+') return at;
  }
  return at;
}

Pos firstFailingStart(const Maze& maze, const std::string& moves) {
  for (std::size_t r = 0; r < maze.grid.size(); ++r) {
    for (std::size_t c = 0; c < maze.grid[r].size(); ++c) {
      if (maze.grid[r][c] != '.') continue;
      const Pos start{static_cast<int>(r), static_cast<int>(c)};
      // A bad character gives noPos, which differs from an exit found by the search, so that start
      // counts as failing.
      if (walkEnd(maze.grid, start, moves) != maze.exit) return start;
    }
  }
  return noPos;
}

}  // namespace plain
