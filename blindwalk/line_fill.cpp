#include "line_fill.h"

#include "maze.h"
#include "memory_budget.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

namespace {

// Rows narrower than a word share words: the fill over words suits them.
constexpr std::int32_t narrowestLine = 64;
// Words [lo, hi) of a line; empty when lo >= hi. A line has fewer than 2^26
// words (its cells are counted in 31 bits).
struct Span {
  std::uint32_t lo = ~std::uint32_t{0};
  std::uint32_t hi = 0;
  bool empty() const { return lo >= hi; }
  void add(std::size_t j) {
    const auto word = static_cast<std::uint32_t>(j);
    lo = word < lo ? word : lo;
    hi = word + 1 > hi ? word + 1 : hi;
  }
  void add(const Span& other) {
    if (other.empty()) return;
    lo = other.lo < lo ? other.lo : lo;
    hi = other.hi > hi ? other.hi : hi;
  }
};

// Row k of the maze is line k + 1; lines 0 and count + 1 hold nothing and
// are never changed, so that no step needs an edge test. A line's words are
// read from the stored cells and written back to them in place, at the row's
// bit position: the fill takes no copy of the maze. While it runs, the
// cells' bits hold the reached cells in openBits and the passable ones in
// plusBits | startBits (see buildReachability).
struct Lines {
  explicit Lines(Maze& m) : maze(m) {}
  Maze& maze;
  std::uint64_t width = 0;
  std::size_t words = 0;  // words per line
  Word lastKeep = 0;      // the cells of a line's last word
  // The words of each line that gained cells since the line above, or the
  // line below, last took them in: a fill that winds up and down through
  // the rows then costs only the words it changes.
  std::vector<Span> newForAbove;
  std::vector<Span> newForBelow;
  // Words looked at so far. A line keeps one range of changed words, so a
  // maze that winds at both ends of its rows has every sweep look at whole
  // rows for a few cells each: past a few times the maze's words the fill
  // over words, whose cost follows the cells it reaches, does it instead.
  std::uint64_t looked = 0;

  // Where line k's cells begin: its first stored word and the bit in it.
  struct At {
    std::size_t word;
    unsigned shift;
  };
  At at(std::size_t k) const {
    const std::uint64_t i = static_cast<std::uint64_t>(k - 1) * width;
    return {static_cast<std::size_t>(i >> 6), static_cast<unsigned>(i & 63)};
  }
  Word keep(std::size_t j) const { return j + 1 == words ? lastKeep : ~Word{0}; }
  // 64 bits of `bits` from line word j on; the arrays keep a word past their
  // last cell, so the word after is there to read.
  static Word from(Word low, Word high, At a) { return (low >> a.shift) | ((high << 1) << (63 - a.shift)); }
  static Word from(const Word* bits, At a, std::size_t j) {
    const std::size_t w = a.word + j;
    return from(bits[w], bits[w + 1], a);
  }
  Word open(At a, std::size_t j) const {
    const Word* plus = maze.plusBits.data() + a.word + j;
    const Word* start = maze.startBits.data() + a.word + j;
    return from(plus[0] | start[0], plus[1] | start[1], a) & keep(j);
  }
  Word reached(At a, std::size_t j) const { return from(maze.openBits.data(), a, j) & keep(j); }
  // Adds `cells`, which lie within the line's word j, to what is reached.
  void reach(At a, std::size_t j, Word cells) {
    Word* bits = maze.openBits.data() + a.word + j;
    bits[0] |= cells << a.shift;
    bits[1] |= (cells >> 1) >> (63 - a.shift);
  }
};

// Fills each run of open cells of line k that holds a reached cell, where
// the reached cells of the line outside `seeds` fill whole runs already;
// returns the words that changed. The runs a seed bit lies in are filled
// toward higher bits by one add: the carry from the lowest seed runs to the
// run's end and clears the bits on its way, later seeds only set their own
// bit. Toward lower bits, from the last word changed down, by doubling
// shifts within each word. Past the seeds' words, each way stops at the
// first word that does not change: the runs beyond it were whole already.
Span fillLine(Lines& lines, std::size_t k, Span seeds) {
  const std::size_t words = lines.words;
  const Lines::At at = lines.at(k);
  Span changed;
  bool carry = false;
  for (std::size_t j = seeds.lo; j < words; ++j) {
    const Word open = lines.open(at, j);
    const Word reached = lines.reached(at, j);
    Word sum = 0;
    const bool first = __builtin_add_overflow(open, reached, &sum);
    const bool second = __builtin_add_overflow(sum, Word{carry}, &sum);
    carry = first || second;
    const Word filled = reached | (open & ~sum);
    if (filled != reached) {
      changed.add(j);
      lines.reach(at, j, filled);
    } else if (j >= seeds.hi) {
      break;
    }
  }
  Word from = 0;  // bit 63 when the word above begins with a reached cell
  for (std::size_t j = changed.hi > seeds.hi ? changed.hi : seeds.hi; j-- > 0;) {
    const Word open = lines.open(at, j);
    const Word reached = lines.reached(at, j);
    Word gen = reached | (from & open);
    // A word whose open cells are all reached spreads no further.
    if (gen != open) {
      Word pro = open;
      for (unsigned d = 1; d < 64; d *= 2) {
        gen |= pro & (gen >> d);
        pro &= pro >> d;
      }
    }
    if (gen != reached) {
      changed.add(j);
      lines.reach(at, j, gen);
    } else if (j < seeds.lo) {
      break;
    }
    from = gen << 63;
  }
  return changed;
}

// Takes in the words of `from` in `span` that line k may enter; adds the
// words that gained to `gained`. True when every word from the first to the
// last that gained did gain, and now holds all its open cells as reached.
bool takeIn(Lines& lines, std::size_t k, std::size_t from, Span span, Span& gained) {
  if (span.empty()) return true;
  const Lines::At at = lines.at(k);
  const Lines::At fromAt = lines.at(from);
  const Word* reachedFrom = lines.maze.openBits.data() + fromAt.word;
  const Word* reachedHere = lines.maze.openBits.data() + at.word;
  // Each stored word is read once: the upper one of a pair is the next lower.
  Word fromLow = reachedFrom[span.lo];
  Word hereLow = reachedHere[span.lo];
  constexpr std::uint32_t none = ~std::uint32_t{0};
  std::uint32_t gainedLo = none;
  std::uint32_t gainedHi = 0;
  std::uint32_t gainedWords = 0;
  bool whole = true;
  for (std::uint32_t j = span.lo; j < span.hi; ++j) {
    const Word fromHigh = reachedFrom[j + 1];
    const Word hereHigh = reachedHere[j + 1];
    const Word here = Lines::from(hereLow, hereHigh, at);
    // Mostly nothing is new: the open cells are read only where something is.
    Word fresh = Lines::from(fromLow, fromHigh, fromAt) & ~here;
    fromLow = fromHigh;
    hereLow = hereHigh;
    if (fresh != 0) {
      const Word open = lines.open(at, j);
      fresh &= open;
      if (fresh != 0) {
        lines.reach(at, j, fresh);
        // What reach added to the next stored word, kept without reading it back.
        hereLow |= (fresh >> 1) >> (63 - at.shift);
        gainedLo = gainedLo == none ? j : gainedLo;
        gainedHi = j + 1;
        ++gainedWords;
        whole &= (open & ~(here | fresh)) == 0;
      }
    }
  }
  if (gainedLo == none) return true;
  gained.add(gainedLo);
  gained.add(gainedHi - 1);
  return whole && gainedWords == gainedHi - gainedLo;
}

// Takes in what the lines above and below gained since line k last looked;
// true when line k changed. Cells taken in from a line are reached there
// already: only the others are offered back to it.
bool visit(Lines& lines, std::size_t k) {
  Span& fromAbove = lines.newForBelow[k - 1];
  Span& fromBelow = lines.newForAbove[k + 1];
  if (fromAbove.empty() && fromBelow.empty()) return false;
  lines.looked += std::uint64_t{fromAbove.hi - fromAbove.lo} * !fromAbove.empty() +
                  std::uint64_t{fromBelow.hi - fromBelow.lo} * !fromBelow.empty();
  Span gainedAbove;
  Span gainedBelow;
  const bool wholeAbove = takeIn(lines, k, k - 1, fromAbove, gainedAbove);
  const bool wholeBelow = takeIn(lines, k, k + 1, fromBelow, gainedBelow);
  fromAbove = Span{};
  fromBelow = Span{};
  Span gained = gainedAbove;
  gained.add(gainedBelow);
  if (gained.empty()) return false;
  // Where every word from the first to the last gained from a side holds all
  // its open cells, runs can go on only past those two: the fill starts there,
  // unless the words are so few that one fill over them costs less.
  Span changed;
  if (!wholeAbove || !wholeBelow || gained.hi - gained.lo <= 4) {
    changed = fillLine(lines, k, gained);
  } else {
    const std::uint32_t ends[4] = {gainedAbove.lo, gainedAbove.hi - 1, gainedBelow.lo, gainedBelow.hi - 1};
    for (std::size_t e = 0; e < 4; ++e) {
      const Span& from = e < 2 ? gainedAbove : gainedBelow;
      if (from.empty() || (e % 2 == 1 && ends[e] == ends[e - 1])) continue;
      Span end;
      end.add(ends[e]);
      changed.add(fillLine(lines, k, end));
    }
  }
  Span looked = changed;
  looked.add(gained);
  lines.looked += 2 * std::uint64_t{looked.hi - looked.lo};
  lines.newForBelow[k].add(gainedAbove);
  lines.newForBelow[k].add(changed);
  lines.newForAbove[k].add(gainedBelow);
  lines.newForAbove[k].add(changed);
  return true;
}

}  // namespace

bool fillByLines(Maze& maze, std::uint64_t seed) {
  // A single row gains nothing from the sweeps.
  if (maze.rowRuns.size() != 1 || maze.rowRuns[0].length < narrowestLine || maze.storedRows < 2) return false;
  const auto width = static_cast<std::uint64_t>(maze.rowRuns[0].length);
  const auto height = static_cast<std::size_t>(maze.storedRows);
  Lines lines(maze);
  lines.width = width;
  lines.words = static_cast<std::size_t>((width + 63) / 64);
  const unsigned tail = static_cast<unsigned>(width & 63);
  lines.lastKeep = tail == 0 ? ~Word{0} : (Word{1} << tail) - 1;
  const std::uint64_t bytes = 2 * (height + 2) * sizeof(Span);
  if (bytes > maze.storedCells / 8 * 5 + memorySlackBytes) return false;
  try {
    lines.newForAbove.assign(height + 2, Span{});
    lines.newForBelow.assign(height + 2, Span{});
  } catch (const std::bad_alloc&) {
    return false;
  }
  const std::size_t seedLine = static_cast<std::size_t>(seed / width) + 1;
  const auto seedWord = static_cast<std::size_t>((seed % width) >> 6);
  lines.reach(lines.at(seedLine), seedWord, Word{1} << (seed % width & 63));
  Span seedSpan;
  seedSpan.add(seedWord);
  Span filled = fillLine(lines, seedLine, seedSpan);
  filled.add(seedWord);
  lines.newForAbove[seedLine].add(filled);
  lines.newForBelow[seedLine].add(filled);
  // Down, then up, until a sweep changes nothing. An open room looks at
  // each word about four times.
  const std::uint64_t mostLooked = 8 * static_cast<std::uint64_t>(height) * lines.words;
  for (bool down = true, changed = true; changed; down = !down) {
    if (lines.looked > mostLooked) {
      std::fill(maze.openBits.begin(), maze.openBits.end(), Word{0});
      return false;
    }
    changed = false;
    if (down) {
      for (std::size_t k = 1; k <= height; ++k) changed |= visit(lines, k);
    } else {
      for (std::size_t k = height; k >= 1; --k) changed |= visit(lines, k);
    }
  }
  return true;
}
