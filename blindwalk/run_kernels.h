// Many moves the same way along the lines in one pass. After k moves back a
// walk from cell j stands on max(j - k, the first cell of the open cells
// below it), so cell i holds a walk after them when the walk k cells ahead
// had cells i..i+k-1 open, or when cell i - 1 is closed and some walk within
// k cells ahead had the cells in between open. Both come by doubling (spans
// of 1, 2, 4, ... cells), in about 2 log2(k) passes over the words instead
// of k; forward is the mirror image.
//
// A walk ends on entering a "+": the pass is given the cell just beyond each
// "+" in the way of the moves as closed, so that walks gather on the "+" and
// stay there to the end of the pass, as if they had ended there. Walks left
// on a "+" are then ended as after a single move.
#pragma once

#include "layout.h"

#include <cstddef>

struct MoveRun {
  Word* walks;
  const Word* open;
  std::size_t from, count;  // the words rewritten, [from, from + count); the walks outside are none
  std::size_t moves;        // 1 to maxRunMoves
  const Layout::PlusWord* closed;     // cells taken as closed for the pass, ascending words
  const Layout::PlusWord* closedEnd;
  Word* scratch;  // runScratchWords words
};

// Longer runs take several passes: the pass reads this many cells past each
// word it writes, in chunks of words that fit the L2 cache.
inline constexpr std::size_t maxRunMoves = 16384;
inline constexpr std::size_t runChunkWords = 2048;
// Eight arrays of a chunk with the words it reads on either side.
inline constexpr std::size_t runScratchWords = 8 * (runChunkWords + 1 + 2 * (maxRunMoves / 64 + 1));

using RunKernel = void (*)(const MoveRun& run);

// The kernel of `way` (alongForward or alongBack) on the path in use.
RunKernel runKernel(Way way);

// Runs of fewer moves go a move or two at a time: below this the doubling
// costs more than the moves.
inline constexpr std::size_t defaultLeastRunMoves = 24;
// The shortest run the walk takes in one pass; tests make it smaller, so
// that short runs on small mazes take the pass too.
inline std::size_t leastRunMoves = defaultLeastRunMoves;
