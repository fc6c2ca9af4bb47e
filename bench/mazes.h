// Mazes for the benchmarks, built in memory, each with an answer whose
// verdict is known by construction (and checked when the maze is built).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

// One string per row, all of the same length.
using Grid = std::vector<std::string>;
// (row, column); (-1, -1) is a rejected walk.
using Pos = std::pair<int, int>;

struct Maze {
  Grid grid;
  std::string answer;
  bool accepted = false;
};

// size x size room without walls, exit at (0, 0); "WN" repeated size times.
Maze openRoomMaze(int size);
// A room with a pillar on every cell of odd row and odd column, exit at (0, 0).
Maze pillarMaze(int size);
// Random walls with planted paths, exit at (0, 0); 2000 random moves, then
// enough "WN" pairs to bring every walk home from wherever it is.
Maze plantedMaze(int size, unsigned long long seed);
// Every walk ends on the exit except the one from the last free cell in
// row-major order: the walk is the slowest of all and the answer stops one
// letter short of it.
Maze rejectedLastMaze(int size, unsigned long long seed);
// Open room with a second "+" just west of the last free cell: the walk from
// there enters it on its first move, and no other walk ever does.
Maze secondExitMaze(int size);
// The same maze turned half round: now the first free cell in row-major order
// is the one that fails, at the very end of its walk.
Maze rejectedFirstMaze(int size, unsigned long long seed);
// Open room; 8000 random east and west moves, which leave every row occupied,
// then "WN" pairs that collect every walk on the exit.
Maze rowsOccupiedMaze(int size, unsigned long long seed);
// 3 x 3, one wall, accepted.
Maze tinyMaze();

// The maze checker's input file for `grid`: rows, columns, one line per row.
std::string mazeText(const Grid& grid);

// Where the walk of `moves` from `start` ends, by the plain rule: the first
// "+" it enters, or where the moves run out; (-1, -1) at a non-move letter.
Pos walkFrom(const Grid& grid, Pos start, const std::string& moves);

}  // namespace bench
