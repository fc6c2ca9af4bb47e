// The flood fill one cell at a time, over the engine's stored maze: the plain
// form that the engine's fill by runs and by words must match.
#pragma once

#include "maze.h"

#include <cstdint>

// Marks in maze.reachedBits every cell connected to (r, c) through cells that are
// not walls.
void markReachableCellByCell(Maze& maze, std::int32_t r, std::int32_t c);
