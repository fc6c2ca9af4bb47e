/*
 * Turns a rejected judging into one sentence and, where a walk or a cell can be named, a picture
 * of it. Both public functions go through explainWhy, which picks the sentence by the judging's
 * result and leaves failing walks to explainWalk. On the way down these fill a Focus, which
 * showRejection reads afterwards to decide whether to draw and which kind of picture.
 */
#include "explain.h"

#include "printable.h"
#include "walk_picture.h"
#include "walk_all.h"
#include "walk_rule.h"

#include <algorithm>
#include <cstddef>

namespace {

// What the words are about, for the picture: the start of the failing walk,
// or the one cell they name.
struct Focus {
  Cell cell = noCell;
  bool walk = false;
};

// Widens each index before adding 1, so the sum cannot overflow the cell's own type: cell {0, 4}
// reads "row 1, column 5".
std::string place(Cell cell) {
  return "row " + std::to_string(static_cast<long long>(cell.first) + 1) + ", column " +
         std::to_string(static_cast<long long>(cell.second) + 1);
}

// The exit that counts lies inside the grid; a "+" past the last column does not.
bool hasExit(const Maze& maze) {
  // The bounds test comes first, so cellAt is asked only about a cell inside the grid.
  return maze.insideGrid(maze.exitCell.first, maze.exitCell.second) &&
         maze.cellAt(maze.exitCell.first, maze.exitCell.second) == '+';
}

std::string explainWalk(const Judging& judging, Focus& focus) {
  const Maze& maze = judging.maze;
  const std::string& moves = judging.answer;
  // A copy, because judging is const here and failingStart is handed a pointer to the notes.
  WalkNotes notes = judging.notes;
  const Cell start = failingStart(maze, moves, judging.options, &notes);
  // Focus is still unset at this return, so this sentence comes without a picture.
  if (start == noCell) return "some walk does not end on the exit";
  focus = {start, true};
  const std::string from = "the walk from " + place(start);
  const std::string theExit = "the exit at " + place(maze.exitCell);
  // Replayed by the walk rule over no more characters than a judged answer holds.
  const WalkEnd walked = walkByRule(maze, start, moves.data(), std::min(moves.size(), maxAnswerLength));
  switch (walked.why) {
    case WalkEnd::Why::notAMove:
      // walked.move counts from 1: for move 3 the character quoted is the one at index 2.
      return from + " reaches character " + std::to_string(walked.move) + " of the answer, \"" +
             printable(std::string_view(moves).substr(walked.move - 1, 1)) + "\", which is not one of N, E, S, W";
    case WalkEnd::Why::enteredPlus:
      if (walked.position == maze.exitCell) break;  // failingStart disagrees with the walk rule
      return from + " enters the + at " + place(walked.position) + " at move " + std::to_string(walked.move) +
             " and stops there, but " + theExit + " is the one that counts";
    case WalkEnd::Why::movesRanOut:
      if (moves.empty()) return "the answer is empty, so " + from + " stays there, away from " + theExit;
      return from + " ends on " + place(walked.position) + " after the last move, not on " + theExit;
  }
  // Reached by the break above with focus already set, so the start's walk is still drawn beside
  // this general sentence.
  return "some walk does not end on the exit";
}

std::string explainWhy(const Judging& judging, Focus& focus) {
  const Maze& maze = judging.maze;
  const Cell exitCell = maze.exitCell;
  switch (judging.result) {
    case MovesResult::tooLong:
      return "the answer is longer than " + std::to_string(maxAnswerLength) + " characters";
    case MovesResult::noOnSolvable:
      // Every walk of no moves ends on the exit only when there is no walk at all.
      if (everyWalkEndsOnExit(maze, "", judging.options)) {
        return "the answer is NO, but the maze has no free cell, so any move string is accepted";
      }
      // Only the cell is set; walk stays false, which selects pictureOfCell.
      focus.cell = exitCell;
      return "the answer is NO, but every free cell can reach the exit at " + place(exitCell);
    case MovesResult::movesOnUnsolvable: {
      // Tested before the search for a cut-off cell, since the sentences below speak of an exit.
      if (!hasExit(maze)) return "the answer is not NO, but the maze has no exit inside its grid";
      const Cell cutOff = unreachedStart(maze);
      if (cutOff == noCell) return "the answer is not NO, but some free cell cannot reach the exit";
      focus.cell = cutOff;
      return "the answer is not NO, but the free cell at " + place(cutOff) + " cannot reach the exit at " +
             place(exitCell);
    }
    case MovesResult::walkFails: return explainWalk(judging, focus);
    case MovesResult::accepted: break;
  }
  return "";
}

}  // namespace

std::string explainRejection(const Judging& judging) {
  Focus focus;
  return explainWhy(judging, focus);
}

RejectionShown showRejection(const Judging& judging) {
  const std::string& answer = judging.answer;
  Focus focus;
  RejectionShown shown;
  shown.explanation = explainWhy(judging, focus);
  // Covers every sentence that names no cell, such as an answer that is too long: pictured stays
  // false.
  if (focus.cell == noCell) return shown;
  shown.pictured = true;
  const Maze& maze = judging.maze;
  // The same length cap as the replay in explainWalk, so words and picture follow the same moves.
  shown.picture = focus.walk ? pictureOfWalk(maze, focus.cell, answer.data(), std::min(answer.size(), maxAnswerLength))
                             : pictureOfCell(maze, focus.cell);
  return shown;
}
