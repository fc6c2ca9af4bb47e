// The contestant's answer and the rule that accepts or rejects it.
#pragma once

#include "maze.h"
#include "walk_all.h"

#include <cstddef>
#include <cstdio>
#include <string>

// Longest move string that is judged; a longer one is rejected unread.
inline constexpr std::size_t maxAnswerLength = 10000;

// What judging found: accepted, or which rule the answer broke.
enum class MovesResult {
  accepted,
  tooLong,            // over maxAnswerLength characters
  noOnSolvable,       // "NO", but every free cell reaches the exit
  movesOnUnsolvable,  // not "NO", but some free cell cannot reach the exit
  walkFails,          // some free cell's walk does not end on the exit
};

// What judging looks at first once the answer is read. Both walk a few
// starts on their own before any fill (NO excepted): every walk ending on
// the exit accepts with no fill, since it shows every free cell reaching it.
enum class JudgeOrder {
  // A rejection names the first rule broken: after a few walks reject, the
  // fill still tells whether the maze is unsolvable, which comes first (a
  // move string on an unsolvable maze is that, whatever its walks do). Where
  // the memory for that fill cannot be had, the failing walk stands.
  rulesInOrder,
  // A failing walk rejects the answer whatever the fill says, so early
  // rejections skip the fill; a rejection may then come as walkFails where
  // the maze is unsolvable as well. For callers that only need accepted or not.
  walksFirst,
};

// One judging: what it found, and what explaining a rejection needs: the
// maze, the answer as read (cut after maxAnswerLength + 1 characters), the
// options the walks ran with and what they noted.
struct Judging {
  MovesResult result = MovesResult::accepted;
  Maze maze;
  std::string answer;
  WalkOptions options;
  WalkNotes notes;
};

// Reads the maze from `fin` and the answer from `user_out` and judges it.
Judging judgeMoves(std::FILE* fin, std::FILE* user_out, JudgeOrder order = JudgeOrder::rulesInOrder,
                   const WalkOptions& options = {});
