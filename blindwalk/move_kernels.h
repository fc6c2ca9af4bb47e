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

// Two moves in one pass over a box: with the second across the lines the
// pass goes down the lines a strip of a few words at a time, with both along
// the lines it goes along each line; the first move's result stays in
// registers for the second, and each word of the walks is read and written
// once for both. Between the two moves the walks that entered a "+" end, as
// after a single move.
struct MovePair {
  Word* walks;
  const Word* open;
  std::size_t stride;
  std::size_t firstWord;
  std::size_t l0, l1;  // the box rewritten, grown by both moves: lines [l0, l1)...
  std::size_t w0, w1;  // ...and the words [w0, w1) of each, counted from the line's first
  std::size_t s0, s1;  // the kernel's own use: of the lines it reads, those it rewrites
  const Layout::PlusWord* plus;  // every "+" word, ascending (the layout lists them)
  const Layout::PlusWord* plusEnd;
  std::size_t exitWord;
  Word exitMask;  // the exit's bit in exitWord, or 0
};

// False when a walk entered a "+" other than the exit after the first move
// (the walks are then left half moved).
using PairKernel = bool (*)(const MovePair& pass);

// The kernel of `first` then `second` for a box of `lines` lines on the path
// in use; null where there is none (a move across then one along, the plain
// path, a second move across on too few lines, or two moves across opposite
// ways on very many lines), and the moves go one at a time.
//
// A box of many lines is taken in bands of at most this many lines: the pass
// goes down a strip's lines before the next strip, which reads the other half
// of the same cache lines. Over a band of 64 lines a strip touches 8 KiB of
// walks and open cells, which are still in the L1 cache for the next strip;
// measured on rooms of 1000 to 4000 lines, 64 beat 128 to 1024.
inline constexpr std::size_t defaultPairBandLines = 64;
// The band height the pass takes; tests make it smaller, so that small
// boxes cross band edges.
inline std::size_t pairBandLines = defaultPairBandLines;
PairKernel pairKernel(Way first, Way second, std::size_t lines);
