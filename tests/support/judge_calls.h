// Shorter calls into the checker for tests and fuzzing: whether an answer is
// accepted, and where one walk ends by the walk rule.
#pragma once

#include "moves.h"
#include "walk_rule.h"

#include <cstdio>
#include <string>

// Reads the maze from `fin` and the answer from `user_out`; true when accepted.
inline bool checkMoves(std::FILE* fin, std::FILE* user_out, JudgeOrder order = JudgeOrder::walksFirst,
                       const WalkOptions& options = {}) {
  return judgeMoves(fin, user_out, order, options).result == MovesResult::accepted;
}

// Where the walk of `moves` from `start` ends: the first "+" it enters, or
// where the moves run out; noCell when it meets a character that is not a move.
inline Cell walk(const Maze& maze, Cell start, const std::string& moves) {
  const WalkEnd end = walkByRule(maze, start, moves.data(), moves.size());
  return end.why == WalkEnd::Why::notAMove ? noCell : end.position;
}
