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
  // Free cells exist only where a row token holds them, inside the columns.
  for (std::size_t r = 0; r < grid.size(); ++r) {
    for (std::size_t c = 0; c < reached[r].size(); ++c) {
      if (grid[r][c] != '.') continue;
      const Cell start{static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)};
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
