// The picture's window and way against the walk rule, on many random mazes
// of every shape: it ends where the rule ends, holds start and end, follows
// the walk a step at a time and never outgrows its bounds.
#include "maze.h"
#include "moves.h"
#include "walk_picture.h"
#include "walk_rule.h"
#include "walk_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "text_file.h"

namespace {

// The maze the cases below read last.
Maze stored;

void loadMaze(const std::string& text) {
  const FileHandle in = textFile(text);
  stored = readMaze(in.get());
  chooseExit(stored);
}

// Rows of random cells, some of them short; a few "+" among them.
std::string randomMaze(std::mt19937& random, int height, int width) {
  std::string text = std::to_string(height) + " " + std::to_string(width) + "\n";
  for (int r = 0; r < height; ++r) {
    const int length = random() % 8 == 0 ? static_cast<int>(random() % (width + 1)) : width;
    for (int c = 0; c < length; ++c) {
      const unsigned kind = random() % 100;
      text += kind < 3 ? '+' : kind < 25 ? '#' : kind < 27 ? 'o' : '.';
    }
    text += '\n';
  }
  return text;
}

std::string randomMoves(std::mt19937& random, std::size_t length) {
  // Runs of one letter carry a walk far; an odd character now and then stops it.
  std::string moves;
  while (moves.size() < length) {
    const char letter = "NESW"[random() % 4];
    moves.append(1 + random() % 30, random() % 200 == 0 ? 'x' : letter);
  }
  moves.resize(length);
  return moves;
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

bool adjacent(Cell a, Cell b) { return std::abs(a.first - b.first) + std::abs(a.second - b.second) == 1; }

void expectSound(const WalkPicture& picture) {
  std::int64_t shownRows = 0;
  for (const PicturePanel& panel : picture.panels) {
    shownRows += panel.height;
    EXPECT_LE(panel.width, pictureColumns);
    EXPECT_GE(panel.top, 0);
    EXPECT_GE(panel.left, 0);
    EXPECT_LE(panel.top + panel.height, stored.rows);
    EXPECT_LE(panel.left + panel.width, stored.cols);
    for (std::int32_t r = 0; r < panel.height; ++r) {
      for (std::int32_t c = 0; c < panel.width; ++c) {
        ASSERT_EQ(panel.cells[r][c], stored.cellAt(panel.top + r, panel.left + c));
      }
    }
  }
  EXPECT_LE(shownRows, pictureRows);
  EXPECT_TRUE(picture.panels.size() == 1 || picture.panels.size() == 2);
  bool startShown = false;
  bool endShown = false;
  for (const PicturePanel& panel : picture.panels) {
    startShown = startShown || panel.holds(picture.start);
    endShown = endShown || panel.holds(picture.end);
  }
  EXPECT_TRUE(startShown && endShown);
}

TEST(WalkPicture, FollowsTheWalkRuleOnEveryShape) {
  std::mt19937 random(25);
  const std::pair<int, int> shapes[] = {{1, 1}, {1, 300}, {300, 1}, {3, 200}, {200, 3}, {50, 120}, {8, 8}, {90, 90}};
  for (const auto& [height, width] : shapes) {
    for (int round = 0; round < 6; ++round) {
      loadMaze(randomMaze(random, height, width));
      const std::string moves = randomMoves(random, random() % 3 == 0 ? maxAnswerLength : random() % 400);
      for (int k = 0; k < 20; ++k) {
        const Cell start{static_cast<std::int32_t>(random() % height), static_cast<std::int32_t>(random() % width)};
        if (stored.cellAt(start.first, start.second) != '.') continue;
        SCOPED_TRACE(std::to_string(height) + "x" + std::to_string(width) + " from " + std::to_string(start.first) +
                     "," + std::to_string(start.second));
        const WalkPicture picture = pictureOfWalk(stored, start, moves.data(), moves.size());
        const WalkEnd ruled = walkByRule(stored, start, moves.data(), moves.size());
        ASSERT_EQ(picture.end, ruled.position);
        expectSound(picture);
        // The strokes go a step at a time, each inside one panel.
        for (const std::vector<Cell>& stroke : picture.strokes) {
          ASSERT_FALSE(stroke.empty());
          int holding = 0;
          for (const PicturePanel& panel : picture.panels) holding += panel.holds(stroke.front()) ? 1 : 0;
          EXPECT_GE(holding, 1);
          for (std::size_t i = 1; i < stroke.size(); ++i) ASSERT_TRUE(adjacent(stroke[i - 1], stroke[i]));
        }
        // Where the way fits one window, it is drawn whole, from start to end.
        if (picture.movesOutside == 0 && picture.panels.size() == 1) {
          ASSERT_EQ(picture.strokes.size(), 1u);
          EXPECT_EQ(picture.strokes.front().front(), start);
          EXPECT_EQ(picture.strokes.front().back(), picture.end);
        }
        // Bounded whatever the walk: a line per shown row and a few more.
        const std::string text = pictureText(picture);
        EXPECT_LE(std::count(text.begin(), text.end(), '\n'), pictureRows + 12);
        EXPECT_LE(text.size(), 8u << 10);
        EXPECT_LE(pictureSvg(picture, "title").size(), 1u << 20);
      }
    }
  }
}

TEST(WalkPicture, CellWithTheExitOrApart) {
  // The exit in the first row, the cell far below it or beside it.
  for (const std::string& maze : {std::string("3 3\n..+\n.#.\n#.#\n"), "100 3\n..+\n" + repeated("###\n", 98) + "#.#\n",
                                   "1 300\n+" + std::string(299, '.') + "\n"}) {
    loadMaze(maze);
    const Cell cell{stored.rows - 1, stored.cols - 2};
    const WalkPicture picture = pictureOfCell(stored, cell);
    expectSound(picture);
    EXPECT_FALSE(picture.walk);
    EXPECT_EQ(picture.exit, stored.exitCell);
    bool exitShown = false;
    for (const PicturePanel& panel : picture.panels) exitShown = exitShown || panel.holds(stored.exitCell);
    EXPECT_TRUE(exitShown);
  }
}

// An open grid of `height` rows of `width` cells with its exit at `exit`.
std::string openMaze(int height, int width, Cell exit) {
  std::string text = std::to_string(height) + " " + std::to_string(width) + "\n";
  for (int r = 0; r < height; ++r) {
    std::string row(static_cast<std::size_t>(width), '.');
    if (r == exit.first) row[static_cast<std::size_t>(exit.second)] = '+';
    text += row + "\n";
  }
  return text;
}

struct PanelAt {
  std::int32_t top, left, height, width;
  bool operator==(const PanelAt&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PanelAt& p) {
  return out << "{" << p.top << ", " << p.left << ", " << p.height << ", " << p.width << "}";
}

struct WindowCase {
  const char* name;
  std::string maze;
  Cell start;
  std::string moves;
  std::vector<PanelAt> panels;
};

TEST(WalkPicture, WindowsWhereTheRulesPutThem) {
  const WindowCase cases[] = {
      // Three rows and columns around the walk, as many on each side.
      {"short walk, exit too far", openMaze(100, 200, {99, 199}), {50, 100}, "EE", {{47, 97, 7, 9}}},
      {"the exit nearby joins the window", openMaze(100, 200, {50, 110}), {50, 100}, "EE", {{47, 97, 7, 17}}},
      // A way of 80 columns fits one window; of 81 it is shown in two parts.
      {"way as wide as a window", openMaze(3, 200, {2, 199}), {1, 10}, std::string(79, 'E'), {{0, 10, 3, 80}}},
      {"way one column wider", openMaze(3, 200, {2, 199}), {1, 10}, std::string(80, 'E'),
       {{0, 0, 3, 41}, {0, 70, 3, 41}}},
      // Two parts of half the rows each; the exit joins the end's part where
      // both fit in half the rows.
      {"exit 15 rows below the end", openMaze(100, 3, {85, 1}), {0, 0}, std::string(70, 'S'),
       {{0, 0, 11, 3}, {68, 0, 20, 3}}},
      {"exit 29 rows below the end", openMaze(100, 3, {99, 1}), {0, 0}, std::string(70, 'S'),
       {{0, 0, 11, 3}, {65, 0, 11, 3}}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    loadMaze(c.maze);
    const WalkPicture picture = pictureOfWalk(stored, c.start, c.moves.data(), c.moves.size());
    std::vector<PanelAt> panels;
    for (const PicturePanel& p : picture.panels) panels.push_back({p.top, p.left, p.height, p.width});
    EXPECT_EQ(panels, c.panels);
    expectSound(picture);
  }
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The image's marks: the start a blue circle on a walk only, the end a red
// square unless it is the start, the cells walked pale blue, the first, every
// fifth and the last row numbered, a long title cut after three lines.
TEST(WalkPicture, ImageMarksWhatThePictureHolds) {
  loadMaze(openMaze(100, 200, {99, 199}));
  const std::string start = "fill=\"#0000ff\"";
  const std::string end = "fill=\"#ff0000\"";
  const WalkPicture walk = pictureOfWalk(stored, {50, 100}, "EE", 2);  // rows 48 to 54
  const std::string svg = pictureSvg(walk, "WA");
  EXPECT_EQ(occurrences(svg, start), 1u);
  EXPECT_EQ(occurrences(svg, end), 1u);
  EXPECT_GE(occurrences(svg, "fill=\"#c8dcff\""), 1u);
  for (const char* row : {">48</text>", ">53</text>", ">54</text>"}) EXPECT_EQ(occurrences(svg, row), 1u) << row;
  EXPECT_EQ(occurrences(svg, ">49</text>"), 0u);
  EXPECT_EQ(occurrences(svg, " ...</text>"), 0u);

  const std::string back = pictureSvg(pictureOfWalk(stored, {50, 100}, "EW", 2), "WA");
  EXPECT_EQ(occurrences(back, start), 1u);
  EXPECT_EQ(occurrences(back, end), 0u);

  const std::string cell = pictureSvg(pictureOfCell(stored, {50, 100}), "WA");
  EXPECT_EQ(occurrences(cell, start), 0u);
  EXPECT_EQ(occurrences(cell, end), 1u);

  std::string title;
  while (title.size() < 300) title += "word ";
  EXPECT_EQ(occurrences(pictureSvg(walk, title), " ...</text>"), 1u);
}

// Row numbers take the width of the longest in either part, whichever part lies lower.
TEST(WalkPicture, RowNumbersAlignedInBothParts) {
  loadMaze(openMaze(130, 3, {0, 1}));
  const std::string moves(100, 'N');
  const std::string text = pictureText(pictureOfWalk(stored, {120, 0}, moves.data(), moves.size()));
  EXPECT_NE(text.find("\n121 S"), std::string::npos) << text;
  EXPECT_NE(text.find("\n 21 E"), std::string::npos) << text;
}

}  // namespace
