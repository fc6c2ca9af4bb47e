// The walk rule, written once: from one start, where the walk of the moves
// ends and why. The judging, the reference build and the explanations all
// walk single starts with it.
#pragma once

#include "maze.h"

#include <cstddef>
#include <cstdint>

struct WalkEnd {
  enum class Why { movesRanOut, enteredPlus, notAMove };
  Why why = Why::movesRanOut;
  Cell position = noCell;  // where the walk stands when it ends
  std::size_t move = 0;    // the character that ended it, counted from 1; all of them when the moves ran out
};

// Where a move letter leads from `at`; false for a character that is not a move.
inline bool moveTarget(Cell at, char letter, Cell& target) {
  target = at;
  switch (letter) {
    case 'N': --target.first; return true;
    case 'S': ++target.first; return true;
    case 'E': ++target.second; return true;
    case 'W': --target.second; return true;
    default: return false;
  }
}

// Walks `count` characters from `start`: a move into a wall, or past the
// grid, is skipped; entering any "+" ends the walk there; a character that is
// not a move ends it where it stands.
inline WalkEnd walkByRule(const Maze& maze, Cell start, const char* moves, std::size_t count) {
  WalkEnd end;
  end.position = start;
  for (std::size_t i = 0; i < count; ++i) {
    Cell target;
    if (!moveTarget(end.position, moves[i], target)) {
      end.why = WalkEnd::Why::notAMove;
      end.move = i + 1;
      return end;
    }
    if (!maze.insideGrid(target.first, target.second)) continue;
    const std::uint64_t at = maze.cellIndex(target.first, target.second);
    if (at == noIndex || !testBit(maze.openBits, at)) continue;
    end.position = target;
    if (testBit(maze.plusBits, at)) {
      end.why = WalkEnd::Why::enteredPlus;
      end.move = i + 1;
      return end;
    }
  }
  end.move = count;
  return end;
}

// True when the walk from `start` ends on the designated exit.
inline bool walkEndsOnExit(const Maze& maze, Cell start, const char* moves, std::size_t count) {
  const WalkEnd end = walkByRule(maze, start, moves, count);
  return end.why == WalkEnd::Why::enteredPlus && end.position == maze.exitCell;
}
