// The fill from the exit over whole rows at a time, for mazes of several rows
// all of one length of at least a word: each row read as whole words where it
// lies in the stored cells and marked there in place, a row's runs filled by a
// multi-word add one way and by shifts the other, and the rows swept down and
// up, each only when a neighbour changed.
#pragma once

#include "maze.h"

#include <cstdint>

// Marks every cell connected to stored cell `seed`, which must be passable,
// where buildReachability's fill keeps its marks, none set yet. False, with
// nothing marked, where the rows do not suit it, its memory cannot be had or
// the rows make it look at whole rows for a few cells again and again: the
// fill over words does it then.
bool fillByLines(Maze& maze, std::uint64_t seed);
