// The reference build's engine: every free cell walked on its own with
// `walk`, the plain rule. The benchmarks' yardstick.
#include "walk_all.h"

#include "moves.h"

bool everyWalkEndsOnExit(const std::string& moves) { return everyWalkEndsOnExitOneByOne(moves); }

int failingStartSearches = 0;

Cell failingStart(const std::string& moves) { return firstFailingStartOneByOne(moves); }

bool avx2Available() { return false; }
void forceSimdPath(SimdPath) {}
SimdPath simdPathInUse() { return SimdPath::plain; }
void walkSomeStartsAlone(bool) {}
