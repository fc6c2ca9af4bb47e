// The maze checker's rules in their plainest form, on the maze as text: the
// oracle that the engines are checked against.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plain {

// (row, column); noPos marks a walk that met a character that is not a move.
using Pos = std::pair<int, int>;
inline constexpr Pos noPos{-1, -1};

// Rows of exactly `cols` characters each.
using Grid = std::vector<std::string>;

struct Maze {
  Grid grid;
  Pos exit{0, 0};  // the first "+" of the row tokens in row-major order, even past the last column
  bool anyPlus = false;
};

// A maze file read by the checker's rules, for headers of two plain numbers
// (tests pass no others): `rows` tokens, each cut to `cols` characters, a
// short or missing one filled with walls.
Maze parseMaze(const std::string& text);

// A rectangular grid as it stands, its exit the first "+".
Maze mazeOfGrid(const Grid& grid);

// Where the walk of `moves` from `start` ends: the first "+" it enters, or
// where the moves run out; noPos at a character that is not a move.
Pos walkEnd(const Grid& grid, Pos start, const std::string& moves);

// The first "." in row-major order whose walk does not end on the exit, or
// noPos; the answer is accepted on a solvable maze exactly when there is none.
Pos firstFailingStart(const Maze& maze, const std::string& moves);

}  // namespace plain
