// A picture of a rejection for the jury: a window of the maze, bounded
// whatever the maze and the answer, around the walk that fails (its start,
// its way, its end) or around the one cell an explanation names, and that
// window as text. Built only when a rejection is explained.
#pragma once

#include "maze.h"

#include <cstdint>
#include <string>
#include <vector>

// One rectangle of the maze: rows [top, top + height), columns [left, left + width).
struct PicturePanel {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::vector<std::string> cells;    // per row: '#', '.', '+' or otherCell, as the maze holds them
  std::vector<std::string> visited;  // per row: '*' where the walk stands after some move, else ' '

  bool holds(Cell cell) const {
    return cell.first >= top && cell.first < top + height && cell.second >= left && cell.second < left + width;
  }
};

struct WalkPicture {
  bool walk = false;      // a walk from `start` to `end`; else only the cell `start`
  Cell start = noCell;
  Cell end = noCell;
  Cell exit = noCell;     // the exit that counts; noCell when the grid has none
  // One panel, or two (around the start, around the end) with a gap between.
  std::vector<PicturePanel> panels;
  // The walk's way as lines through cell centres, each inside one panel; a
  // stroke ends where the way leaves its panel.
  std::vector<std::vector<Cell>> strokes;
  std::uint64_t movesOutside = 0;  // moves after which the walk stands outside every panel
};

// Most rows and columns a picture shows: one panel, or two of half the rows.
inline constexpr std::int32_t pictureRows = 40;
inline constexpr std::int32_t pictureColumns = 80;

// The walk of `moves` from `start` by the walk rule, over at most `count`
// characters over `maze`.
WalkPicture pictureOfWalk(const Maze& maze, Cell start, const char* moves, std::size_t count);
// The cell an explanation names, with the exit where the window holds it.
WalkPicture pictureOfCell(const Maze& maze, Cell cell);

// The picture as lines of text, each ending in a newline: a heading, the
// window with row and column numbers in the margin, a legend.
std::string pictureText(const WalkPicture& picture);
