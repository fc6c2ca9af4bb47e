#include "move_kernels.h"

#include "kernels.h"
#include "processor.h"

#include <array>
#include <cstddef>

namespace {

// The single-move bodies are written once and compiled twice, for plain
// x86-64 and with AVX2 enabled. Their AVX2 speed comes only from GCC
// vectorising the inner loop of each body (four words per instruction);
// nothing here is written with vector intrinsics. The pair pass further down
// is built for AVX2 only.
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
MOVE_BODY acrossBackBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                         std::size_t width) {
  for (std::size_t i = 0; i < lineCount; ++i) {
    const std::size_t a = base + i * s;
    for (std::size_t k = a; k < a + width; ++k) w[k] = (w[k] & ~o[k - s]) | (w[k + s] & o[k]);
  }
}

// The pair pass works on strips of four words, one AVX2 vector, written as
// GCC and clang vectors: GCC builds poor vectors from word-by-word loops here.
constexpr std::size_t stripWords = 4;
typedef Word Strip __attribute__((vector_size(32), aligned(8), may_alias));

inline void loadStrip(Strip& v, const Word* at) { v = *reinterpret_cast<const Strip*>(at); }
inline void storeStrip(Word* at, const Strip& v) { *reinterpret_cast<Strip*>(at) = v; }

// A "+" word inside the box of a pair pass, by line and word of the line.
struct PlusInBox {
  std::size_t line;
  std::size_t column;
  Word cells;
  Word allowed;  // the exit's bit, where this word holds it
};

// Ends the walks of strip `x` (line `line`, first word `c`) that entered a
// "+"; `next` goes through the "+" words in the order the lines are taken.
// False when a walk entered a "+" other than the exit.
inline bool endStripOnPlus(Strip& x, std::size_t line, std::size_t c, const PlusInBox*& next, const PlusInBox* end) {
  bool noOtherPlus = true;
  for (; next != end && next->line == line; ++next) {
    if (next->column < c || next->column >= c + stripWords) continue;
    const std::size_t j = next->column - c;
    const Word entered = x[j] & next->cells;
    if (entered & ~next->allowed) noOtherPlus = false;
    x[j] &= ~entered;
  }
  return noOtherPlus;
}

// The along move of the strip of words [q, q + stripWords), into `x`, with
// the open cells of the strip in `open`.
template <Way along>
inline void alongStrip(const Word* w, const Word* o, std::size_t q, const Strip& open, Strip& x) {
  constexpr bool forward = along == alongForward;
  Strip here, beside, openBeside;
  loadStrip(here, w + q);
  loadStrip(beside, forward ? w + q - 1 : w + q + 1);
  loadStrip(openBeside, forward ? o + q + 1 : o + q - 1);
  // Bit i: the cell the walk on bit i moves to is open; a walk arrives on bit i.
  const Strip openAhead = forward ? (open >> 1) | (openBeside << 63) : (open << 1) | (openBeside >> 63);
  const Strip arrive = forward ? (here << 1) | (beside >> 63) : (here >> 1) | (beside << 63);
  x = (here & ~openAhead) | (arrive & open);
}

// The along move reads the neighbouring word on one side: strips are taken
// from that side, so it is still the old one. It reads nothing of other
// lines, so the lines go from the first whichever way the walks cross, and a
// line is rewritten once the along move has read it. Crossing back, the
// walks come from the next line: the along move runs a line ahead. The along
// move beyond the box's lines leaves no walks. A strip reaching past a
// line's zero word stores only up to it.
template <Way along, Way across, bool whole>
static inline __attribute__((always_inline)) bool pairStrip(const MovePair& p, std::size_t c, std::size_t stored,
                                                             const PlusInBox* next, const PlusInBox* plusEnd) {
  const std::size_t s = p.stride;
  const std::size_t count = p.l1 - p.l0;
  // Copies, so that the stores into the walks make the compiler read none of `p` again.
  Word* const walks = p.walks;
  const Word* const open = p.open;
  const std::size_t firstLine = p.l0;
  std::size_t at = p.firstWord + firstLine * s + c;
  bool noOtherPlus = true;
  auto store = [&](const Strip& y) {
    if constexpr (whole) {
      storeStrip(walks + at, y);
    } else {
      for (std::size_t j = 0; j < stored; ++j) walks[at + j] = y[j];
    }
  };
  if constexpr (across == acrossForward) {
    // The along move's walks on the line before; the open cells of this line.
    Strip xBefore{}, oHere;
    loadStrip(oHere, open + at);
    for (std::size_t n = 0; n < count; ++n) {
      Strip x, oAfter;
      loadStrip(oAfter, open + at + s);
      alongStrip<along>(walks, open, at, oHere, x);
      if (next != plusEnd) noOtherPlus &= endStripOnPlus(x, firstLine + n, c, next, plusEnd);
      // Walks that cannot cross stay; walks from the line before land on open cells.
      store((x & ~oAfter) | (xBefore & oHere));
      xBefore = x;
      oHere = oAfter;
      at += s;
    }
  } else {
    // The along move's walks on this line and on the next; the open cells
    // of the line before, of this line and of the next.
    Strip x, xNext, oBefore, oHere, oNext;
    loadStrip(oHere, open + at);
    loadStrip(oBefore, open + at - s);
    alongStrip<along>(walks, open, at, oHere, x);
    noOtherPlus &= endStripOnPlus(x, firstLine, c, next, plusEnd);
    for (std::size_t n = 0; n < count; ++n) {
      const std::size_t after = at + s;
      loadStrip(oNext, open + after);
      if (n + 1 < count) {
        alongStrip<along>(walks, open, after, oNext, xNext);
        if (next != plusEnd) noOtherPlus &= endStripOnPlus(xNext, firstLine + n + 1, c, next, plusEnd);
      } else {
        xNext = Strip{};
      }
      // Walks that cannot cross stay; walks from the next line land on open cells.
      store((x & ~oBefore) | (xNext & oHere));
      x = xNext;
      oBefore = oHere;
      oHere = oNext;
      at = after;
    }
  }
  return noOtherPlus;
}

// The move across of a strip into `x`, from the walks of the lines before, on
// and after it and their open cells.
template <Way across>
inline void acrossStrip(const Strip& wBefore, const Strip& wHere, const Strip& wAfter, const Strip& oBefore,
                        const Strip& oHere, const Strip& oAfter, Strip& x) {
  if constexpr (across == acrossForward) {
    x = (wHere & ~oAfter) | (wBefore & oHere);
  } else {
    x = (wHere & ~oBefore) | (wAfter & oHere);
  }
}

// Two moves across, down the lines: the first runs a line ahead of the
// second, from walks read before the line they lie on is rewritten. Walks
// beyond the box's lines are none, and are not read.
template <Way first, Way second, bool whole>
static inline __attribute__((always_inline)) bool crossStrip(const MovePair& p, std::size_t c, std::size_t stored,
                                                              const PlusInBox* next, const PlusInBox* plusEnd) {
  const std::size_t s = p.stride;
  const std::size_t count = p.l1 - p.l0;
  Word* const walks = p.walks;
  const Word* const open = p.open;
  std::size_t at = p.firstWord + p.l0 * s + c;
  bool noOtherPlus = true;
  // Walks and open cells of the lines before, on and after this one; the
  // first move's walks on the line before, this line and the next.
  Strip wBefore{}, wHere, wAfter{}, oBefore, oHere, oAfter;
  loadStrip(wHere, walks + at);
  if (count > 1) loadStrip(wAfter, walks + at + s);
  loadStrip(oBefore, open + at - s);
  loadStrip(oHere, open + at);
  loadStrip(oAfter, open + at + s);
  Strip xBefore{}, x, xNext;
  acrossStrip<first>(wBefore, wHere, wAfter, oBefore, oHere, oAfter, x);
  noOtherPlus &= endStripOnPlus(x, p.l0, c, next, plusEnd);
  for (std::size_t n = 0; n < count; ++n) {
    Strip wBeyond{}, oBeyond{};
    if (n + 1 < count) {
      if (n + 2 < count) loadStrip(wBeyond, walks + at + 2 * s);
      loadStrip(oBeyond, open + at + 2 * s);
      acrossStrip<first>(wHere, wAfter, wBeyond, oHere, oAfter, oBeyond, xNext);
      if (next != plusEnd) noOtherPlus &= endStripOnPlus(xNext, p.l0 + n + 1, c, next, plusEnd);
    } else {
      xNext = Strip{};
    }
    Strip y;
    acrossStrip<second>(xBefore, x, xNext, oBefore, oHere, oAfter, y);
    if constexpr (whole) {
      storeStrip(walks + at, y);
    } else {
      for (std::size_t j = 0; j < stored; ++j) walks[at + j] = y[j];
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

template <Way first, Way second>
static inline __attribute__((always_inline)) bool pairBody(const MovePair& p) {
  const std::size_t s = p.stride;
  PlusInBox plus[maxListedPlusWords];
  std::size_t plusCount = 0;
  for (const Layout::PlusWord* at = p.plus; at != p.plusEnd && plusCount < maxListedPlusWords; ++at) {
    const std::size_t line = (at->word - p.firstWord) / s;
    const std::size_t column = (at->word - p.firstWord) % s;
    if (line < p.l0 || line >= p.l1 || column < p.w0 || column >= p.w1) continue;
    plus[plusCount++] = {line, column, at->cells, at->word == p.exitWord ? p.exitMask : 0};
  }
  const std::size_t strips = (p.w1 - p.w0 + stripWords - 1) / stripWords;
  bool noOtherPlus = true;
  for (std::size_t i = 0; i < strips; ++i) {
    const std::size_t c = p.w0 + (first == alongForward ? strips - 1 - i : i) * stripWords;
    const bool whole = c + stripWords <= s;
    const std::size_t stored = whole ? stripWords : s - c;
    if constexpr (first == alongForward || first == alongBack) {
      noOtherPlus &= whole ? pairStrip<first, second, true>(p, c, stored, plus, plus + plusCount)
                           : pairStrip<first, second, false>(p, c, stored, plus, plus + plusCount);
    } else {
      noOtherPlus &= whole ? crossStrip<first, second, true>(p, c, stored, plus, plus + plusCount)
                           : crossStrip<first, second, false>(p, c, stored, plus, plus + plusCount);
    }
  }
  return noOtherPlus;
}

// Each kernel starts a 64-byte line, so that where its loop falls against the
// processor's fetch lines no longer moves with unrelated code (an unlucky
// place cost 7% on a tall room).
#define MOVE_KERNEL_START __attribute__((aligned(64)))

#define MOVE_KERNEL_PAIR(name)                                                                                \
  MOVE_KERNEL_START void name##Plain(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t n, std::size_t width) { \
    name##Body(w, o, s, base, n, width);                                                                      \
  }                                                                                                           \
  MOVE_KERNEL_START MOVE_KERNEL_AVX2 void name##Avx2(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t n,      \
                                   std::size_t width) {                                                       \
    name##Body(w, o, s, base, n, width);                                                                      \
  }

// AVX2 code comes from the platform layer; where it has none the "AVX2"
// kernels are the plain ones and never chosen.
#define MOVE_KERNEL_AVX2 CHECKERS_AVX2_FUNCTION

MOVE_KERNEL_PAIR(alongForward)
MOVE_KERNEL_PAIR(alongBack)
MOVE_KERNEL_PAIR(acrossForward)
MOVE_KERNEL_PAIR(acrossBack)

template <Way first, Way second>
MOVE_KERNEL_START MOVE_KERNEL_AVX2 bool pairAvx2(const MovePair& p) {
  return pairBody<first, second>(p);
}

// Indexed [first][second == acrossBack].
constexpr PairKernel avx2Pairs[4][2] = {{pairAvx2<alongForward, acrossForward>, pairAvx2<alongForward, acrossBack>},
                                        {pairAvx2<alongBack, acrossForward>, pairAvx2<alongBack, acrossBack>},
                                        {pairAvx2<acrossForward, acrossForward>, pairAvx2<acrossForward, acrossBack>},
                                        {pairAvx2<acrossBack, acrossForward>, pairAvx2<acrossBack, acrossBack>}};

constexpr std::array<MoveKernel, 4> plainKernels{alongForwardPlain, alongBackPlain, acrossForwardPlain,
                                                 acrossBackPlain};
constexpr std::array<MoveKernel, 4> avx2Kernels{alongForwardAvx2, alongBackAvx2, acrossForwardAvx2, acrossBackAvx2};

bool avx2Moves() { return blindwalkKernels.upTo(platform::Vectors::avx2) == platform::Vectors::avx2; }

}  // namespace

MoveKernel moveKernel(Way way) {
  return (avx2Moves() ? avx2Kernels : plainKernels)[static_cast<std::size_t>(way)];
}

PairKernel pairKernel(Way first, Way second) {
  // On the plain path two single moves are faster.
  if (first == noWay || (second != acrossForward && second != acrossBack) || !avx2Moves()) return nullptr;
  return avx2Pairs[static_cast<std::size_t>(first)][second == acrossBack];
}
