// Switches of the engine for tests and benchmarks only: the programs never
// call them, and every switch has a default the programs run with.
#pragma once

#include <cstddef>
#include <cstdint>

// Before the all-at-once walk, a few starts are walked on their own (most
// rejections end there, and a small maze is judged whole). Off, the
// all-at-once walk runs on small mazes too.
void walkSomeStartsAlone(bool on);

// The memory the layout may take, below what the engine's rule allows, so
// that the walks by bands of rows run on small mazes too. Without limit:
// ~std::uint64_t{0}.
void allowLayoutMemory(std::uint64_t bytes);

// How often failingStart found no failing start where it traced one back,
// and searched by plain walks instead; tests expect none.
extern int failingStartSearches;
