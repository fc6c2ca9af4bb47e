#include "walk_all.h"

#include "box_walk.h"
#include "engine_settings.h"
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

bool singleWalksFirst = true;

// The walk from stored cell `start`; true when it ends on the exit. Adds
// the characters it examined to `steps`.
bool startEndsOnExit(std::uint64_t start, const std::string& moves, std::uint64_t& steps) {
  const WalkEnd end = walkByRule(cellOfIndex(start), moves.data(), moves.size());
  steps += end.move;
  return end.why == WalkEnd::Why::enteredPlus && end.position == exitCell;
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
    if (startBits[w] != 0) {
      return static_cast<std::uint64_t>(w) * 64 + 63 - static_cast<std::uint64_t>(__builtin_clzll(startBits[w]));
    }
  }
  return noIndex;
}

std::uint64_t singleMoveBudget(const std::string& moves, std::uint64_t layoutWords) {
  return std::max<std::uint64_t>(leastSingleWalks * moves.size(), moves.size() * layoutWords / layoutWordsPerSingleMove);
}

enum class Early { rejected, accepted, undecided };

// Walks a few starts on their own: most rejections end here at the price of
// a few walks, and a small maze is judged whole.
Early walkSomeAlone(const std::string& moves, std::uint64_t layoutWords) {
  const std::uint64_t first = nextStart(0);
  if (first == noIndex) return Early::accepted;
  if (!singleWalksFirst) return Early::undecided;
  std::uint64_t steps = 0;
  if (!startEndsOnExit(first, moves, steps)) return Early::rejected;
  const std::uint64_t last = lastStart();
  if (last != first && !startEndsOnExit(last, moves, steps)) return Early::rejected;
  for (std::uint64_t k = 1; k < spreadStarts; ++k) {
    const std::uint64_t start = nextStart(storedCells / spreadStarts * k);
    if (start != noIndex && start != last && !startEndsOnExit(start, moves, steps)) return Early::rejected;
  }
  const std::uint64_t budget = singleMoveBudget(moves, layoutWords);
  for (std::uint64_t start = nextStart(first + 1); start != noIndex; start = nextStart(start + 1)) {
    if (steps >= budget) return Early::undecided;
    if (!startEndsOnExit(start, moves, steps)) return Early::rejected;
  }
  return Early::accepted;  // every start walked
}

// The starts in row-major order, alone, within the same budget: the first
// that fails is the answer. `failing` gets it, or noCell when all end on
// the exit.
bool firstStartsAlone(const std::string& moves, std::uint64_t layoutWords, Cell& failing) {
  failing = noCell;
  if (!singleWalksFirst) return nextStart(0) == noIndex;
  const std::uint64_t budget = singleMoveBudget(moves, layoutWords);
  std::uint64_t steps = 0;
  for (std::uint64_t start = nextStart(0); start != noIndex; start = nextStart(start + 1)) {
    if (steps >= budget) return false;
    if (!startEndsOnExit(start, moves, steps)) {
      failing = cellOfIndex(start);
      return true;
    }
  }
  return true;
}

// True when there are at least `wanted` starts.
bool startsReach(std::uint64_t wanted) {
  std::uint64_t count = 0;
  for (std::size_t w = 0; w < startBits.size() && count < wanted; ++w) {
    count += static_cast<std::uint64_t>(__builtin_popcountll(startBits[w]));
  }
  return count >= wanted;
}

// After planLayout: true when the layout can be had and is worth it: when it
// costs not too much memory, nor more time than walking the starts one by
// one, and its memory is there.
bool layOut(Layout& layout) {
  const std::uint64_t lineWords = static_cast<std::uint64_t>(layout.lines) * layout.stride;
  if (!startsReach((lineWords + wordsPerSingleMove - 1) / wordsPerSingleMove)) return false;
  return layoutFitsMemory(layout) && buildLayout(layout);
}

}  // namespace

int failingStartSearches = 0;

void walkSomeStartsAlone(bool on) { singleWalksFirst = on; }

FewWalks walkFewStartsAlone(const std::string& moves, Layout& layout) {
  planLayout(layout);
  switch (walkSomeAlone(moves, layout.words())) {
    case Early::rejected: return FewWalks::rejected;
    case Early::accepted: return FewWalks::accepted;
    case Early::undecided: break;
  }
  return FewWalks::undecided;
}

bool everyWalkAfterTheFewEndsOnExit(const std::string& moves, Layout& layout) {
  // Where the layout would cost too much, or its memory is not there, each
  // start is walked on its own over the stored cells.
  if (!layOut(layout)) return everyWalkEndsOnExitOneByOne(moves);
  return walkAllStarts(layout, moves).end == WalksEnd::allOnExit;
}

bool everyWalkEndsOnExit(const std::string& moves) {
  Layout layout;
  const FewWalks few = walkFewStartsAlone(moves, layout);
  if (few != FewWalks::undecided) return few == FewWalks::accepted;
  return everyWalkAfterTheFewEndsOnExit(moves, layout);
}

Cell failingStart(const std::string& moves) {
  Layout layout;
  planLayout(layout);
  Cell failing = noCell;
  if (firstStartsAlone(moves, layout.words(), failing)) return failing;
  if (!layOut(layout)) return firstFailingStartOneByOne(moves);
  std::vector<Box> boxes;
  try {
    boxes.reserve(moves.size() + 1);
  } catch (const std::bad_alloc&) {
    return firstFailingStartOneByOne(moves);
  }
  bool anyFailed = false;
  const BoxWalk walked = walkAllStartsRecording(layout, moves, boxes, anyFailed);
  if (!anyFailed) return noCell;
  const Cell start = firstFailingStartTracedBack(layout, moves, walked, boxes);
  // Exact by construction; the walk rule confirms that it fails, and the
  // plain search stands in should it ever not.
  if (start != noCell && !walkEndsOnExit(start, moves.data(), moves.size())) return start;
  ++failingStartSearches;
  return firstFailingStartOneByOne(moves);
}
