// Which classification of 64-byte blocks the reader uses. The SSE2 one is
// compiled where the processor has it (every x86-64), the plain one (eight
// bytes at a time in a word) everywhere; the SSE2 one is used where it exists
// unless a test or a fuzz target forces the plain one, so that both are
// checked on the same machine.
#pragma once

enum class BlockScan { plain, sse2 };

// Whether this build has the SSE2 classification.
bool sse2BlockScanBuilt();

// Asks for `scan`; the plain one when SSE2 is asked for but not built.
void forceBlockScan(BlockScan scan);
BlockScan blockScanInUse();
