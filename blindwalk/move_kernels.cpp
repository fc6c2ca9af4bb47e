#include "move_kernels.h"

#include "kernels.h"
#include "processor.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>

namespace {

// The single-move bodies are written once and compiled three times, for
// plain x86-64, with AVX2 and with AVX-512 enabled. Their vector speed comes
// only from the compiler vectorising the inner loop of each body (four or
// eight words per instruction); nothing here is written with vector
// intrinsics. The pair pass further down is written once for strips of four
// words (AVX2) and eight (AVX-512), and has no plain build.
#define MOVE_BODY static inline __attribute__((always_inline)) void

// The forward moves read words below the one they rewrite, so words go from
// the last to the first. A loop that counts down is vectorised with lane
// reversals; blocks of this many words, each read whole before any of it is
// stored and indexed forward inside, taken from the last block down, make
// plain vectors instead.
constexpr std::size_t blockWords = 8;

// Bit i + 1 of a line is the cell after bit i, so walks move forward by a
// left shift, word k taking the top bit of word k - 1. Words are rewritten
// from the last to the first, so word k - 1 is still the old one.
inline Word alongForwardWord(const Word* w, const Word* o, std::size_t k) {
  // The walks one cell further on: bit j is the walk that stood on bit j - 1.
  const Word arrive = (w[k] << 1) | (w[k - 1] >> 63);
  // Bit j: the cell after bit j is open, so the walk on bit j leaves it.
  const Word openAhead = (o[k] >> 1) | (o[k + 1] << 63);
  // Walks that cannot leave stay; arriving walks land on open cells only.
  return (w[k] & ~openAhead) | (arrive & o[k]);
}

MOVE_BODY alongForwardBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                           std::size_t width) {
  for (std::size_t i = 0; i < lineCount; ++i) {
    const std::size_t a = base + i * s;
    std::size_t k = a + width;
    for (; k - a >= blockWords; k -= blockWords) {
      const std::size_t b = k - blockWords;
      Word moved[blockWords];
      for (std::size_t j = 0; j < blockWords; ++j) moved[j] = alongForwardWord(w, o, b + j);
      for (std::size_t j = 0; j < blockWords; ++j) w[b + j] = moved[j];
    }
    while (k-- > a) w[k] = alongForwardWord(w, o, k);
  }
}

// The mirror image: walks move back by a right shift, words rewritten first to last.
MOVE_BODY alongBackBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                        std::size_t width) {
  for (std::size_t i = 0; i < lineCount; ++i) {
    const std::size_t a = base + i * s;
    for (std::size_t k = a; k < a + width; ++k) {
      // The walks one cell back: bit j is the walk that stood on bit j + 1.
      const Word arrive = (w[k] >> 1) | (w[k + 1] << 63);
      // Bit j: the cell before bit j is open.
      const Word openAhead = (o[k] << 1) | (o[k - 1] >> 63);
      w[k] = (w[k] & ~openAhead) | (arrive & o[k]);
    }
  }
}

// Across lines a cell's neighbour is the same bit one line (s words) away:
// the walks of word k - s arrive on the open cells of word k, and the walks
// of word k whose cell in the next line is open leave. Lines are rewritten
// from the last, so line k - s is still the old one.
// (A run of whole lines comes as one line, so words go from the last too.)
inline Word acrossForwardWord(const Word* w, const Word* o, std::size_t s, std::size_t k) {
  return (w[k] & ~o[k + s]) | (w[k - s] & o[k]);
}

MOVE_BODY acrossForwardBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                            std::size_t width) {
  for (std::size_t i = lineCount; i-- > 0;) {
    const std::size_t a = base + i * s;
    std::size_t k = a + width;
    for (; k - a >= blockWords; k -= blockWords) {
      const std::size_t b = k - blockWords;
      Word moved[blockWords];
      for (std::size_t j = 0; j < blockWords; ++j) moved[j] = acrossForwardWord(w, o, s, b + j);
      for (std::size_t j = 0; j < blockWords; ++j) w[b + j] = moved[j];
    }
    while (k-- > a) w[k] = acrossForwardWord(w, o, s, k);
  }
}

// The mirror image toward the previous line, lines rewritten from the first.
// In blocks too: a word-by-word loop that reads a line ahead of its store
// is vectorised by GCC behind a run-time overlap test, by clang not at all.
inline Word acrossBackWord(const Word* w, const Word* o, std::size_t s, std::size_t k) {
  return (w[k] & ~o[k - s]) | (w[k + s] & o[k]);
}

MOVE_BODY acrossBackBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                         std::size_t width) {
  for (std::size_t i = 0; i < lineCount; ++i) {
    const std::size_t a = base + i * s;
    const std::size_t end = a + width;
    std::size_t k = a;
    for (; end - k >= blockWords; k += blockWords) {
      Word moved[blockWords];
      for (std::size_t j = 0; j < blockWords; ++j) moved[j] = acrossBackWord(w, o, s, k + j);
      for (std::size_t j = 0; j < blockWords; ++j) w[k + j] = moved[j];
    }
    for (; k < end; ++k) w[k] = acrossBackWord(w, o, s, k);
  }
}

// The pair pass works on strips of W words, one vector: four for AVX2,
// eight for AVX-512, written as GCC and clang vectors (GCC builds poor
// vectors from word-by-word loops here). Each width is its own typedef, so
// that its alignment of one word stays with it through the templates.
template <std::size_t W>
struct StripOf;
template <>
struct StripOf<4> {
  typedef Word type __attribute__((vector_size(32), aligned(8), may_alias));
};
template <>
struct StripOf<8> {
  typedef Word type __attribute__((vector_size(64), aligned(8), may_alias));
};
template <std::size_t W>
using Strip = typename StripOf<W>::type;

template <std::size_t W>
inline void loadStrip(Strip<W>& v, const Word* at) {
  v = *reinterpret_cast<const Strip<W>*>(at);
}
template <std::size_t W>
inline void storeStrip(Word* at, const Strip<W>& v) {
  *reinterpret_cast<Strip<W>*>(at) = v;
}

// A strip's word picked at run time, to be rewritten, goes through an array
// of words: otherwise the compiler keeps the vector in a stack slot aligned
// to its whole width, which the Windows stack and the sanitizers' frames do
// not give 64-byte vectors. (Words only read, for a strip's last words, are
// taken from the vector: that measured faster with clang.)
template <std::size_t W>
struct StripWords {
  Word word[W];
  explicit StripWords(const Strip<W>& v) { storeStrip<W>(word, v); }
};

// A "+" word inside the box of a pair pass, by line and word of the line.
struct PlusInBox {
  std::size_t line;
  std::size_t column;
  Word cells;
  Word allowed;  // the exit's bit, where this word holds it
};

// Ends the walks of strip `x` (line `line`, first word `c`) that entered a
// "+"; `next` goes through the "+" words in the order the lines are taken.
// False when a walk entered a "+" other than the exit. Inlined, so that `x`
// stays a value: left as a call, the address sanitizer's frames held it at
// a 32-byte boundary and the compiler stored it there with a move that
// needs 64.
template <std::size_t W>
static inline __attribute__((always_inline)) bool endStripOnPlus(Strip<W>& x, std::size_t line, std::size_t c, const PlusInBox*& next,
                           const PlusInBox* end) {
  bool noOtherPlus = true;
  for (; next != end && next->line == line; ++next) {
    if (next->column < c || next->column >= c + W) continue;
    StripWords<W> lanes(x);
    const std::size_t j = next->column - c;
    const Word entered = lanes.word[j] & next->cells;
    if (entered & ~next->allowed) noOtherPlus = false;
    lanes.word[j] &= ~entered;
    loadStrip<W>(x, lanes.word);
  }
  return noOtherPlus;
}

// The along move of the strip of words [q, q + W), into `x`, with the open
// cells of the strip in `open`.
template <std::size_t W, Way along>
inline void alongStrip(const Word* w, const Word* o, std::size_t q, const Strip<W>& open, Strip<W>& x) {
  constexpr bool forward = along == alongForward;
  Strip<W> here, beside, openBeside;
  loadStrip<W>(here, w + q);
  loadStrip<W>(beside, forward ? w + q - 1 : w + q + 1);
  loadStrip<W>(openBeside, forward ? o + q + 1 : o + q - 1);
  // Bit i: the cell the walk on bit i moves to is open; a walk arrives on bit i.
  const Strip<W> openAhead = forward ? (open >> 1) | (openBeside << 63) : (open << 1) | (openBeside >> 63);
  const Strip<W> arrive = forward ? (here << 1) | (beside >> 63) : (here >> 1) | (beside << 63);
  x = (here & ~openAhead) | (arrive & open);
}

// The along move reads the neighbouring word on one side: strips are taken
// from that side, so it is still the old one. It reads nothing of other
// lines, so the lines go from the first whichever way the walks cross, and a
// line is rewritten once the along move has read it. Crossing back, the
// walks come from the next line: the along move runs a line ahead. The along
// move beyond the box's lines leaves no walks. A strip reaching past a
// line's zero word stores only up to it.
template <std::size_t W, Way along, Way across, bool whole, bool banded>
static inline __attribute__((always_inline)) bool pairStrip(const MovePair& p, std::size_t c, std::size_t stored,
                                                             const PlusInBox* next, const PlusInBox* plusEnd) {
  const std::size_t s = p.stride;
  const std::size_t count = p.l1 - p.l0;
  // Copies, so that the stores into the walks make the compiler read none of `p` again.
  Word* const walks = p.walks;
  const Word* const open = p.open;
  const std::size_t firstLine = p.l0;
  const std::size_t storeFrom = p.s0 - p.l0, storeCount = p.s1 - p.s0;
  std::size_t at = p.firstWord + firstLine * s + c;
  bool noOtherPlus = true;
  auto store = [&](std::size_t n, const Strip<W>& y) {
    if (banded && n - storeFrom >= storeCount) return;
    if constexpr (whole) {
      storeStrip<W>(walks + at, y);
    } else {
      for (std::size_t j = 0; j < stored; ++j) walks[at + j] = y[j];
    }
  };
  if constexpr (across == acrossForward) {
    // The along move's walks on the line before; the open cells of this line.
    Strip<W> xBefore{}, oHere;
    loadStrip<W>(oHere, open + at);
    for (std::size_t n = 0; n < count; ++n) {
      Strip<W> x, oAfter;
      loadStrip<W>(oAfter, open + at + s);
      alongStrip<W, along>(walks, open, at, oHere, x);
      if (next != plusEnd) noOtherPlus &= endStripOnPlus<W>(x, firstLine + n, c, next, plusEnd);
      // Walks that cannot cross stay; walks from the line before land on open cells.
      store(n, (x & ~oAfter) | (xBefore & oHere));
      xBefore = x;
      oHere = oAfter;
      at += s;
    }
  } else {
    // The along move's walks on this line and on the next; the open cells
    // of the line before, of this line and of the next.
    Strip<W> x, xNext, oBefore, oHere, oNext;
    loadStrip<W>(oHere, open + at);
    loadStrip<W>(oBefore, open + at - s);
    alongStrip<W, along>(walks, open, at, oHere, x);
    noOtherPlus &= endStripOnPlus<W>(x, firstLine, c, next, plusEnd);
    // The last line has no next one: it goes after the loop, so that the
    // loop itself tests nothing but its count.
    for (std::size_t n = 0; n + 1 < count; ++n) {
      const std::size_t after = at + s;
      loadStrip<W>(oNext, open + after);
      alongStrip<W, along>(walks, open, after, oNext, xNext);
      if (next != plusEnd) noOtherPlus &= endStripOnPlus<W>(xNext, firstLine + n + 1, c, next, plusEnd);
      // Walks that cannot cross stay; walks from the next line land on open cells.
      store(n, (x & ~oBefore) | (xNext & oHere));
      x = xNext;
      oBefore = oHere;
      oHere = oNext;
      at = after;
    }
    if (count > 0) store(count - 1, x & ~oBefore);
  }
  return noOtherPlus;
}

// The move across of a strip into `x`, from the walks of the lines before, on
// and after it and their open cells.
template <std::size_t W, Way across>
inline void acrossStrip(const Strip<W>& wBefore, const Strip<W>& wHere, const Strip<W>& wAfter,
                        const Strip<W>& oBefore, const Strip<W>& oHere, const Strip<W>& oAfter, Strip<W>& x) {
  if constexpr (across == acrossForward) {
    x = (wHere & ~oAfter) | (wBefore & oHere);
  } else {
    x = (wHere & ~oBefore) | (wAfter & oHere);
  }
}

// Two moves across, down the lines: the first runs a line ahead of the
// second, from walks read before the line they lie on is rewritten. Walks
// beyond the box's lines are none, and are not read.
template <std::size_t W, Way first, Way second, bool whole, bool banded>
static inline __attribute__((always_inline)) bool crossStrip(const MovePair& p, std::size_t c, std::size_t stored,
                                                              const PlusInBox* next, const PlusInBox* plusEnd) {
  const std::size_t s = p.stride;
  const std::size_t count = p.l1 - p.l0;
  Word* const walks = p.walks;
  const Word* const open = p.open;
  const std::size_t storeFrom = p.s0 - p.l0, storeCount = p.s1 - p.s0;
  std::size_t at = p.firstWord + p.l0 * s + c;
  bool noOtherPlus = true;
  // Walks and open cells of the lines before, on and after this one; the
  // first move's walks on the line before, this line and the next.
  Strip<W> wBefore{}, wHere, wAfter{}, oBefore, oHere, oAfter;
  loadStrip<W>(wHere, walks + at);
  if (count > 1) loadStrip<W>(wAfter, walks + at + s);
  loadStrip<W>(oBefore, open + at - s);
  loadStrip<W>(oHere, open + at);
  loadStrip<W>(oAfter, open + at + s);
  Strip<W> xBefore{}, x, xNext;
  acrossStrip<W, first>(wBefore, wHere, wAfter, oBefore, oHere, oAfter, x);
  noOtherPlus &= endStripOnPlus<W>(x, p.l0, c, next, plusEnd);
  for (std::size_t n = 0; n < count; ++n) {
    Strip<W> wBeyond{}, oBeyond{};
    if (n + 1 < count) {
      if (n + 2 < count) loadStrip<W>(wBeyond, walks + at + 2 * s);
      loadStrip<W>(oBeyond, open + at + 2 * s);
      acrossStrip<W, first>(wHere, wAfter, wBeyond, oHere, oAfter, oBeyond, xNext);
      if (next != plusEnd) noOtherPlus &= endStripOnPlus<W>(xNext, p.l0 + n + 1, c, next, plusEnd);
    } else {
      xNext = Strip<W>{};
    }
    if (!banded || n - storeFrom < storeCount) {
      Strip<W> y;
      acrossStrip<W, second>(xBefore, x, xNext, oBefore, oHere, oAfter, y);
      if constexpr (whole) {
        storeStrip<W>(walks + at, y);
      } else {
        for (std::size_t j = 0; j < stored; ++j) walks[at + j] = y[j];
      }
    }
    xBefore = x;
    x = xNext;
    wHere = wAfter;
    wAfter = wBeyond;
    oBefore = oHere;
    oHere = oAfter;
    oAfter = oBeyond;
    at += s;
  }
  return noOtherPlus;
}

// The strips of a box, or of a band of it: `banded` where only some of the
// lines read are rewritten.
template <std::size_t W, Way first, Way second, bool banded>
static inline __attribute__((always_inline)) bool pairStrips(const MovePair& p, const PlusInBox* plus,
                                                              const PlusInBox* plusEnd) {
  const std::size_t s = p.stride;
  const std::size_t strips = (p.w1 - p.w0 + W - 1) / W;
  bool noOtherPlus = true;
  for (std::size_t i = 0; i < strips; ++i) {
    const std::size_t c = p.w0 + (first == alongForward ? strips - 1 - i : i) * W;
    const bool whole = c + W <= s;
    const std::size_t stored = whole ? W : s - c;
    if constexpr (first == alongForward || first == alongBack) {
      noOtherPlus &= whole ? pairStrip<W, first, second, true, banded>(p, c, stored, plus, plusEnd)
                           : pairStrip<W, first, second, false, banded>(p, c, stored, plus, plusEnd);
    } else {
      noOtherPlus &= whole ? crossStrip<W, first, second, true, banded>(p, c, stored, plus, plusEnd)
                           : crossStrip<W, first, second, false, banded>(p, c, stored, plus, plusEnd);
    }
  }
  return noOtherPlus;
}

// The lines of other bands a band's pass reads: the walks of the lines the
// moves bring into it. A move across forward reads the line before, so bands
// go from the last and each reads lines not yet rewritten; across back, the
// other way round. Two moves across opposite ways read both sides, and such
// a pair is never split.
template <Way first, Way second>
constexpr std::size_t linesReadBefore = first == acrossBack ? 0 : second == acrossForward ? (first == acrossForward ? 2 : 1) : 0;
template <Way first, Way second>
constexpr std::size_t linesReadAfter = first == acrossForward ? 0 : second == acrossBack ? (first == acrossBack ? 2 : 1) : 0;

template <std::size_t W, Way first, Way second>
static inline __attribute__((always_inline)) bool pairBody(const MovePair& box) {
  const std::size_t s = box.stride;
  PlusInBox plus[maxListedPlusWords];
  std::size_t plusCount = 0;
  for (const Layout::PlusWord* at = box.plus; at != box.plusEnd && plusCount < maxListedPlusWords; ++at) {
    const std::size_t line = (at->word - box.firstWord) / s;
    const std::size_t column = (at->word - box.firstWord) % s;
    if (line < box.l0 || line >= box.l1 || column < box.w0 || column >= box.w1) continue;
    plus[plusCount++] = {line, column, at->cells, at->word == box.exitWord ? box.exitMask : 0};
  }
  constexpr std::size_t before = linesReadBefore<first, second>;
  constexpr std::size_t after = linesReadAfter<first, second>;
  const std::size_t lines = box.l1 - box.l0;
  if (before + after == 0 || lines <= pairBandLines) return pairStrips<W, first, second, false>(box, plus, plus + plusCount);
  // Bands of equal height, so that a box just over the height makes two
  // halves rather than a band of a line or two.
  const std::size_t bands = (lines + pairBandLines - 1) / pairBandLines;
  bool noOtherPlus = true;
  for (std::size_t b = 0; b < bands; ++b) {
    const std::size_t band = before != 0 ? bands - 1 - b : b;
    MovePair p = box;
    p.s0 = box.l0 + lines * band / bands;
    p.s1 = box.l0 + lines * (band + 1) / bands;
    p.l0 = p.s0 - std::min(before, p.s0 - box.l0);
    p.l1 = std::min(box.l1, p.s1 + after);
    const PlusInBox* bandPlus = plus;
    while (bandPlus != plus + plusCount && bandPlus->line < p.l0) ++bandPlus;
    noOtherPlus &= pairStrips<W, first, second, true>(p, bandPlus, plus + plusCount);
  }
  return noOtherPlus;
}

// ---- Two moves along the lines ----------------------------------------------------
//
// A word's walks after both moves depend on the first move's walks one word
// towards where the second move's walks come from: the strips go from that
// side, and that strip's first move is carried over in registers. Where the
// first move's walks come from the same side, that strip's walks before the
// pass are carried over too, since it is already rewritten. Lines hold no
// walks in their zero word and no walk crosses it: a box of nearly whole
// lines goes as one run of words, as single moves do.

// The along move of registers: `here` moved `along`, `beside` the strip one
// word on the side the walks come from, `openBeside` the open cells of the
// strip one word on the side they go to.
template <std::size_t W, Way along>
inline void alongOfStrips(const Strip<W>& here, const Strip<W>& beside, const Strip<W>& open,
                          const Strip<W>& openBeside, Strip<W>& x) {
  if constexpr (along == alongForward) {
    x = (here & ~((open >> 1) | (openBeside << 63))) | (((here << 1) | (beside >> 63)) & open);
  } else {
    x = (here & ~((open << 1) | (openBeside >> 63))) | (((here >> 1) | (beside << 63)) & open);
  }
}

// The strip one word below `here`, its first word from `below`; and one above.
template <std::size_t W>
inline void wordBelow(const Strip<W>& below, const Strip<W>& here, Strip<W>& out) {
  if constexpr (W == 4) {
    out = Strip<W>{below[3], here[0], here[1], here[2]};
  } else {
    out = Strip<W>{below[7], here[0], here[1], here[2], here[3], here[4], here[5], here[6]};
  }
}
template <std::size_t W>
inline void wordAbove(const Strip<W>& here, const Strip<W>& above, Strip<W>& out) {
  if constexpr (W == 4) {
    out = Strip<W>{here[1], here[2], here[3], above[0]};
  } else {
    out = Strip<W>{here[1], here[2], here[3], here[4], here[5], here[6], here[7], above[0]};
  }
}

// A "+" word of an along pass, by its index among the layout's words.
struct PlusAlong {
  std::size_t word;
  Word cells;
  Word allowed;
};

// Ends the walks of `*x`, the strip from word `at` on, that entered the "+"
// of `plus`. False when one entered a "+" other than the exit.
[[gnu::noinline, gnu::cold]] bool endAlongOnPlus(Word* x, std::size_t at, const PlusAlong& plus) {
  const Word entered = x[plus.word - at] & plus.cells;
  x[plus.word - at] &= ~entered;
  return (entered & ~plus.allowed) == 0;
}

// Both moves over the run of words [from, from + count); `plus` lists the
// "+" words of the run, ascending.
template <std::size_t W, Way first, Way second>
static inline __attribute__((always_inline)) bool alongPairRun(Word* walks, const Word* open, std::size_t from,
                                                                std::size_t count, const PlusAlong* plus,
                                                                const PlusAlong* plusEnd) {
  constexpr bool up = second == alongForward;  // the second move's walks come from below
  constexpr std::ptrdiff_t from1 = first == alongForward ? -1 : 1;  // where the first move's walks come from
  const std::size_t end = from + count;
  bool noOtherPlus = true;
  // The strip taken before: its first move's walks, and its walks before the
  // pass; none beyond the run (the words there hold no walks that move in).
  Strip<W> xBefore{}, wBefore{};
  // The next "+" word the strips meet.
  const PlusAlong* nextPlus = up ? plus : plusEnd;
  auto step = [&](std::size_t at, auto whole) __attribute__((always_inline)) {
    Strip<W> wHere, wFrom, oHere, oTo;
    loadStrip<W>(wHere, walks + at);
    if constexpr (first == second) {
      if (up) {
        wordBelow<W>(wBefore, wHere, wFrom);
      } else {
        wordAbove<W>(wHere, wBefore, wFrom);
      }
      wBefore = wHere;
    } else {
      loadStrip<W>(wFrom, walks + at + from1);
    }
    loadStrip<W>(oHere, open + at);
    loadStrip<W>(oTo, open + at - from1);
    Strip<W> x;
    alongOfStrips<W, first>(wHere, wFrom, oHere, oTo, x);
    if (up ? nextPlus != plusEnd && nextPlus->word < at + W : nextPlus != plus && (nextPlus - 1)->word >= at) {
      Word lanes[W];
      storeStrip<W>(lanes, x);
      if constexpr (up) {
        for (; nextPlus != plusEnd && nextPlus->word < at + W; ++nextPlus) {
          if (nextPlus->word >= at) noOtherPlus &= endAlongOnPlus(lanes, at, *nextPlus);
        }
      } else {
        for (; nextPlus != plus && (nextPlus - 1)->word >= at; --nextPlus) {
          if ((nextPlus - 1)->word < at + W) noOtherPlus &= endAlongOnPlus(lanes, at, *(nextPlus - 1));
        }
      }
      loadStrip<W>(x, lanes);
    }
    // The first move's walks one word towards where the second's come from,
    // and the open cells one word the other way.
    Strip<W> beside, oAway;
    if (up) {
      wordBelow<W>(xBefore, x, beside);
    } else {
      wordAbove<W>(x, xBefore, beside);
    }
    if constexpr (second == first) {
      oAway = oTo;
    } else {
      loadStrip<W>(oAway, open + at + from1);
    }
    Strip<W> y;
    alongOfStrips<W, second>(x, beside, oHere, oAway, y);
    if constexpr (decltype(whole)::value) {
      storeStrip<W>(walks + at, y);
    } else {
      Word lanes[W];
      storeStrip<W>(lanes, y);
      for (std::size_t j = 0; j < end - at; ++j) walks[at + j] = lanes[j];
    }
    xBefore = x;
  };
  // Whole strips, and a last one that reaches past the run: the first taken
  // going down, the last going up.
  const std::size_t wholeStrips = count / W;
  const std::size_t tail = from + wholeStrips * W;
  if (!up && tail < end) step(tail, std::false_type{});
  for (std::size_t i = 0; i < wholeStrips; ++i) step(from + (up ? i : wholeStrips - 1 - i) * W, std::true_type{});
  if (up && tail < end) step(tail, std::false_type{});
  return noOtherPlus;
}

// A box within this many words of whole lines goes as one run of words.
constexpr std::size_t runSlackWords = 2;

template <std::size_t W, Way first, Way second>
static inline __attribute__((always_inline)) bool alongPairBody(const MovePair& p) {
  const std::size_t s = p.stride;
  PlusAlong plus[maxListedPlusWords];
  std::size_t plusCount = 0;
  for (const Layout::PlusWord* at = p.plus; at != p.plusEnd && plusCount < maxListedPlusWords; ++at) {
    const std::size_t line = (at->word - p.firstWord) / s;
    const std::size_t column = (at->word - p.firstWord) % s;
    if (line < p.l0 || line >= p.l1 || column < p.w0 || column >= p.w1) continue;
    plus[plusCount++] = {at->word, at->cells, at->word == p.exitWord ? p.exitMask : 0};
  }
  const PlusAlong* const plusEnd = plus + plusCount;
  const std::size_t lineStart = p.firstWord + p.l0 * s;
  if (p.w1 - p.w0 + runSlackWords >= s - 1) {
    return alongPairRun<W, first, second>(p.walks, p.open, lineStart, (p.l1 - p.l0) * s, plus, plusEnd);
  }
  bool noOtherPlus = true;
  const PlusAlong* linePlus = plus;
  for (std::size_t l = 0; l < p.l1 - p.l0; ++l) {
    // The "+" words of this line.
    const std::size_t at = lineStart + l * s;
    while (linePlus != plusEnd && linePlus->word < at) ++linePlus;
    const PlusAlong* linePlusEnd = linePlus;
    while (linePlusEnd != plusEnd && linePlusEnd->word < at + s) ++linePlusEnd;
    noOtherPlus &= alongPairRun<W, first, second>(p.walks, p.open, at + p.w0, p.w1 - p.w0, linePlus, linePlusEnd);
  }
  return noOtherPlus;
}

// Each kernel starts a 64-byte line, so that where its loop falls against the
// processor's fetch lines no longer moves with unrelated code (an unlucky
// place cost 7% on a tall room).
#define MOVE_KERNEL_START __attribute__((aligned(64)))

// Vector code comes from the platform layer; where it has none the "AVX2" and
// "AVX-512" kernels are the plain ones and never chosen.
#define MOVE_KERNEL_AVX2 CHECKERS_AVX2_FUNCTION
#define MOVE_KERNEL_AVX512 CHECKERS_AVX512_FUNCTION

#define MOVE_KERNEL_BUILDS(name)                                                                              \
  MOVE_KERNEL_START void name##Plain(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t n, std::size_t width) { \
    name##Body(w, o, s, base, n, width);                                                                      \
  }                                                                                                           \
  MOVE_KERNEL_START MOVE_KERNEL_AVX2 void name##Avx2(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t n,      \
                                   std::size_t width) {                                                       \
    name##Body(w, o, s, base, n, width);                                                                      \
  }                                                                                                           \
  MOVE_KERNEL_START MOVE_KERNEL_AVX512 void name##Avx512(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t n,  \
                                       std::size_t width) {                                                   \
    name##Body(w, o, s, base, n, width);                                                                      \
  }

MOVE_KERNEL_BUILDS(alongForward)
MOVE_KERNEL_BUILDS(alongBack)
MOVE_KERNEL_BUILDS(acrossForward)
MOVE_KERNEL_BUILDS(acrossBack)

template <Way first, Way second>
MOVE_KERNEL_START MOVE_KERNEL_AVX2 bool pairAvx2(const MovePair& p) {
  return pairBody<4, first, second>(p);
}

template <Way first, Way second>
MOVE_KERNEL_START MOVE_KERNEL_AVX2 bool alongPairAvx2(const MovePair& p) {
  return alongPairBody<4, first, second>(p);
}

// Down the lines, a box narrower than a strip of eight words goes in strips
// of four (as AVX2 code): there the wider strips stored word by word cost
// up to 1.7x the time on rooms of 100 to 300 cells a side. Along the lines
// strips of eight pay at any width.
constexpr std::size_t minWideBoxWords = 8;

template <Way first, Way second>
MOVE_KERNEL_START MOVE_KERNEL_AVX512 bool pairAvx512(const MovePair& p) {
  if (p.w1 - p.w0 < minWideBoxWords) return pairAvx2<first, second>(p);
  return pairBody<8, first, second>(p);
}

template <Way first, Way second>
MOVE_KERNEL_START MOVE_KERNEL_AVX512 bool alongPairAvx512(const MovePair& p) {
  return alongPairBody<8, first, second>(p);
}

// Indexed [first][second == acrossBack].
constexpr PairKernel avx2Pairs[4][2] = {{pairAvx2<alongForward, acrossForward>, pairAvx2<alongForward, acrossBack>},
                                        {pairAvx2<alongBack, acrossForward>, pairAvx2<alongBack, acrossBack>},
                                        {pairAvx2<acrossForward, acrossForward>, pairAvx2<acrossForward, acrossBack>},
                                        {pairAvx2<acrossBack, acrossForward>, pairAvx2<acrossBack, acrossBack>}};
constexpr PairKernel avx512Pairs[4][2] = {
    {pairAvx512<alongForward, acrossForward>, pairAvx512<alongForward, acrossBack>},
    {pairAvx512<alongBack, acrossForward>, pairAvx512<alongBack, acrossBack>},
    {pairAvx512<acrossForward, acrossForward>, pairAvx512<acrossForward, acrossBack>},
    {pairAvx512<acrossBack, acrossForward>, pairAvx512<acrossBack, acrossBack>}};

// Indexed [first][second == alongBack].
constexpr PairKernel avx2AlongPairs[2][2] = {
    {alongPairAvx2<alongForward, alongForward>, alongPairAvx2<alongForward, alongBack>},
    {alongPairAvx2<alongBack, alongForward>, alongPairAvx2<alongBack, alongBack>}};
constexpr PairKernel avx512AlongPairs[2][2] = {
    {alongPairAvx512<alongForward, alongForward>, alongPairAvx512<alongForward, alongBack>},
    {alongPairAvx512<alongBack, alongForward>, alongPairAvx512<alongBack, alongBack>}};

constexpr std::array<MoveKernel, 4> plainKernels{alongForwardPlain, alongBackPlain, acrossForwardPlain,
                                                 acrossBackPlain};
constexpr std::array<MoveKernel, 4> avx2Kernels{alongForwardAvx2, alongBackAvx2, acrossForwardAvx2, acrossBackAvx2};
constexpr std::array<MoveKernel, 4> avx512Kernels{alongForwardAvx512, alongBackAvx512, acrossForwardAvx512,
                                                  acrossBackAvx512};

platform::Vectors movesVectors() { return blindwalkKernels.upTo(platform::Vectors::avx512); }

}  // namespace

MoveKernel moveKernel(Way way) {
  const std::size_t w = static_cast<std::size_t>(way);
  switch (movesVectors()) {
    case platform::Vectors::avx512:
      return avx512Kernels[w];
    case platform::Vectors::avx2:
      return avx2Kernels[w];
    default:
      return plainKernels[w];
  }
}

PairKernel pairKernel(Way first, Way second, std::size_t lines) {
  const platform::Vectors vectors = movesVectors();
  // On the plain path two single moves are faster.
  if (vectors < platform::Vectors::avx2 || first == noWay || second == noWay) return nullptr;
  const bool wide = vectors == platform::Vectors::avx512;
  const bool alongFirst = first == alongForward || first == alongBack;
  if (second == alongForward || second == alongBack) {
    if (!alongFirst) return nullptr;
    return (wide ? avx512AlongPairs : avx2AlongPairs)[first == alongBack][second == alongBack];
  }
  // Below this many lines a strip costs more to set up than it saves.
  constexpr std::size_t minPairLines = 8;
  if (lines < minPairLines) return nullptr;
  // Two moves across opposite ways are never split into bands: with more
  // lines than this, the lines have left the L2 cache before the next strip
  // reads the other half of them, and two single moves are faster.
  constexpr std::size_t maxUnbandedLines = 1024;
  const bool opposite = (first == acrossForward && second == acrossBack) || (first == acrossBack && second == acrossForward);
  if (opposite && lines > maxUnbandedLines) return nullptr;
  return (wide ? avx512Pairs : avx2Pairs)[static_cast<std::size_t>(first)][second == acrossBack];
}
