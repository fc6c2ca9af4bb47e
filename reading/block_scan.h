// Which classification of 64-byte blocks the reader uses. The plain one
// (eight bytes at a time in a word) is compiled everywhere; the SSE2 one
// where the processor has it (every x86-64); the AVX2 one (which also
// converts four numbers at a time) on x86-64 with GCC or clang, used only
// where the processor runs it, and only for runs long enough to gain from it
// (the shorter ones take SSE2, and do not ask the processor).
#pragma once

#include "processor.h"

namespace reading {

// pairmatch's one choice of vector code: the widest the processor runs,
// asked at the first run of numbers long enough for AVX2.
inline platform::KernelChoice blockKernels;

}  // namespace reading
