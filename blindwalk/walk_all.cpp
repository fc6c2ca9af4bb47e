#include "walk_all.h"

#include "box_walk.h"
#include "layout.h"
#include "trace_back.h"
#include "walk_each.h"
#include "walk_rule.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// Starts walked alone before the layout is built: the first, the last and
// this many spread evenly over the stored cells (a rejection is often near
// an edge or spread over the grid)...
constexpr std::uint64_t spreadStarts = 16;
// ...then the next ones in row-major order, for at least this many answers'
// worth of single moves...
constexpr std::uint64_t leastSingleWalks = 8;
// ...or for one word of layout in this many, per move: a small share of
// what the all-at-once walk would cost.
constexpr std::uint64_t layoutWordsPerSingleMove = 256;

// A single walk's move costs about as much as moving this many words of
// the layout: with fewer starts than the layout's words over this, walking
// them one by one is the faster way.
constexpr std::uint64_t wordsPerSingleMove = 4;

// A failing band's part that is walked recording, for the trace back: at
// most this many columns of one row.
constexpr std::int32_t tracedColumns = 4096;

// The walk from stored cell `start`; true when it ends on the exit. Adds
// the characters it examined to `steps`; `failing` gets the start where it
// fails. The maze comes as a parameter, not as a member: the walk's loop
// then reads it with no load of the reference after each call in it.
[[gnu::noinline]] bool singleWalkEndsOnExit(const Maze& maze, std::uint64_t start, const std::string& moves,
                                            std::uint64_t& steps, Cell& failing) {
  const Cell cell = maze.cellOfIndex(start);
  const WalkEnd end = walkByRule(maze, cell, moves.data(), moves.size());
  steps += end.move;
  if (end.why == WalkEnd::Why::enteredPlus && end.position == maze.exitCell) return true;
  failing = cell;
  return false;
}

// One judging's walks over one maze, with the options they run with and
// what they note for an explanation.
struct Walks {
  const Maze& maze;
  const WalkOptions& options;
  WalkNotes& notes;

  // The walk from stored cell `start`; true when it ends on the exit. Adds
  // the characters it examined to `steps`.
  bool startEndsOnExit(std::uint64_t start, const std::string& moves, std::uint64_t& steps) {
    return singleWalkEndsOnExit(maze, start, moves, steps, notes.seenFailing);
  }

  // The first start at cell index `from` or later, or noIndex.
  std::uint64_t nextStart(std::uint64_t from) {
    std::size_t w = static_cast<std::size_t>(from >> 6);
    if (w >= maze.startBits.size()) return noIndex;
    Word bits = maze.startBits[w] & (~Word{0} << (from & 63));
    while (bits == 0) {
      if (++w >= maze.startBits.size()) return noIndex;
      bits = maze.startBits[w];
    }
    return static_cast<std::uint64_t>(w) * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits));
  }

  std::uint64_t lastStart() {
    for (std::size_t w = maze.startBits.size(); w-- > 0;) {
      if (maze.startBits[w] != 0) {
        return static_cast<std::uint64_t>(w) * 64 + 63 - static_cast<std::uint64_t>(__builtin_clzll(maze.startBits[w]));
      }
    }
    return noIndex;
  }

  std::uint64_t singleMoveBudget(const std::string& moves, std::uint64_t layoutWords) {
    return std::max<std::uint64_t>(leastSingleWalks * moves.size(), moves.size() * layoutWords / layoutWordsPerSingleMove);
  }

  // Walks a few starts on their own: most rejections end here at the price of
  // a few walks, and a small maze is judged whole.
  FewWalks walkSomeAlone(const std::string& moves, std::uint64_t layoutWords) {
    const std::uint64_t first = nextStart(0);
    if (first == noIndex) return FewWalks::accepted;
    if (!options.someStartsAlone) return FewWalks::undecided;
    std::uint64_t steps = 0;
    if (!startEndsOnExit(first, moves, steps)) return FewWalks::rejected;
    const std::uint64_t last = lastStart();
    if (last != first && !startEndsOnExit(last, moves, steps)) return FewWalks::rejected;
    for (std::uint64_t k = 1; k < spreadStarts; ++k) {
      const std::uint64_t start = nextStart(maze.storedCells / spreadStarts * k);
      if (start != noIndex && start != last && !startEndsOnExit(start, moves, steps)) return FewWalks::rejected;
    }
    const std::uint64_t budget = singleMoveBudget(moves, layoutWords);
    for (std::uint64_t start = nextStart(first + 1); start != noIndex; start = nextStart(start + 1)) {
      if (steps >= budget) return FewWalks::undecided;
      if (!startEndsOnExit(start, moves, steps)) return FewWalks::rejected;
    }
    return FewWalks::accepted;  // every start walked
  }

  // The first starts in row-major order, alone, for a few answers' worth of
  // moves: the first that fails is the answer. `failing` gets it, or noCell
  // when all end on the exit; `next` the first start not walked.
  bool firstStartsAlone(const std::string& moves, Cell& failing, std::uint64_t& next) {
    failing = noCell;
    next = nextStart(0);
    if (!options.someStartsAlone) return next == noIndex;
    const std::uint64_t budget = leastSingleWalks * moves.size();
    std::uint64_t steps = 0;
    for (std::uint64_t start = next; start != noIndex; start = nextStart(start + 1)) {
      next = start;
      if (steps >= budget) return false;
      if (!startEndsOnExit(start, moves, steps)) {
        failing = maze.cellOfIndex(start);
        return true;
      }
    }
    return true;
  }

  // True when there are at least `wanted` starts.
  bool startsReach(std::uint64_t wanted) {
    std::uint64_t count = 0;
    for (std::size_t w = 0; w < maze.startBits.size() && count < wanted; ++w) {
      count += static_cast<std::uint64_t>(__builtin_popcountll(maze.startBits[w]));
    }
    return count >= wanted;
  }

  // After planLayout: false when walking the starts one by one costs less
  // time than the layout.
  bool layoutWorthIt(const Layout& layout) {
    const std::uint64_t lineWords = static_cast<std::uint64_t>(layout.lines) * layout.stride;
    return startsReach((lineWords + wordsPerSingleMove - 1) / wordsPerSingleMove);
  }

  // ---- Bands of rows --------------------------------------------------------------
  //
  // Where the layout of the whole grid costs too much memory, the starts are
  // walked a band of rows at a time, each band all at once over a layout of
  // only the box its walks can reach: a walk moves one cell per letter at
  // most, so it stays within as many rows north of its start as the answer
  // has N, and so on. The explanation walks bands too, the first ones small,
  // so that a failing start near the top is found at the price of a few rows.

  // How far a walk can get from its start: one cell per letter, and no
  // further than the first character that is not a move.
  struct Reach {
    std::int32_t north = 0, south = 0, west = 0, east = 0;
};

static Reach reachOf(const std::string& moves) {
  Reach reach;
  for (const char move : moves) {
    switch (move) {
      case 'N': ++reach.north; break;
      case 'S': ++reach.south; break;
      case 'W': ++reach.west; break;
      case 'E': ++reach.east; break;
      default: return reach;
    }
  }
  return reach;
}

// The longest of the rows [from, to).
std::int32_t widestRow(std::int32_t from, std::int32_t to) {
  if (from >= to) return 0;
  std::int32_t widest = 0;
  for (auto k = static_cast<std::size_t>(&maze.runOfRow(from) - maze.rowRuns.data()); k < maze.rowRuns.size() && maze.rowRuns[k].firstRow < to;
       ++k) {
    widest = std::max(widest, maze.rowRuns[k].length);
  }
  return widest;
}

// The box the walks from the starts of rows [from, to), columns [column,
// columnEnd), can reach.
GridBox bandBox(std::int32_t from, std::int32_t to, const Reach& reach, std::int32_t column = 0,
                std::int32_t columnEnd = INT32_MAX) {
  GridBox box;
  box.startRow0 = from;
  box.startRow1 = to;
  box.startColumn0 = column;
  box.startColumn1 = columnEnd;
  box.r0 = std::max(0, from - reach.north);
  box.r1 = static_cast<std::int32_t>(std::min<std::int64_t>(maze.storedRows, std::int64_t{to} + reach.south));
  box.c0 = std::max(0, column - reach.west);
  const std::int64_t startsEnd = std::min(widestRow(from, to), columnEnd);
  box.c1 = static_cast<std::int32_t>(std::min<std::int64_t>(widestRow(box.r0, box.r1), startsEnd + reach.east));
  return box;
}

std::uint64_t memoryAllowed() { return std::min(layoutMemoryAllowed(maze), options.layoutMemory); }

bool bandFits(std::int32_t from, std::int32_t to, const Reach& reach, bool fewPlusWords) {
  Layout layout;
  planBoxLayout(layout, bandBox(from, to, reach));
  return layoutBytes(layout, fewPlusWords) <= memoryAllowed();
}

// The end of the widest band from row `from` whose layout the memory rule
// allows, one row at least, and no further than `limit`.
std::int32_t widestBandEnd(std::int32_t from, std::int32_t limit, const Reach& reach, bool fewPlusWords) {
  std::int32_t fits = from + 1;  // bands only grow with their rows
  std::int64_t step = 1;
  while (fits < limit && bandFits(from, static_cast<std::int32_t>(std::min<std::int64_t>(limit, fits + step)), reach,
                                  fewPlusWords)) {
    fits = static_cast<std::int32_t>(std::min<std::int64_t>(limit, fits + step));
    step *= 2;
  }
  for (step /= 2; step > 0; step /= 2) {
    const auto to = static_cast<std::int32_t>(std::min<std::int64_t>(limit, fits + step));
    if (to > fits && bandFits(from, to, reach, fewPlusWords)) fits = to;
  }
  return fits;
}

// The end of the first band from row `from` holding at least `wanted` starts, or `limit`.
std::int32_t bandEndHolding(std::int32_t from, std::int32_t limit, std::uint64_t wanted) {
  std::uint64_t held = 0;
  std::int32_t to = from;
  while (to < limit && held < wanted) {
    const std::uint64_t begin = firstCellOfRow(maze, to);
    const std::uint64_t end = firstCellOfRow(maze, to + 1);
    for (std::uint64_t i = begin; i < end; i = (i | 63) + 1) {
      const Word bits = maze.startBits[static_cast<std::size_t>(i >> 6)] >> (i & 63);
      const std::uint64_t span = std::min<std::uint64_t>(64 - (i & 63), end - i);
      held += static_cast<std::uint64_t>(__builtin_popcountll(span == 64 ? bits : bits & ((Word{1} << span) - 1)));
    }
    ++to;
  }
  return to;
}

// The row of the first start in row `from` or later, or storedRows.
std::int32_t nextStartRow(std::int32_t from) {
  if (from >= maze.storedRows) return maze.storedRows;
  const std::uint64_t start = nextStart(firstCellOfRow(maze, from));
  return start == noIndex ? maze.storedRows : maze.cellOfIndex(start).first;
}

// Lays out the band of rows [from, to); where its memory cannot be had,
// narrower bands down to one row. False when not even one row's can.
bool layOutBand(Layout& layout, std::int32_t from, std::int32_t& to, const Reach& reach, std::int32_t column = 0,
                std::int32_t columnEnd = INT32_MAX) {
  for (;;) {
    planBoxLayout(layout, bandBox(from, to, reach, column, columnEnd));
    layoutFitsMemory(maze, layout);  // lists the "+" words of the box
    if (buildLayout(maze, layout)) return true;
    if (to == from + 1) return false;
    to = from + (to - from) / 2;
  }
}

// The column after the `wanted`-th start of row r from column `from` on, or
// the row's length when it holds no more.
std::int32_t columnAfterStarts(std::int32_t r, std::int32_t from, std::uint64_t wanted) {
  const std::uint64_t base = firstCellOfRow(maze, r);
  const std::uint64_t end = firstCellOfRow(maze, r + 1);
  std::uint64_t held = 0;
  for (std::uint64_t i = base + static_cast<std::uint64_t>(from); i < end; i = (i | 63) + 1) {
    Word bits = maze.startBits[static_cast<std::size_t>(i >> 6)] >> (i & 63);
    const std::uint64_t span = std::min<std::uint64_t>(64 - (i & 63), end - i);
    if (span < 64) bits &= (Word{1} << span) - 1;
    const auto count = static_cast<std::uint64_t>(__builtin_popcountll(bits));
    if (held + count >= wanted) {
      for (; held + 1 < wanted; ++held) bits &= bits - 1;
      return static_cast<std::int32_t>(i + static_cast<std::uint64_t>(__builtin_ctzll(bits)) + 1 - base);
    }
    held += count;
  }
  return static_cast<std::int32_t>(end - base);
}

bool everyWalkEndsOnExitByBands(const std::string& moves, bool fewPlusWords) {
  const Reach reach = reachOf(moves);
  for (std::int32_t from = nextStartRow(0); from < maze.storedRows; from = nextStartRow(from)) {
    std::int32_t to = widestBandEnd(from, maze.storedRows, reach, fewPlusWords);
    Layout layout;
    if (!layOutBand(layout, from, to, reach)) throw std::bad_alloc();
    if (walkAllStarts(layout, moves).end != WalksEnd::allOnExit) return false;
    from = to;
  }
  return true;
}

Cell startSeenFailing(const std::string& moves) {
  const Cell cell = notes.seenFailing;
  if (cell == noCell || !maze.insideGrid(cell.first, cell.second) || maze.cellAt(cell.first, cell.second) != '.') return noCell;
  return walkEndsOnExit(maze, cell, moves.data(), moves.size()) ? noCell : cell;
}

// The first failing start of the cells [from, end), walked one by one.
Cell firstFailingAmong(const std::string& moves, std::uint64_t from, std::uint64_t end) {
  for (std::uint64_t start = nextStart(from); start != noIndex && start < end; start = nextStart(start + 1)) {
    const Cell cell = maze.cellOfIndex(start);
    if (!walkEndsOnExit(maze, cell, moves.data(), moves.size())) return cell;
  }
  return noCell;
}

// True when every walk from the starts of rows [from, to), columns [column,
// columnEnd), ends on the exit, by judging's walk (pairs of moves, no
// record); `to` may come back smaller where memory runs short for the band.
// False with `laidOut` false when not even one row can be laid out.
bool bandPasses(const std::string& moves, const Reach& reach, std::int32_t from, std::int32_t& to,
                std::int32_t column, std::int32_t columnEnd, bool& laidOut) {
  Layout layout;
  laidOut = layOutBand(layout, from, to, reach, column, columnEnd);
  return laidOut && walkAllStarts(layout, moves).end == WalksEnd::allOnExit;
}

// The words of the layout of the band of rows [from, to), columns [column, columnEnd).
std::uint64_t bandWords(const Reach& reach, std::int32_t from, std::int32_t to, std::int32_t column,
                        std::int32_t columnEnd) {
  Layout planned;
  planBoxLayout(planned, bandBox(from, to, reach, column, columnEnd));
  return static_cast<std::uint64_t>(planned.lines) * planned.stride;
}

// Makes the walks under way of a layout laid out for a band the starts of
// rows [from, to), columns [column, columnEnd), within that band, as
// buildLayout lays them out: a part of the band is walked again over the
// band's layout, which costs no second layout of about the same box.
void startPartAgain(Layout& layout, std::int32_t from, std::int32_t to, std::int32_t column,
                    std::int32_t columnEnd) {
  std::fill(layout.walks.begin(), layout.walks.end(), Word{0});
  GridBox& box = layout.box;
  box.startRow0 = from;
  box.startRow1 = to;
  box.startColumn0 = column;
  box.startColumn1 = columnEnd;
  for (std::int32_t r = from; r < to; ++r) {
    const std::uint64_t base = firstCellOfRow(maze, r);
    const std::uint64_t length = firstCellOfRow(maze, r + 1) - base;
    const auto end = std::min<std::uint64_t>({length, static_cast<std::uint64_t>(box.c1),
                                              static_cast<std::uint64_t>(columnEnd)});
    for (auto c = static_cast<std::uint64_t>(box.c0); c < end; c += 64) {
      Word s = storedCellsFrom(maze.startBits, base + c);
      const std::uint64_t count = std::min<std::uint64_t>(64, end - c);
      if (count < 64) s &= (Word{1} << count) - 1;
      if (static_cast<std::uint64_t>(column) > c) {
        const std::uint64_t skip = static_cast<std::uint64_t>(column) - c;
        s &= skip >= 64 ? 0 : ~Word{0} << skip;
      }
      if (s == 0) continue;
      if (!layout.transposed) {
        layout.walks[static_cast<std::size_t>(layout.bitOfCell(r, static_cast<std::int32_t>(c)) >> 6)] = s;
        continue;
      }
      for (; s != 0; s &= s - 1) {
        const auto at = layout.bitOfCell(r, static_cast<std::int32_t>(c) + __builtin_ctzll(s));
        layout.walks[static_cast<std::size_t>(at >> 6)] |= Word{1} << (at & 63);
      }
    }
  }
}

// The first failing start of a band where some walk fails: halved while it
// holds several rows, then, within its row, while it holds many columns,
// each first half judged; the part left is walked again recording its boxes
// and traced back. Every part is walked over the band's one layout. That
// costs about one more judging of the band.
Cell firstFailingInBand(const std::string& moves, const Reach& reach, std::vector<Box>& boxes, std::int32_t from,
                        std::int32_t to, std::int32_t column, std::int32_t columnEnd) {
  Layout layout;
  std::int32_t laidTo = to;
  if (!layOutBand(layout, from, laidTo, reach, column, columnEnd) || laidTo != to) {
    // The band's walks were judged over this layout a moment ago, or it
    // holds the start judging saw fail; where its memory is not there, that
    // start stands.
    return startSeenFailing(moves);
  }
  const auto passes = [&](std::int32_t r0, std::int32_t r1, std::int32_t c0, std::int32_t c1) {
    startPartAgain(layout, r0, r1, c0, c1);
    return walkAllStarts(layout, moves).end == WalksEnd::allOnExit;
  };
  while (to - from > 1) {
    const std::int32_t mid = from + (to - from) / 2;
    if (passes(from, mid, 0, INT32_MAX)) {
      from = mid;
    } else {
      to = mid;
    }
  }
  const auto length = static_cast<std::int32_t>(firstCellOfRow(maze, from + 1) - firstCellOfRow(maze, from));
  columnEnd = std::min(columnEnd, length);
  while (columnEnd - column > tracedColumns) {
    const std::int32_t mid = column + (columnEnd - column) / 2;
    if (passes(from, from + 1, column, mid)) {
      column = mid;
    } else {
      columnEnd = mid;
    }
  }
  startPartAgain(layout, from, from + 1, column, columnEnd);
  bool anyFailed = false;
  const BoxWalk walked = walkAllStartsRecording(layout, moves, boxes, anyFailed);
  if (anyFailed) {
    const Cell start = firstFailingStartTracedBack(maze, layout, moves, walked, boxes);
    // Exact by construction; the walk rule confirms that it fails, and the
    // plain search of the part stands in should it ever not.
    if (start != noCell && !walkEndsOnExit(maze, start, moves.data(), moves.size())) return start;
  }
  ++notes.failingStartSearches;
  const std::uint64_t base = firstCellOfRow(maze, from);
  return firstFailingAmong(moves, base + static_cast<std::uint64_t>(column), base + static_cast<std::uint64_t>(columnEnd));
}

// Bands in row-major order from cell `first` on, each walked all at once by
// judging's walk; the first band where a walk fails is searched for its first
// failing start (firstFailingInBand). Bands start at a few starts and double
// (a band within one row where a row holds more), until they have cost half
// the layout of the whole grid: the next band then takes all the memory rule
// allows. The start judging saw fail ends the search: its band fails.
Cell firstFailingStartByBands(const std::string& moves, Layout& whole, Cell first) {
  layoutFitsMemory(maze, whole);
  const std::uint64_t wholeWords = static_cast<std::uint64_t>(whole.lines) * whole.stride;
  const Reach reach = reachOf(moves);
  const Cell seen = startSeenFailing(moves);
  std::uint64_t spent = 0;
  std::uint64_t wanted = 64;
  std::vector<Box> boxes;
  try {
    boxes.reserve(moves.size() + 1);
  } catch (const std::bad_alloc&) {
    return seen;
  }
  std::int32_t from = first.first;
  std::int32_t column = first.second;  // the first column of row `from` not walked yet
  while (from < maze.storedRows) {
    std::int32_t to = widestBandEnd(from, maze.storedRows, reach, whole.fewPlusWords);
    const bool small = spent < wholeWords / 2;
    if (small) to = bandEndHolding(from, to, wanted);
    if (seen != noCell && seen.first < to) to = seen.first + 1;
    const auto length = static_cast<std::int32_t>(firstCellOfRow(maze, from + 1) - firstCellOfRow(maze, from));
    std::int32_t columnEnd = INT32_MAX;
    if (column > 0 || (small && to == from + 1)) {
      to = from + 1;
      columnEnd = small ? columnAfterStarts(from, column, wanted) : length;
      if (columnEnd >= length && column == 0) columnEnd = INT32_MAX;
    }
    const bool holdsSeen = seen != noCell && seen.first >= from && seen.first < to &&
                           (columnEnd == INT32_MAX || (seen.first == from && seen.second >= column && seen.second < columnEnd));
    bool laidOut = true;
    if (holdsSeen || !bandPasses(moves, reach, from, to, column, columnEnd, laidOut)) {
      if (!laidOut) return seen;
      return firstFailingInBand(moves, reach, boxes, from, to, column, columnEnd);
    }
    spent += bandWords(reach, from, to, column, columnEnd);
    wanted *= 2;
    if (columnEnd < length) {
      column = columnEnd;
    } else {
      column = 0;
      from = nextStartRow(to);
    }
  }
  return seen;
}

};

}  // namespace

FewWalks walkFewStartsAlone(const Maze& maze, const std::string& moves, Layout& layout, const WalkOptions& options,
                            WalkNotes* notes) {
  WalkNotes unread;
  Walks walks{maze, options, notes != nullptr ? *notes : unread};
  planLayout(maze, layout);
  return walks.walkSomeAlone(moves, layout.words());
}

bool everyWalkAfterTheFewEndsOnExit(const Maze& maze, const std::string& moves, Layout& layout,
                                    const WalkOptions& options, WalkNotes* notes) {
  WalkNotes unread;
  Walks walks{maze, options, notes != nullptr ? *notes : unread};
  // Where there are few starts, each is walked on its own; where the layout
  // of the whole grid would cost too much, or its memory is not there, the
  // starts are walked a band of rows at a time.
  if (!walks.layoutWorthIt(layout)) return everyWalkEndsOnExitOneByOne(maze, moves);
  const bool fits = layoutFitsMemory(maze, layout) && layoutBytes(layout, layout.fewPlusWords) <= walks.memoryAllowed();
  if (!fits || !buildLayout(maze, layout)) return walks.everyWalkEndsOnExitByBands(moves, layout.fewPlusWords);
  return walkAllStarts(layout, moves).end == WalksEnd::allOnExit;
}

bool everyWalkEndsOnExit(const Maze& maze, const std::string& moves, const WalkOptions& options, WalkNotes* notes) {
  Layout layout;
  const FewWalks few = walkFewStartsAlone(maze, moves, layout, options, notes);
  if (few != FewWalks::undecided) return few == FewWalks::accepted;
  return everyWalkAfterTheFewEndsOnExit(maze, moves, layout, options, notes);
}

Cell failingStart(const Maze& maze, const std::string& moves, const WalkOptions& options, WalkNotes* notes) {
  WalkNotes unread;
  Walks walks{maze, options, notes != nullptr ? *notes : unread};
  Cell failing = noCell;
  std::uint64_t next = noIndex;
  if (walks.firstStartsAlone(moves, failing, next)) return failing;
  Layout whole;
  planLayout(maze, whole);
  if (!walks.layoutWorthIt(whole)) return firstFailingStartOneByOne(maze, moves);
  return walks.firstFailingStartByBands(moves, whole, maze.cellOfIndex(next));
}
