// scanNumbers: runs of numbers through the block scan that this build and
// processor run best, the rest through the byte-at-a-time rule.

#include "block_scan.h"
#include "blocks.h"
#include "blocks_plain.h"
#include "blocks_sse2.h"
#include "numbers.h"
#include "processor.h"

#if defined(CHECKERS_X86_VECTORS) && defined(CHECKERS_AVX2_QUERY)
#define CHECKERS_BLOCKS_AVX2 1
#else
#define CHECKERS_BLOCKS_AVX2 0
#endif

namespace reading {

namespace {

// Fewer numbers than this gain nothing from converting four at a time.
constexpr int avx2RunLeast = 16;

// The one place that picks the classification.
int scanRunInUse(Source& in, int* out, int count) {
  using platform::Vectors;
  const Vectors vectors = blockKernels.upTo(count >= avx2RunLeast ? Vectors::avx2 : Vectors::sse2);
#if CHECKERS_BLOCKS_AVX2
  if (vectors >= Vectors::avx2) return scanRunAvx2(in, out, count);
#endif
#if CHECKERS_BLOCKS_SSE2
  if (vectors >= Vectors::sse2) return scanRun<classifySse2>(in, out, count);
#endif
  (void)vectors;
  return scanRun<classifyWords>(in, out, count);
}

}  // namespace

int scanNumbers(Source& in, int* out, int count, ReadFault& fault) {
  int done = 0;
  while (done < count) {
    if (in.framed) done += scanRunInUse(in, out + done, count - done);
    if (done == count) break;
    if (!scanNumber(in, out[done], fault)) return done;
    ++done;
  }
  return done;
}

}  // namespace reading
