#include "line_fill.h"

#include "fill_marks.h"
#include "maze.h"

#include <cstddef>
#include <new>
#include <vector>

namespace {

// Rows narrower than a word share words: the fill over words suits them.
constexpr std::int32_t narrowestLine = 64;
// Memory the lines may take beyond five eighths of the stored cells' count
// in bytes, as the walks' layout (which is not held at the same time).
constexpr std::uint64_t slackBytes = std::uint64_t{4} << 20;

// Row k of the maze is line k + 1; lines 0 and count + 1 stay empty, as does
// the last word of every line, so that no step needs an edge test.
struct Lines {
  std::size_t count = 0;
  std::size_t stride = 0;  // words per line, the zero word included
  std::vector<Word> open;
  std::vector<Word> reached;
  // When a line last changed, and when it was last looked at, on one clock.
  std::vector<std::uint64_t> changedAt;
  std::vector<std::uint64_t> seenAt;
  std::uint64_t clock = 0;
};

// Fills each run of open cells of line k that holds a reached cell. The
// runs a seed bit lies in are filled toward higher bits by one add: the
// carry from the lowest seed runs to the run's end and clears the bits on
// its way, later seeds only set their own bit. Toward lower bits, from the
// last word down, by doubling shifts within each word.
void fillLine(Lines& lines, std::size_t k) {
  const std::size_t words = lines.stride - 1;
  const Word* open = &lines.open[k * lines.stride];
  Word* reached = &lines.reached[k * lines.stride];
  bool carry = false;
  for (std::size_t j = 0; j < words; ++j) {
    Word sum = 0;
    const bool first = __builtin_add_overflow(open[j], reached[j], &sum);
    const bool second = __builtin_add_overflow(sum, Word{carry}, &sum);
    carry = first || second;
    reached[j] |= open[j] & ~sum;
  }
  Word from = 0;  // bit 63 when the word above begins with a reached cell
  for (std::size_t j = words; j-- > 0;) {
    Word gen = reached[j] | (from & open[j]);
    Word pro = open[j];
    for (unsigned d = 1; d < 64; d *= 2) {
      gen |= pro & (gen >> d);
      pro &= pro >> d;
    }
    reached[j] = gen;
    from = gen << 63;
  }
}

// Takes in what the lines above and below reached; true when line k gained cells.
bool takeFromNeighbours(Lines& lines, std::size_t k) {
  const std::size_t words = lines.stride - 1;
  const Word* open = &lines.open[k * lines.stride];
  const Word* above = &lines.reached[(k - 1) * lines.stride];
  const Word* below = &lines.reached[(k + 1) * lines.stride];
  Word* reached = &lines.reached[k * lines.stride];
  Word gained = 0;
  for (std::size_t j = 0; j < words; ++j) {
    const Word fresh = (above[j] | below[j]) & open[j] & ~reached[j];
    reached[j] |= fresh;
    gained |= fresh;
  }
  if (gained == 0) return false;
  fillLine(lines, k);
  return true;
}

// Looks at line k when it or a neighbour changed since it was last looked at.
bool visit(Lines& lines, std::size_t k) {
  const std::uint64_t seen = lines.seenAt[k];
  if (lines.changedAt[k - 1] <= seen && lines.changedAt[k + 1] <= seen && lines.changedAt[k] <= seen) return false;
  lines.seenAt[k] = ++lines.clock;
  if (!takeFromNeighbours(lines, k)) return false;
  lines.changedAt[k] = lines.clock;
  return true;
}

}  // namespace

bool fillByLines(std::uint64_t seed) {
  if (rowRuns.size() != 1 || rowRuns[0].length < narrowestLine) return false;
  const auto width = static_cast<std::uint64_t>(rowRuns[0].length);
  const auto height = static_cast<std::size_t>(storedRows);
  Lines lines;
  lines.count = height;
  lines.stride = static_cast<std::size_t>((width + 63) / 64 + 1);
  const std::uint64_t total = static_cast<std::uint64_t>(height + 2) * lines.stride;
  const std::uint64_t bytes = 2 * total * sizeof(Word) + 2 * (height + 2) * sizeof(std::uint64_t);
  if (bytes > storedCells / 8 * 5 + slackBytes) return false;
  try {
    lines.open.assign(static_cast<std::size_t>(total), 0);
    lines.reached.assign(static_cast<std::size_t>(total), 0);
    lines.changedAt.assign(height + 2, 0);
    lines.seenAt.assign(height + 2, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const std::size_t words = lines.stride - 1;
  const unsigned tail = static_cast<unsigned>(width & 63);
  const Word lastKeep = tail == 0 ? ~Word{0} : (Word{1} << tail) - 1;
  for (std::size_t r = 0; r < height; ++r) {
    Word* open = &lines.open[(r + 1) * lines.stride];
    const std::uint64_t base = static_cast<std::uint64_t>(r) * width;
    for (std::size_t j = 0; j < words; ++j) open[j] = storedCellsFrom(openBits, base + 64 * j);
    open[words - 1] &= lastKeep;
  }
  const std::size_t seedLine = static_cast<std::size_t>(seed / width) + 1;
  const std::uint64_t seedColumn = seed % width;
  lines.reached[seedLine * lines.stride + static_cast<std::size_t>(seedColumn >> 6)] = Word{1} << (seedColumn & 63);
  fillLine(lines, seedLine);
  lines.changedAt[seedLine] = ++lines.clock;
  // Down, then up, until a sweep changes nothing.
  for (bool down = true, changed = true; changed; down = !down) {
    changed = false;
    if (down) {
      for (std::size_t k = 1; k <= height; ++k) changed |= visit(lines, k);
    } else {
      for (std::size_t k = height; k >= 1; --k) changed |= visit(lines, k);
    }
  }
  // Back to the stored cells' order.
  for (std::size_t r = 0; r < height; ++r) {
    if (lines.changedAt[r + 1] == 0) continue;
    const Word* reached = &lines.reached[(r + 1) * lines.stride];
    const std::uint64_t base = static_cast<std::uint64_t>(r) * width;
    for (std::size_t j = 0; j < words; ++j) {
      if (reached[j] == 0) continue;
      const std::uint64_t at = base + 64 * j;
      const auto w = static_cast<std::size_t>(at >> 6);
      const unsigned shift = static_cast<unsigned>(at & 63);
      reachedBits[w] |= reached[j] << shift;
      if (shift != 0) reachedBits[w + 1] |= reached[j] >> (64 - shift);
    }
  }
  return true;
}
