// The moves of the all-at-once walk over the layout's words, and the choice
// between the plain x86-64 loops and the AVX2 ones.
#pragma once

#include "layout.h"

#include <cstddef>

// One move of every walk in `lineCount` lines from word `base` on, `width`
// words each, lines `stride` words apart: `walks` is rewritten in place,
// `open` is read. A walk stays where the cell it would enter is not open.
using MoveKernel = void (*)(Word* walks, const Word* open, std::size_t stride, std::size_t base,
                            std::size_t lineCount, std::size_t width);

// The kernel of `way` (not noWay) on the path in use.
MoveKernel moveKernel(Way way);
