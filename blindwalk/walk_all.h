// Walks every free cell at once: the positions still under way are one bit
// per cell, and each move shifts all of them together.
#pragma once

#include "layout.h"
#include "maze.h"

#include <string>

// Same result as walking each free cell with the walk rule and comparing
// with exitCell; needs readMaze and buildReachability to have run.
bool everyWalkEndsOnExit(const std::string& moves);

// The two halves of everyWalkEndsOnExit, so that judging can walk a few
// starts before the fill: a few starts walked alone (most rejections end
// there, and a small maze is judged whole), which plans `layout`...
enum class FewWalks { rejected, accepted, undecided };
// Needs readMaze and exitCell only.
FewWalks walkFewStartsAlone(const std::string& moves, Layout& layout);
// ...and, where they left it undecided, every start at once on that layout.
bool everyWalkAfterTheFewEndsOnExit(const std::string& moves, Layout& layout);

// After everyWalkEndsOnExit(moves) returned false: the first free cell in
// row-major order whose walk does not end on exitCell, the start the plain
// rule stops at. For explaining a rejection; judging never needs it. Walks
// bands of rows from the top, small ones first, so that it costs about one
// more judging of the starts up to that one. Where memory runs short for it:
// a start that judging saw fail, or noCell.
Cell failingStart(const std::string& moves);
