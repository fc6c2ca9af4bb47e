// Walks every free cell at once: the positions still under way are one bit
// per cell, and each move shifts all of them together.
#pragma once

#include "maze.h"

#include <string>

// Same result as walking each free cell with `walk` and comparing with
// exitCell; needs readMaze and buildReachability to have run.
bool everyWalkEndsOnExit(const std::string& moves);

// After everyWalkEndsOnExit(moves) returned false: a free cell whose walk
// does not end on exitCell. That is the start that failed when walked alone
// (see walkSomeStartsAlone), otherwise the first in row-major order among
// those that fail first. For explaining a rejection; judging never needs it.
// Costs a few times the judging at most.
Cell failingStart(const std::string& moves);
// How often failingStart found no failing start where it traced one back and
// searched by plain walks instead; tests expect none.
extern int failingStartSearches;

// The move loop exists for plain x86-64 and for AVX2; the best one the
// processor has is used unless a test forces one.
enum class SimdPath { plain, avx2 };
bool avx2Available();
void forceSimdPath(SimdPath path);
SimdPath simdPathInUse();

// Before the all-at-once walk, a few starts are walked on their own (most
// rejections end there, and a small maze is judged whole). Tests turn that
// off to drive the all-at-once walk on small mazes too.
void walkSomeStartsAlone(bool on);
