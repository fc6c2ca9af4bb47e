#include "moves.h"

#include "text_input.h"
#include "walk_all.h"

Cell walk(Cell start, const std::string& moves) {
  Cell position = start;
  for (const char move : moves) {
    const auto delta = directions.find(move);
    if (delta == directions.end()) return noCell;
    const Cell target{position.first + delta->second.first, position.second + delta->second.second};
    if (!insideGrid(target.first, target.second) || cellAt(target.first, target.second) == '#') continue;
    position = target;
    if (cellAt(position.first, position.second) == '+') return position;
  }
  return position;
}

bool everyWalkEndsOnExitOneByOne(const std::string& moves) { return firstFailingStartOneByOne(moves) == noCell; }

Cell firstFailingStartOneByOne(const std::string& moves) {
  // Free cells exist only where a row token holds them, inside the columns;
  // their bits come in row-major order.
  for (std::size_t w = 0; w < startBits.size(); ++w) {
    for (Word bits = startBits[w]; bits != 0; bits &= bits - 1) {
      const Cell start = cellOfIndex(w * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
      if (walk(start, moves) != exitCell) return start;
    }
  }
  return noCell;
}

MovesResult judgeMoves(std::FILE* fin, std::FILE* user_out, std::string& answer) {
  initDirections();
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
  return everyWalkEndsOnExit(answer) ? MovesResult::accepted : MovesResult::walkFails;
}

bool checkMoves(std::FILE* fin, std::FILE* user_out) {
  std::string outp;
  return judgeMoves(fin, user_out, outp) == MovesResult::accepted;
}
