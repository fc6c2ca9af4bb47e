// Many moves the same way in one pass. After k moves back along a line a
// walk from cell j stands on max(j - k, the first cell of the open cells
// below it), so cell i holds a walk after them when the walk k cells ahead
// had cells i..i+k-1 open, or when cell i - 1 is closed and some walk within
// k cells ahead had the cells in between open. Both come by doubling (spans
// of 1, 2, 4, ... cells), in about 2 log2(k) passes over the words instead
// of k; forward is the mirror image, and across the lines the same holds
// with lines for cells.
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
inline constexpr std::size_t runChunkWords = 1024;
// Eight arrays of a chunk with the words it reads on either side.
inline constexpr std::size_t runScratchWords = 8 * (runChunkWords + 1 + 2 * (maxRunMoves / 64 + 1));

using RunKernel = void (*)(const MoveRun& run);

// The kernel of `way` (alongForward or alongBack) on the path in use.
RunKernel runKernel(Way way);

// The same across the lines, over a box: lines [l0, l1) of the layout
// (those the walks stand on and those they may end on), words [w0, w1) of
// each. Walks and open cells are copied into the scratch a strip of words
// of every line at a time.
struct AcrossRun {
  Word* walks;
  const Word* open;
  std::size_t stride;
  std::size_t firstWord;
  std::size_t l0, l1;
  std::size_t w0, w1;
  std::size_t moves;  // 1 to the layout's lines
  const Layout::PlusWord* closed;  // cells taken as closed for the pass
  const Layout::PlusWord* closedEnd;
  Word* scratch;  // acrossScratchWords words
};

// Eight arrays of a strip of one word or more of the box's lines and the
// line behind them, in 384 KiB: boxes of more lines than acrossRunLines go a
// move or two at a time.
inline constexpr std::size_t acrossScratchWords = 49152;
inline constexpr std::size_t acrossRunLines = acrossScratchWords / 8 - 1;

using AcrossKernel = void (*)(const AcrossRun& run);

// The kernel of `way` (acrossForward or acrossBack) on the path in use.
AcrossKernel acrossKernel(Way way);

// The shortest run worth a pass on the path in use: below it the doubling
// costs more than the moves one or two at a time (measured: even at 12 to 24
// moves with AVX2 against two moves a pass, the most on boxes of few words
// and many lines, at 8 to 12 on the plain path).
std::size_t runMovesWorthAPass();
// Tests and fuzzing take shorter runs in a pass: when not 0, the shortest
// run taken in one pass on either path.
inline std::size_t leastRunMoves = 0;
