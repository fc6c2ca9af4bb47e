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

// The best classification asked for; AVX2 is used only once the processor
// has said it runs it.
BlockScan blockScan = CHECKERS_BLOCKS_AVX2 ? BlockScan::avx2 : CHECKERS_BLOCKS_SSE2 ? BlockScan::sse2 : BlockScan::plain;

// Fewer numbers than this gain nothing from converting four at a time.
constexpr int avx2RunLeast = 16;

}  // namespace

#if CHECKERS_BLOCKS_AVX2
// The processor is asked once, at the first run long enough to gain from
// AVX2, so that a small test never pays for the question.
bool processorRunsAvx2() {
  static const bool runs = platform::avx2Supported();
  return runs;
}
#endif

namespace {

// The one place that picks the classification.
int scanRunInUse(Source& in, int* out, int count) {
#if CHECKERS_BLOCKS_AVX2
  if (blockScan == BlockScan::avx2 && count >= avx2RunLeast && processorRunsAvx2()) return scanRunAvx2(in, out, count);
#endif
#if CHECKERS_BLOCKS_SSE2
  if (blockScan != BlockScan::plain) return scanRun<classifySse2>(in, out, count);
#endif
  (void)avx2RunLeast;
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

bool sse2BlockScanBuilt() { return CHECKERS_BLOCKS_SSE2 != 0; }

bool avx2BlockScanRuns() {
#if CHECKERS_BLOCKS_AVX2
  return reading::processorRunsAvx2();
#else
  return false;
#endif
}

void forceBlockScan(BlockScan scan) {
  if (scan == BlockScan::avx2 && !avx2BlockScanRuns()) scan = BlockScan::sse2;
  if (scan == BlockScan::sse2 && !sse2BlockScanBuilt()) scan = BlockScan::plain;
  reading::blockScan = scan;
}

// What a run of many numbers takes: the one asked for, or the best below it
// that runs.
BlockScan blockScanInUse() {
  BlockScan scan = reading::blockScan;
  if (scan == BlockScan::avx2 && !avx2BlockScanRuns()) scan = BlockScan::sse2;
  if (scan == BlockScan::sse2 && !sse2BlockScanBuilt()) scan = BlockScan::plain;
  return scan;
}
