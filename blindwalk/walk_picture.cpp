#include "walk_picture.h"

#include "walk_rule.h"

#include <algorithm>
#include <set>

namespace {

// ---- The maze, read in these two places only -------------------------------------

// The cell (r, c) of the grid as the maze holds it.
char mazeCell(const Maze& maze, Cell cell) { return maze.cellAt(cell.first, cell.second); }

// The exit that counts, when the grid holds it (a "+" past the last column does not count).
Cell countingExit(const Maze& maze) {
  const Cell exit = maze.exitCell;
  if (!maze.insideGrid(exit.first, exit.second) || maze.cellAt(exit.first, exit.second) != '+') return noCell;
  return exit;
}

// ---- The window ----------------------------------------------------------------

// Cells [top, bottom] x [left, right].
struct WindowBox {
  std::int32_t top, left, bottom, right;
};

WindowBox boxOf(Cell cell) { return {cell.first, cell.second, cell.first, cell.second}; }

WindowBox widened(WindowBox box, Cell cell) {
  if (cell == noCell) return box;
  return {std::min(box.top, cell.first), std::min(box.left, cell.second), std::max(box.bottom, cell.first),
          std::max(box.right, cell.second)};
}

bool fits(const WindowBox& box, std::int32_t most, std::int32_t mostColumns) {
  return static_cast<std::int64_t>(box.bottom) - box.top < most &&
         static_cast<std::int64_t>(box.right) - box.left < mostColumns;
}

// The box with up to `margin` cells around it, at most `span` cells long,
// inside [0, size): the box itself, which lies inside, always stays in.
void spread(std::int32_t first, std::int32_t last, std::int32_t span, std::int32_t margin, std::int32_t size,
            std::int32_t& start, std::int32_t& length) {
  const std::int32_t own = last - first + 1;
  const std::int32_t extra = std::min(2 * margin, span - own);
  length = std::min(own + std::max(extra, 0), size);
  start = std::clamp(first - std::max(extra, 0) / 2, 0, size - length);
}

// The margin, in rows and columns: a walk that fits shows little more than
// itself; a cell alone, or each of two parts, some of the maze around.
struct Margin {
  std::int32_t rows, columns;
};
constexpr Margin aroundWalk{3, 3};
constexpr Margin aroundCells{5, 20};

PicturePanel panelOf(const Maze& maze, const WindowBox& box, std::int32_t most, std::int32_t mostColumns, Margin margin) {
  PicturePanel panel;
  spread(box.top, box.bottom, most, margin.rows, maze.rows, panel.top, panel.height);
  spread(box.left, box.right, mostColumns, margin.columns, maze.cols, panel.left, panel.width);
  for (std::int32_t r = panel.top; r < panel.top + panel.height; ++r) {
    std::string line(static_cast<std::size_t>(panel.width), '#');
    for (std::int32_t c = 0; c < panel.width; ++c) line[static_cast<std::size_t>(c)] = mazeCell(maze, {r, panel.left + c});
    panel.cells.push_back(line);
    panel.visited.emplace_back(static_cast<std::size_t>(panel.width), ' ');
  }
  return panel;
}

// One panel over the first box of `tries` that fits; none when none does.
bool onePanel(const Maze& maze, WalkPicture& picture, std::initializer_list<WindowBox> tries, Margin margin) {
  for (const WindowBox& box : tries) {
    if (fits(box, pictureRows, pictureColumns)) {
      picture.panels.push_back(panelOf(maze, box, pictureRows, pictureColumns, margin));
      return true;
    }
  }
  return false;
}

// A panel of half the rows around each of two cells; the exit goes with
// the second where it fits there.
void twoPanels(const Maze& maze, WalkPicture& picture, Cell first, Cell second) {
  const std::int32_t half = pictureRows / 2;
  picture.panels.push_back(panelOf(maze, boxOf(first), half, pictureColumns, aroundCells));
  const WindowBox withExit = widened(boxOf(second), picture.exit);
  const bool exitShown = picture.exit == noCell || picture.panels[0].holds(picture.exit);
  picture.panels.push_back(
      panelOf(maze, !exitShown && fits(withExit, half, pictureColumns) ? withExit : boxOf(second), half, pictureColumns,
              aroundCells));
}

// ---- The walk ------------------------------------------------------------------

// Calls `atCell` with the start and with where the walk stands after each
// move, a move at a time by the walk rule; returns where it ends.
template <typename AtCell>
Cell followWalk(const Maze& maze, Cell start, const char* moves, std::size_t count, AtCell atCell) {
  Cell at = start;
  atCell(at);
  for (std::size_t i = 0; i < count; ++i) {
    const WalkEnd step = walkByRule(maze, at, moves + i, 1);
    if (step.why == WalkEnd::Why::notAMove) break;
    at = step.position;
    atCell(at);
    if (step.why == WalkEnd::Why::enteredPlus) break;
  }
  return at;
}

int panelHolding(const WalkPicture& picture, Cell cell) {
  for (std::size_t p = 0; p < picture.panels.size(); ++p) {
    if (picture.panels[p].holds(cell)) return static_cast<int>(p);
  }
  return -1;
}

void drawWay(const Maze& maze, WalkPicture& picture, Cell start, const char* moves, std::size_t count) {
  int strokePanel = -1;
  followWalk(maze, start, moves, count, [&](Cell at) {
    const int p = panelHolding(picture, at);
    if (p < 0) {
      ++picture.movesOutside;
      strokePanel = -1;
      return;
    }
    PicturePanel& panel = picture.panels[static_cast<std::size_t>(p)];
    panel.visited[static_cast<std::size_t>(at.first - panel.top)][static_cast<std::size_t>(at.second - panel.left)] =
        '*';
    if (p != strokePanel) {
      picture.strokes.emplace_back();
      strokePanel = p;
    }
    std::vector<Cell>& stroke = picture.strokes.back();
    if (stroke.empty() || stroke.back() != at) stroke.push_back(at);
  });
  // The start counts as a position, not as a move.
  if (panelHolding(picture, start) < 0) --picture.movesOutside;
}

// ---- Text ----------------------------------------------------------------------

std::string decimal(std::int64_t value) { return std::to_string(value); }

// The labels above a panel: its first column and every tenth, as far as they
// do not run into one another, and a tick under each.
void columnRuler(const PicturePanel& panel, std::size_t margin, std::string& text) {
  std::string labels(margin, ' ');
  std::string ticks(margin, ' ');
  for (std::int32_t c = 0; c < panel.width; ++c) {
    const std::int64_t column = static_cast<std::int64_t>(panel.left) + c + 1;
    const std::size_t at = margin + static_cast<std::size_t>(c);
    const bool wanted = c == 0 || column % 10 == 0 || c + 1 == panel.width;
    // One blank at least between two labels.
    if (!wanted || (c != 0 && labels.size() >= at)) continue;
    labels.resize(at, ' ');
    labels += decimal(column) + " ";
    ticks.resize(at, ' ');
    ticks += '|';
  }
  while (!labels.empty() && labels.back() == ' ') labels.pop_back();
  text += labels + "\n" + ticks + "\n";
}

}  // namespace

WalkPicture pictureOfWalk(const Maze& maze, Cell start, const char* moves, std::size_t count) {
  WalkPicture picture;
  picture.walk = true;
  picture.start = start;
  picture.exit = countingExit(maze);
  WindowBox way = boxOf(start);
  picture.end = followWalk(maze, start, moves, count, [&](Cell at) { way = widened(way, at); });
  const WindowBox ends = widened(boxOf(start), picture.end);
  if (!onePanel(maze, picture, {widened(way, picture.exit), way, widened(ends, picture.exit), ends}, aroundWalk)) {
    twoPanels(maze, picture, start, picture.end);
  }
  drawWay(maze, picture, start, moves, count);
  return picture;
}

WalkPicture pictureOfCell(const Maze& maze, Cell cell) {
  WalkPicture picture;
  picture.start = picture.end = cell;
  picture.exit = countingExit(maze);
  if (!onePanel(maze, picture, {widened(boxOf(cell), picture.exit)}, aroundCells)) {
    twoPanels(maze, picture, cell, picture.exit);
  }
  return picture;
}

std::string pictureText(const WalkPicture& picture) {
  std::int64_t lastRow = 0;
  for (const PicturePanel& panel : picture.panels) lastRow = std::max<std::int64_t>(lastRow, panel.top + panel.height);
  const std::size_t margin = decimal(lastRow).size() + 1;
  std::set<char> shown;
  std::string text;
  for (std::size_t p = 0; p < picture.panels.size(); ++p) {
    const PicturePanel& panel = picture.panels[p];
    if (p > 0) text += std::string(margin, ' ') + "~~~ the maze between the two parts is not shown ~~~\n";
    text += "Rows " + decimal(panel.top + 1) + " to " + decimal(static_cast<std::int64_t>(panel.top) + panel.height) +
            ", columns " + decimal(panel.left + 1) + " to " +
            decimal(static_cast<std::int64_t>(panel.left) + panel.width) + ":\n";
    columnRuler(panel, margin, text);
    for (std::int32_t r = 0; r < panel.height; ++r) {
      const std::string label = decimal(static_cast<std::int64_t>(panel.top) + r + 1);
      std::string line = std::string(margin - 1 - label.size(), ' ') + label + " ";
      for (std::int32_t c = 0; c < panel.width; ++c) {
        const Cell cell{panel.top + r, panel.left + c};
        char mark = panel.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (panel.visited[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '*') mark = '*';
        if (cell == picture.exit) mark = 'X';
        if (picture.walk) {
          if (cell == picture.start) mark = 'S';
          if (cell == picture.end) mark = cell == picture.start ? '@' : 'E';
        } else if (cell == picture.start && cell != picture.exit) {
          mark = 'C';
        }
        shown.insert(mark);
        line += mark;
      }
      text += line + "\n";
    }
  }
  // The legend names the marks the picture holds, in this order.
  const std::pair<char, const char*> meanings[] = {
      {'S', "start"},        {'E', "end"},          {'@', "start and end"},      {'C', "the cell named"},
      {'*', "a cell the walk visits"},       {'X', "the exit that counts"}, {'+', "another exit"}, {'#', "wall"},
      {'.', "free"},         {otherCell, "other passable character"}};
  std::string legend;
  for (const auto& [mark, meaning] : meanings) {
    if (shown.count(mark) == 0) continue;
    legend += std::string(legend.empty() ? "" : ", ") + mark + " " + meaning;
  }
  text += "Legend: " + legend + "\n";
  if (picture.movesOutside > 0) {
    text += "After " + decimal(static_cast<std::int64_t>(picture.movesOutside)) +
            " of its moves the walk stands outside the picture.\n";
  }
  return text;
}
