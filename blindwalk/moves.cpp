#include "moves.h"

#include "text_input.h"
#include "walk_all.h"

namespace {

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
  const bool walksFirst = order == JudgeOrder::walksFirst && answer != "NO";
  Layout layout;
  if (walksFirst) {
    chooseExit(maze);
    const FewWalks few = walkFewStartsAlone(maze, answer, layout, judging.options, &judging.notes);
    if (few == FewWalks::rejected) return MovesResult::walkFails;
    if (few == FewWalks::accepted) return MovesResult::accepted;
  }
  const bool solvable = buildReachability(maze);
  if (!solvable) return answer == "NO" ? MovesResult::accepted : MovesResult::movesOnUnsolvable;
  if (answer == "NO") return MovesResult::noOnSolvable;
  releaseReachability(maze);
  if (walksFirst) {
    return everyWalkAfterTheFewEndsOnExit(maze, answer, layout, judging.options, &judging.notes)
               ? MovesResult::accepted
               : MovesResult::walkFails;
  }
  return everyWalkEndsOnExit(maze, answer, judging.options, &judging.notes) ? MovesResult::accepted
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
