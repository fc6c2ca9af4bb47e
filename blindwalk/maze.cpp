#include "maze.h"

#include "line_fill.h"

#include <algorithm>
#include <deque>

Cell Maze::cellOfIndex(std::uint64_t i) const {
  const auto after = std::upper_bound(rowRuns.begin(), rowRuns.end(), i,
                                      [](std::uint64_t cell, const RowRun& run) { return cell < run.firstCell; });
  // Runs of empty rows hold no cell, so the run found is the last one starting at or before i with cells.
  auto run = after - 1;
  while (run->length == 0) --run;
  const std::uint64_t offset = i - run->firstCell;
  const auto length = static_cast<std::uint64_t>(run->length);
  return {run->firstRow + static_cast<std::int32_t>(offset / length), static_cast<std::int32_t>(offset % length)};
}

namespace {

// The fill of one maze, with what the fill over words keeps while it goes.
struct Fill {
  explicit Fill(Maze& m) : maze(m) {}
  Maze& maze;

// ---- The fill -------------------------------------------------------------------

// Cells a fill may still enter: passable and not yet reached (see markingCells).
inline Word enterable(std::size_t w) { return (maze.plusBits[w] | maze.startBits[w]) & ~maze.openBits[w]; }

// The first enterable cell in [from, to), or `to`.
std::uint64_t nextEnterable(std::uint64_t from, std::uint64_t to) {
  while (from < to) {
    const Word bits = enterable(static_cast<std::size_t>(from >> 6)) >> (from & 63);
    if (bits != 0) return std::min(to, from + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
    from = (from | 63) + 1;
  }
  return to;
}

// The first cell in [from, to) that is not enterable, or `to`.
std::uint64_t nextBlocked(std::uint64_t from, std::uint64_t to) {
  while (from < to) {
    const Word bits = ~enterable(static_cast<std::size_t>(from >> 6)) >> (from & 63);
    if (bits != 0) return std::min(to, from + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
    from = (from | 63) + 1;
  }
  return to;
}

// The first cell of the enterable stretch in [begin, to] that ends at `to`.
std::uint64_t stretchStart(std::uint64_t begin, std::uint64_t to) {
  std::uint64_t first = to;
  while (first > begin) {
    const std::uint64_t i = first - 1;
    const unsigned bit = static_cast<unsigned>(i & 63);
    // Bits 0 .. bit of the word, the ones below i's word position dropped.
    const Word blocked = ~enterable(static_cast<std::size_t>(i >> 6)) << (63 - bit);
    if (blocked != 0) return std::max(begin, i + 1 - static_cast<std::uint64_t>(__builtin_clzll(blocked)));
    first = i - bit;
  }
  return begin;
}

void markRange(std::uint64_t first, std::uint64_t end) {
  while (first < end) {
    const unsigned bit = static_cast<unsigned>(first & 63);
    const std::uint64_t stop = std::min(end, (first | 63) + 1);
    const unsigned count = static_cast<unsigned>(stop - first);
    const Word mask = (count == 64 ? ~Word{0} : ((Word{1} << count) - 1)) << bit;
    maze.openBits[static_cast<std::size_t>(first >> 6)] |= mask;
    first = stop;
  }
}

// One run of cells of a row, filled at once: columns [first, end).
struct Run {
  std::int32_t row;
  std::int32_t first;
  std::int32_t end;
};

std::uint64_t rowBase(std::int32_t r, std::int32_t& length) {
  const RowRun& run = maze.runOfRow(r);
  length = run.length;
  return run.firstCell + static_cast<std::uint64_t>(r - run.firstRow) * static_cast<std::uint64_t>(run.length);
}

// Marks the whole enterable stretch of row r around column c, which must be enterable.
Run fillRun(std::int32_t r, std::int32_t c, std::uint64_t base, std::int32_t length) {
  const std::uint64_t at = base + static_cast<std::uint64_t>(c);
  const std::uint64_t first = stretchStart(base, at);
  const std::uint64_t end = nextBlocked(at, base + static_cast<std::uint64_t>(length));
  markRange(first, end);
  return {r, static_cast<std::int32_t>(first - base), static_cast<std::int32_t>(end - base)};
}

// ---- The fill over words, when all rows have one length ----------------------------
//
// Cell i's neighbours are i - 1 and i + 1 within its row and i - width and
// i + width, so a word of cells fills within itself by shifts (stopping at
// row edges), and hands what it reached to the words that hold its
// neighbours; a word is queued again whenever it gains cells.

std::uint64_t fillWidth = 0;
std::vector<Word> rowStartTable;  // the first-column mask of word k is entry k % size, for narrow rows
// Each word is queued once at a time: the stack never holds more than the
// words, kept as 32 bits each and set aside in one piece, so that it costs
// no more than an eighth of the cells' bits whatever the fill's order.
std::vector<std::uint32_t> pendingWords;
std::vector<std::uint8_t> wordQueued;

// The cells of word k that begin a row.
Word firstColumns(std::size_t k) {
  if (!rowStartTable.empty()) return rowStartTable[k % rowStartTable.size()];
  const std::uint64_t begin = static_cast<std::uint64_t>(k) * 64;
  Word mask = 0;
  for (std::uint64_t s = (begin + fillWidth - 1) / fillWidth * fillWidth; s < begin + 64; s += fillWidth) {
    mask |= Word{1} << (s - begin);
  }
  return mask;
}

// The fill inside one word, as a parallel prefix (the way a chess engine
// slides pieces along a bitboard): `gen` holds the cells reached so far, and
// `pro` the cells a step of `shift` bits toward higher bits (spreadUp) may
// enter. Each round doubles the distance d: a reached cell reaches the cell d
// bits on when that cell may be entered, and `pro` keeps only cells whose
// whole run of d steps back may be entered, so after log2(64) rounds `gen`
// has spread along every unbroken run of enterable cells. spreadDown is the
// same toward lower bits. With shift 1 that is along a row (the first or the
// last column of each row left out of `pro`, so a run never wraps into the
// next row); with shift = the row width it is across rows that share a word.
static Word spreadUp(Word gen, Word pro, unsigned shift) {
  for (unsigned d = shift; d < 64; d *= 2) {
    gen |= pro & (gen << d);
    pro &= pro << d;
  }
  return gen;
}
static Word spreadDown(Word gen, Word pro, unsigned shift) {
  for (unsigned d = shift; d < 64; d *= 2) {
    gen |= pro & (gen >> d);
    pro &= pro >> d;
  }
  return gen;
}

void queueWord(std::size_t w) {
  if (wordQueued[w]) return;
  wordQueued[w] = 1;
  pendingWords.push_back(static_cast<std::uint32_t>(w));
}

// Adds cells `bits` placed at cell index `at` on (bit j is cell at + j) to
// what is reached, where they are enterable.
void offerCells(std::int64_t at, Word bits) {
  if (at < 0) {
    if (at <= -64) return;
    bits >>= static_cast<unsigned>(-at);
    at = 0;
  }
  const auto w = static_cast<std::size_t>(at >> 6);
  const unsigned shift = static_cast<unsigned>(at & 63);
  const Word parts[2] = {bits << shift, shift != 0 ? bits >> (64 - shift) : 0};
  for (std::size_t j = 0; j < 2; ++j) {
    if (parts[j] == 0 || w + j >= maze.openBits.size()) continue;
    const Word gained = parts[j] & enterable(w + j);
    if (gained == 0) continue;
    maze.openBits[w + j] |= gained;
    queueWord(w + j);
  }
}

void fillEqualRows(std::uint64_t seed) {
  fillWidth = static_cast<std::uint64_t>(maze.rowRuns[0].length);
  rowStartTable.clear();
  if (fillWidth <= 64) {
    // The pattern of row starts repeats every fillWidth words.
    const std::size_t period = static_cast<std::size_t>(fillWidth);
    for (std::size_t k = 0; k < period; ++k) {
      const std::uint64_t begin = static_cast<std::uint64_t>(k) * 64;
      Word mask = 0;
      for (std::uint64_t s = (begin + fillWidth - 1) / fillWidth * fillWidth; s < begin + 64; s += fillWidth) {
        mask |= Word{1} << (s - begin);
      }
      rowStartTable.push_back(mask);
    }
  }
  const unsigned inWord = fillWidth < 64 ? static_cast<unsigned>(fillWidth) : 0;
  const auto width = static_cast<std::int64_t>(fillWidth);
  wordQueued.assign(maze.openBits.size(), 0);
  pendingWords.clear();
  pendingWords.reserve(maze.openBits.size());
  maze.openBits[static_cast<std::size_t>(seed >> 6)] |= Word{1} << (seed & 63);
  queueWord(static_cast<std::size_t>(seed >> 6));
  while (!pendingWords.empty()) {
    const std::size_t k = pendingWords.back();
    pendingWords.pop_back();
    wordQueued[k] = 0;
    const Word open = maze.plusBits[k] | maze.startBits[k];
    const Word first = firstColumns(k);
    const bool nextStartsRow = k + 1 >= maze.openBits.size() || (firstColumns(k + 1) & 1);
    const Word last = (first >> 1) | (Word{nextStartsRow} << 63);
    Word reached = maze.openBits[k];
    for (Word before = 0; before != reached;) {
      before = reached;
      reached = spreadUp(reached, open & ~first, 1);
      reached = spreadDown(reached, open & ~last, 1);
      if (inWord != 0) {
        reached = spreadUp(reached, open, inWord);
        reached = spreadDown(reached, open, inWord);
      }
    }
    maze.openBits[k] = reached;
    const auto at = static_cast<std::int64_t>(k) * 64;
    if ((reached >> 63) && !nextStartsRow) offerCells(at + 64, 1);
    if ((reached & 1) && !(first & 1)) offerCells(at - 1, 1);
    offerCells(at - width, reached);
    offerCells(at + width, reached);
  }
}

void markFrom(std::int32_t r, std::int32_t c);
};

}  // namespace

void Fill::markFrom(std::int32_t r, std::int32_t c) {
  const std::uint64_t at = maze.insideGrid(r, c) ? maze.cellIndex(r, c) : noIndex;
  if (at == noIndex || !((enterable(static_cast<std::size_t>(at >> 6)) >> (at & 63)) & 1)) return;
  // The word fill numbers its words in 32 bits.
  if (maze.rowRuns.size() == 1 && maze.openBits.size() <= UINT32_MAX) {
    if (!fillByLines(maze, at)) fillEqualRows(at);
    return;
  }
  std::int32_t length = 0;
  const std::uint64_t base = rowBase(r, length);
  // Runs are filled when found, so each is queued once; breadth first keeps
  // the queue to a front of runs rather than a whole grid's worth.
  std::deque<Run> pending{fillRun(r, c, base, length)};
  while (!pending.empty()) {
    const Run run = pending.front();
    pending.pop_front();
    for (const std::int32_t next : {run.row - 1, run.row + 1}) {
      if (next < 0 || next >= maze.storedRows) continue;
      std::int32_t nextLength = 0;
      const std::uint64_t nextBase = rowBase(next, nextLength);
      const std::uint64_t to = nextBase + static_cast<std::uint64_t>(std::min(run.end, nextLength));
      std::uint64_t i = nextBase + static_cast<std::uint64_t>(run.first);
      while ((i = nextEnterable(i, to)) < to) {
        pending.push_back(fillRun(next, static_cast<std::int32_t>(i - nextBase), nextBase, nextLength));
        i = nextBase + static_cast<std::uint64_t>(pending.back().end);
      }
    }
  }
}

namespace {

// While the fill runs, the cells' bits keep what it has reached in place, in
// combinations the stored maze never has: openBits holds the reached cells,
// and plusBits | startBits the cells that are not walls (an other character
// has both set). The maze is as it was when this ends, also by an exception,
// and `unreached` gets the first free cell left unmarked.
struct MarkingCells {
  MarkingCells(Maze& m, Cell& u) : maze(m), unreached(u) {
    for (std::size_t w = 0; w < maze.openBits.size(); ++w) {
      const Word other = maze.openBits[w] & ~(maze.plusBits[w] | maze.startBits[w]);
      maze.plusBits[w] |= other;
      maze.startBits[w] |= other;
      maze.openBits[w] = 0;
    }
  }
  ~MarkingCells() {
    unreached = noCell;
    const std::size_t words = maze.openBits.size();
    std::size_t w = 0;
    for (; w < words; ++w) {
      const Word left = maze.startBits[w] & ~maze.plusBits[w] & ~maze.openBits[w];
      if (left != 0) {
        unreached = maze.cellOfIndex(w * 64 + static_cast<std::uint64_t>(__builtin_ctzll(left)));
        break;
      }
      restore(w);
    }
    // Past the first cell left, a loop with no branch.
    for (; w < words; ++w) restore(w);
  }
  void restore(std::size_t w) {
    const Word other = maze.plusBits[w] & maze.startBits[w];
    maze.openBits[w] = maze.plusBits[w] | maze.startBits[w];
    maze.plusBits[w] &= ~other;
    maze.startBits[w] &= ~other;
  }
  MarkingCells(const MarkingCells&) = delete;
  MarkingCells& operator=(const MarkingCells&) = delete;
  Maze& maze;
  Cell& unreached;
};

}  // namespace

// A "+" past the last column still becomes the exit; the fill then reaches nothing.
void chooseExit(Maze& maze) { maze.exitCell = maze.firstPlus != noCell ? maze.firstPlus : Cell{0, 0}; }

bool buildReachability(Maze& maze) {
  chooseExit(maze);
  {
    const MarkingCells marking(maze, maze.unreached);
    if (maze.firstPlus != noCell) Fill(maze).markFrom(maze.firstPlus.first, maze.firstPlus.second);
  }
  return maze.unreached == noCell;
}

std::vector<Word> reachableCells(Maze& maze, std::int32_t r, std::int32_t c) {
  // Leaves what buildReachability found as it was.
  Cell unreached = noCell;
  const MarkingCells marking(maze, unreached);
  Fill(maze).markFrom(r, c);
  return maze.openBits;
}
