// Reading the maze's text into bits: the header, then each row token scanned
// into three bit arrays. The row scan is the one place with processor-specific
// code: the kinds of a block of bytes as masks, bit j for byte j.
#include "kernels.h"
#include "mapping.h"
#include "maze.h"
#include "processor.h"
#include "text_input.h"

#include <algorithm>
#include <limits>
#include <string>

#if defined(CHECKERS_X86_VECTORS)
#include <emmintrin.h>
#endif
#if defined(CHECKERS_AVX2_QUERY)
#include <immintrin.h>
#endif

namespace {

// Where the cells go while the rows are read: the arrays' words and the
// count of cells, held in a local of the row loop, since the arrays' words
// could be the count as far as the compiler can tell and would make it load
// the count again after every store.
struct CellSink {
  Word* open;
  Word* plus;
  Word* start;
  std::size_t words;
  std::uint64_t cells;
};

CellSink openSink(Maze& maze) { return {maze.openBits.data(), maze.plusBits.data(), maze.startBits.data(), maze.openBits.size(), maze.storedCells}; }

// Room reserved from the file's size bounds the cells, so growth stays
// inside it, and the pages it grows over are asked for at once rather than
// faulted in one by one by the zeroing.
// Growing starts at this many words (512 KiB a bit array) where the room allows.
constexpr std::size_t leastGrowthWords = std::size_t{1} << 16;

[[gnu::cold]] CellSink growRoom(Maze& maze, std::uint64_t cells, std::size_t needed) {
  const std::size_t capacity = maze.openBits.capacity();
  std::size_t words = std::max({needed, maze.openBits.size() * 2, std::min(capacity, leastGrowthWords)});
  if (needed <= capacity) words = std::min(words, capacity);
  for (std::vector<Word>* bits : {&maze.openBits, &maze.plusBits, &maze.startBits}) {
    if (words <= bits->capacity()) platform::populateForWriting(bits->data() + bits->size(), (words - bits->size()) * sizeof(Word));
    bits->resize(words);
  }
  maze.storedCells = cells;
  return openSink(maze);
}

// Room for one more word past the cell about to be stored. The check runs
// for every block of cells, inline; the growth, rarely, out of line. The
// sink is passed to no call, so that compilers keep it in registers.
inline void makeRoom(Maze& maze, CellSink& sink) {
  const std::size_t needed = static_cast<std::size_t>(sink.cells >> 6) + 2;
  if (needed > sink.words) sink = growRoom(maze, sink.cells, needed);
}

// Appends `count` cells (at most 64, and room made): bit j of each mask is cell j.
inline void appendCells(CellSink& sink, Word open, Word plus, Word start, unsigned count) {
  const std::size_t w = static_cast<std::size_t>(sink.cells >> 6);
  const unsigned shift = static_cast<unsigned>(sink.cells & 63);
  sink.open[w] |= open << shift;
  sink.plus[w] |= plus << shift;
  sink.start[w] |= start << shift;
  if (shift != 0 && shift + count > 64) {
    sink.open[w + 1] |= open >> (64 - shift);
    sink.plus[w + 1] |= plus >> (64 - shift);
    sink.start[w + 1] |= start >> (64 - shift);
  }
  sink.cells += count;
}

// ---- The kinds of a block of bytes -------------------------------------------

struct BlockKinds {
  Word space;  // white space
  Word wall;   // "#"
  Word plus;   // "+"
  Word dot;    // "."
};

#if defined(CHECKERS_X86_VECTORS)
struct SixteenBytes {
  static constexpr unsigned size = 16;
  static BlockKinds kinds(const char* bytes) {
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
};
#endif

#if defined(CHECKERS_AVX2_QUERY)
CHECKERS_AVX2_FUNCTION inline Word maskOfThirtyTwo(__m256i lanes) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes));
}
struct SixtyFourBytes {
  static constexpr unsigned size = 64;
  CHECKERS_AVX2_FUNCTION static BlockKinds kinds(const char* bytes) {
    BlockKinds k{0, 0, 0, 0};
    for (unsigned half = 0; half < 2; ++half) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * half));
      const __m256i control = _mm256_sub_epi8(v, _mm256_set1_epi8('\t'));
      const __m256i space = _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(' ')),
                                            _mm256_cmpeq_epi8(_mm256_min_epu8(control, _mm256_set1_epi8(4)), control));
      const unsigned at = 32 * half;
      k.space |= maskOfThirtyTwo(space) << at;
      k.wall |= maskOfThirtyTwo(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('#'))) << at;
      k.plus |= maskOfThirtyTwo(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('+'))) << at;
      k.dot |= maskOfThirtyTwo(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('.'))) << at;
    }
    return k;
  }
};
#endif

// ---- One row token --------------------------------------------------------------
//
// The scans are templates put inline into one function per scan, so that the
// AVX2 one is built for AVX2 as a whole and a million one-cell rows pay no
// call or choice per row.

// Stores the cells of a block up to its first white space, at most `room`
// of them, as the cells `length` on of the token; returns how many.
template <unsigned blockSize>
[[gnu::always_inline]] inline unsigned storeBlock(CellSink& sink, const BlockKinds& kinds, std::size_t room,
                                                  std::size_t length, std::size_t& plus) {
  // Callers leave room for at least one cell, so the shift is below 64.
  const auto most = static_cast<unsigned>(std::min<std::size_t>(room, blockSize));
  Word take = ~Word{0} >> (64 - most);
  unsigned count = most;
  // Most blocks are all cells, or end a row exactly where it should: a
  // branch rather than a select, so that the next position does not wait
  // for this block's bytes.
  if (__builtin_expect((kinds.space & take) != 0, 0)) {
    count = static_cast<unsigned>(__builtin_ctzll(kinds.space));
    take = (Word{1} << count) - 1;
  }
  const Word exits = kinds.plus & take;
  if (exits != 0 && plus == std::string::npos) plus = length + static_cast<std::size_t>(__builtin_ctzll(exits));
  appendCells(sink, ~kinds.wall & take, exits, kinds.dot & take, count);
  return count;
}

struct NoBlocks {
  static constexpr unsigned size = 0;
};

// Stores whole blocks from data[pos] on while they lie within the bytes at
// hand and more than `spare` cells are left to keep. True when the token ended.
template <class Block>
[[gnu::always_inline]] inline bool storeBlocks(Maze& maze, CellSink& sink, const char* data, std::size_t& pos, std::size_t size,
                                               std::size_t keep, std::size_t spare, std::size_t& length,
                                               std::size_t& plus) {
  while (pos + Block::size <= size && length + spare < keep) {
    makeRoom(maze, sink);
    const unsigned count = storeBlock<Block::size>(sink, Block::kinds(data + pos), keep - length, length, plus);
    length += count;
    pos += count;
    if (count < Block::size && length < keep) return true;
  }
  return false;
}

// Stores the cells of the token at hand, at most `keep` of them, and sets
// `plus` to the offset of the first "+" among them; returns how many. The
// input is left at the first byte not stored; `ended` is set where that is
// seen to be white space. Wide blocks go while more than a narrow block's
// worth of cells is left to keep, so that short rows cost no more than
// narrow blocks; the last bytes before the end of the data at hand go one
// at a time.
template <class Wide, class Narrow>
[[gnu::always_inline]] inline std::size_t storeToken(Maze& maze, CellSink& sink, TextInput& input, std::size_t keep, std::size_t& plus,
                                                     bool& ended) {
  std::size_t length = 0;
  while (length < keep && refill(input)) {
    const char* data = input.data;
    std::size_t pos = input.pos;
    const std::size_t size = input.size;
    if constexpr (Wide::size != 0) ended = storeBlocks<Wide>(maze, sink, data, pos, size, keep, Narrow::size, length, plus);
    if constexpr (Narrow::size != 0) {
      if (!ended) ended = storeBlocks<Narrow>(maze, sink, data, pos, size, keep, 0, length, plus);
    }
    while (!ended && pos < size && length < keep) {
      const char c = data[pos];
      if (isSpace(c)) {
        ended = true;
        break;
      }
      makeRoom(maze, sink);
      if (c == '+' && plus == std::string::npos) plus = length;
      appendCells(sink, c != '#', c == '+', c == '.', 1);
      ++length;
      ++pos;
    }
    input.pos = pos;
    if (ended) break;
  }
  return length;
}

// ---- Rows of one cell, 32 at a time ------------------------------------------------
//
// A one-column maze is mostly a cell and a line break, again and again: 64
// bytes that alternate so are 32 rows of one cell each, taken at once. Any
// other block (a longer token, more white space, "\r\n") goes a row at a time.

// Bits 0, 2, 4, ... 62 of `x`, as bits 0 to 31. Only the vector scans use
// it, and a build for another processor has none.
[[maybe_unused]] inline Word evenBits(Word x) {
  x &= 0x5555555555555555;
  x = (x | (x >> 1)) & 0x3333333333333333;
  x = (x | (x >> 2)) & 0x0F0F0F0F0F0F0F0F;
  x = (x | (x >> 4)) & 0x00FF00FF00FF00FF;
  x = (x | (x >> 8)) & 0x0000FFFF0000FFFF;
  return (x | (x >> 16)) & 0x00000000FFFFFFFF;
}

// The kinds of 64 bytes from blocks of `Block` bytes.
template <class Block>
[[gnu::always_inline]] inline BlockKinds kindsOfSixtyFour(const char* bytes) {
  if constexpr (Block::size == 64) {
    return Block::kinds(bytes);
  } else {
    BlockKinds k{0, 0, 0, 0};
    for (unsigned at = 0; at < 64; at += Block::size) {
      const BlockKinds part = Block::kinds(bytes + at);
      k.space |= part.space << at;
      k.wall |= part.wall << at;
      k.plus |= part.plus << at;
      k.dot |= part.dot << at;
    }
    return k;
  }
}

// Stores 32 rows of one cell from data[pos] on where the 64 bytes there are
// a cell and one white space byte 32 times; false, with nothing stored, where
// they are not. `r` is the first of the rows.
template <class Block>
[[gnu::always_inline]] inline bool storeThirtyTwoRows(Maze& maze, CellSink& sink, const char* bytes, std::int32_t r) {
  const BlockKinds k = kindsOfSixtyFour<Block>(bytes);
  if (k.space != 0xAAAAAAAAAAAAAAAA) return false;
  makeRoom(maze, sink);
  const Word plus = evenBits(k.plus);
  if (plus != 0 && maze.firstPlus == noCell) maze.firstPlus = {r + static_cast<std::int32_t>(__builtin_ctzll(plus)), 0};
  appendCells(sink, evenBits(~k.wall), plus, evenBits(k.dot), 32);
  return true;
}

// Stops at the first missing token: the rows after it are walls anyway, and
// a declared row count must not cost anything by itself. A failed header
// leaves no rows; nothing in the rows fails the input. `Column` is the block
// of the rows of one cell taken 32 at a time, or NoBlocks.
template <class Wide, class Narrow, class Column = NoBlocks>
[[gnu::always_inline]] inline void storeRows(Maze& maze, TextInput& input, std::size_t keep) {
  if (input.failed) return;
  CellSink sink = openSink(maze);
  std::int32_t runLength = -1;  // of the last row run, kept here rather than loaded for every row
  const std::int32_t rows = maze.rows;  // a local, like the run length: not loaded again for every row
  std::int32_t r = 0;
  for (; r < rows; ++r) {
    if (!skipSpace(input)) break;
    if constexpr (Column::size != 0) {
      // Every row of a one-column maze has one cell: its run starts at the first.
      if (runLength == 1) {
        while (rows - r >= 32 && input.size - input.pos >= 64 &&
               storeThirtyTwoRows<Column>(maze, sink, input.data + input.pos, r)) {
          input.pos += 64;
          r += 32;
          if (!skipSpace(input)) break;
        }
        if (r >= rows || input.pos >= input.size) break;
      }
    }
    std::size_t plus = std::string::npos;
    bool ended = false;
    const std::size_t length = storeToken<Wide, Narrow>(maze, sink, input, keep, plus, ended);
    if (!ended && length == keep && !(input.pos < input.size && isSpace(input.data[input.pos]))) {
      const std::size_t later = skipRestOfToken(input, '+');
      if (plus == std::string::npos && later != std::string::npos) plus = keep + later;
    }
    if (plus != std::string::npos && maze.firstPlus == noCell) {
      maze.firstPlus = {r, static_cast<std::int32_t>(std::min<std::size_t>(plus, std::numeric_limits<std::int32_t>::max()))};
    }
    const auto cells = static_cast<std::int32_t>(length);
    if (cells != runLength) {
      maze.rowRuns.push_back({r, cells, sink.cells - length});
      runLength = cells;
    }
  }
  maze.storedRows = r;
  maze.storedCells = sink.cells;
}

void storeRowsBytewise(Maze& maze, TextInput& input, std::size_t keep) { storeRows<NoBlocks, NoBlocks>(maze, input, keep); }

#if defined(CHECKERS_X86_VECTORS)
void storeRowsBySixteen(Maze& maze, TextInput& input, std::size_t keep) {
  storeRows<NoBlocks, SixteenBytes>(maze, input, keep);
}
void storeColumnBySixteen(Maze& maze, TextInput& input) { storeRows<NoBlocks, NoBlocks, SixteenBytes>(maze, input, 1); }
#endif

#if defined(CHECKERS_AVX2_QUERY)
CHECKERS_AVX2_FUNCTION void storeRowsBySixtyFour(Maze& maze, TextInput& input, std::size_t keep) {
  storeRows<SixtyFourBytes, SixteenBytes>(maze, input, keep);
}
CHECKERS_AVX2_FUNCTION void storeColumnBySixtyFour(Maze& maze, TextInput& input) {
  storeRows<NoBlocks, NoBlocks, SixtyFourBytes>(maze, input, 1);
}
#endif

}  // namespace

Maze readMaze(std::FILE* fin) {
  Maze maze;
  TextInput input;
  startInput(input, fin);
  readInt(input, maze.rows);
  readInt(input, maze.cols);
  // Past the last column only the position of a "+" can matter, so a long
  // row costs no more than the columns.
  const std::size_t keep = maze.cols > 0 ? static_cast<std::size_t>(maze.cols) : 0;
  // A regular file tells how many cells it can hold at most: room for them
  // at once spares the copies of growing.
  if (input.mostLeft != 0) {
    const std::uint64_t most = std::min<std::uint64_t>(input.mostLeft, static_cast<std::uint64_t>(std::max(maze.rows, 0)) * keep);
    const auto words = static_cast<std::size_t>(most / 64 + 2);
    maze.openBits.reserve(words);
    maze.plusBits.reserve(words);
    maze.startBits.reserve(words);
  }
  // Measured: a row of one cell goes fastest a byte at a time, but runs of
  // them faster 32 at a time; wide blocks pay from 32 columns on, and
  // narrower rows take narrower blocks, and do not ask the processor.
  using platform::Vectors;
  const bool column = keep == 1;
  const Vectors scan =
      keep == 0 ? Vectors::plain : blindwalkKernels.upTo(keep < 32 && !column ? Vectors::sse2 : Vectors::avx2);
  switch (scan) {
#if defined(CHECKERS_AVX2_QUERY)
    case Vectors::avx2:
      if (column) {
        storeColumnBySixtyFour(maze, input);
      } else {
        storeRowsBySixtyFour(maze, input, keep);
      }
      break;
#endif
#if defined(CHECKERS_X86_VECTORS)
    case Vectors::sse2:
      if (column) {
        storeColumnBySixteen(maze, input);
      } else {
        storeRowsBySixteen(maze, input, keep);
      }
      break;
#endif
    default:
      storeRowsBytewise(maze, input, keep);
      break;
  }
  const std::size_t words = static_cast<std::size_t>((maze.storedCells + 63) >> 6) + 1;
  maze.openBits.resize(words);
  maze.plusBits.resize(words);
  maze.startBits.resize(words);
  // Room reserved from the file's size is close to what its cells need:
  // only much more is given back, since each copy touches every page again.
  if (maze.openBits.capacity() - words > words / 4) {
    maze.openBits.shrink_to_fit();
    maze.plusBits.shrink_to_fit();
    maze.startBits.shrink_to_fit();
  }
  return maze;
}
