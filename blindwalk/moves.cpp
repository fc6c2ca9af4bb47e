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

bool everyWalkEndsOnExitOneByOne(const std::string& moves) {
  // Free cells exist only where a row token holds them, inside the columns;
  // their bits come in row-major order.
  for (std::size_t w = 0; w < startBits.size(); ++w) {
    for (Word bits = startBits[w]; bits != 0; bits &= bits - 1) {
      const Cell start = cellOfIndex(w * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
      if (walk(start, moves) != exitCell) return false;
    }
  }
  return true;
}

bool checkMoves(std::FILE* fin, std::FILE* user_out) {
  initDirections();
  readMaze(fin);

  TextInput answer;
  startInput(answer, user_out);
  std::string outp;
  // One character past the limit is enough to know the answer is too long.
  readToken(answer, outp, maxAnswerLength + 1);
  if (outp.size() > maxAnswerLength) return false;

  const bool solvable = buildReachability();
  if (!solvable) return outp == "NO";
  if (outp == "NO") return false;
  return everyWalkEndsOnExit(outp);
}
