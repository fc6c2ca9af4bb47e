// blindwalk's pair pass in smaller bands, for tests and fuzzing: small mazes
// then cross band edges. Not part of the programs.
#pragma once

#include "move_kernels.h"

#include <cstddef>

// Bands of at most `lines` lines from now on; 0: the programs' own height.
inline void setPairBandLines(std::size_t lines) { pairBandLines = lines == 0 ? defaultPairBandLines : lines; }
