// What reading and the fill leave inside the maze besides the cells: for
// the tests that hold the reading and the fill to their plain forms. The
// checker's other parts need none of it.
#pragma once

#include "maze.h"

#include <vector>

// The first "+" of the row tokens in row-major order, searched over the whole
// of each token (also past the last column); noCell when there is none.
extern Cell firstPlus;
// Set by buildReachability: the cells the fill from the exit visited.
extern std::vector<Word> reachedBits;
