// Walks every free cell at once: the positions still under way are one bit
// per cell, and each move shifts all of them together.
#pragma once

#include "maze.h"

#include <string>

// Same result as walking each free cell with `walk` and comparing with
// exitCell; needs readMaze and buildReachability to have run.
bool everyWalkEndsOnExit(const std::string& moves);

// After everyWalkEndsOnExit(moves) returned false: a free cell, the first in
// row-major order that can be found cheaply, whose walk does not end on
// exitCell. For explaining a rejection; judging never needs it.
Cell failingStart(const std::string& moves);
