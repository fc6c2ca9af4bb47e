#include "moves.h"

#include "text_input.h"
#include "walk_all.h"

#include <new>

namespace {

// After a walk failed: the rule that comes before it, a move string on an
// unsolvable maze, where the fill shows one. Only naming the rule needs this
// fill, so where its memory cannot be had the failing walk stands.
MovesResult ruleBeforeTheWalk(Maze& maze) {
  try {
    if (!buildReachability(maze)) return MovesResult::movesOnUnsolvable;
  } catch (const std::bad_alloc&) {
    maze.unreached = noCell;
  }
  return MovesResult::walkFails;
}

MovesResult judgeAnswer(Judging& judging, std::FILE* user_out, JudgeOrder order) {
  Maze& maze = judging.maze;
  std::string& answer = judging.answer;
  TextInput input;
  startInput(input, user_out);
  // One character past the limit is enough to know the answer is too long.
  readToken(input, answer, maxAnswerLength + 1);
  if (answer.size() > maxAnswerLength) return MovesResult::tooLong;

  // Every walk ending on the exit makes every free cell reach it, so an
  // accepted walk needs no fill either.
  Layout layout;
  if (answer != "NO") {
    chooseExit(maze);
    const FewWalks few = walkFewStartsAlone(maze, answer, layout, judging.options, &judging.notes);
    if (few == FewWalks::accepted) return MovesResult::accepted;
    if (few == FewWalks::rejected) {
      return order == JudgeOrder::walksFirst ? MovesResult::walkFails : ruleBeforeTheWalk(maze);
    }
  }
  const bool solvable = buildReachability(maze);
  if (!solvable) return answer == "NO" ? MovesResult::accepted : MovesResult::movesOnUnsolvable;
  if (answer == "NO") return MovesResult::noOnSolvable;
  return everyWalkAfterTheFewEndsOnExit(maze, answer, layout, judging.options, &judging.notes)
             ? MovesResult::accepted
             : MovesResult::walkFails;
}

}  // namespace

Judging judgeMoves(std::FILE* fin, std::FILE* user_out, JudgeOrder order, const WalkOptions& options) {
  Judging judging;
  judging.maze = readMaze(fin);
  judging.options = options;
  judging.result = judgeAnswer(judging, user_out, order);
  return judging;
}
