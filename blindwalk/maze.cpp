#include "maze.h"

#include "fill_marks.h"
#include "line_fill.h"
#include "processor.h"
#include "text_input.h"

#include <algorithm>
#include <deque>
#include <limits>

#if defined(CHECKERS_X86_VECTORS) && !defined(BLINDWALK_BYTEWISE_ROWS)
#include <emmintrin.h>
#endif

std::int32_t rows = 0;
std::int32_t cols = 0;
Cell exitCell{0, 0};
Cell firstPlus = noCell;
std::vector<Word> openBits;
std::vector<Word> plusBits;
std::vector<Word> startBits;
std::vector<Word> reachedBits;
std::uint64_t storedCells = 0;
std::int32_t storedRows = 0;
std::vector<RowRun> rowRuns;

const RowRun& runOfRow(std::int32_t r) {
  const auto after = std::upper_bound(rowRuns.begin(), rowRuns.end(), r,
                                      [](std::int32_t row, const RowRun& run) { return row < run.firstRow; });
  return *(after - 1);
}

Cell cellOfIndex(std::uint64_t i) {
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

// ---- Reading ------------------------------------------------------------------

[[gnu::cold]] void growRoom(std::size_t needed) {
  const std::size_t words = std::max({needed, openBits.size() * 2, std::min<std::size_t>(openBits.capacity(), 1 << 16)});
  openBits.resize(words);
  plusBits.resize(words);
  startBits.resize(words);
}

// Room for one more word past the cell about to be stored. The check runs
// for every sixteen cells, inline; the growth, rarely, out of line.
inline void makeRoom() {
  const std::size_t needed = static_cast<std::size_t>(storedCells >> 6) + 2;
  if (needed > openBits.size()) growRoom(needed);
}

// Appends `count` cells (at most 64 - 1, and room made): bit j of each mask is cell j.
inline void appendCells(Word open, Word plus, Word start, unsigned count) {
  const std::size_t w = static_cast<std::size_t>(storedCells >> 6);
  const unsigned shift = static_cast<unsigned>(storedCells & 63);
  openBits[w] |= open << shift;
  plusBits[w] |= plus << shift;
  startBits[w] |= start << shift;
  if (shift != 0 && shift + count > 64) {
    openBits[w + 1] |= open >> (64 - shift);
    plusBits[w + 1] |= plus >> (64 - shift);
    startBits[w + 1] |= start >> (64 - shift);
  }
  storedCells += count;
}

void appendRow(std::int32_t r, std::int32_t length) {
  if (rowRuns.empty() || rowRuns.back().length != length) rowRuns.push_back({r, length, storedCells - static_cast<std::uint64_t>(length)});
  storedRows = r + 1;
}

// ---- Sixteen bytes of a row token at once -------------------------------------
//
// The one place with processor-specific code: the kinds of 16 bytes as
// masks, bit j for byte j, by SSE2 compares where the compiler has them.
// Without them the row scan goes a byte at a time, which every build has;
// the tests build it so too (BLINDWALK_BYTEWISE_ROWS) and hold both to the
// same cells.

struct SixteenKinds {
  unsigned space;  // white space
  unsigned wall;   // "#"
  unsigned plus;   // "+"
  unsigned dot;    // "."
};

#if defined(CHECKERS_X86_VECTORS) && !defined(BLINDWALK_BYTEWISE_ROWS)
constexpr bool haveSixteenCompares = true;
inline SixteenKinds kindsOfSixteen(const char* bytes) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  // "\t" .. "\r" become 0 .. 4: white space is those or " ".
  const __m128i control = _mm_sub_epi8(v, _mm_set1_epi8('\t'));
  const __m128i space = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                                     _mm_cmpeq_epi8(_mm_min_epu8(control, _mm_set1_epi8(4)), control));
  return {static_cast<unsigned>(_mm_movemask_epi8(space)),
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('#')))),
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('+')))),
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('.'))))};
}
#else
constexpr bool haveSixteenCompares = false;
inline SixteenKinds kindsOfSixteen(const char*) { return {0, 0, 0, 0}; }  // never called
#endif

// Stores the cells of the token at hand, at most `keep` of them; the input is
// left at the first byte not stored. Returns how many were stored and sets
// `plus` to the offset of the first "+" among them.
std::size_t storeToken(TextInput& input, std::size_t keep, std::size_t& plus) {
  std::size_t length = 0;
  while (length < keep && refill(input)) {
    const char* data = input.data;
    std::size_t pos = input.pos;
    const std::size_t size = input.size;
    bool ended = false;
    while (haveSixteenCompares && pos + 16 <= size && length < keep) {
      makeRoom();
      const SixteenKinds kinds = kindsOfSixteen(data + pos);
      unsigned count = kinds.space != 0 ? static_cast<unsigned>(__builtin_ctz(kinds.space)) : 16;
      count = static_cast<unsigned>(std::min<std::size_t>(count, keep - length));
      const Word take = (Word{1} << count) - 1;
      const Word exits = Word{kinds.plus} & take;
      if (exits != 0 && plus == std::string::npos) plus = length + static_cast<std::size_t>(__builtin_ctzll(exits));
      appendCells(~Word{kinds.wall} & take, exits, Word{kinds.dot} & take, count);
      length += count;
      pos += count;
      if (count < 16 && length < keep) {
        ended = true;
        break;
      }
    }
    while (!ended && pos < size && length < keep) {
      const char c = data[pos];
      if (isSpace(c)) {
        ended = true;
        break;
      }
      makeRoom();
      if (c == '+' && plus == std::string::npos) plus = length;
      appendCells(c != '#', c == '+', c == '.', 1);
      ++length;
      ++pos;
    }
    input.pos = pos;
    if (ended) break;
  }
  return length;
}

}  // namespace

void readMaze(std::FILE* fin) {
  rows = 0;
  cols = 0;
  firstPlus = noCell;
  openBits.clear();
  plusBits.clear();
  startBits.clear();
  reachedBits.clear();
  rowRuns.clear();
  storedCells = 0;
  storedRows = 0;
  TextInput input;
  startInput(input, fin);
  readInt(input, rows);
  readInt(input, cols);
  // Past the last column only the position of a "+" can matter, so a long
  // row costs no more than the columns.
  const std::size_t keep = cols > 0 ? static_cast<std::size_t>(cols) : 0;
  // A mapped file tells how many cells it can hold at most: room for them at
  // once spares the copies of growing.
  if (input.mapping) {
    const std::uint64_t most = std::min<std::uint64_t>(input.fileSize, static_cast<std::uint64_t>(std::max(rows, 0)) * keep);
    const auto words = static_cast<std::size_t>(most / 64 + 2);
    openBits.reserve(words);
    plusBits.reserve(words);
    startBits.reserve(words);
  }
  // Stop at the first missing token: the rows after it are walls anyway,
  // and a declared row count must not cost anything by itself.
  for (std::int32_t r = 0; r < rows; ++r) {
    if (input.failed || !skipSpace(input)) break;
    std::size_t plus = std::string::npos;
    const std::size_t length = storeToken(input, keep, plus);
    const bool tokenEnded = input.pos < input.size && isSpace(input.data[input.pos]);
    if (length == keep && !tokenEnded) {
      const std::size_t later = skipRestOfToken(input, '+');
      if (plus == std::string::npos && later != std::string::npos) plus = keep + later;
    }
    if (plus != std::string::npos && firstPlus == noCell) {
      firstPlus = {r, static_cast<std::int32_t>(std::min<std::size_t>(plus, std::numeric_limits<std::int32_t>::max()))};
    }
    appendRow(r, static_cast<std::int32_t>(length));
  }
  const std::size_t words = static_cast<std::size_t>((storedCells + 63) >> 6) + 1;
  openBits.resize(words);
  plusBits.resize(words);
  startBits.resize(words);
  openBits.shrink_to_fit();
  plusBits.shrink_to_fit();
  startBits.shrink_to_fit();
}

namespace {

// ---- The fill -------------------------------------------------------------------

// Cells a fill may still enter: open and not yet reached.
inline Word enterable(std::size_t w) { return openBits[w] & ~reachedBits[w]; }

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
    reachedBits[static_cast<std::size_t>(first >> 6)] |= mask;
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
  const RowRun& run = runOfRow(r);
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
std::vector<std::size_t> pendingWords;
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
inline Word spreadUp(Word gen, Word pro, unsigned shift) {
  for (unsigned d = shift; d < 64; d *= 2) {
    gen |= pro & (gen << d);
    pro &= pro << d;
  }
  return gen;
}
inline Word spreadDown(Word gen, Word pro, unsigned shift) {
  for (unsigned d = shift; d < 64; d *= 2) {
    gen |= pro & (gen >> d);
    pro &= pro >> d;
  }
  return gen;
}

void queueWord(std::size_t w) {
  if (wordQueued[w]) return;
  wordQueued[w] = 1;
  pendingWords.push_back(w);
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
    if (parts[j] == 0 || w + j >= openBits.size()) continue;
    const Word gained = parts[j] & enterable(w + j);
    if (gained == 0) continue;
    reachedBits[w + j] |= gained;
    queueWord(w + j);
  }
}

void fillEqualRows(std::uint64_t seed) {
  fillWidth = static_cast<std::uint64_t>(rowRuns[0].length);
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
  wordQueued.assign(openBits.size(), 0);
  pendingWords.clear();
  reachedBits[static_cast<std::size_t>(seed >> 6)] |= Word{1} << (seed & 63);
  queueWord(static_cast<std::size_t>(seed >> 6));
  while (!pendingWords.empty()) {
    const std::size_t k = pendingWords.back();
    pendingWords.pop_back();
    wordQueued[k] = 0;
    const Word open = openBits[k];
    const Word first = firstColumns(k);
    const bool nextStartsRow = k + 1 >= openBits.size() || (firstColumns(k + 1) & 1);
    const Word last = (first >> 1) | (Word{nextStartsRow} << 63);
    Word reached = reachedBits[k];
    for (Word before = 0; before != reached;) {
      before = reached;
      reached = spreadUp(reached, open & ~first, 1);
      reached = spreadDown(reached, open & ~last, 1);
      if (inWord != 0) {
        reached = spreadUp(reached, open, inWord);
        reached = spreadDown(reached, open, inWord);
      }
    }
    reachedBits[k] = reached;
    const auto at = static_cast<std::int64_t>(k) * 64;
    if ((reached >> 63) && !nextStartsRow) offerCells(at + 64, 1);
    if ((reached & 1) && !(first & 1)) offerCells(at - 1, 1);
    offerCells(at - width, reached);
    offerCells(at + width, reached);
  }
}

}  // namespace

void markReachable(std::int32_t r, std::int32_t c) {
  const std::uint64_t at = insideGrid(r, c) ? cellIndex(r, c) : noIndex;
  if (at == noIndex || !((enterable(static_cast<std::size_t>(at >> 6)) >> (at & 63)) & 1)) return;
  if (rowRuns.size() == 1) {
    if (!fillByLines(at)) fillEqualRows(at);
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
      if (next < 0 || next >= storedRows) continue;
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

// A "+" past the last column still becomes the exit; the fill then reaches nothing.
void chooseExit() { exitCell = firstPlus != noCell ? firstPlus : Cell{0, 0}; }

bool buildReachability() {
  reachedBits.assign(openBits.size(), 0);
  chooseExit();
  if (firstPlus != noCell) markReachable(firstPlus.first, firstPlus.second);
  for (std::size_t w = 0; w < startBits.size(); ++w) {
    if (startBits[w] & ~reachedBits[w]) return false;
  }
  return true;
}

Cell unreachedStart() {
  for (std::size_t w = 0; w < startBits.size(); ++w) {
    const Word left = startBits[w] & ~reachedBits[w];
    if (left != 0) return cellOfIndex(w * 64 + static_cast<std::uint64_t>(__builtin_ctzll(left)));
  }
  return noCell;
}

void releaseReachability() { reachedBits = {}; }
