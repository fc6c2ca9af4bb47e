#include "walk_all.h"

#include "maze.h"
#include "moves.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// ---- The layout -------------------------------------------------------------
//
// The cells are laid out in lines of one bit per cell, each line padded to
// whole words plus one zero word, with a zero line before the first and after
// the last: a walk can never leave its line sideways nor the grid across, and
// no move needs an edge test. A grid narrower than it is tall is transposed
// (a line is a column), so that its long side runs along the words whatever
// its shape; the moves then swap N/S with W/E. Row-major order, the first
// start and the designated exit keep their meaning through cellOfBit/bitOfCell.

bool transposed = false;
std::size_t lines = 0;      // rows, or columns when transposed
std::size_t lineCells = 0;  // cells per line
std::size_t stride = 0;     // words per line, the zero word included
std::size_t firstWord = 0;  // words of the lines: [firstWord, endWord)
std::size_t endWord = 0;
std::vector<Word> open;       // cells a walk may enter
std::vector<Word> plusCells;  // every "+"; a walk ends on entering one
std::vector<Word> here;       // positions of the walks under way
// Words holding a "+", ascending, when there are few; otherwise every word is checked.
std::vector<std::size_t> plusWords;
bool fewPlusWords = true;
std::uint64_t exitBit = noIndex;  // the designated exit's bit, when it is a stored cell

// Physical moves: along a line (to the next or the previous bit) or across
// lines (to the next or the previous line).
enum Way { alongForward, alongBack, acrossForward, acrossBack, noWay };

std::array<Way, 256> wayOfLetter;

void setWays() {
  wayOfLetter.fill(noWay);
  wayOfLetter['N'] = transposed ? alongBack : acrossBack;
  wayOfLetter['S'] = transposed ? alongForward : acrossForward;
  wayOfLetter['W'] = transposed ? acrossBack : alongBack;
  wayOfLetter['E'] = transposed ? acrossForward : alongForward;
}

std::uint64_t bitOfCell(std::int32_t r, std::int32_t c) {
  const std::size_t line = static_cast<std::size_t>(transposed ? c : r);
  const std::size_t pos = static_cast<std::size_t>(transposed ? r : c);
  return static_cast<std::uint64_t>(firstWord + line * stride) * 64 + pos;
}

Cell cellOfBit(std::uint64_t bit) {
  const std::uint64_t fromFirst = bit - static_cast<std::uint64_t>(firstWord) * 64;
  const auto line = static_cast<std::int32_t>(fromFirst / (stride * 64));
  const auto pos = static_cast<std::int32_t>(fromFirst % (stride * 64));
  return transposed ? Cell{pos, line} : Cell{line, pos};
}

inline void setBit(std::vector<Word>& bits, std::uint64_t i) { bits[i >> 6] |= Word{1} << (i & 63); }

// 64 cells of a stored bit array from cell index i on (past its end: zero).
inline Word cellsFrom(const std::vector<Word>& bits, std::uint64_t i) {
  const std::size_t w = static_cast<std::size_t>(i >> 6);
  const unsigned shift = static_cast<unsigned>(i & 63);
  if (shift == 0) return bits[w];
  return (bits[w] >> shift) | (bits[w + 1] << (64 - shift));
}

std::int32_t widestRow() {
  std::int32_t widest = 0;
  for (const RowRun& run : rowRuns) widest = std::max(widest, run.length);
  return widest;
}

// Chooses the orientation; false when even the better one would cost far
// more than the stored cells (rows of very different lengths).
bool planLayout() {
  const auto height = static_cast<std::uint64_t>(storedRows);
  const auto width = static_cast<std::uint64_t>(widestRow());
  const std::uint64_t asRows = height * ((width + 63) / 64 + 1);
  const std::uint64_t asColumns = width * ((height + 63) / 64 + 1);
  transposed = asColumns < asRows;
  const std::uint64_t words = std::min(asRows, asColumns) + 2 * ((std::max(height, width) + 63) / 64 + 1);
  if (words * 64 > 4 * storedCells + (std::uint64_t{1} << 23)) return false;
  lines = static_cast<std::size_t>(transposed ? width : height);
  lineCells = static_cast<std::size_t>(transposed ? height : width);
  stride = (lineCells + 63) / 64 + 1;
  firstWord = stride;
  endWord = firstWord + lines * stride;
  return true;
}

// One pass from the stored cells to the lines: open, "+", and the starts as
// the walks under way at time 0.
void buildLayout() {
  const std::size_t total = endWord + stride;
  open.assign(total, 0);
  plusCells.assign(total, 0);
  here.assign(total, 0);
  for (std::size_t k = 0; k < rowRuns.size(); ++k) {
    const RowRun& run = rowRuns[k];
    const std::int32_t runEnd = k + 1 < rowRuns.size() ? rowRuns[k + 1].firstRow : storedRows;
    const auto length = static_cast<std::uint64_t>(run.length);
    for (std::int32_t r = run.firstRow; r < runEnd; ++r) {
      const std::uint64_t base = run.firstCell + static_cast<std::uint64_t>(r - run.firstRow) * length;
      for (std::uint64_t c = 0; c < length; c += 64) {
        const unsigned count = static_cast<unsigned>(std::min<std::uint64_t>(64, length - c));
        const Word keep = count == 64 ? ~Word{0} : (Word{1} << count) - 1;
        const Word o = cellsFrom(openBits, base + c) & keep;
        const Word p = cellsFrom(plusBits, base + c) & keep;
        const Word s = cellsFrom(startBits, base + c) & keep;
        if (!transposed) {
          const std::size_t w = static_cast<std::size_t>(bitOfCell(r, static_cast<std::int32_t>(c)) >> 6);
          open[w] = o;
          plusCells[w] = p;
          here[w] = s;
          continue;
        }
        // A line per column: each cell goes to its own word.
        for (Word bits = o; bits != 0; bits &= bits - 1) {
          const unsigned j = static_cast<unsigned>(__builtin_ctzll(bits));
          const std::uint64_t at = bitOfCell(r, static_cast<std::int32_t>(c + j));
          setBit(open, at);
          if ((p >> j) & 1) setBit(plusCells, at);
          if ((s >> j) & 1) setBit(here, at);
        }
      }
    }
  }
  plusWords.clear();
  fewPlusWords = true;
  for (std::size_t w = firstWord; w < endWord && fewPlusWords; ++w) {
    if (plusCells[w] == 0) continue;
    plusWords.push_back(w);
    fewPlusWords = plusWords.size() <= 64;
  }
  exitBit = noIndex;
  if (insideGrid(exitCell.first, exitCell.second) && cellIndex(exitCell.first, exitCell.second) != noIndex) {
    exitBit = bitOfCell(exitCell.first, exitCell.second);
  }
}

// ---- The moves ------------------------------------------------------------------
//
// Work follows the walks: each move rewrites only a box of the layout, the
// lines [l0, l1) and within each the words [c0, c1) that hold walks, grown
// by what one move can reach, and the box shrinks to the walks again after
// the move. Walks gathering towards an exit leave a box that shrinks on both
// sides.
//
// A move rewrites `here` in place, line by line and word by word in the
// order that reads a word's neighbour before it is rewritten. A walk stays
// where the cell it would enter is not open.

struct Box {
  std::size_t l0 = 0;
  std::size_t l1 = 0;
  std::size_t c0 = 0;
  std::size_t c1 = 0;
  bool empty() const { return l0 >= l1 || c0 >= c1; }
};

inline std::size_t wordAt(std::size_t line, std::size_t column) { return firstWord + line * stride + column; }

#define MOVE_BODY static inline __attribute__((always_inline)) void

// Each kernel: `lineCount` lines from word `base` on, `width` words each, lines `s` words apart.
MOVE_BODY alongForwardBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                           std::size_t width) {
  for (std::size_t i = 0; i < lineCount; ++i) {
    const std::size_t a = base + i * s;
    for (std::size_t k = a + width; k-- > a;) {
      const Word arrive = (w[k] << 1) | (w[k - 1] >> 63);
      const Word openAhead = (o[k] >> 1) | (o[k + 1] << 63);
      w[k] = (w[k] & ~openAhead) | (arrive & o[k]);
    }
  }
}

MOVE_BODY alongBackBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                        std::size_t width) {
  for (std::size_t i = 0; i < lineCount; ++i) {
    const std::size_t a = base + i * s;
    for (std::size_t k = a; k < a + width; ++k) {
      const Word arrive = (w[k] >> 1) | (w[k + 1] << 63);
      const Word openAhead = (o[k] << 1) | (o[k - 1] >> 63);
      w[k] = (w[k] & ~openAhead) | (arrive & o[k]);
    }
  }
}

MOVE_BODY acrossForwardBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                            std::size_t width) {
  for (std::size_t i = lineCount; i-- > 0;) {
    const std::size_t a = base + i * s;
    for (std::size_t k = a + width; k-- > a;) w[k] = (w[k] & ~o[k + s]) | (w[k - s] & o[k]);
  }
}

MOVE_BODY acrossBackBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                         std::size_t width) {
  for (std::size_t i = 0; i < lineCount; ++i) {
    const std::size_t a = base + i * s;
    for (std::size_t k = a; k < a + width; ++k) w[k] = (w[k] & ~o[k - s]) | (w[k + s] & o[k]);
  }
}

using MoveKernel = void (*)(Word*, const Word*, std::size_t, std::size_t, std::size_t, std::size_t);

#define MOVE_PAIR(name)                                                                                       \
  void name##Plain(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t n, std::size_t width) { \
    name##Body(w, o, s, base, n, width);                                                                      \
  }                                                                                                           \
  __attribute__((target("avx2"))) void name##Avx2(Word* w, const Word* o, std::size_t s, std::size_t base,      \
                                                  std::size_t n, std::size_t width) {                           \
    name##Body(w, o, s, base, n, width);                                                                      \
  }

MOVE_PAIR(alongForward)
MOVE_PAIR(alongBack)
MOVE_PAIR(acrossForward)
MOVE_PAIR(acrossBack)

constexpr std::array<MoveKernel, 4> plainKernels{alongForwardPlain, alongBackPlain, acrossForwardPlain,
                                                 acrossBackPlain};
constexpr std::array<MoveKernel, 4> avx2Kernels{alongForwardAvx2, alongBackAvx2, acrossForwardAvx2, acrossBackAvx2};

SimdPath bestPath() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? SimdPath::avx2 : SimdPath::plain;
}

SimdPath simdPath = bestPath();

// The box a move may rewrite, given the box of the walks before it.
Box movedBox(Way way, Box box) {
  switch (way) {
    case alongForward:
    case alongBack:
      box.c0 = box.c0 > 0 ? box.c0 - 1 : 0;
      box.c1 = std::min(box.c1 + 1, stride - 1);  // the zero word ends every line
      break;
    case acrossForward: box.l1 = std::min(box.l1 + 1, lines); break;
    case acrossBack: box.l0 = box.l0 > 0 ? box.l0 - 1 : 0; break;
    case noWay: break;
  }
  return box;
}

// Shrinks the box to the words that hold walks; the columns only when asked
// (their words lie a line apart, so looking at them costs more).
Box shrink(Box box, bool columns) {
  auto lineEmpty = [&](std::size_t l) {
    for (std::size_t c = box.c0; c < box.c1; ++c) {
      if (here[wordAt(l, c)] != 0) return false;
    }
    return true;
  };
  auto columnEmpty = [&](std::size_t c) {
    for (std::size_t l = box.l0; l < box.l1; ++l) {
      if (here[wordAt(l, c)] != 0) return false;
    }
    return true;
  };
  while (box.l0 < box.l1 && lineEmpty(box.l0)) ++box.l0;
  while (box.l1 > box.l0 && lineEmpty(box.l1 - 1)) --box.l1;
  if (box.l0 >= box.l1) return Box{};
  if (!columns) return box;
  while (box.c0 < box.c1 && columnEmpty(box.c0)) ++box.c0;
  while (box.c1 > box.c0 && columnEmpty(box.c1 - 1)) --box.c1;
  return box;
}

bool inside(const Box& box, std::size_t word) {
  const std::size_t line = (word - firstWord) / stride;
  const std::size_t column = (word - firstWord) % stride;
  return box.l0 <= line && line < box.l1 && box.c0 <= column && column < box.c1;
}

// ---- All walks at once ----------------------------------------------------------

enum class Outcome { allOnExit, nonMove, otherPlus, movesRunOut };

struct Failure {
  Outcome outcome = Outcome::allOnExit;
  std::size_t time = 0;  // moves made when the walks in question failed
  Box box;               // the words that hold them
};

// Ends the walks in the box that have just entered a "+": false, with those
// walks left in `here`, when one of them is not the exit.
bool endWalksOnPlus(const Box& box) {
  const std::size_t exitWord = exitBit == noIndex ? 0 : static_cast<std::size_t>(exitBit >> 6);
  const Word exitMask = exitBit == noIndex ? 0 : Word{1} << (exitBit & 63);
  auto settle = [&](std::size_t k) {
    const Word entered = here[k] & plusCells[k];
    if (entered == 0) return true;
    if (entered & ~(k == exitWord ? exitMask : 0)) return false;
    here[k] &= ~entered;
    return true;
  };
  if (fewPlusWords) {
    for (const std::size_t k : plusWords) {
      if (inside(box, k) && !settle(k)) return false;
    }
    return true;
  }
  for (std::size_t l = box.l0; l < box.l1; ++l) {
    for (std::size_t c = box.c0; c < box.c1; ++c) {
      if (!settle(wordAt(l, c))) return false;
    }
  }
  return true;
}

// Moves the walks in the box. A box of nearly the whole line is widened
// to whole lines, which then make one run of words: the zero word at the end
// of each line stays zero whatever the move.
Box runKernel(const std::array<MoveKernel, 4>& kernels, Way way, Box box) {
  if (box.c1 - box.c0 + 2 >= stride - 1) {
    box.c0 = 0;
    box.c1 = stride - 1;
    kernels[way](here.data(), open.data(), stride, wordAt(box.l0, 0), 1, (box.l1 - box.l0) * stride);
    return box;
  }
  kernels[way](here.data(), open.data(), stride, wordAt(box.l0, box.c0), box.l1 - box.l0, box.c1 - box.c0);
  return box;
}

// Walks every start in `here` through `moves`. With `boxes`, records the box
// of the walks after each move (entry t: after t moves).
Failure walkAll(const std::string& moves, std::vector<Box>* boxes) {
  const std::array<MoveKernel, 4>& kernels = simdPath == SimdPath::avx2 ? avx2Kernels : plainKernels;
  Box box = shrink(Box{0, lines, 0, stride - 1}, true);
  if (boxes != nullptr) boxes->assign(1, box);
  for (std::size_t t = 0; t < moves.size(); ++t) {
    if (box.empty()) return {};  // every walk has ended on the exit
    const Way way = wayOfLetter[static_cast<unsigned char>(moves[t])];
    if (way == noWay) return {Outcome::nonMove, t, box};  // a walk under way meets a letter that is not a move
    const Box moved = runKernel(kernels, way, movedBox(way, box));
    if (!endWalksOnPlus(moved)) return {Outcome::otherPlus, t + 1, moved};
    box = shrink(moved, t % 4 == 0);
    if (boxes != nullptr) boxes->push_back(box);
  }
  if (box.empty()) return {};
  return {Outcome::movesRunOut, moves.size(), box};
}

// ---- Single walks, before the layout exists ---------------------------------------

// The walk from stored cell `start` by the walk rule, over the stored cells;
// true when it ends on the exit. Adds the moves it made to `steps`.
bool walkEndsOnExit(std::uint64_t start, const std::string& moves, std::uint64_t& steps) {
  Cell at = cellOfIndex(start);
  for (const char move : moves) {
    ++steps;
    Cell to = at;
    switch (move) {
      case 'N': --to.first; break;
      case 'S': ++to.first; break;
      case 'E': ++to.second; break;
      case 'W': --to.second; break;
      default: return false;
    }
    if (!insideGrid(to.first, to.second)) continue;
    const std::uint64_t i = cellIndex(to.first, to.second);
    if (i == noIndex || !testBit(openBits, i)) continue;
    at = to;
    if (testBit(plusBits, i)) return at == exitCell;
  }
  return false;  // a start is not an exit, so a walk still under way is not on it
}

// The first start at cell index `from` or later, or noIndex.
std::uint64_t nextStart(std::uint64_t from) {
  std::size_t w = static_cast<std::size_t>(from >> 6);
  if (w >= startBits.size()) return noIndex;
  Word bits = startBits[w] & (~Word{0} << (from & 63));
  while (bits == 0) {
    if (++w >= startBits.size()) return noIndex;
    bits = startBits[w];
  }
  return static_cast<std::uint64_t>(w) * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits));
}

std::uint64_t lastStart() {
  for (std::size_t w = startBits.size(); w-- > 0;) {
    if (startBits[w] != 0) return static_cast<std::uint64_t>(w) * 64 + 63 - static_cast<std::uint64_t>(__builtin_clzll(startBits[w]));
  }
  return noIndex;
}

enum class Early { rejected, accepted, undecided };

// Walks a few starts on their own: the first, the last, some spread over the
// grid, then the next ones in row-major order for a small share of what the
// all-at-once walk would cost. Most rejections end here at the price of a few
// walks, and a small maze is judged whole. `failing` gets the start that failed.
bool singleWalksFirst = true;

Early walkSomeAlone(const std::string& moves, std::uint64_t layoutWords, std::uint64_t& failing) {
  if (!singleWalksFirst) return nextStart(0) == noIndex ? Early::accepted : Early::undecided;
  const std::uint64_t first = nextStart(0);
  if (first == noIndex) return Early::accepted;
  std::uint64_t steps = 0;
  auto fails = [&](std::uint64_t start) {
    if (walkEndsOnExit(start, moves, steps)) return false;
    failing = start;
    return true;
  };
  if (fails(first)) return Early::rejected;
  const std::uint64_t last = lastStart();
  if (last != first && fails(last)) return Early::rejected;
  constexpr std::uint64_t spread = 16;
  for (std::uint64_t k = 1; k < spread; ++k) {
    const std::uint64_t start = nextStart(storedCells / spread * k);
    if (start != noIndex && start != last && fails(start)) return Early::rejected;
  }
  const std::uint64_t budget = std::max<std::uint64_t>(8 * moves.size(), moves.size() * layoutWords / 256);
  for (std::uint64_t start = nextStart(first + 1); start != noIndex; start = nextStart(start + 1)) {
    if (steps >= budget) return Early::undecided;
    if (fails(start)) return Early::rejected;
  }
  return Early::accepted;  // every start walked
}

std::uint64_t plannedWords() { return endWord + stride; }

// ---- Back from a failure to its starts ----------------------------------------------
//
// The cells from which one move leads into the set X: a cell p goes to
// p + d when that cell is open and stays otherwise. Only open cells that are
// not "+" count: a walk under way never stands on one.

MOVE_BODY alongForwardBack(Word* x, const Word* o, const Word* p, std::size_t s, const Box& box) {
  for (std::size_t l = box.l0; l < box.l1; ++l) {
    const std::size_t a = wordAt(l, box.c0);
    for (std::size_t k = a; k < a + (box.c1 - box.c0); ++k) {
      const Word openAhead = (o[k] >> 1) | (o[k + 1] << 63);
      const Word ahead = (x[k] >> 1) | (x[k + 1] << 63);
      x[k] = ((openAhead & ahead) | (~openAhead & x[k])) & o[k] & ~p[k];
    }
  }
  (void)s;
}

MOVE_BODY alongBackBack(Word* x, const Word* o, const Word* p, std::size_t s, const Box& box) {
  for (std::size_t l = box.l0; l < box.l1; ++l) {
    const std::size_t a = wordAt(l, box.c0);
    for (std::size_t k = a + (box.c1 - box.c0); k-- > a;) {
      const Word openAhead = (o[k] << 1) | (o[k - 1] >> 63);
      const Word ahead = (x[k] << 1) | (x[k - 1] >> 63);
      x[k] = ((openAhead & ahead) | (~openAhead & x[k])) & o[k] & ~p[k];
    }
  }
  (void)s;
}

MOVE_BODY acrossForwardBack(Word* x, const Word* o, const Word* p, std::size_t s, const Box& box) {
  for (std::size_t l = box.l0; l < box.l1; ++l) {
    const std::size_t a = wordAt(l, box.c0);
    for (std::size_t k = a; k < a + (box.c1 - box.c0); ++k) {
      x[k] = ((o[k + s] & x[k + s]) | (~o[k + s] & x[k])) & o[k] & ~p[k];
    }
  }
}

MOVE_BODY acrossBackBack(Word* x, const Word* o, const Word* p, std::size_t s, const Box& box) {
  for (std::size_t l = box.l1; l-- > box.l0;) {
    const std::size_t a = wordAt(l, box.c0);
    for (std::size_t k = a; k < a + (box.c1 - box.c0); ++k) {
      x[k] = ((o[k - s] & x[k - s]) | (~o[k - s] & x[k])) & o[k] & ~p[k];
    }
  }
}

Box intersect(const Box& a, const Box& b) {
  Box box{std::max(a.l0, b.l0), std::min(a.l1, b.l1), std::max(a.c0, b.c0), std::min(a.c1, b.c1)};
  return box.empty() ? Box{} : box;
}

void clearOutside(const Box& old, const Box& kept) {
  for (std::size_t l = old.l0; l < old.l1; ++l) {
    for (std::size_t c = old.c0; c < old.c1; ++c) {
      if (!(kept.l0 <= l && l < kept.l1 && kept.c0 <= c && c < kept.c1)) here[wordAt(l, c)] = 0;
    }
  }
}

// The starts whose walks are in `here`, within `box`, after `time` moves,
// traced back to time 0: the first of them in row-major order. Every word
// of `here` outside the box must be zero.
Cell traceBack(const std::string& moves, std::size_t time, Box box, const std::vector<Box>& boxes) {
  Word* x = here.data();
  const Word* o = open.data();
  const Word* p = plusCells.data();
  for (std::size_t t = time; t-- > 0;) {
    const Way way = wayOfLetter[static_cast<unsigned char>(moves[t])];
    // The cells leading into the box lie within it grown against the move,
    // and within the walks' box before the move.
    Box from = box;
    switch (way) {
      case alongForward: from.c0 = from.c0 > 0 ? from.c0 - 1 : 0; break;
      case alongBack: from.c1 = std::min(from.c1 + 1, stride - 1); break;
      case acrossForward: from.l0 = from.l0 > 0 ? from.l0 - 1 : 0; break;
      case acrossBack: from.l1 = std::min(from.l1 + 1, lines); break;
      case noWay: break;
    }
    from = intersect(from, boxes[t]);
    if (from.empty()) return noCell;
    switch (way) {
      case alongForward: alongForwardBack(x, o, p, stride, from); break;
      case alongBack: alongBackBack(x, o, p, stride, from); break;
      case acrossForward: acrossForwardBack(x, o, p, stride, from); break;
      case acrossBack: acrossBackBack(x, o, p, stride, from); break;
      case noWay: break;
    }
    clearOutside(box, from);
    box = from;
  }
  Cell best = noCell;
  for (std::size_t l = box.l0; l < box.l1; ++l) {
    for (std::size_t c = box.c0; c < box.c1; ++c) {
      const std::size_t k = wordAt(l, c);
      for (Word bits = x[k]; bits != 0; bits &= bits - 1) {
        const Cell cell = cellOfBit(static_cast<std::uint64_t>(k) * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
        if (cellAt(cell.first, cell.second) != '.') continue;
        if (best == noCell || cell < best) best = cell;
      }
    }
  }
  return best;
}

}  // namespace

int failingStartSearches = 0;

bool avx2Available() { return bestPath() == SimdPath::avx2; }
void forceSimdPath(SimdPath path) { simdPath = path; }
void walkSomeStartsAlone(bool on) { singleWalksFirst = on; }
SimdPath simdPathInUse() { return simdPath; }

bool everyWalkEndsOnExit(const std::string& moves) {
  const bool laidOut = planLayout();
  std::uint64_t failing = noIndex;
  const Early early = walkSomeAlone(moves, laidOut ? plannedWords() : storedCells, failing);
  if (early != Early::undecided) return early == Early::accepted;
  if (!laidOut) {
    // Rows of very different lengths: each start on its own, over the stored cells.
    std::uint64_t steps = 0;
    for (std::uint64_t start = nextStart(0); start != noIndex; start = nextStart(start + 1)) {
      if (!walkEndsOnExit(start, moves, steps)) return false;
    }
    return true;
  }
  setWays();
  buildLayout();
  return walkAll(moves, nullptr).outcome == Outcome::allOnExit;
}

Cell failingStart(const std::string& moves) {
  const bool laidOut = planLayout();
  std::uint64_t failing = noIndex;
  const Early early = walkSomeAlone(moves, laidOut ? plannedWords() : storedCells, failing);
  if (early == Early::rejected) return cellOfIndex(failing);
  if (early == Early::accepted) return noCell;
  if (!laidOut) return firstFailingStartOneByOne(moves);
  setWays();
  buildLayout();
  std::vector<Box> boxes;
  const Failure failure = walkAll(moves, &boxes);
  if (failure.outcome == Outcome::allOnExit) return noCell;
  if (failure.outcome == Outcome::otherPlus) {
    // Only the walks on a "+" other than the exit failed.
    const Word exitMask = exitBit == noIndex ? 0 : Word{1} << (exitBit & 63);
    for (std::size_t l = failure.box.l0; l < failure.box.l1; ++l) {
      for (std::size_t c = failure.box.c0; c < failure.box.c1; ++c) {
        const std::size_t k = wordAt(l, c);
        here[k] &= plusCells[k];
        if (exitBit != noIndex && k == (exitBit >> 6)) here[k] &= ~exitMask;
      }
    }
  }
  const Cell start = traceBack(moves, failure.time, failure.box, boxes);
  // Exact by construction; the plain walk confirms it, and the plain search
  // stands in should it ever not.
  if (start != noCell && walk(start, moves) != exitCell) return start;
  ++failingStartSearches;
  return firstFailingStartOneByOne(moves);
}
