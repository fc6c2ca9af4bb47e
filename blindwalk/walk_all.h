// Walks every free cell at once: the positions still under way are one bit
// per cell, and each move shifts all of them together.
#pragma once

#include <string>

// Same result as walking each free cell with `walk` and comparing with
// exitCell; needs readMaze and buildReachability to have run.
bool everyWalkEndsOnExit(const std::string& moves);
