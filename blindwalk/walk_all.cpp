#include "walk_all.h"

#include "maze.h"
#include "moves.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using Word = std::uint64_t;
constexpr std::size_t wordBits = 64;

// Row r owns words [rowStart[r], rowStart[r + 1]); rows keep their own width,
// so memory follows the cells actually stored.
std::vector<std::size_t> rowStart;
std::vector<Word> open;       // cells a walk may enter: not a wall, inside the grid
std::vector<Word> plusCells;  // every "+"; a walk ends on entering one
std::vector<Word> underWay;   // current positions of the walks that have not ended

std::size_t wordsIn(std::size_t r) { return rowStart[r + 1] - rowStart[r]; }

void buildBitRows() {
  const std::size_t height = grid.size();
  rowStart.assign(height + 1, 0);
  for (std::size_t r = 0; r < height; ++r) {
    rowStart[r + 1] = rowStart[r] + (reached[r].size() + wordBits - 1) / wordBits;
  }
  open.assign(rowStart[height], 0);
  plusCells.assign(rowStart[height], 0);
  underWay.assign(rowStart[height], 0);
  for (std::size_t r = 0; r < height; ++r) {
    const std::string& row = grid[r];
    Word* openRow = &open[rowStart[r]];
    Word* plusRow = &plusCells[rowStart[r]];
    Word* startRow = &underWay[rowStart[r]];
    for (std::size_t c = 0; c < reached[r].size(); ++c) {
      const Word bit = Word{1} << (c % wordBits);
      const char cell = row[c];
      if (cell != '#') openRow[c / wordBits] |= bit;
      if (cell == '+') plusRow[c / wordBits] |= bit;
      if (cell == '.') startRow[c / wordBits] |= bit;
    }
  }
}

// Walks that entered a "+" end: true when every one of them is exitCell.
// Clears them from the row.
bool endWalksOnPlus(std::size_t r, std::size_t k, Word& positions) {
  const Word entered = positions & plusCells[rowStart[r] + k];
  if (entered == 0) return true;
  Word exitBit = 0;
  if (static_cast<std::size_t>(exitCell.first) == r &&
      static_cast<std::size_t>(exitCell.second) / wordBits == k) {
    exitBit = Word{1} << (static_cast<std::size_t>(exitCell.second) % wordBits);
  }
  if (entered & ~exitBit) return false;
  positions &= ~entered;
  return true;
}

// Rows lo..hi hold every walk under way; all other rows of underWay are zero.
struct Band {
  std::size_t lo;
  std::size_t hi;
};

// Moves every walk one row north (dr = -1) or south (dr = +1), in place.
// Returns false when a walk enters a "+" other than exitCell.
bool moveVertically(int dr, Band& band) {
  const std::size_t height = grid.size();
  // Row r receives from row `from` = r - dr; process rows so that `from` is
  // still unchanged when row r is written.
  const std::size_t first = dr < 0 ? (band.lo > 0 ? band.lo - 1 : 0) : band.lo;
  const std::size_t last = dr < 0 ? band.hi : std::min(band.hi + 1, height - 1);
  std::size_t newLo = height;
  std::size_t newHi = 0;
  for (std::size_t step = 0; step <= last - first; ++step) {
    const std::size_t r = dr < 0 ? first + step : last - step;
    const bool hasFrom = dr < 0 ? r + 1 < height : r > 0;
    const std::size_t from = dr < 0 ? r + 1 : r - 1;
    // The row the walks of row r would enter.
    const bool hasTo = dr < 0 ? r > 0 : r + 1 < height;
    const std::size_t to = dr < 0 ? r - 1 : r + 1;
    const std::size_t words = wordsIn(r);
    const std::size_t fromWords = hasFrom ? std::min(words, wordsIn(from)) : 0;
    const std::size_t toWords = hasTo ? std::min(words, wordsIn(to)) : 0;
    Word* here = &underWay[rowStart[r]];
    const Word* openHere = &open[rowStart[r]];
    const Word* below = hasFrom ? &underWay[rowStart[from]] : nullptr;
    const Word* openTo = hasTo ? &open[rowStart[to]] : nullptr;
    Word any = 0;
    for (std::size_t k = 0; k < words; ++k) {
      Word stay = k < toWords ? here[k] & ~openTo[k] : here[k];
      Word arrive = k < fromWords ? below[k] & openHere[k] : 0;
      Word positions = stay | arrive;
      if (arrive != 0 && !endWalksOnPlus(r, k, positions)) return false;
      here[k] = positions;
      any |= positions;
    }
    if (any != 0) {
      newLo = std::min(newLo, r);
      newHi = std::max(newHi, r);
    }
  }
  band = {newLo, newHi};
  return true;
}

// Moves every walk one column east (dc = +1) or west (dc = -1), in place.
bool moveHorizontally(int dc, Band& band) {
  std::size_t newLo = grid.size();
  std::size_t newHi = 0;
  for (std::size_t r = band.lo; r <= band.hi; ++r) {
    const std::size_t words = wordsIn(r);
    Word* here = &underWay[rowStart[r]];
    const Word* openHere = &open[rowStart[r]];
    Word any = 0;
    for (std::size_t step = 0; step < words; ++step) {
      // East reads the word to the west, so go from the east end; west the other way.
      const std::size_t k = dc > 0 ? words - 1 - step : step;
      const Word current = here[k];
      Word arrive;
      Word targetOpen;
      if (dc > 0) {
        const Word carry = k > 0 ? here[k - 1] >> (wordBits - 1) : 0;
        arrive = ((current << 1) | carry) & openHere[k];
        targetOpen = (openHere[k] >> 1) | (k + 1 < words ? openHere[k + 1] << (wordBits - 1) : 0);
      } else {
        // here[k + 1] is still the old row: west goes from the west end.
        const Word carry = k + 1 < words ? here[k + 1] << (wordBits - 1) : 0;
        arrive = ((current >> 1) | carry) & openHere[k];
        targetOpen = (openHere[k] << 1) | (k > 0 ? openHere[k - 1] >> (wordBits - 1) : 0);
      }
      Word positions = (current & ~targetOpen) | arrive;
      if (arrive != 0 && !endWalksOnPlus(r, k, positions)) return false;
      here[k] = positions;
      any |= positions;
    }
    if (any != 0) {
      newLo = std::min(newLo, r);
      newHi = std::max(newHi, r);
    }
  }
  band = {newLo, newHi};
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
  Band band{grid.size(), 0};
  for (std::size_t r = 0; r < grid.size(); ++r) {
    for (std::size_t k = rowStart[r]; k < rowStart[r + 1]; ++k) {
      if (underWay[k] != 0) {
        band.lo = std::min(band.lo, r);
        band.hi = r;
      }
    }
  }
  for (const char move : moves) {
    if (band.lo > band.hi) return true;  // every walk has ended on the exit
    bool ok = false;
    switch (move) {
      case 'N': ok = moveVertically(-1, band); break;
      case 'S': ok = moveVertically(+1, band); break;
      case 'E': ok = moveHorizontally(+1, band); break;
      case 'W': ok = moveHorizontally(-1, band); break;
      default: return false;  // a walk under way meets a letter that is not a move
    }
    if (!ok) return false;
  }
  return band.lo > band.hi;
}
