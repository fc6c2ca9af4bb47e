/*
 * Builds the whole SVG text in one string. pictureSvg first stacks the panels from top to bottom,
 * noting the y of each in a Placed, and so knows the image size before it writes the opening tag.
 * Then it appends background, title lines, panels, strokes and marks in that order, since SVG
 * paints later elements over earlier ones. Cells, strokes and marks all take their pixels from the
 * same Placed entries, so they line up.
 */
#include "walk_svg.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Start blue, end red, way orange, cells walked pale blue: apart from one
// another and from walls, floor and exits in any renderer.
constexpr const char* wallColour = "#404040";
constexpr const char* floorColour = "#ffffff";
constexpr const char* exitColour = "#00a000";
constexpr const char* otherExitColour = "#a0e0a0";
constexpr const char* walkedColour = "#c8dcff";
constexpr const char* wayColour = "#ff9900";
constexpr const char* startColour = "#0000ff";
constexpr const char* endColour = "#ff0000";

// The heading's baseline lies 8 pixels above the panel's first row, inside this space; less of it
// would push the heading into the panel above.
constexpr int gap = 28;  // between two panels, and the panel's own heading

std::string svgNumber(std::int64_t value) { return std::to_string(value); }

// Text as XML character data and attribute values.
std::string escaped(const std::string& text) {
  // Bytes outside printable ASCII become one '?' each, control characters included, so the result
  // is valid XML under the declared UTF-8 whatever the text holds.
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) ? '?' : c;
    }
  }
  return out;
}

void rect(std::string& svg, std::int64_t x, std::int64_t y, std::int64_t width, const char* colour) {
  svg += "<rect x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y) + "\" width=\"" + svgNumber(width) + "\" height=\"" +
         svgNumber(svgCell) + "\" fill=\"" + colour + "\"/>\n";
}

// Where each panel's top left cell is drawn.
struct Placed {
  // Points into the caller's picture, so a Placed is good only while that picture's panels stay
  // unchanged.
  const PicturePanel* panel;
  std::int64_t y;
};

// Cells are (row, column) in the maze's own numbering, hence the subtraction of the panel's
// corner. A cell two columns right of the panel's left edge has its centre at 48 + 24 + 6 = 78.
std::int64_t centreX(const Placed& at, Cell cell) {
  return svgLeft + static_cast<std::int64_t>(cell.second - at.panel->left) * svgCell + svgCell / 2;
}
std::int64_t centreY(const Placed& at, Cell cell) {
  return at.y + static_cast<std::int64_t>(cell.first - at.panel->top) * svgCell + svgCell / 2;
}

// The exit test comes before the character tests, or the exit in question would get the paler
// colour of any other '+'. Walls and exits keep their colour even when walked.
const char* fillOf(char cell, bool walked, bool countingExit) {
  if (countingExit) return exitColour;
  if (cell == '#') return wallColour;
  if (cell == '+') return otherExitColour;
  return walked ? walkedColour : floorColour;
}

void drawPanel(std::string& svg, const Placed& at, Cell exit) {
  const PicturePanel& panel = *at.panel;
  svg += "<text x=\"" + svgNumber(svgLeft) + "\" y=\"" + svgNumber(at.y - 8) + "\">rows " + svgNumber(panel.top + 1) + " to " +
         svgNumber(static_cast<std::int64_t>(panel.top) + panel.height) + ", columns " + svgNumber(panel.left + 1) + " to " +
         svgNumber(static_cast<std::int64_t>(panel.left) + panel.width) + "</text>\n";
  for (std::int32_t r = 0; r < panel.height; ++r) {
    const std::int64_t y = at.y + static_cast<std::int64_t>(r) * svgCell;
    // Every fifth row is labelled, and the last: a panel of 12 rows gets labels at r = 0, 5, 10
    // and 11, shown counted from 1.
    if (r % 5 == 0 || r + 1 == panel.height) {
      svg += "<text x=\"" + svgNumber(svgLeft - 4) + "\" y=\"" + svgNumber(y + svgCell - 2) +
             "\" text-anchor=\"end\">" + svgNumber(static_cast<std::int64_t>(panel.top) + r + 1) + "</text>\n";
    }
    // A run of cells of one colour is one rectangle.
    for (std::int32_t c = 0; c < panel.width;) {
      // k counts from the panel's left edge, as its rows of text do, while the exit is compared in
      // maze coordinates.
      const auto colour = [&](std::int32_t k) {
        return fillOf(panel.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)],
                      panel.visited[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] == '*',
                      Cell{panel.top + r, panel.left + k} == exit);
      };
      // Colours are compared as pointers below, which works because fillOf returns the shared
      // constants themselves. Columns 3 to 6 alike give x = 48 + 36 = 84 and width 48.
      const char* fill = colour(c);
      std::int32_t runEnd = c + 1;
      while (runEnd < panel.width && colour(runEnd) == fill) ++runEnd;
      rect(svg, svgLeft + static_cast<std::int64_t>(c) * svgCell, y, static_cast<std::int64_t>(runEnd - c) * svgCell,
           fill);
      c = runEnd;
    }
  }
}

}  // namespace

std::string pictureSvg(const WalkPicture& picture, const std::string& title) {
  std::vector<Placed> placed;
  std::int64_t y = svgTitleHeight;
  std::int64_t width = 0;
  for (const PicturePanel& panel : picture.panels) {
    placed.push_back({&panel, y});
    y += static_cast<std::int64_t>(panel.height) * svgCell + gap;
    width = std::max<std::int64_t>(width, static_cast<std::int64_t>(panel.width) * svgCell);
  }
  // The minimum leaves room for title lines above narrow panels: 41 columns need 48 + 492 + 16 =
  // 556 and get 560, 42 columns get 568.
  const std::int64_t imageWidth = std::max<std::int64_t>(svgLeft + width + 16, 560);
  const std::int64_t imageHeight = y;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                    svgNumber(imageWidth) + "\" height=\"" + svgNumber(imageHeight) + "\" viewBox=\"0 0 " +
                    svgNumber(imageWidth) + " " + svgNumber(imageHeight) +
                    "\" font-family=\"monospace\" font-size=\"11\">\n<title>" + escaped(title) + "</title>\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + svgNumber(imageWidth) + "\" height=\"" + svgNumber(imageHeight) +
         "\" fill=\"#f4f4f4\"/>\n";
  // The title in at most three lines of 80 characters, cut where a blank falls.
  std::string rest = title;
  for (int line = 0; line < 3 && !rest.empty(); ++line) {
    std::size_t cut = rest.size();
    if (cut > 80) {
      // The search includes index 80, so a line of exactly 80 characters followed by a blank stays
      // whole. A blank at index 0 is refused because it would give an empty line.
      cut = rest.rfind(' ', 80);
      if (cut == std::string::npos || cut == 0) cut = 80;
    }
    std::string shown = rest.substr(0, cut);
    rest = rest.substr(std::min(rest.size(), cut + 1));
    if (line == 2 && !rest.empty()) shown += " ...";
    // Escaping comes after the cut, so no entity is split and the limit counts the title's own
    // characters.
    svg += "<text x=\"8\" y=\"" + svgNumber(16 + 14 * line) + "\">" + escaped(shown) + "</text>\n";
  }
  for (const Placed& at : placed) drawPanel(svg, at, picture.exit);
  for (const std::vector<Cell>& stroke : picture.strokes) {
    // A single cell makes no line, and the check also keeps front() below off an empty stroke.
    if (stroke.size() < 2) continue;
    const Placed* at = nullptr;
    // The first panel holding the stroke's first cell places all its points.
    for (const Placed& p : placed) {
      if (p.panel->holds(stroke.front())) {
        at = &p;
        break;
      }
    }
    svg += "<polyline fill=\"none\" stroke=\"" + std::string(wayColour) +
           "\" stroke-width=\"3\" stroke-linejoin=\"round\" points=\"";
    for (const Cell& cell : stroke) svg += svgNumber(centreX(*at, cell)) + "," + svgNumber(centreY(*at, cell)) + " ";
    // Each point leaves a blank behind it; the last one becomes the attribute's closing quote.
    svg.back() = '"';
    svg += "/>\n";
  }
  // The marks last, above the way.
  for (const Placed& at : placed) {
    if (picture.walk && at.panel->holds(picture.start)) {
      svg += "<circle cx=\"" + svgNumber(centreX(at, picture.start)) + "\" cy=\"" + svgNumber(centreY(at, picture.start)) +
             "\" r=\"" + svgNumber(svgCell / 2 - 1) + "\" fill=\"" + startColour + "\"/>\n";
    }
    // Without a walk the start cell itself gets the red square. A walk that ends where it began
    // shows only the blue circle, which the square would otherwise cover.
    const Cell endMark = picture.walk ? picture.end : picture.start;
    if (at.panel->holds(endMark) && !(picture.walk && endMark == picture.start)) {
      svg += "<rect x=\"" + svgNumber(centreX(at, endMark) - svgCell / 2 + 2) + "\" y=\"" +
             svgNumber(centreY(at, endMark) - svgCell / 2 + 2) + "\" width=\"" + svgNumber(svgCell - 4) + "\" height=\"" +
             svgNumber(svgCell - 4) + "\" fill=\"" + endColour + "\"/>\n";
    }
  }
  svg += "</svg>\n";
  return svg;
}
