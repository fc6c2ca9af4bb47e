// Switches of the engine for tests and benchmarks only: the programs never
// call them, and every switch has a default the programs run with.
#pragma once

#include <cstddef>
#include <cstdint>

// The move loop of the all-at-once walk exists for plain x86-64 and for
// AVX2; the best one the processor has is used unless a test forces one.
enum class SimdPath { plain, avx2 };
bool avx2Available();
SimdPath simdPathInUse();
// Runs the move loops of `path` (the AVX2 one only where avx2Available()).
void forceSimdPath(SimdPath path);
// Back to the best move loop the processor has.
void useBestSimdPath();
// Two moves in one pass take a box of many lines in bands of at most `lines`
// lines (0: the default); tests make them small, so that small mazes cross
// band edges.
void setPairBandLines(std::size_t lines);
