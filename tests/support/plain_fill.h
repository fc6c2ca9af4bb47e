// The flood fill one cell at a time, over the engine's stored maze: the plain
// form that the engine's fill by runs and by words must match.
#pragma once

#include "maze.h"

#include <cstdint>
#include <vector>

// Every cell connected to (r, c) through cells that are not walls, a bit per
// stored cell as reachableCells gives them.
std::vector<Word> reachableCellByCell(const Maze& maze, std::int32_t r, std::int32_t c);
