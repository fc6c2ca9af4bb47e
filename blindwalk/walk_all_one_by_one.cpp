// The reference build's engine: every free cell walked on its own by the
// walk rule. The benchmarks' yardstick.
#include "walk_all.h"
#include "walk_each.h"

bool everyWalkEndsOnExit(const Maze& maze, const std::string& moves, const WalkOptions&, WalkNotes*) {
  return everyWalkEndsOnExitOneByOne(maze, moves);
}

Cell failingStart(const Maze& maze, const std::string& moves, const WalkOptions&, WalkNotes*) {
  return firstFailingStartOneByOne(maze, moves);
}

FewWalks walkFewStartsAlone(const Maze&, const std::string&, Layout&, const WalkOptions&, WalkNotes*) {
  return FewWalks::undecided;
}

bool everyWalkAfterTheFewEndsOnExit(const Maze& maze, const std::string& moves, Layout&, const WalkOptions&,
                                    WalkNotes*) {
  return everyWalkEndsOnExitOneByOne(maze, moves);
}
