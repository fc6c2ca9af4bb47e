#include "run_kernels.h"

#include "kernels.h"
#include "processor.h"

#include <algorithm>
#include <cstddef>

namespace {

// The body is written once and compiled twice, for plain x86-64 and with
// AVX2 enabled; its AVX2 speed comes from GCC vectorising the word loops.
#define RUN_BODY static inline __attribute__((always_inline))

// Bit i: cell i + d of `a` (moving back; the walks come from above), or cell
// i - d (moving forward), d = 64 o + r cells. Two shifts on the far word
// keep r = 0 defined.
template <bool back>
RUN_BODY Word ahead(const Word* a, std::size_t u, std::size_t o, unsigned r) {
  if constexpr (back) {
    return (a[u + o] >> r) | ((a[u + o + 1] << 1) << (63 - r));
  } else {
    return (a[u - o] << r) | ((a[u - o - 1] >> 1) >> (63 - r));
  }
}

// Spans of walks and of open cells: s[i] is whether a walk stands on some
// cell j of the span's cells [i, i + m) (ahead, the way the walks come from)
// with the cells between i and j open; w[i] whether all m cells are open.
// Two spans side by side make one twice as long, or a span followed by
// another `shift` cells further on one of their combined length.
template <bool back>
RUN_BODY void doubled(Word* __restrict sOut, Word* __restrict wOut, const Word* __restrict s, const Word* __restrict w,
                      std::size_t u0, std::size_t u1, std::size_t shift) {
  const std::size_t o = shift / 64;
  const auto r = static_cast<unsigned>(shift % 64);
  for (std::size_t u = u0; u < u1; ++u) {
    sOut[u] = s[u] | (w[u] & ahead<back>(s, u, o, r));
    wOut[u] = w[u] & ahead<back>(w, u, o, r);
  }
}

template <bool back>
RUN_BODY void appended(Word* __restrict sAcc, Word* __restrict wAcc, const Word* __restrict s, const Word* __restrict w,
                       std::size_t u0, std::size_t u1, std::size_t shift) {
  const std::size_t o = shift / 64;
  const auto r = static_cast<unsigned>(shift % 64);
  for (std::size_t u = u0; u < u1; ++u) {
    sAcc[u] |= wAcc[u] & ahead<back>(s, u, o, r);
    wAcc[u] &= ahead<back>(w, u, o, r);
  }
}

// The walks after k moves, into walks[0, u1 - u0): the walk k cells ahead where the k cells from
// here are open, or a walk within them where the cell behind is closed.
template <bool back>
RUN_BODY void moved(Word* __restrict walks, const Word* __restrict x, const Word* __restrict open,
                    const Word* __restrict sAcc, const Word* __restrict wAcc, std::size_t u0, std::size_t u1,
                    std::size_t k) {
  const std::size_t o = k / 64;
  const auto r = static_cast<unsigned>(k % 64);
  for (std::size_t u = u0; u < u1; ++u) {
    const Word openBehind = back ? (open[u] << 1) | (open[u - 1] >> 63) : (open[u] >> 1) | (open[u + 1] << 63);
    walks[u - u0] = (ahead<back>(x, u, o, r) & wAcc[u]) | (~openBehind & sAcc[u]);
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
    Word* const x = run.scratch;
    Word* const o = x + len;
    Word* const s0 = o + len;
    Word* const s1 = s0 + len;
    Word* const w0 = s1 + len;
    Word* const w1 = w0 + len;
    Word* const sAcc = w1 + len;
    Word* const wAcc = sAcc + len;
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
    // Spans of 1, 2, 4, ... cells; those of the bits of k appended one
    // after the other make the span of k cells.
    const Word* s = x;
    const Word* w = o;
    std::size_t spanned = 0;
    for (std::size_t m = 1; m <= k; m *= 2) {
      if (k & m) {
        if (spanned == 0) {
          std::copy(s + out0, s + out1, sAcc + out0);
          std::copy(w + out0, w + out1, wAcc + out0);
        } else {
          appended<back>(sAcc, wAcc, s, w, out0, out1, spanned);
        }
        spanned += m;
      }
      if (2 * m > k) break;
      Word* const sNext = s == s0 ? s1 : s0;
      Word* const wNext = w == w0 ? w1 : w0;
      doubled<back>(sNext, wNext, s, w, span0, span1, m);
      s = sNext;
      w = wNext;
    }
    moved<back>(walks + a, x, o, sAcc, wAcc, out0, out1, k);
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

}  // namespace

RunKernel runKernel(Way way) {
  const bool avx2 = blindwalkKernels.upTo(platform::Vectors::avx2) == platform::Vectors::avx2;
  if (way == alongBack) return avx2 ? runBackAvx2 : runBackPlain;
  return avx2 ? runForwardAvx2 : runForwardPlain;
}
