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

// What a character does to a position: the change of row and column, and
// whether it is a move at all.
struct MoveStep {
  std::int8_t row = 0;
  std::int8_t column = 0;
  bool move = false;
};

// Indexed by the character's byte. A table rather than a switch: a switch
// on random letters compiled as a jump table (clang's way) mispredicts most
// steps of a walk.
struct MoveSteps {
  MoveStep step[256];
  constexpr MoveSteps() : step{} {
    step[static_cast<unsigned char>('N')] = {-1, 0, true};
    step[static_cast<unsigned char>('S')] = {1, 0, true};
    step[static_cast<unsigned char>('E')] = {0, 1, true};
    step[static_cast<unsigned char>('W')] = {0, -1, true};
  }
};
inline constexpr MoveSteps moveSteps{};

// Where a move letter leads from `at`; false for a character that is not a move.
inline bool moveTarget(Cell at, char letter, Cell& target) {
  const MoveStep& step = moveSteps.step[static_cast<unsigned char>(letter)];
  target = {at.first + step.row, at.second + step.column};
  return step.move;
}

// Walks `count` characters from `start`: a move into a wall, or past the
// grid, is skipped; entering any "+" ends the walk there; a character that is
// not a move ends it where it stands.
// The position is a local, the result made only at the end: compilers then
// keep it in registers rather than store it into the result at every step.
inline WalkEnd walkByRule(const Maze& maze, Cell start, const char* moves, std::size_t count) {
  Cell position = start;
  std::size_t run = maze.runNear(start.first);
  for (std::size_t i = 0; i < count; ++i) {
    Cell target;
    if (!moveTarget(position, moves[i], target)) return {WalkEnd::Why::notAMove, position, i + 1};
    if (!maze.insideGrid(target.first, target.second)) continue;
    const std::uint64_t at = maze.cellIndexNear(target.first, target.second, run);
    if (at == noIndex || !testBit(maze.openBits, at)) continue;
    position = target;
    if (testBit(maze.plusBits, at)) return {WalkEnd::Why::enteredPlus, position, i + 1};
  }
  return {WalkEnd::Why::movesRanOut, position, count};
}

// True when the walk from `start` ends on the designated exit.
inline bool walkEndsOnExit(const Maze& maze, Cell start, const char* moves, std::size_t count) {
  const WalkEnd end = walkByRule(maze, start, moves, count);
  return end.why == WalkEnd::Why::enteredPlus && end.position == maze.exitCell;
}
