// Walks every free cell at once: the positions still under way are one bit
// per cell, and each move shifts all of them together.
#pragma once

#include "layout.h"
#include "maze.h"

#include <cstdint>
#include <string>

// How the engine goes about it; the programs run with the defaults, tests
// and benchmarks set their own.
struct WalkOptions {
  // Before the all-at-once walk, a few starts are walked on their own (most
  // rejections end there, and a small maze is judged whole). Off, the
  // all-at-once walk runs on small mazes too.
  bool someStartsAlone = true;
  // The memory the layout may take, below what the engine's rule allows, so
  // that the walks by bands of rows run on small mazes too.
  std::uint64_t layoutMemory = ~std::uint64_t{0};
};

// What the walks of one answer note for explaining it: passed from judging
// to failingStart.
struct WalkNotes {
  // The last start a single walk saw fail: for the explanation, where memory
  // runs short for naming the first.
  Cell seenFailing = noCell;
  // How often failingStart found no failing start where it traced one back,
  // and searched by plain walks instead; tests expect none.
  int failingStartSearches = 0;
};

// Same result as walking each free cell with the walk rule and comparing
// with maze.exitCell; the maze needs its exit chosen (chooseExit or
// buildReachability).
bool everyWalkEndsOnExit(const Maze& maze, const std::string& moves, const WalkOptions& options = {},
                         WalkNotes* notes = nullptr);

// The two halves of everyWalkEndsOnExit, so that judging can walk a few
// starts before the fill: a few starts walked alone (most rejections end
// there, and a small maze is judged whole), which plans `layout`...
enum class FewWalks { rejected, accepted, undecided };
// Needs the maze's exit only, not the fill.
FewWalks walkFewStartsAlone(const Maze& maze, const std::string& moves, Layout& layout,
                            const WalkOptions& options = {}, WalkNotes* notes = nullptr);
// ...and, where they left it undecided, every start at once on that layout.
bool everyWalkAfterTheFewEndsOnExit(const Maze& maze, const std::string& moves, Layout& layout,
                                    const WalkOptions& options = {}, WalkNotes* notes = nullptr);

// After everyWalkEndsOnExit(moves) returned false: the first free cell in
// row-major order whose walk does not end on exitCell, the start the plain
// rule stops at. For explaining a rejection; judging never needs it. Walks
// bands of rows from the top, small ones first, as judging walks them, then
// halves the first band that fails, over its one layout, down to a part of
// one row that is walked again to trace it back: about one more judging of
// the starts up to that one and of its band. Where memory runs short for it: a start that judging
// saw fail (in `notes`), or noCell.
Cell failingStart(const Maze& maze, const std::string& moves, const WalkOptions& options = {},
                  WalkNotes* notes = nullptr);
