#include "walk_all.h"

#include "maze.h"
#include "moves.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using Word = std::uint64_t;
constexpr std::size_t wordBits = 64;
constexpr Word allBits = ~Word{0};

enum Direction { north, east, south, west };

// Row r owns words [rowStart[r], rowStart[r] + rowWords[r]), with a zero
// word on each side for the grid's edge. Rows keep their own width, so memory
// follows the cells actually stored.
std::vector<std::size_t> rowStart;
std::vector<std::size_t> rowWords;
std::vector<char> rowHasPlus;
bool equalRows = false;  // every row has the same number of words
std::vector<Word> open;       // cells a walk may enter: not a wall, inside the grid
std::vector<Word> plusCells;  // every "+"; a walk ends on entering one
std::vector<Word> underWay;   // current positions of the walks that have not ended
// Per direction, the cells whose move that way is blocked (wall, edge, short row).
std::array<std::vector<Word>, 4> blocked;

// Work follows the walks, not the grid: only the rows that hold walks are
// visited, and in each only its words between the first and the last that
// hold any. Every word outside [busyFirst[r], busyEnd[r]) is zero.
std::vector<std::size_t> busyFirst;
std::vector<std::size_t> busyEnd;
std::vector<std::size_t> busyRows;  // rows holding walks, ascending
std::vector<std::size_t> candidates;
std::vector<std::size_t> nextBusy;

Word* rowOf(std::vector<Word>& bits, std::size_t r) { return bits.data() + rowStart[r]; }

void buildBitRows() {
  const std::size_t height = grid.size();
  rowStart.assign(height, 0);
  rowWords.assign(height, 0);
  rowHasPlus.assign(height, 0);
  std::size_t widest = 0;
  for (std::size_t r = 0; r < height; ++r) {
    rowWords[r] = (reached[r].size() + wordBits - 1) / wordBits;
    widest = std::max(widest, rowWords[r]);
  }
  // A zero word after each row, and a zero row's worth before the first and
  // after the last, so that a pass over whole rows never needs an edge test.
  const std::size_t edge = widest + 1;
  std::size_t total = edge;
  equalRows = true;
  for (std::size_t r = 0; r < height; ++r) {
    rowStart[r] = total;
    total += rowWords[r] + 1;
    equalRows = equalRows && rowWords[r] == widest;
  }
  total += edge;
  open.assign(total, 0);
  plusCells.assign(total, 0);
  underWay.assign(total, 0);
  for (std::size_t r = 0; r < height; ++r) {
    const std::string& row = grid[r];
    const std::size_t width = reached[r].size();
    for (std::size_t k = 0; k < rowWords[r]; ++k) {
      // Branch-free, 64 cells to a word: the maze's characters are unpredictable.
      Word openBits = 0;
      Word plusBits = 0;
      Word startBits = 0;
      const std::size_t first = k * wordBits;
      const std::size_t count = std::min(wordBits, width - first);
      for (std::size_t j = 0; j < count; ++j) {
        const char cell = row[first + j];
        openBits |= Word{cell != '#'} << j;
        plusBits |= Word{cell == '+'} << j;
        startBits |= Word{cell == '.'} << j;
      }
      open[rowStart[r] + k] = openBits;
      plusCells[rowStart[r] + k] = plusBits;
      underWay[rowStart[r] + k] = startBits;
      if (plusBits != 0) rowHasPlus[r] = 1;
    }
  }
  for (auto& mask : blocked) mask.assign(total, allBits);
  for (std::size_t r = 0; r < height; ++r) {
    const Word* openRow = rowOf(open, r);
    const std::size_t words = rowWords[r];
    for (std::size_t k = 0; k < words; ++k) {
      const Word openEast = (openRow[k] >> 1) | (k + 1 < words ? openRow[k + 1] << (wordBits - 1) : 0);
      const Word openWest = (openRow[k] << 1) | (k > 0 ? openRow[k - 1] >> (wordBits - 1) : 0);
      rowOf(blocked[east], r)[k] = ~openEast;
      rowOf(blocked[west], r)[k] = ~openWest;
      if (r > 0 && k < rowWords[r - 1]) rowOf(blocked[north], r)[k] = ~rowOf(open, r - 1)[k];
      if (r + 1 < height && k < rowWords[r + 1]) rowOf(blocked[south], r)[k] = ~rowOf(open, r + 1)[k];
    }
  }
}

// Ends the walks of row r that have just entered a "+" in words [a, b):
// false when one of them is not exitCell.
bool endWalksOnPlus(std::size_t r, std::size_t a, std::size_t b) {
  Word* here = rowOf(underWay, r);
  const Word* plusRow = rowOf(plusCells, r);
  const std::size_t exitRow = static_cast<std::size_t>(exitCell.first);
  const std::size_t exitColumn = static_cast<std::size_t>(exitCell.second);
  for (std::size_t k = a; k < b; ++k) {
    const Word entered = here[k] & plusRow[k];
    if (entered == 0) continue;
    const Word exitBit = r == exitRow && k == exitColumn / wordBits ? Word{1} << (exitColumn % wordBits) : 0;
    if (entered & ~exitBit) return false;
    here[k] &= ~entered;
  }
  return true;
}

// After words [a, b) of row r were rewritten: ends the walks on a "+", then
// narrows the row's busy words and keeps the row if it still holds walks.
inline bool settleRow(std::size_t r, std::size_t a, std::size_t b) {
  if (rowHasPlus[r] && !endWalksOnPlus(r, a, b)) return false;
  const Word* here = rowOf(underWay, r);
  while (a < b && here[a] == 0) ++a;
  while (b > a && here[b - 1] == 0) --b;
  busyFirst[r] = a;
  busyEnd[r] = b;
  if (a < b) nextBusy.push_back(r);
  return true;
}

bool isBusy(std::size_t r) { return busyFirst[r] < busyEnd[r]; }

// Moves every walk one row north or south, in place. Returns false when a
// walk enters a "+" other than exitCell.
bool moveVertically(Direction way) {
  const std::size_t height = grid.size();
  const bool up = way == north;
  const std::size_t top = busyRows.front();
  const std::size_t bottom = busyRows.back();
  if (equalRows && 2 * busyRows.size() > bottom - top + 1) {
    // Most rows of the span hold walks and rows are alike: one pass over the
    // span and the row it grows into, each word taking from the word one row
    // away, in the order that reads that word before it is written.
    const std::size_t first = up && top > 0 ? top - 1 : top;
    const std::size_t last = !up && bottom + 1 < height ? bottom + 1 : bottom;
    const std::size_t stride = rowWords[0] + 1;
    Word* here = underWay.data();
    const Word* stay = blocked[way].data();
    const Word* openCells = open.data();
    const std::size_t a = rowStart[first];
    const std::size_t b = rowStart[last] + rowWords[last];
    if (up) {
      for (std::size_t k = a; k < b; ++k) here[k] = (here[k] & stay[k]) | (here[k + stride] & openCells[k]);
    } else {
      for (std::size_t k = b; k-- > a;) here[k] = (here[k] & stay[k]) | (here[k - stride] & openCells[k]);
    }
    nextBusy.clear();
    for (std::size_t r = first; r <= last; ++r) {
      if (!settleRow(r, 0, rowWords[r])) return false;
    }
    busyRows.swap(nextBusy);
    return true;
  }
  // Row r receives from the row on the other side; rows go in the order that
  // leaves that row unchanged until row r is written.
  candidates.clear();
  const auto offer = [&](std::size_t r) {
    if (candidates.empty() || candidates.back() != r) candidates.push_back(r);
  };
  if (up) {
    for (const std::size_t r : busyRows) {
      if (r > 0) offer(r - 1);
      offer(r);
    }
  } else {
    for (auto it = busyRows.rbegin(); it != busyRows.rend(); ++it) {
      if (*it + 1 < height) offer(*it + 1);
      offer(*it);
    }
  }
  nextBusy.clear();
  for (const std::size_t r : candidates) {
    const std::size_t from = up ? r + 1 : r - 1;
    const bool hasFrom = up ? r + 1 < height : r > 0;
    const std::size_t words = rowWords[r];
    const std::size_t fromWords = hasFrom ? std::min(words, rowWords[from]) : 0;
    // Busy words of this row and of the arriving row, within this row.
    std::size_t a = isBusy(r) ? busyFirst[r] : words;
    std::size_t b = isBusy(r) ? busyEnd[r] : 0;
    if (hasFrom && isBusy(from) && busyFirst[from] < fromWords) {
      a = std::min(a, busyFirst[from]);
      b = std::max(b, std::min(busyEnd[from], fromWords));
    }
    if (a >= b) {
      busyFirst[r] = busyEnd[r] = 0;
      continue;
    }
    Word* here = rowOf(underWay, r);
    const Word* stay = rowOf(blocked[way], r);
    const Word* openHere = rowOf(open, r);
    const Word* coming = hasFrom ? rowOf(underWay, from) : nullptr;
    const std::size_t split = std::clamp(fromWords, a, b);
    for (std::size_t k = a; k < split; ++k) here[k] = (here[k] & stay[k]) | (coming[k] & openHere[k]);
    for (std::size_t k = split; k < b; ++k) here[k] &= stay[k];
    if (!settleRow(r, a, b)) return false;
  }
  if (!up) std::reverse(nextBusy.begin(), nextBusy.end());
  busyRows.swap(nextBusy);
  return true;
}

// Moves the walks of words [a, b) of underWay one column east or west, in
// place. A word's walks arrive from its neighbour on the side they come from,
// so east goes from the east end and west from the west end: that neighbour
// is still old when read. Zero words around [a, b) stand for the edge.
void shiftWords(Direction way, std::size_t a, std::size_t b) {
  Word* here = underWay.data();
  const Word* stay = blocked[way].data();
  const Word* openCells = open.data();
  if (way == east) {
    for (std::size_t k = b; k-- > a;) {
      const Word arrive = (here[k] << 1) | (here[k - 1] >> (wordBits - 1));
      here[k] = (here[k] & stay[k]) | (arrive & openCells[k]);
    }
  } else {
    for (std::size_t k = a; k < b; ++k) {
      const Word arrive = (here[k] >> 1) | (here[k + 1] << (wordBits - 1));
      here[k] = (here[k] & stay[k]) | (arrive & openCells[k]);
    }
  }
}

// Moves every walk one column east or west. Walks never cross a row's edge,
// and the zero word between rows keeps them apart, so when most rows of the
// span hold walks the whole span is one pass; otherwise row by row, each over
// its busy words and one more on each side.
bool moveHorizontally(Direction way) {
  const std::size_t top = busyRows.front();
  const std::size_t bottom = busyRows.back();
  const bool dense = 2 * busyRows.size() > bottom - top + 1;
  if (dense) shiftWords(way, rowStart[top], rowStart[bottom] + rowWords[bottom]);
  nextBusy.clear();
  for (const std::size_t r : busyRows) {
    const std::size_t a = busyFirst[r] > 0 ? busyFirst[r] - 1 : 0;
    const std::size_t b = std::min(busyEnd[r] + 1, rowWords[r]);
    if (!dense) shiftWords(way, rowStart[r] + a, rowStart[r] + b);
    if (!settleRow(r, a, b)) return false;
  }
  busyRows.swap(nextBusy);
  return true;
}

}  // namespace

bool everyWalkEndsOnExit(const std::string& moves) {
  // An answer that fails for the first start fails as fast as one walk.
  bool anyStart = false;
  for (std::size_t r = 0; r < grid.size() && !anyStart; ++r) {
    for (std::size_t c = 0; c < reached[r].size(); ++c) {
      if (grid[r][c] != '.') continue;
      if (walk({static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)}, moves) != exitCell) return false;
      anyStart = true;
      break;
    }
  }
  if (!anyStart) return true;

  buildBitRows();
  busyFirst.assign(grid.size(), 0);
  busyEnd.assign(grid.size(), 0);
  busyRows.clear();
  nextBusy.clear();
  for (std::size_t r = 0; r < grid.size(); ++r) settleRow(r, 0, rowWords[r]);  // no walk is on a "+" yet
  busyRows.swap(nextBusy);

  for (const char move : moves) {
    if (busyRows.empty()) return true;  // every walk has ended on the exit
    bool ok = false;
    switch (move) {
      case 'N': ok = moveVertically(north); break;
      case 'S': ok = moveVertically(south); break;
      case 'E': ok = moveHorizontally(east); break;
      case 'W': ok = moveHorizontally(west); break;
      default: return false;  // a walk under way meets a letter that is not a move
    }
    if (!ok) return false;
  }
  return busyRows.empty();
}

Cell failingStart(const std::string& moves) {
  for (std::size_t r = 0; r < grid.size(); ++r) {
    for (std::size_t c = 0; c < reached[r].size(); ++c) {
      if (grid[r][c] != '.') continue;
      const Cell start{static_cast<std::int32_t>(r), static_cast<std::int32_t>(c)};
      if (walk(start, moves) != exitCell) return start;
    }
  }
  return noCell;
}
