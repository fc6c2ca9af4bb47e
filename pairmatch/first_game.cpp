/*
 * Rewinds the output to the saved position and scans its games in batches, noting the earliest one
 * for each player sought.
 */
#include "first_game.h"

#include "reading.h"

#include <algorithm>

FirstGames firstGames(std::FILE* file, const std::fpos_t& start, int player1, int player2, int before) {
  FirstGames found;
  if (file == nullptr || std::fsetpos(file, &start) != 0) return found;
  Reader in;
  int count = 0;
  int shift = 0;
  if (!startReader(in, file) || !readInt(in, count) || !readInt(in, shift)) return found;
  constexpr int batch = 256;
  int numbers[2 * batch];
  // With before = 300 the batches hold 256 and 43 games, leaving game 300 out.
  for (int done = 0; done + 1 < before;) {
    const int games = std::min(batch, before - 1 - done);
    // Halving drops a game cut off after its first number.
    const int got = readInts(in, numbers, 2 * games) / 2;
    for (int k = 0; k < got; ++k) {
      if (found.group1 == 0 && player1 != 0 && numbers[2 * k] == player1) found.group1 = done + k + 1;
      if (found.group2 == 0 && player2 != 0 && numbers[2 * k + 1] == player2) found.group2 = done + k + 1;
    }
    if (got < games) break;
    done += games;
  }
  return found;
}
