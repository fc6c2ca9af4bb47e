// blindwalk 1.0.0: the contest checker in one self-contained source file.
//
// GENERATED from the project's sources by its tools/onefile: do not edit.
// Change the sources and regenerate (the build target update_single_sources).
//
// Build it with nothing but a C++17 (or later) compiler:
//   g++ -O2 -o blindwalk blindwalk.cpp
// (clang++ likewise; -std=gnu++17, gnu++20 and gnu++23 all work).
//
// The protocol the program speaks when its first argument is not
// --protocol=...: native (score and paths as arguments, the verdict in
// ./report), kattis, testlib or cms. Set it on the line below, or compile
// with -DCHECKERS_DEFAULT_PROTOCOL=<name>.
#ifndef CHECKERS_DEFAULT_PROTOCOL
#define CHECKERS_DEFAULT_PROTOCOL native
#endif

#ifndef CHECKERS_VERSION
#define CHECKERS_VERSION "1.0.0"
#endif

//==== source: blindwalk/text_input.cpp ====
//---- header: blindwalk/text_input.h ----
// Reading of the maze checker's two files by the rules of stream extraction,
// but with the gaps of the standard library closed: a number outside the
// signed 32-bit range is a failed read, a failed read fails every later item,
// and no read ever takes more memory than its limit.
//
// A regular file is mapped a window at a time (no copy, and never more than
// one window resident); anything else, such as a pipe or a stream over
// memory, is read in chunks into one reused buffer.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// A text being read from an open file, one window or chunk at a time.
struct TextInput {
  std::FILE* file = nullptr;
  const char* data = nullptr;  // the bytes at hand: a mapped window or `buffer`
  std::size_t size = 0;        // of `data`
  std::size_t pos = 0;         // next unread byte of `data`
  bool failed = false;         // an item could not be read: every later one fails too
  // Mapping: the file descriptor, the file offset of the next window, the file's size.
  int fd = -1;
  std::uint64_t nextOffset = 0;
  std::uint64_t fileSize = 0;
  std::size_t windowSize = 0;
  void* mapped = nullptr;  // the window mapped now, mappedLength bytes
  std::size_t mappedLength = 0;
  std::string buffer;  // the chunk, when the file is not mapped

  TextInput() = default;
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;
  ~TextInput();
};

// Starts reading `file` from its current position.
void startInput(TextInput& input, std::FILE* file);

// Skips white space, then reads an optionally signed decimal integer.
// On failure `value` is 0 and the input stays failed.
bool readInt(TextInput& input, std::int32_t& value);

// Skips white space, then reads the following run of non-white-space
// characters into `token`, but stops once it holds `limit` characters.
// On failure (nothing but white space left) `token` is empty and the input stays failed.
bool readToken(TextInput& input, std::string& token, std::size_t limit);

// Consumes what is left of the current token without storing it; returns
// the offset of the first `wanted` character in it, or std::string::npos.
std::size_t skipRestOfToken(TextInput& input, char wanted);

// For readers that scan the bytes themselves (the maze rows).
inline bool isSpace(char c) {
  constexpr std::uint64_t spaces = (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\v') | (1ull << '\f') |
                                   (1ull << '\r');
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' && ((spaces >> byte) & 1);
}
// Makes sure at least one unread byte is at hand; false at the end of the data.
// A read error counts as the end: the file is judged as far as it can be read.
bool refillSlowly(TextInput& input);
inline bool refill(TextInput& input) { return input.pos < input.size || refillSlowly(input); }
// Skips white space; false when nothing else is left.
bool skipSpaceSlowly(TextInput& input);
inline bool skipSpace(TextInput& input) {
  while (input.pos < input.size && isSpace(input.data[input.pos])) ++input.pos;
  return input.pos < input.size || skipSpaceSlowly(input);
}
//---- end of header: blindwalk/text_input.h ----

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace {

constexpr std::size_t chunkSize = 1 << 16;
// Windows grow from a small first one (an answer is short, a maze's header
// tells little) to a cap that bounds the resident part of a huge file.
constexpr std::size_t firstWindow = 1 << 16;
constexpr std::size_t largestWindow = 1 << 22;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void unmapWindow(TextInput& input) {
  if (input.mapped != nullptr) munmap(input.mapped, input.mappedLength);
  input.mapped = nullptr;
  input.mappedLength = 0;
}

// Maps the next window of the file; false at its end or when mapping fails
// (then the rest is read in chunks).
bool mapNextWindow(TextInput& input) {
  unmapWindow(input);
  if (input.nextOffset >= input.fileSize) return false;
  const std::uint64_t page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  const std::uint64_t base = input.nextOffset / page * page;
  const std::uint64_t length = std::min<std::uint64_t>(input.windowSize, input.fileSize - base);
  void* window = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, input.fd, static_cast<off_t>(base));
  if (window == MAP_FAILED) {
    // Go on by reading, from where the mapping stopped.
    input.fd = -1;
    if (std::fseek(input.file, static_cast<long>(input.nextOffset), SEEK_SET) != 0) input.fileSize = 0;
    return false;
  }
  input.mapped = window;
  input.mappedLength = static_cast<std::size_t>(length);
  input.data = static_cast<const char*>(window);
  input.pos = static_cast<std::size_t>(input.nextOffset - base);
  input.size = input.mappedLength;
  input.nextOffset = base + length;
  input.windowSize = std::min(input.windowSize * 4, largestWindow);
  return input.pos < input.size;
}

bool readChunk(TextInput& input) {
  input.buffer.resize(chunkSize);
  input.buffer.resize(std::fread(input.buffer.data(), 1, chunkSize, input.file));
  input.data = input.buffer.data();
  input.size = input.buffer.size();
  input.pos = 0;
  return input.size > 0;
}

}  // namespace

TextInput::~TextInput() { unmapWindow(*this); }

bool refillSlowly(TextInput& input) {
  if (input.pos < input.size) return true;
  if (input.fd >= 0) {
    if (mapNextWindow(input)) return true;
    if (input.fd >= 0 || input.fileSize == 0) return false;  // the end, or nowhere to read on from
  }
  if (input.file == nullptr) return false;
  return readChunk(input);
}

bool skipSpaceSlowly(TextInput& input) {
  while (refill(input)) {
    while (input.pos < input.size) {
      if (!isSpace(input.data[input.pos])) return true;
      ++input.pos;
    }
  }
  return false;
}

void startInput(TextInput& input, std::FILE* file) {
  unmapWindow(input);
  input.file = file;
  input.data = nullptr;
  input.size = 0;
  input.pos = 0;
  input.failed = false;
  input.fd = -1;
  input.buffer.clear();
  // A regular file is mapped from the stream's position, which counts what
  // the stream has buffered already.
  const int fd = file != nullptr ? fileno(file) : -1;
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
  const long at = std::ftell(file);
  if (at < 0) return;
  input.fd = fd;
  input.nextOffset = static_cast<std::uint64_t>(at);
  input.fileSize = static_cast<std::uint64_t>(info.st_size);
  input.windowSize = firstWindow;
}

bool readInt(TextInput& input, std::int32_t& value) {
  value = 0;
  if (input.failed || !skipSpace(input)) {
    input.failed = true;
    return false;
  }
  bool negative = false;
  char first = input.data[input.pos];
  if (first == '+' || first == '-') {
    negative = first == '-';
    ++input.pos;
  }
  // Magnitude limit: 2147483648 for a negative number, 2147483647 otherwise.
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  std::int64_t magnitude = 0;
  bool anyDigit = false;
  bool tooLarge = false;
  while (refill(input) && isDigit(input.data[input.pos])) {
    anyDigit = true;
    if (!tooLarge) {
      magnitude = magnitude * 10 + (input.data[input.pos] - '0');
      tooLarge = magnitude > limit;
    }
    ++input.pos;
  }
  if (!anyDigit || tooLarge) {
    input.failed = true;
    return false;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

bool readToken(TextInput& input, std::string& token, std::size_t limit) {
  token.clear();
  if (input.failed || !skipSpace(input)) {
    input.failed = true;
    return false;
  }
  while (token.size() < limit && refill(input)) {
    const std::size_t begin = input.pos;
    std::size_t end = begin;
    const std::size_t stop = begin + std::min(input.size - begin, limit - token.size());
    while (end < stop && !isSpace(input.data[end])) ++end;
    token.append(input.data + begin, end - begin);
    input.pos = end;
    if (end < stop) break;  // the token ended on white space
  }
  return true;
}

std::size_t skipRestOfToken(TextInput& input, char wanted) {
  std::size_t offset = 0;
  std::size_t found = std::string::npos;
  while (refill(input)) {
    while (input.pos < input.size) {
      const char c = input.data[input.pos];
      if (isSpace(c)) return found;
      if (c == wanted && found == std::string::npos) found = offset;
      ++offset;
      ++input.pos;
    }
  }
  return found;
}

//==== source: blindwalk/maze.cpp ====
//---- header: blindwalk/maze.h ----
// The maze of one test and which of its cells are connected to the exit.

#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

// (row, column); rows grow southward, columns eastward.
using Cell = std::pair<std::int32_t, std::int32_t>;

// Marks a rejected walk; never equal to an exit.
inline constexpr Cell noCell{-1, -1};

using Word = std::uint64_t;
inline constexpr std::uint64_t noIndex = ~std::uint64_t{0};

extern std::int32_t rows;
extern std::int32_t cols;
extern std::map<char, Cell> directions;
extern Cell exitCell;
// The first "+" of the row tokens in row-major order, searched over the whole
// of each token (also past the last column); noCell when there is none.
extern Cell firstPlus;

// The cells that the row tokens hold, cut at the last column, one bit each in
// row-major order with nothing between rows: cell index i is bit i % 64 of
// word i / 64. Rows past the last token, and positions past the end of a
// short row, are walls: nothing is stored for them.
extern std::vector<Word> openBits;   // not a wall
extern std::vector<Word> plusBits;   // "+"
extern std::vector<Word> startBits;  // "."
// Set by buildReachability: the cells the fill from the exit visited.
extern std::vector<Word> reachedBits;
extern std::uint64_t storedCells;
extern std::int32_t storedRows;
// Consecutive rows of one length share a run: rows [firstRow, next run's
// firstRow), `length` cells each, the first of them at cell index firstCell.
struct RowRun {
  std::int32_t firstRow;
  std::int32_t length;
  std::uint64_t firstCell;
};
extern std::vector<RowRun> rowRuns;

// What cellAt gives for a passable cell that is neither ".", nor "+".
inline constexpr char otherCell = '?';

inline bool testBit(const std::vector<Word>& bits, std::uint64_t i) { return (bits[i >> 6] >> (i & 63)) & 1; }

const RowRun& runOfRow(std::int32_t r);
// The stored cell (r, c): its index, or noIndex when no token holds it.
inline std::uint64_t cellIndex(std::int32_t r, std::int32_t c) {
  if (r < 0 || r >= storedRows || c < 0) return noIndex;
  const RowRun& run = rowRuns.size() == 1 ? rowRuns[0] : runOfRow(r);
  if (c >= run.length) return noIndex;
  return run.firstCell + static_cast<std::uint64_t>(r - run.firstRow) * static_cast<std::uint64_t>(run.length) +
         static_cast<std::uint64_t>(c);
}
// The cell whose index is i (which must be below storedCells).
Cell cellOfIndex(std::uint64_t i);

// The character at (r, c), which must lie inside rows x cols: ".", "#", "+",
// or otherCell for any other character.
inline char cellAt(std::int32_t r, std::int32_t c) {
  const std::uint64_t i = cellIndex(r, c);
  if (i == noIndex || !testBit(openBits, i)) return '#';
  if (testBit(plusBits, i)) return '+';
  return testBit(startBits, i) ? '.' : otherCell;
}

inline bool insideGrid(std::int32_t r, std::int32_t c) {
  return 0 <= c && c < cols && 0 <= r && r < rows;
}

void initDirections();
// Reads the row count, the column count and the row tokens.
void readMaze(std::FILE* fin);
// True when every free cell is connected to the designated exit, the first
// "+" in row-major order. Sets reachedBits and exitCell.
bool buildReachability();
// After buildReachability returned false: the first free cell in row-major
// order that the fill did not reach. For explaining a rejection.
Cell unreachedStart();
// Flood fill from (r, c) through every cell that is not a wall, a run of a
// row at a time.
void markReachable(std::int32_t r, std::int32_t c);
// The same fill one cell at a time: the plain form that markReachable must match.
void markReachableCellByCell(std::int32_t r, std::int32_t c);
//---- end of header: blindwalk/maze.h ----


#include <algorithm>
#include <deque>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::int32_t rows = 0;
std::int32_t cols = 0;
std::map<char, Cell> directions;
Cell exitCell{0, 0};
Cell firstPlus = noCell;
std::vector<Word> openBits;
std::vector<Word> plusBits;
std::vector<Word> startBits;
std::vector<Word> reachedBits;
std::uint64_t storedCells = 0;
std::int32_t storedRows = 0;
std::vector<RowRun> rowRuns;

void initDirections() {
  directions = {{'N', {-1, 0}}, {'E', {0, 1}}, {'S', {1, 0}}, {'W', {0, -1}}};
}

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

// Room for one more word past the cell about to be stored.
void makeRoom() {
  const std::size_t needed = static_cast<std::size_t>(storedCells >> 6) + 2;
  if (needed <= openBits.size()) return;
  const std::size_t words = std::max({needed, openBits.size() * 2, std::min<std::size_t>(openBits.capacity(), 1 << 16)});
  openBits.resize(words);
  plusBits.resize(words);
  startBits.resize(words);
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
#if defined(__SSE2__)
    // Sixteen bytes at a time: the token's end and the cells' kinds as masks.
    while (pos + 16 <= size && length < keep) {
      makeRoom();
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
      const __m128i control = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));  // "\t" .. "\r" become 0 .. 4
      const __m128i space = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                         _mm_cmpeq_epi8(_mm_min_epu8(control, _mm_set1_epi8(4)), control));
      const auto spaceMask = static_cast<unsigned>(_mm_movemask_epi8(space));
      unsigned count = spaceMask != 0 ? static_cast<unsigned>(__builtin_ctz(spaceMask)) : 16;
      count = static_cast<unsigned>(std::min<std::size_t>(count, keep - length));
      const Word take = (Word{1} << count) - 1;
      const Word wall = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('#'))));
      const Word exits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('+')))) & take;
      const Word dots = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))));
      if (exits != 0 && plus == std::string::npos) plus = length + static_cast<std::size_t>(__builtin_ctzll(exits));
      appendCells(~wall & take, exits, dots & take, count);
      length += count;
      pos += count;
      if (count < 16 && length < keep) {
        ended = true;
        break;
      }
    }
#endif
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
  if (input.fd >= 0) {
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

// Spreads `gen` through `pro` by steps of `shift` cells toward higher bits
// (up) or lower bits; pro holds the cells that may be entered by such a step.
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
    fillEqualRows(at);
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

void markReachableCellByCell(std::int32_t r, std::int32_t c) {
  std::vector<Cell> pending{{r, c}};
  while (!pending.empty()) {
    const auto [y, x] = pending.back();
    pending.pop_back();
    if (!insideGrid(y, x)) continue;
    if (cellAt(y, x) == '#') continue;  // also every position that no row holds
    const std::uint64_t i = cellIndex(y, x);
    if (testBit(reachedBits, i)) continue;
    reachedBits[static_cast<std::size_t>(i >> 6)] |= Word{1} << (i & 63);
    pending.push_back({y - 1, x});
    pending.push_back({y, x + 1});
    pending.push_back({y + 1, x});
    pending.push_back({y, x - 1});
  }
}

bool buildReachability() {
  reachedBits.assign(openBits.size(), 0);
  exitCell = {0, 0};
  // A "+" past the last column still becomes the exit; the fill then reaches nothing.
  if (firstPlus != noCell) {
    markReachable(firstPlus.first, firstPlus.second);
    exitCell = firstPlus;
  }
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

//==== source: blindwalk/moves.cpp ====
//---- header: blindwalk/moves.h ----
// The contestant's answer and the rule that accepts or rejects it.


#include <cstddef>
#include <cstdio>
#include <string>

// Longest move string that is judged; a longer one is rejected unread.
inline constexpr std::size_t maxAnswerLength = 10000;

// What judging found: accepted, or which rule the answer broke.
enum class MovesResult {
  accepted,
  tooLong,            // over maxAnswerLength characters
  noOnSolvable,       // "NO", but every free cell reaches the exit
  movesOnUnsolvable,  // not "NO", but some free cell cannot reach the exit
  walkFails,          // some free cell's walk does not end on the exit
};

// Reads the maze from `fin` and the answer from `user_out` and judges it. The
// answer is left in `answer` (cut after maxAnswerLength + 1 characters), and
// the maze in its globals, for explaining a rejection.
MovesResult judgeMoves(std::FILE* fin, std::FILE* user_out, std::string& answer);

// Reads the maze from `fin` and the answer from `user_out`; true when accepted.
bool checkMoves(std::FILE* fin, std::FILE* user_out);

// Where the walk of `moves` from `start` ends: the first "+" it enters, or
// where the moves run out; noCell when it meets a character that is not a move.
Cell walk(Cell start, const std::string& moves);

// True when the walk from every free cell ends on exitCell: each free cell
// walked on its own, the plain form of the rule that the fast engine must match.
bool everyWalkEndsOnExitOneByOne(const std::string& moves);

// The first free cell in row-major order whose walk does not end on
// exitCell, each walked on its own; noCell when there is none.
Cell firstFailingStartOneByOne(const std::string& moves);
//---- end of header: blindwalk/moves.h ----

//---- header: blindwalk/walk_all.h ----
// Walks every free cell at once: the positions still under way are one bit
// per cell, and each move shifts all of them together.


#include <string>

// Same result as walking each free cell with `walk` and comparing with
// exitCell; needs readMaze and buildReachability to have run.
bool everyWalkEndsOnExit(const std::string& moves);

// After everyWalkEndsOnExit(moves) returned false: a free cell whose walk
// does not end on exitCell. That is the start that failed when walked alone
// (see walkSomeStartsAlone), otherwise the first in row-major order among
// those that fail first. For explaining a rejection; judging never needs it.
// Costs a few times the judging at most.
Cell failingStart(const std::string& moves);
// How often failingStart found no failing start where it traced one back and
// searched by plain walks instead; tests expect none.
extern int failingStartSearches;

// The move loop exists for plain x86-64 and for AVX2; the best one the
// processor has is used unless a test forces one.
enum class SimdPath { plain, avx2 };
bool avx2Available();
void forceSimdPath(SimdPath path);
SimdPath simdPathInUse();

// Before the all-at-once walk, a few starts are walked on their own (most
// rejections end there, and a small maze is judged whole). Tests turn that
// off to drive the all-at-once walk on small mazes too.
void walkSomeStartsAlone(bool on);
//---- end of header: blindwalk/walk_all.h ----

Cell walk(Cell start, const std::string& moves) {
  Cell position = start;
  for (const char move : moves) {
    const auto delta = directions.find(move);
    if (delta == directions.end()) return noCell;
    const Cell target{position.first + delta->second.first, position.second + delta->second.second};
    if (!insideGrid(target.first, target.second) || cellAt(target.first, target.second) == '#') continue;
    position = target;
    if (cellAt(position.first, position.second) == '+') return position;
  }
  return position;
}

bool everyWalkEndsOnExitOneByOne(const std::string& moves) { return firstFailingStartOneByOne(moves) == noCell; }

Cell firstFailingStartOneByOne(const std::string& moves) {
  // Free cells exist only where a row token holds them, inside the columns;
  // their bits come in row-major order.
  for (std::size_t w = 0; w < startBits.size(); ++w) {
    for (Word bits = startBits[w]; bits != 0; bits &= bits - 1) {
      const Cell start = cellOfIndex(w * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
      if (walk(start, moves) != exitCell) return start;
    }
  }
  return noCell;
}

MovesResult judgeMoves(std::FILE* fin, std::FILE* user_out, std::string& answer) {
  initDirections();
  readMaze(fin);

  TextInput input;
  startInput(input, user_out);
  answer.clear();
  // One character past the limit is enough to know the answer is too long.
  readToken(input, answer, maxAnswerLength + 1);
  if (answer.size() > maxAnswerLength) return MovesResult::tooLong;

  const bool solvable = buildReachability();
  if (!solvable) return answer == "NO" ? MovesResult::accepted : MovesResult::movesOnUnsolvable;
  if (answer == "NO") return MovesResult::noOnSolvable;
  return everyWalkEndsOnExit(answer) ? MovesResult::accepted : MovesResult::walkFails;
}

bool checkMoves(std::FILE* fin, std::FILE* user_out) {
  std::string outp;
  return judgeMoves(fin, user_out, outp) == MovesResult::accepted;
}

//==== source: blindwalk/walk_all.cpp ====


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

//==== source: protocols/printable.cpp ====
//---- header: protocols/printable.h ----
// Bytes of a contestant's file as they may appear in a message: judging
// systems show messages on web pages and reject control characters.

#include <cstddef>
#include <string>
#include <string_view>

// `bytes` with every control character, backslash, non-ASCII byte and byte
// of invalid UTF-8 written as \xHH (valid multi-byte UTF-8 is escaped too:
// messages stay plain ASCII), cut after `limit` input bytes with "..." added.
std::string printable(std::string_view bytes, std::size_t limit = 32);
//---- end of header: protocols/printable.h ----

std::string printable(std::string_view bytes, std::size_t limit) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  const std::size_t shown = bytes.size() < limit ? bytes.size() : limit;
  for (std::size_t i = 0; i < shown; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0xf];
    }
  }
  if (shown < bytes.size()) out += "...";
  return out;
}

//==== source: protocols/message.cpp ====
//---- header: protocols/message.h ----
// The texts the front-ends derive from a verdict, and their writing, checked
// to the last byte so that a full disk never swallows a verdict.

//---- header: protocols/verdict.h ----
// What a checker decided about one test, before any judging system's
// convention turns it into files, streams and an exit status.

#include <string>

enum class Outcome {
  accepted,
  outperformed,  // valid and better than the jury's answer: the jury must look at the test
  wrongAnswer,
  wrongFormat,   // the contestant's output cannot be read as an answer
  juryFault,     // the judge's own files or call are at fault, not the contestant
};

struct Verdict {
  Outcome outcome = Outcome::juryFault;
  std::string line;         // the native verdict line, without its newline
  std::string explanation;  // why, for the jury; empty when the line says it all
};
//---- end of header: protocols/verdict.h ----

#include <cstdio>
#include <string>

// Messages stay well under the 2,000 bytes that DOMjudge displays.
inline constexpr std::size_t maxMessageLength = 1000;

// The native line's reason: the text after its first " - ".
std::string reasonOf(const Verdict& verdict);

// What the jury reads: the reason, then the explanation; for a contestant
// who beat the jury, that the jury's answer is not optimal. One line.
std::string juryMessage(const Verdict& verdict);

// `text` as one line of printable ASCII, at most maxMessageLength bytes:
// control and non-ASCII bytes become '?', a safety net behind the escaping
// of the contestant's bytes where messages are built.
std::string oneLine(const std::string& text);

// Writes `text` and flushes; false when any of it did not reach the stream.
bool writeAll(std::FILE* stream, const std::string& text);

// Creates or truncates `path` and writes `text` into it, closing it; false
// when any step failed.
bool writeFile(const std::string& path, const std::string& text);

// `path` in double quotes, for messages.
std::string quoted(const std::string& path);

// After a failed write: the verdict on standard error, with what could not
// be written and why (errno as the failed call left it).
void reportLostWrite(const char* program, const std::string& what, const std::string& verdictText);
//---- end of header: protocols/message.h ----

#include <cerrno>
#include <cstring>

std::string reasonOf(const Verdict& verdict) {
  const std::size_t at = verdict.line.find(" - ");
  return at == std::string::npos ? verdict.line : verdict.line.substr(at + 3);
}

std::string juryMessage(const Verdict& verdict) {
  std::string message = reasonOf(verdict);
  if (!verdict.explanation.empty()) {
    // "WA: the walk ..." but "Wrong output format! Game 3 ...".
    const char last = message.empty() ? ' ' : message.back();
    message += (last == '!' || last == '.') ? " " : ": ";
    message += verdict.explanation;
  }
  if (verdict.outcome == Outcome::outperformed) {
    message += " The jury's answer is not optimal: the answer is accepted, but the test needs fixing.";
  }
  return oneLine(message);
}

std::string oneLine(const std::string& text) {
  std::string line = text.substr(0, maxMessageLength);
  for (char& c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  return line;
}

bool writeAll(std::FILE* stream, const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

bool writeFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closing flushes: on a full disk it is the close that fails.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

std::string quoted(const std::string& path) {
  std::string text(1, '"');
  text += path;
  text += '"';
  return text;
}

void reportLostWrite(const char* program, const std::string& what, const std::string& verdictText) {
  const int error = errno;
  std::fprintf(stderr, "%s: could not write %s (%s); verdict: %s\n", program, what.c_str(), std::strerror(error),
               verdictText.c_str());
  std::fflush(stderr);
}

//==== source: protocols/protocols.cpp ====
// Which judging system a command line asks for, and its arguments.
//---- header: protocols/protocols.h ----
// The judging systems a checker speaks besides its own: which one a command
// line asks for, its arguments, and the program facts the front-ends need.


#include <string>

// The files of one test as a judging system names them.
struct TestFiles {
  const char* input = nullptr;
  const char* answer = nullptr;
  const char* output = nullptr;  // null: the contestant's output is standard input
};

// What a checker program tells the front-ends about itself.
struct CheckerProgram {
  const char* name;             // "blindwalk"
  const char* nativeArguments;  // "<score> <input> <output>", for --help
  // Judges one test with the explanation filled in; never null.
  Verdict (*judge)(const TestFiles& files);
  // The one line CMS shows the contestant for a verdict; null: the line's reason.
  std::string (*contestantLine)(const Verdict& verdict);
};

// True when argv[1] starts with "--protocol=": a native call never does.
bool isProtocolCall(int argc, char** argv);

// True for "--help" or "--version" as the only argument.
bool isInformationCall(int argc, char** argv);

// Prints the help or the version to standard output; the exit status.
int printInformation(const CheckerProgram& program, int argc, char** argv);

// Checks the arguments of the protocol that argv[1] names, judges and prints
// the verdict that protocol's way; the exit status.
int runProtocol(const CheckerProgram& program, int argc, char** argv);
//---- end of header: protocols/protocols.h ----

//---- header: protocols/frontends.h ----
// One front-end per judging system: each turns a verdict into that system's
// files, streams and exit status, and returns the status.


#include <string>

struct CheckerProgram;

// Kattis problem format (DOMjudge, Kattis, problemtools, BAPCtools): exit 42
// or 43, the message in judgemessage.txt of `feedbackDir`; a jury-side fault
// exits 1. With an empty `feedbackDir` (a wrong call) the message goes to
// standard error only.
int kattisReport(const CheckerProgram& program, const Verdict& verdict, const std::string& feedbackDir);

// testlib: exit 0, 1, 2 or 3; the message on standard error, or in
// `resultFile` when one is named, as testlib's XML when `xml` is set.
int testlibReport(const CheckerProgram& program, const Verdict& verdict, const char* resultFile, bool xml);

// CMS: the outcome on the first line of standard output, one line for the
// contestant on standard error; a jury-side fault exits 1 with no outcome.
int cmsReport(const CheckerProgram& program, const Verdict& verdict);
//---- end of header: protocols/frontends.h ----

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#ifndef CHECKERS_VERSION
#define CHECKERS_VERSION "unknown"
#endif

namespace {

constexpr std::string_view protocolOption = "--protocol=";

// Unknown protocol name: an exit status that is a judge error in every
// protocol (not 42 or 43, not testlib's 0 to 2, not CMS's 0).
constexpr int unknownProtocolStatus = 3;

// What each protocol's call looks like after the protocol argument.
constexpr const char* kattisArguments = "<input> <answer> <feedback dir> [extra...] < contestant output";
constexpr const char* testlibArguments = "<input> <output> <answer> [<result file> [-appes]]";
constexpr const char* cmsArguments = "<input> <correct output> <contestant output>";

Verdict usageFault(const CheckerProgram& program, const char* protocol, const char* arguments) {
  return {Outcome::juryFault,
          std::string("0 - Usage: ") + program.name + " --protocol=" + protocol + " " + arguments, ""};
}

// Kattis: argv[2..4] then any extra arguments, which are ignored.
int runKattis(const CheckerProgram& program, int argc, char** argv) {
  if (argc < 5) return kattisReport(program, usageFault(program, "kattis", kattisArguments), "");
  return kattisReport(program, program.judge({.input = argv[2], .answer = argv[3], .output = nullptr}), argv[4]);
}

int runTestlib(const CheckerProgram& program, int argc, char** argv) {
  const bool xml = argc == 7 && std::strcmp(argv[6], "-appes") == 0;
  if (argc < 5 || argc > 7 || (argc == 7 && !xml)) {
    return testlibReport(program, usageFault(program, "testlib", testlibArguments), nullptr, false);
  }
  const char* resultFile = argc >= 6 ? argv[5] : nullptr;
  return testlibReport(program, program.judge({.input = argv[2], .answer = argv[4], .output = argv[3]}),
                       resultFile, xml);
}

int runCms(const CheckerProgram& program, int argc, char** argv) {
  if (argc != 5) return cmsReport(program, usageFault(program, "cms", cmsArguments));
  return cmsReport(program, program.judge({.input = argv[2], .answer = argv[3], .output = argv[4]}));
}

}  // namespace

bool isProtocolCall(int argc, char** argv) {
  return argc >= 2 && std::string_view(argv[1]).starts_with(protocolOption);
}

bool isInformationCall(int argc, char** argv) {
  return argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0);
}

int printInformation(const CheckerProgram& program, int, char** argv) {
  std::string text;
  if (std::strcmp(argv[1], "--version") == 0) {
    text = std::string(program.name) + " " + CHECKERS_VERSION + "\n";
  } else {
    const std::string name = program.name;
    text = "Usage: " + name + " " + program.nativeArguments + "\n" +
           "       " + name + " --protocol=kattis " + kattisArguments + "\n" +
           "       " + name + " --protocol=testlib " + testlibArguments + "\n" +
           "       " + name + " --protocol=cms " + cmsArguments + "\n" +
           "       " + name + " --help | --version\n"
           "Judges one test. The native call writes one verdict line into ./report and\n"
           "exits 0; the others follow their judging system's conventions. See " + name + "(1).\n";
  }
  return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

int runProtocol(const CheckerProgram& program, int argc, char** argv) {
  const std::string_view name = std::string_view(argv[1]).substr(protocolOption.size());
  if (name == "kattis") return runKattis(program, argc, argv);
  if (name == "testlib") return runTestlib(program, argc, argv);
  if (name == "cms") return runCms(program, argc, argv);
  std::fprintf(stderr, "%s: unknown protocol \"%s\"; expected --protocol=kattis, --protocol=testlib or --protocol=cms\n",
               program.name, printable(name).c_str());
  return unknownProtocolStatus;
}

//==== source: protocols/kattis.cpp ====
// Kattis problem format, as DOMjudge, Kattis, problemtools and BAPCtools run
// it. Standard output has no meaning there (in interactive problems it goes
// to the submission), so nothing is ever written to it.

#include <cstdio>

namespace {

constexpr int accepted = 42;
constexpr int rejected = 43;
constexpr int judgeError = 1;

int exitStatus(Outcome outcome) {
  switch (outcome) {
    case Outcome::accepted:
    case Outcome::outperformed: return accepted;
    case Outcome::wrongAnswer:
    case Outcome::wrongFormat: return rejected;
    case Outcome::juryFault: break;
  }
  return judgeError;
}

}  // namespace

int kattisReport(const CheckerProgram& program, const Verdict& verdict, const std::string& feedbackDir) {
  const std::string message = juryMessage(verdict);
  // The message is for the jury only: never teammessage.txt, never a score file.
  // A jury-side fault also goes to standard error, which the jury sees too.
  bool toStandardError = verdict.outcome == Outcome::juryFault;
  if (feedbackDir.empty()) {
    toStandardError = true;
  } else {
    const std::string path = feedbackDir + (feedbackDir.back() == '/' ? "" : "/") + "judgemessage.txt";
    if (!writeFile(path, message + "\n")) {
      reportLostWrite(program.name, quoted(path), message);
      toStandardError = false;  // it is there already
    }
  }
  if (toStandardError) std::fprintf(stderr, "%s: %s\n", program.name, message.c_str());
  return exitStatus(verdict.outcome);
}

//==== source: protocols/testlib.cpp ====
// testlib's conventions (Polygon, Codeforces and the many judges built on
// them): the verdict is the exit status, the message goes to standard error
// or, when the judge names one, into a result file.

#include <cstdio>

namespace {

struct TestlibOutcome {
  int exitStatus;
  const char* prefix;     // how testlib opens a message
  const char* xmlName;    // the outcome attribute of the -appes file
};

TestlibOutcome testlibOutcome(Outcome outcome) {
  switch (outcome) {
    case Outcome::accepted: return {0, "ok", "accepted"};
    case Outcome::wrongAnswer: return {1, "wrong answer", "wrong-answer"};
    case Outcome::wrongFormat: return {2, "wrong output format", "presentation-error"};
    // testlib's convention: a contestant who beats the jury is the jury's problem.
    case Outcome::outperformed:
    case Outcome::juryFault: break;
  }
  return {3, "FAIL", "fail"};
}

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

int testlibReport(const CheckerProgram& program, const Verdict& verdict, const char* resultFile, bool xml) {
  const TestlibOutcome outcome = testlibOutcome(verdict.outcome);
  const std::string message = juryMessage(verdict);
  const std::string plain = std::string(outcome.prefix) + " " + message;
  bool lost = false;
  if (resultFile != nullptr) {
    std::string content;
    if (xml) {
      content = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<result outcome = \"";
      content += outcome.xmlName;
      content += "\">";
      content += xmlEscaped(message);
      content += "</result>\n";
    } else {
      content = plain + "\n";
    }
    lost = !writeFile(resultFile, content);
    if (lost) reportLostWrite(program.name, quoted(resultFile), plain);
  }
  // Standard error carries the message without a result file, and a jury-side fault always.
  if (!lost && (resultFile == nullptr || verdict.outcome == Outcome::juryFault)) {
    std::fprintf(stderr, "%s\n", plain.c_str());
  }
  return outcome.exitStatus;
}

//==== source: protocols/cms.cpp ====
// CMS's checker manager of a Batch task. CMS reads only the first lines of
// standard output and standard error, shows the stderr line to contestants,
// and takes a non-zero exit as an evaluation failure that it retries rather
// than scoring: the right end for a jury-side fault.

#include <cstdio>

int cmsReport(const CheckerProgram& program, const Verdict& verdict) {
  constexpr int evaluationFailure = 1;
  if (verdict.outcome == Outcome::juryFault) {
    std::fprintf(stderr, "%s\n", juryMessage(verdict).c_str());
    return evaluationFailure;
  }
  const bool full = verdict.outcome == Outcome::accepted || verdict.outcome == Outcome::outperformed;
  const std::string contestant = oneLine(program.contestantLine != nullptr ? program.contestantLine(verdict)
                                                                           : reasonOf(verdict));
  if (!writeAll(stdout, full ? "1.0\n" : "0.0\n")) {
    // An outcome that CMS cannot read must not become a score: fail the evaluation.
    reportLostWrite(program.name, "the outcome on standard output", juryMessage(verdict));
    return evaluationFailure;
  }
  std::fprintf(stderr, "%s\n", contestant.c_str());
  return 0;
}

//==== source: blindwalk/explain.cpp ====
//---- header: blindwalk/explain.h ----
// Why the maze checker rejected an answer, in words for the jury, with rows
// and columns counted from 1 as a person reads the maze file.


#include <string>

// Needs the maze and the answer that judgeMoves left behind, and `result`
// one of its rejections. A failing walk costs one failingStart and one walk.
std::string explainRejection(MovesResult result, const std::string& answer);
//---- end of header: blindwalk/explain.h ----


#include <algorithm>
#include <cstddef>

namespace {

std::string place(Cell cell) {
  return "row " + std::to_string(static_cast<long long>(cell.first) + 1) + ", column " +
         std::to_string(static_cast<long long>(cell.second) + 1);
}

// The exit that counts lies inside the grid; a "+" past the last column does not.
bool hasExit() {
  return insideGrid(exitCell.first, exitCell.second) && cellAt(exitCell.first, exitCell.second) == '+';
}

// How one walk ends, replayed move by move by the plain rule; it examines no
// more characters than a judged answer can hold.
struct Replay {
  enum class End { movesRanOut, enteredPlus, notAMove } end = End::movesRanOut;
  Cell position;
  std::size_t move = 0;  // the character that ended it, counted from 1
};

Replay replay(Cell start, const std::string& moves) {
  Replay result{.position = start};
  const std::size_t steps = std::min(moves.size(), maxAnswerLength);
  for (std::size_t i = 0; i < steps; ++i) {
    result.move = i + 1;
    const auto delta = directions.find(moves[i]);
    if (delta == directions.end()) {
      result.end = Replay::End::notAMove;
      return result;
    }
    const Cell target{result.position.first + delta->second.first, result.position.second + delta->second.second};
    if (!insideGrid(target.first, target.second) || cellAt(target.first, target.second) == '#') continue;
    result.position = target;
    if (cellAt(target.first, target.second) == '+') {
      result.end = Replay::End::enteredPlus;
      return result;
    }
  }
  return result;
}

std::string explainWalk(const std::string& moves) {
  const Cell start = failingStart(moves);
  if (start == noCell) return "some walk does not end on the exit";
  const std::string from = "the walk from " + place(start);
  const std::string theExit = "the exit at " + place(exitCell);
  const Replay walked = replay(start, moves);
  switch (walked.end) {
    case Replay::End::notAMove:
      return from + " reaches character " + std::to_string(walked.move) + " of the answer, \"" +
             printable(std::string_view(moves).substr(walked.move - 1, 1)) + "\", which is not one of N, E, S, W";
    case Replay::End::enteredPlus:
      if (walked.position == exitCell) break;  // failingStart disagrees with the walk rule
      return from + " enters the + at " + place(walked.position) + " at move " + std::to_string(walked.move) +
             " and stops there, but " + theExit + " is the one that counts";
    case Replay::End::movesRanOut:
      if (moves.empty()) return "the answer is empty, so " + from + " stays there, away from " + theExit;
      return from + " ends on " + place(walked.position) + " after the last move, not on " + theExit;
  }
  return "some walk does not end on the exit";
}

}  // namespace

std::string explainRejection(MovesResult result, const std::string& answer) {
  switch (result) {
    case MovesResult::tooLong:
      return "the answer is longer than " + std::to_string(maxAnswerLength) + " characters";
    case MovesResult::noOnSolvable:
      // Every walk of no moves ends on the exit only when there is no walk at all.
      if (everyWalkEndsOnExit("")) {
        return "the answer is NO, but the maze has no free cell, so any move string is accepted";
      }
      return "the answer is NO, but every free cell can reach the exit at " + place(exitCell);
    case MovesResult::movesOnUnsolvable: {
      if (!hasExit()) return "the answer is not NO, but the maze has no exit inside its grid";
      const Cell cutOff = unreachedStart();
      if (cutOff == noCell) return "the answer is not NO, but some free cell cannot reach the exit";
      return "the answer is not NO, but the free cell at " + place(cutOff) + " cannot reach the exit at " +
             place(exitCell);
    }
    case MovesResult::walkFails: return explainWalk(answer);
    case MovesResult::accepted: break;
  }
  return "";
}

//==== source: blindwalk/main.cpp ====
// Entry of the maze checker: every verdict of blindwalk is decided here. The
// native call writes its line into "report"; the calls of other judging
// systems go through the protocols library's front-ends.
// C stdio rather than iostreams: a tiny test should cost no more than
// starting the process.

#include <cstdio>
#include <string>

namespace {

// A path that opens but cannot be read (a folder, say) counts as missing.
bool readable(std::FILE* file) {
  if (file == nullptr) return false;
  const int first = std::fgetc(file);
  if (first == EOF) return !std::ferror(file);
  std::ungetc(first, file);
  return true;
}

// The verdict on one test. The explanation is computed only when asked for,
// so the native call costs nothing more than judging.
Verdict judge(const std::string& scoreText, const char* inputPath, const char* outputPath, bool explain) {
  std::FILE* fin = std::fopen(inputPath, "r");
  std::FILE* user_out = outputPath != nullptr ? std::fopen(outputPath, "r") : stdin;
  const bool haveInput = readable(fin);
  const bool haveOutput = readable(user_out);
  Verdict verdict;
  if (!haveInput) {
    verdict = {Outcome::juryFault, "0 - Missing input file", ""};
  } else if (!haveOutput) {
    verdict = {Outcome::wrongAnswer, "0 - Missing user's output file", ""};
  } else {
    std::string answer;
    const MovesResult result = judgeMoves(fin, user_out, answer);
    if (result == MovesResult::accepted) {
      verdict = {Outcome::accepted, scoreText + " - AC", ""};
    } else {
      verdict = {Outcome::wrongAnswer, "0 - WA", explain ? explainRejection(result, answer) : ""};
    }
  }
  if (fin != nullptr) std::fclose(fin);
  if (user_out != nullptr && user_out != stdin) std::fclose(user_out);
  return verdict;
}

// The other protocols carry no score: the judging system gives the points.
Verdict judgeForProtocol(const TestFiles& files) { return judge("1", files.input, files.output, true); }

// CMS shows this line to contestants: its stock texts for the plain verdicts.
std::string contestantLine(const Verdict& verdict) {
  if (verdict.outcome == Outcome::accepted) return "translate:success";
  if (verdict.line == "0 - WA") return "translate:wrong";
  return reasonOf(verdict);
}

constexpr CheckerProgram program{.name = "blindwalk",
                                 .nativeArguments = "<score> <input> <output>",
                                 .judge = judgeForProtocol,
                                 .contestantLine = contestantLine};

void writeVerdict(std::FILE* report, const std::string& line) {
  bool written = report != nullptr && std::fputs((line + "\n").c_str(), report) >= 0 && std::fflush(report) == 0;
  if (report != nullptr && std::fclose(report) != 0) written = false;
  if (!written) std::fprintf(stderr, "blindwalk: could not write \"report\"; verdict: %s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (isInformationCall(argc, argv)) return printInformation(program, argc, argv);
  if (isProtocolCall(argc, argv)) return runProtocol(program, argc, argv);
  // Native: "report" exists (empty) before anything else is looked at.
  std::FILE* const report = std::fopen("report", "w");
  if (argc < 4) {
    const std::string usage = "Usage: blindwalk <score> <input> <output>";
    std::fprintf(stderr, "%s\n", usage.c_str());
    writeVerdict(report, "0 - " + usage);
    return 0;
  }
  writeVerdict(report, judge(argv[1], argv[2], argv[3], false).line);
  return 0;
}
