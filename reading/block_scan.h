// Which classification of 64-byte blocks the reader uses. The plain one
// (eight bytes at a time in a word) is compiled everywhere; the SSE2 one
// where the processor has it (every x86-64); the AVX2 one (which also
// converts four numbers at a time) on x86-64 with GCC or clang, used only
// where the processor runs it, and only for runs long
// enough to gain from it (the shorter ones take SSE2). The best one is used
// unless a test or a fuzz target forces another, so that all are checked on
// the same machine.
#pragma once

enum class BlockScan { plain, sse2, avx2 };

// Whether this build has the SSE2 classification.
bool sse2BlockScanBuilt();

// Whether this build has the AVX2 one and this processor runs it.
bool avx2BlockScanRuns();

// Asks for `scan`; the best one below it that can run when it cannot.
void forceBlockScan(BlockScan scan);
BlockScan blockScanInUse();
