#include "move_kernels.h"

#include "engine_settings.h"
#include "processor.h"

#include <array>

namespace {

// The bodies are written once and compiled twice, for plain x86-64 and with
// AVX2 enabled. The AVX2 speed comes only from GCC vectorising the inner loop
// of each body (four words per instruction); nothing here is written with
// vector intrinsics, so a body the compiler cannot vectorise runs at plain speed.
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

#define MOVE_KERNEL_PAIR(name)                                                                                \
  void name##Plain(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t n, std::size_t width) { \
    name##Body(w, o, s, base, n, width);                                                                      \
  }                                                                                                           \
  MOVE_KERNEL_AVX2 void name##Avx2(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t n,      \
                                   std::size_t width) {                                                       \
    name##Body(w, o, s, base, n, width);                                                                      \
  }

// AVX2 code and the query for it come from the platform layer; where it
// has none the "AVX2" kernels are the plain ones and never chosen.
#define MOVE_KERNEL_AVX2 CHECKERS_AVX2_FUNCTION
bool processorHasAvx2() { return platform::avx2Supported(); }

MOVE_KERNEL_PAIR(alongForward)
MOVE_KERNEL_PAIR(alongBack)
MOVE_KERNEL_PAIR(acrossForward)
MOVE_KERNEL_PAIR(acrossBack)

constexpr std::array<MoveKernel, 4> plainKernels{alongForwardPlain, alongBackPlain, acrossForwardPlain,
                                                 acrossBackPlain};
constexpr std::array<MoveKernel, 4> avx2Kernels{alongForwardAvx2, alongBackAvx2, acrossForwardAvx2, acrossBackAvx2};

SimdPath bestSimdPath() { return processorHasAvx2() ? SimdPath::avx2 : SimdPath::plain; }

SimdPath simdPath = bestSimdPath();

}  // namespace

MoveKernel moveKernel(Way way) {
  return (simdPath == SimdPath::avx2 ? avx2Kernels : plainKernels)[static_cast<std::size_t>(way)];
}

bool avx2Available() { return bestSimdPath() == SimdPath::avx2; }
void forceSimdPath(SimdPath path) { simdPath = path; }
void useBestSimdPath() { simdPath = bestSimdPath(); }
SimdPath simdPathInUse() { return simdPath; }
