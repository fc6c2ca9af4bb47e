#include "moves.h"

#include "text_input.h"
#include "walk_all.h"

MovesResult judgeMoves(std::FILE* fin, std::FILE* user_out, std::string& answer, JudgeOrder order) {
  readMaze(fin);

  TextInput input;
  startInput(input, user_out);
  answer.clear();
  // One character past the limit is enough to know the answer is too long.
  readToken(input, answer, maxAnswerLength + 1);
  if (answer.size() > maxAnswerLength) return MovesResult::tooLong;

  // Every walk ending on the exit makes every free cell reach it, so an
  // accepted walk needs no fill either.
  const bool walksFirst = order == JudgeOrder::walksFirst && answer != "NO";
  Layout layout;
  if (walksFirst) {
    chooseExit();
    const FewWalks few = walkFewStartsAlone(answer, layout);
    if (few == FewWalks::rejected) return MovesResult::walkFails;
    if (few == FewWalks::accepted) return MovesResult::accepted;
  }
  const bool solvable = buildReachability();
  if (!solvable) return answer == "NO" ? MovesResult::accepted : MovesResult::movesOnUnsolvable;
  if (answer == "NO") return MovesResult::noOnSolvable;
  releaseReachability();
  if (walksFirst) return everyWalkAfterTheFewEndsOnExit(answer, layout) ? MovesResult::accepted : MovesResult::walkFails;
  return everyWalkEndsOnExit(answer) ? MovesResult::accepted : MovesResult::walkFails;
}
