// What the checker makes of a jury's maze file, for organisers who check
// their tests before a contest: in words, off the judging path.
#pragma once

#include <cstdio>
#include <string>

// Reads the maze from `fin` as judging does and describes it: its size, the
// rows the file holds and their lengths, the exits and the one that counts,
// and whether every free cell reaches it (whether "NO" is the answer).
// Lines of text, each ending in a newline.
std::string describeMaze(std::FILE* fin);
