#include "trace_back.h"

#include <algorithm>

namespace {

// The failing set X at time t is the cells from which the rest of the walk
// fails. It is kept in layout.walks together with every "+" other than the
// exit (entering one fails), so one move back is: cell k is in X before the
// move when the cell the move leads to is open and in X, or is not open and k
// itself is in X. A walk under way never stands on a "+", so the "+" cells
// are then set apart again: by the bits of plusCells inside the kernel, or,
// when the "+" words are listed, word by word after it. Each kernel reads a
// neighbour word before rewriting it.

// What one move back leaves on word k: the open cells of k whose move leads
// into X or which stay in X; with the "+" bits `p`, set to the "+" cells.
inline Word fromPlus(Word moved, Word open, const Word* p, std::size_t i) {
  return p == nullptr ? moved & open : (moved & open & ~p[i]) | p[i];
}

// `p` is indexed from the first word of the lines (`first`), or null.
void alongForwardTrace(Word* x, const Word* o, const Word* p, std::size_t first, std::size_t a, std::size_t width) {
  for (std::size_t k = a; k < a + width; ++k) {
    // Bit j: the cell after bit j is open, so a move forward leaves bit j.
    const Word openAhead = (o[k] >> 1) | (o[k + 1] << 63);
    // Bit j: the cell after bit j is in X.
    const Word ahead = (x[k] >> 1) | (x[k + 1] << 63);
    // Leaving into X, or staying in X.
    x[k] = fromPlus((openAhead & ahead) | (~openAhead & x[k]), o[k], p, k - first);
  }
}

void alongBackTrace(Word* x, const Word* o, const Word* p, std::size_t first, std::size_t a, std::size_t width) {
  for (std::size_t k = a + width; k-- > a;) {
    // Bit j: the cell before bit j is open, and is in X.
    const Word openAhead = (o[k] << 1) | (o[k - 1] >> 63);
    const Word ahead = (x[k] << 1) | (x[k - 1] >> 63);
    x[k] = fromPlus((openAhead & ahead) | (~openAhead & x[k]), o[k], p, k - first);
  }
}

// Across lines the cell a move leads to is the same bit one line on or back (`toward` words).
void acrossTrace(Word* x, const Word* o, const Word* p, std::size_t first, std::size_t a, std::size_t width,
                 std::ptrdiff_t toward) {
  for (std::size_t k = a; k < a + width; ++k) {
    const std::size_t to = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(k) + toward);
    x[k] = fromPlus((o[to] & x[to]) | (~o[to] & x[k]), o[k], p, k - first);
  }
}

// One move back over the box `from`, lines in the order that reads a
// neighbouring line before it is rewritten.
void traceOneMoveBack(Layout& layout, Way way, const Box& from) {
  Word* x = layout.walks.data();
  const Word* o = layout.open.data();
  const Word* p = layout.fewPlusWords ? nullptr : layout.plusCells.data();
  const std::size_t first = layout.firstWord;
  const std::size_t width = from.w1 - from.w0;
  const auto s = static_cast<std::ptrdiff_t>(layout.stride);
  for (std::size_t i = 0; i < from.l1 - from.l0; ++i) {
    // Moving forward across, a line reads the next one: lines from the first.
    const std::size_t l = way == acrossBack ? from.l1 - 1 - i : from.l0 + i;
    const std::size_t a = layout.wordAt(l, from.w0);
    switch (way) {
      case alongForward: alongForwardTrace(x, o, p, first, a, width); break;
      case alongBack: alongBackTrace(x, o, p, first, a, width); break;
      case acrossForward: acrossTrace(x, o, p, first, a, width, s); break;
      case acrossBack: acrossTrace(x, o, p, first, a, width, -s); break;
      case noWay: break;
    }
  }
  if (p != nullptr) return;
  for (const Layout::PlusWord& plus : layout.plusWords) x[plus.word] = (x[plus.word] & ~plus.cells) | plus.cells;
}

void clearExitBit(Layout& layout) {
  if (layout.exitBit != noIndex) layout.walks[layout.exitBit >> 6] &= ~(Word{1} << (layout.exitBit & 63));
}

// The first start of the layout's band in row-major order among the bits of
// layout.walks in `box`.
Cell firstStartIn(const Maze& maze, const Layout& layout, const Box& box) {
  Cell best = noCell;
  for (std::size_t l = box.l0; l < box.l1; ++l) {
    for (std::size_t c = box.w0; c < box.w1; ++c) {
      const std::size_t k = layout.wordAt(l, c);
      bool found = false;
      for (Word bits = layout.walks[k]; bits != 0; bits &= bits - 1) {
        const Cell cell =
            layout.cellOfBit(static_cast<std::uint64_t>(k) * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
        // Only the starts of the layout's band were walked.
        const GridBox& band = layout.box;
        if (cell.first < band.startRow0 || cell.first >= band.startRow1) continue;
        if (cell.second < band.startColumn0 || cell.second >= band.startColumn1) continue;
        if (maze.cellAt(cell.first, cell.second) != '.') continue;
        if (best == noCell || cell < best) best = cell;
        found = true;
        break;
      }
      // Along a line the cells come in row-major order (a row, or the rows
      // of one column): the first start found is the line's first.
      if (found) break;
    }
    // Untransposed, lines are rows: the first line with a start holds the answer.
    if (best != noCell && !layout.transposed) return best;
  }
  return best;
}

}  // namespace

Cell firstFailingStartTracedBack(const Maze& maze, Layout& layout, const std::string& moves, const BoxWalk& walked,
                                 const std::vector<Box>& boxes) {
  // At the end, the walks still under way fail; so does entering another "+".
  if (layout.fewPlusWords) {
    for (const Layout::PlusWord& plus : layout.plusWords) layout.walks[plus.word] |= plus.cells;
  } else {
    const std::size_t first = layout.firstWord;
    for (std::size_t k = first; k < layout.endWord; ++k) layout.walks[k] |= layout.plusCells[k - first];
  }
  clearExitBit(layout);
  for (std::size_t t = walked.time; t-- > 0;) {
    const Way way = layout.wayOfLetter[static_cast<unsigned char>(moves[t])];
    // Every walk under way before the move stands in that move's box; what
    // the set holds elsewhere is never read for a walk.
    const Box& from = boxes[t];
    if (from.empty()) return noCell;
    traceOneMoveBack(layout, way, from);
    clearExitBit(layout);
  }
  return firstStartIn(maze, layout, boxes[0]);
}
