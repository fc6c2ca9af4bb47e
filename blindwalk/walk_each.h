// Every free cell walked on its own by the walk rule: the reference build's
// engine, and the fast engine's way where there are too few starts to be
// worth a layout.
#pragma once

#include "maze.h"

#include <string>

// True when the walk from every free cell ends on exitCell.
bool everyWalkEndsOnExitOneByOne(const Maze& maze, const std::string& moves);

// The first free cell in row-major order whose walk does not end on
// exitCell; noCell when there is none.
Cell firstFailingStartOneByOne(const Maze& maze, const std::string& moves);
