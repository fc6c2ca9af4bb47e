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
// Shapes, each an open room of rows x cols with the exit at (0, 0) and one
// answer. The rejected ones name a start whose walk is checked to miss the exit.
// 1000000 x 1: "N", then "SN" repeated up to 10000 letters.
Maze columnBackAndForthMaze();
// 1000000 x 1: "N" x 10000.
Maze columnNorthMaze();
// 5000000 x 1: "N".
Maze longColumnMaze();
// 200000 x 5: "WN" x 5000.
Maze tallFiveMaze();
// `rows` x `cols`: "W", then "ENWS" repeated up to 10000 letters; every walk
// but the first start's cycles to the end.
Maze cyclingMaze(int rows, int cols);
// 1 x 10000000: "W" x 10000.
Maze wideRowMaze();
// 9000 x 100, accepted: "SN" x 450, then "N" x 8999 and "W" x 99.
Maze tallRoomAcceptedMaze();
// size x size open room with the exit at the far corner (size-1, size-1):
// "ES" pairs one short of what the first start needs.
Maze roomRejectedFirstMaze(int size);
// 3 x 3, one wall, accepted.
Maze tinyMaze();
// Rows of very different lengths (columns: the length of row 0, the widest).
// 400 rows; every 4th row 150 "." then "#" up to 340000 cells (row 0 begins
// with the exit "+"), the others a single ".": "EW" x 4000, "W" x 150,
// "N" x 400, accepted.
Maze raggedStripesMaze();
// 2000 rows of "." of random lengths up to 8000, row 0 the longest and
// beginning with the exit: "W" x 7999, then "N" x 1999, accepted; with
// `oneShort`, the last "N" is left out and the walks of the last row fail.
Maze raggedRandomMaze(unsigned long long seed, bool oneShort);

// 5000 x 5000 as a comb: row 0 the exit then 4999 ".", every other row
// `toothLength` "."; "W" x 4999 then "N" x 4999, accepted; with `wall`, a
// "#" at (2600, 1), and the walks east of it in that row fail.
Maze combMaze(int toothLength, bool wall);
// 10000 x 10000 open room (95 MiB): "W" x 9999 then "N", rejected; the first
// failing start in row-major order is (2, 0).
Maze bigRoomMaze();
// 8000 rows, the even ones 10000 ".", the odd ones one "." (38 MiB), exit
// at (0, 0): "W" x 9999, rejected from (1, 0) on.
Maze raggedAlternateMaze();
// 2000 rows of 20000 cells (38 MiB): row 0 open from the exit, the others
// walls but for a winding comb of 64 columns at each end; answer "NO", which
// the fill from the exit rejects.
Maze windingEndsMaze();

// The maze checker's input file for `grid`: rows, columns, one line per row.
std::string mazeText(const Grid& grid);

// Where the walk of `moves` from `start` ends, by the plain rule: the first
// "+" it enters, or where the moves run out; (-1, -1) at a non-move letter.
Pos walkFrom(const Grid& grid, Pos start, const std::string& moves);

}  // namespace bench
