// All walks at once over the layout, with the work following the walks:
// each move rewrites only a box of the layout, the lines [l0, l1) and within
// each the words [w0, w1) that hold walks, grown by what one move can reach,
// and the box shrinks to the walks again after the move. Walks gathering
// towards an exit leave a box that shrinks on both sides.
#pragma once

#include "layout.h"

#include <cstddef>
#include <string>
#include <vector>

struct Box {
  std::size_t l0 = 0;  // lines [l0, l1)
  std::size_t l1 = 0;
  std::size_t w0 = 0;  // words of each line [w0, w1), counted from the line's first word
  std::size_t w1 = 0;
  bool empty() const { return l0 >= l1 || w0 >= w1; }
};

// How the walks of the layout end together.
enum class WalksEnd {
  allOnExit,    // every walk has ended on the exit
  notAMove,     // walks under way meet a character that is not a move
  otherPlus,    // some walk entered a "+" that is not the exit
  movesRanOut,  // walks are still under way after the last move
};

struct BoxWalk {
  WalksEnd end = WalksEnd::allOnExit;
  std::size_t time = 0;  // moves made when the walk stopped (judging: at the end of the run of moves taken in one pass)
};

// Judging: walks every start of layout.walks through `moves` and stops at
// the first failure.
BoxWalk walkAllStarts(Layout& layout, const std::string& moves);

// For naming the failing start: walks on past walks that enter another "+"
// (they are dropped like those on the exit), until the moves run out, a
// character that is not a move is met, or no walk is left; `time` is then
// the moves made, and layout.walks holds the walks still under way, each of
// which fails. `boxes` gets the box of the walks after each move (entry t:
// after t moves, up to and including `time`); `anyFailed` tells whether any
// walk failed at all.
BoxWalk walkAllStartsRecording(Layout& layout, const std::string& moves, std::vector<Box>& boxes, bool& anyFailed);
