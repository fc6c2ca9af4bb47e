// Switches of the engine for tests and benchmarks only: the programs never
// call them, and every switch has a default the programs run with.
#pragma once

#include <cstddef>
#include <cstdint>

// Two moves in one pass take a box of many lines in bands of at most `lines`
// lines (0: the default); tests make them small, so that small mazes cross
// band edges.
void setPairBandLines(std::size_t lines);
