#include "moves.h"

#include "text_input.h"
#include "walk_all.h"
#include "walk_rule.h"

Cell walk(Cell start, const std::string& moves) {
  const WalkEnd end = walkByRule(start, moves.data(), moves.size());
  return end.why == WalkEnd::Why::notAMove ? noCell : end.position;
}

MovesResult judgeMoves(std::FILE* fin, std::FILE* user_out, std::string& answer) {
  readMaze(fin);

  TextInput input;
  startInput(input, user_out);
  answer.clear();
  // One character past the limit is enough to know the answer is too long.
  readToken(input, answer, maxAnswerLength + 1);
  if (answer.size() > maxAnswerLength) return MovesResult::tooLong;

  const bool solvable = buildReachability();
  if (!solvable) return answer == "NO" ? MovesResult::accepted : MovesResult::movesOnUnsolvable;
  if (answer == "NO") return MovesResult::noOnSolvable;
  releaseReachability();
  return everyWalkEndsOnExit(answer) ? MovesResult::accepted : MovesResult::walkFails;
}

bool checkMoves(std::FILE* fin, std::FILE* user_out) {
  std::string outp;
  return judgeMoves(fin, user_out, outp) == MovesResult::accepted;
}
