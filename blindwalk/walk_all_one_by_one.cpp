// The reference build's engine: every free cell walked on its own by the
// walk rule. The benchmarks' yardstick.
#include "walk_all.h"
#include "walk_each.h"

bool everyWalkEndsOnExit(const std::string& moves) { return everyWalkEndsOnExitOneByOne(moves); }

Cell failingStart(const std::string& moves) { return firstFailingStartOneByOne(moves); }

FewWalks walkFewStartsAlone(const std::string&, Layout&) { return FewWalks::undecided; }

bool everyWalkAfterTheFewEndsOnExit(const std::string& moves, Layout&) { return everyWalkEndsOnExitOneByOne(moves); }
