// Where a repeated player first played: the contestant's output read again
// from its start, on the failure path only, so that judging keeps no record
// of the games it has judged.
#pragma once

#include <cstdio>

struct FirstGames {
  int group1 = 0;  // 1-based game, 0 when not found
  int group2 = 0;
};

// Reads `file` again from `start` (where judging began reading it) up to
// game `before` (1-based, not included): the first game of group-1 player
// `player1` and of group-2 player `player2` (as numbered in the file; 0 for
// none). Nothing found when the file cannot be read again.
FirstGames firstGames(std::FILE* file, const std::fpos_t& start, int player1, int player2, int before);
