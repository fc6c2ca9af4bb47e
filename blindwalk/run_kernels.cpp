#include "run_kernels.h"

#include "kernels.h"
#include "processor.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// The body is written once and compiled twice, for plain x86-64 and with
// AVX2 enabled; its AVX2 speed comes from GCC vectorising the word loops.
#define RUN_BODY static inline __attribute__((always_inline))
#define RUN_STEP inline __attribute__((always_inline))

// The eight arrays of a pass, `size` words each, side by side in the
// scratch: the walks, the open cells, the two spans of each and what the
// spans of the run's length gather.
inline std::array<Word*, 8> passArrays(Word* scratch, std::size_t size) {
  std::array<Word*, 8> arrays{};
  for (std::size_t i = 0; i < arrays.size(); ++i) arrays[i] = scratch + i * size;
  return arrays;
}

// Bit i: cell i + d of `a` (moving back; the walks come from above), or cell
// i - d (moving forward), d = 64 o + r cells. Two shifts on the far word
// keep r = 0 defined.
template <bool back>
RUN_BODY Word cellsAhead(const Word* a, std::size_t u, std::size_t o, unsigned r) {
  if constexpr (back) {
    return (a[u + o] >> r) | ((a[u + o + 1] << 1) << (63 - r));
  } else {
    return (a[u - o] << r) | ((a[u - o - 1] >> 1) >> (63 - r));
  }
}

// Along the lines: spans of cells within a run of words.
template <bool back>
struct AlongCells {
  // Spans of walks and of open cells: s[i] is whether a walk stands on some
  // cell j of the span's cells [i, i + m) (ahead, the way the walks come from)
  // with the cells between i and j open; w[i] whether all m cells are open.
  // Two spans side by side make one twice as long, or a span followed by
  // another `shift` cells further on one of their combined length.
  RUN_STEP void doubled(Word* __restrict sOut, Word* __restrict wOut, const Word* __restrict s, const Word* __restrict w,
                        std::size_t u0, std::size_t u1, std::size_t shift) const {
    const std::size_t o = shift / 64;
    const auto r = static_cast<unsigned>(shift % 64);
    for (std::size_t u = u0; u < u1; ++u) {
      sOut[u] = s[u] | (w[u] & ahead(s, u, o, r));
      wOut[u] = w[u] & ahead(w, u, o, r);
    }
  }

  RUN_STEP void appended(Word* __restrict sAcc, Word* __restrict wAcc, const Word* __restrict s, const Word* __restrict w,
                         std::size_t u0, std::size_t u1, std::size_t shift) const {
    const std::size_t o = shift / 64;
    const auto r = static_cast<unsigned>(shift % 64);
    for (std::size_t u = u0; u < u1; ++u) {
      sAcc[u] |= wAcc[u] & ahead(s, u, o, r);
      wAcc[u] &= ahead(w, u, o, r);
    }
  }

  // The walks after k moves, into walks[0, u1 - u0): the walk k cells
  // ahead where the k cells from here are open, or a walk within them where
  // the cell behind is closed.
  RUN_STEP void moved(Word* __restrict walks, const Word* __restrict x, const Word* __restrict open,
                      const Word* __restrict sAcc, const Word* __restrict wAcc, std::size_t u0, std::size_t u1,
                      std::size_t k) const {
    const std::size_t o = k / 64;
    const auto r = static_cast<unsigned>(k % 64);
    for (std::size_t u = u0; u < u1; ++u) {
      const Word openBehind = back ? (open[u] << 1) | (open[u - 1] >> 63) : (open[u] >> 1) | (open[u + 1] << 63);
      walks[u - u0] = (ahead(x, u, o, r) & wAcc[u]) | (~openBehind & sAcc[u]);
    }
  }

  RUN_STEP static Word ahead(const Word* a, std::size_t u, std::size_t o, unsigned r) {
    return cellsAhead<back>(a, u, o, r);
  }
};

// Across the lines: spans of lines, in a strip of q words of each line
// copied side by side (n words, line i at i q), so that d lines are d q
// words. Lines beyond the strip hold nothing: the loops read none of them.
template <bool back>
struct AcrossLines {
  std::size_t q, n;

  // [u0, u1) split where the lines d ahead leave the strip: before `split`
  // moving back, from it on moving forward, they are in it.
  RUN_STEP std::size_t split(std::size_t u0, std::size_t u1, std::size_t o) const {
    if constexpr (back) {
      return std::clamp(o < n ? n - o : 0, u0, u1);
    } else {
      return std::clamp(o, u0, u1);
    }
  }

  RUN_STEP void doubled(Word* __restrict sOut, Word* __restrict wOut, const Word* __restrict s, const Word* __restrict w,
                        std::size_t u0, std::size_t u1, std::size_t shift) const {
    const std::size_t o = shift * q;
    const std::size_t at = split(u0, u1, o);
    const std::size_t in0 = back ? u0 : at, in1 = back ? at : u1;
    for (std::size_t u = in0; u < in1; ++u) {
      sOut[u] = s[u] | (w[u] & s[back ? u + o : u - o]);
      wOut[u] = w[u] & w[back ? u + o : u - o];
    }
    for (std::size_t u = back ? at : u0; u < (back ? u1 : at); ++u) {
      sOut[u] = s[u];
      wOut[u] = 0;
    }
  }

  RUN_STEP void appended(Word* __restrict sAcc, Word* __restrict wAcc, const Word* __restrict s, const Word* __restrict w,
                         std::size_t u0, std::size_t u1, std::size_t shift) const {
    const std::size_t o = shift * q;
    const std::size_t at = split(u0, u1, o);
    const std::size_t in0 = back ? u0 : at, in1 = back ? at : u1;
    for (std::size_t u = in0; u < in1; ++u) {
      sAcc[u] |= wAcc[u] & s[back ? u + o : u - o];
      wAcc[u] &= w[back ? u + o : u - o];
    }
    for (std::size_t u = back ? at : u0; u < (back ? u1 : at); ++u) wAcc[u] = 0;
  }

  RUN_STEP void moved(Word* __restrict walks, const Word* __restrict x, const Word* __restrict open,
                      const Word* __restrict sAcc, const Word* __restrict wAcc, std::size_t u0, std::size_t u1,
                      std::size_t k) const {
    const std::size_t o = k * q;
    const std::size_t at = split(u0, u1, o);
    const std::size_t in0 = back ? u0 : at, in1 = back ? at : u1;
    for (std::size_t u = in0; u < in1; ++u) {
      walks[u - u0] = (x[back ? u + o : u - o] & wAcc[u]) | (~open[back ? u - q : u + q] & sAcc[u]);
    }
    for (std::size_t u = back ? at : u0; u < (back ? u1 : at); ++u) {
      walks[u - u0] = ~open[back ? u - q : u + q] & sAcc[u];
    }
  }
};

// The spans of k cells (or lines) at [out0, out1) into sAcc and wAcc, from
// the walks `x` and the open cells `o`: spans of 1, 2, 4, ... built over
// [span0, span1) in turn in s0/s1 and w0/w1, and those of the bits of k
// appended one after the other.
template <class Geometry>
RUN_BODY void spansOfMoves(const Geometry& geometry, std::size_t k, const Word* x, const Word* o, Word* s0, Word* s1,
                           Word* w0, Word* w1, Word* sAcc, Word* wAcc, std::size_t span0, std::size_t span1,
                           std::size_t out0, std::size_t out1) {
  const Word* s = x;
  const Word* w = o;
  std::size_t spanned = 0;
  for (std::size_t m = 1; m <= k; m *= 2) {
    if (k & m) {
      if (spanned == 0) {
        std::copy(s + out0, s + out1, sAcc + out0);
        std::copy(w + out0, w + out1, wAcc + out0);
      } else {
        geometry.appended(sAcc, wAcc, s, w, out0, out1, spanned);
      }
      spanned += m;
    }
    if (2 * m > k) break;
    Word* const sNext = s == s0 ? s1 : s0;
    Word* const wNext = w == w0 ? w1 : w0;
    geometry.doubled(sNext, wNext, s, w, span0, span1, m);
    s = sNext;
    w = wNext;
  }
}

// A chunk's words [a, b) are written, in the order that leaves the words a
// later chunk reads unwritten (from the first moving back, from the last
// moving forward). Its arrays are indexed from word `origin`: the chunk, the
// word behind it (whose open cells tell whether the chunk's edge cell is a
// run's first), and `reach` words ahead twice over: spans are built up to
// `reach` words ahead of the chunk, and read `reach` words further, where
// the arrays hold nothing (no walk, no open cell) and the spans are cut
// short only where no answer reads them.
template <bool back>
RUN_BODY void runBody(const MoveRun& run) {
  const std::size_t k = run.moves;
  const std::size_t reach = k / 64 + 1;
  const std::size_t end = run.from + run.count;
  Word* const walks = run.walks;
  const Word* const open = run.open;
  for (std::size_t done = 0; done < run.count;) {
    const std::size_t n = std::min(runChunkWords, run.count - done);
    const std::size_t a = back ? run.from + done : end - done - n;
    const std::size_t b = a + n;
    done += n;
    const std::size_t len = n + 1 + 2 * reach;
    const auto origin = static_cast<std::ptrdiff_t>(back ? a - 1 : a) - (back ? 0 : static_cast<std::ptrdiff_t>(2 * reach));
    const auto [x, o, s0, s1, w0, w1, sAcc, wAcc] = passArrays(run.scratch, len);
    // The walks not yet moved, and the open cells of the run and the words
    // on either side of it.
    const auto walksFrom = static_cast<std::ptrdiff_t>(back ? a : run.from);
    const auto walksEnd = static_cast<std::ptrdiff_t>(back ? end : b);
    const auto openFrom = static_cast<std::ptrdiff_t>(run.from) - 1;
    const auto openEnd = static_cast<std::ptrdiff_t>(end) + 1;
    for (std::size_t u = 0; u < len; ++u) {
      const std::ptrdiff_t word = origin + static_cast<std::ptrdiff_t>(u);
      x[u] = word >= walksFrom && word < walksEnd ? walks[word] : 0;
      o[u] = word >= openFrom && word < openEnd ? open[word] : 0;
    }
    for (const Layout::PlusWord* c = run.closed; c != run.closedEnd; ++c) {
      const std::ptrdiff_t u = static_cast<std::ptrdiff_t>(c->word) - origin;
      if (u >= 0 && u < static_cast<std::ptrdiff_t>(len)) o[u] &= ~c->cells;
    }
    // The spans are built over [span0, span1), read up to `reach` words
    // further, where the arrays they go into hold nothing; the answer is
    // [out0, out1).
    const std::size_t span0 = back ? 1 : reach;
    const std::size_t span1 = back ? 1 + n + reach : len - 1;
    const std::size_t out0 = back ? 1 : 2 * reach;
    const std::size_t out1 = out0 + n;
    const std::size_t guard0 = back ? span1 : 0;
    for (Word* array : {s0, s1, w0, w1}) std::fill(array + guard0, array + guard0 + reach, Word{0});
    spansOfMoves(AlongCells<back>{}, k, x, o, s0, s1, w0, w1, sAcc, wAcc, span0, span1, out0, out1);
    AlongCells<back>{}.moved(walks + a, x, o, sAcc, wAcc, out0, out1, k);
  }
}

// A strip of q words of each line at a time, of all the lines the walks may
// end on and the line behind them (whose open cells tell whether the first
// line's cells are a run's first): the lines are copied side by side, moved,
// and the lines the walks may end on copied back.
template <bool back>
RUN_BODY void acrossBody(const AcrossRun& run) {
  const std::size_t lines = run.l1 - run.l0 + 1;
  const std::size_t q = std::min(run.w1 - run.w0, acrossScratchWords / (8 * lines));
  // The strip's first line, the one behind them moving back.
  const auto first = static_cast<std::ptrdiff_t>(run.l0) - (back ? 1 : 0);
  const auto lineZero = static_cast<std::ptrdiff_t>(run.firstWord) + first * static_cast<std::ptrdiff_t>(run.stride);
  for (std::size_t c = run.w0; c < run.w1; c += q) {
    const std::size_t width = std::min(q, run.w1 - c);
    const std::size_t n = lines * width;
    const auto [x, o, s0, s1, w0, w1, sAcc, wAcc] = passArrays(run.scratch, n);
    for (std::size_t i = 0; i < lines; ++i) {
      const std::size_t at = static_cast<std::size_t>(lineZero) + i * run.stride + c;
      const bool walksHere = back ? i > 0 : i + 1 < lines;
      for (std::size_t j = 0; j < width; ++j) {
        x[i * width + j] = walksHere ? run.walks[at + j] : 0;
        o[i * width + j] = run.open[at + j];
      }
    }
    for (const Layout::PlusWord* closed = run.closed; closed != run.closedEnd; ++closed) {
      const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(closed->word) - lineZero;
      if (from < 0) continue;
      const std::size_t i = static_cast<std::size_t>(from) / run.stride;
      const std::size_t j = static_cast<std::size_t>(from) % run.stride;
      if (i < lines && j >= c && j < c + width) o[i * width + j - c] &= ~closed->cells;
    }
    const AcrossLines<back> geometry{width, n};
    const std::size_t out0 = back ? width : 0;
    const std::size_t out1 = back ? n : n - width;
    spansOfMoves(geometry, run.moves, x, o, s0, s1, w0, w1, sAcc, wAcc, out0, out1, out0, out1);
    // The spans are no longer read: the walks go through s0.
    geometry.moved(s0, x, o, sAcc, wAcc, out0, out1, run.moves);
    for (std::size_t i = 0; i + 1 < lines; ++i) {
      const std::size_t at = static_cast<std::size_t>(lineZero) + (back ? i + 1 : i) * run.stride + c;
      for (std::size_t j = 0; j < width; ++j) run.walks[at + j] = s0[i * width + j];
    }
  }
}

// Each kernel starts a 64-byte line, as the single moves do.
#define RUN_KERNEL_START __attribute__((aligned(64)))

RUN_KERNEL_START void runBackPlain(const MoveRun& run) { runBody<true>(run); }
RUN_KERNEL_START void runForwardPlain(const MoveRun& run) { runBody<false>(run); }
// AVX2 code comes from the platform layer; where it has none the "AVX2"
// kernels are the plain ones and never chosen.
RUN_KERNEL_START CHECKERS_AVX2_FUNCTION void runBackAvx2(const MoveRun& run) { runBody<true>(run); }
RUN_KERNEL_START CHECKERS_AVX2_FUNCTION void runForwardAvx2(const MoveRun& run) { runBody<false>(run); }
RUN_KERNEL_START void runAcrossBackPlain(const AcrossRun& run) { acrossBody<true>(run); }
RUN_KERNEL_START void runAcrossForwardPlain(const AcrossRun& run) { acrossBody<false>(run); }
RUN_KERNEL_START CHECKERS_AVX2_FUNCTION void runAcrossBackAvx2(const AcrossRun& run) { acrossBody<true>(run); }
RUN_KERNEL_START CHECKERS_AVX2_FUNCTION void runAcrossForwardAvx2(const AcrossRun& run) { acrossBody<false>(run); }

bool avx2Runs() { return blindwalkKernels.upTo(platform::Vectors::avx2) == platform::Vectors::avx2; }

}  // namespace

RunKernel runKernel(Way way) {
  if (way == alongBack) return avx2Runs() ? runBackAvx2 : runBackPlain;
  return avx2Runs() ? runForwardAvx2 : runForwardPlain;
}

AcrossKernel acrossKernel(Way way) {
  if (way == acrossBack) return avx2Runs() ? runAcrossBackAvx2 : runAcrossBackPlain;
  return avx2Runs() ? runAcrossForwardAvx2 : runAcrossForwardPlain;
}

std::size_t runMovesWorthAPass() {
  if (leastRunMoves != 0) return leastRunMoves;
  return avx2Runs() ? 24 : 12;
}
