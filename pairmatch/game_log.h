// The games read so far, as the contestant numbered the players, so that a
// player met twice can be traced to the game that came first. Off the hot
// path but for one copy per batch of games.
#pragma once

#include <cstddef>
#include <vector>

struct GameLog {
  // Empties the log, which keeps at most `most` games: before its first
  // fault every game takes a fresh group-1 player, so the input's own size
  // bounds what a sound answer needs, whatever count the contestant claims.
  void reset(std::size_t most) {
    numbers.clear();
    limit = 2 * most;
  }

  // Game after game, two numbers each (group 1, group 2).
  void add(const int* gameNumbers, int games) {
    const std::size_t count = 2 * static_cast<std::size_t>(games);
    if (numbers.size() + count > limit) return;
    numbers.insert(numbers.end(), gameNumbers, gameNumbers + count);
  }

  // The 1-based game before `game` (1-based) where the group's player
  // `player` (as in the file) plays; 0 when the log does not hold it.
  int earlierGame(int player, bool firstGroup, int game) const {
    const std::size_t before = 2 * static_cast<std::size_t>(game - 1);
    for (std::size_t k = firstGroup ? 0 : 1; k < before && k < numbers.size(); k += 2) {
      if (numbers[k] == player) return static_cast<int>(k / 2) + 1;
    }
    return 0;
  }

 private:
  std::vector<int> numbers;
  std::size_t limit = 0;
};
