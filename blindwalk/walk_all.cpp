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

// Row r owns words [rowStart[r], rowStart[r] + rowWords[r]), with one zero
// word on each side so that shifts across word edges need no tests. Rows keep
// their own width, so memory follows the cells actually stored.
std::vector<std::size_t> rowStart;
std::vector<std::size_t> rowWords;
std::vector<Word> open;       // cells a walk may enter: not a wall, inside the grid
std::vector<Word> plusCells;  // every "+"; a walk ends on entering one
std::vector<Word> underWay;   // current positions of the walks that have not ended

void buildBitRows() {
  const std::size_t height = grid.size();
  rowStart.assign(height, 0);
  rowWords.assign(height, 0);
  std::size_t total = 1;
  for (std::size_t r = 0; r < height; ++r) {
    rowStart[r] = total;
    rowWords[r] = (reached[r].size() + wordBits - 1) / wordBits;
    total += rowWords[r] + 1;
  }
  open.assign(total, 0);
  plusCells.assign(total, 0);
  underWay.assign(total, 0);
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

// Ends the walks of row r that have just entered a "+": false when one of
// them is not exitCell. Returns the row's remaining positions in `any`.
bool endWalksOnPlus(std::size_t r, Word& any) {
  Word* here = &underWay[rowStart[r]];
  const Word* plusRow = &plusCells[rowStart[r]];
  any = 0;
  for (std::size_t k = 0; k < rowWords[r]; ++k) {
    const Word entered = here[k] & plusRow[k];
    Word exitBit = 0;
    if (static_cast<std::size_t>(exitCell.first) == r &&
        static_cast<std::size_t>(exitCell.second) / wordBits == k) {
      exitBit = Word{1} << (static_cast<std::size_t>(exitCell.second) % wordBits);
    }
    if (entered & ~exitBit) return false;
    here[k] &= ~entered;
    any |= here[k];
  }
  return true;
}

// Rows lo..hi hold every walk under way; all other rows of underWay are zero.
struct Band {
  std::size_t lo;
  std::size_t hi;
};

void widen(Band& band, std::size_t r) {
  band.lo = std::min(band.lo, r);
  band.hi = std::max(band.hi, r);
}

// Moves every walk one row north (dr = -1) or south (dr = +1), in place.
// Returns false when a walk enters a "+" other than exitCell.
bool moveVertically(int dr, Band& band) {
  const std::size_t height = grid.size();
  // Row r receives from row r - dr; rows go in the order that leaves that
  // row unchanged until row r is written.
  const std::size_t first = dr < 0 ? (band.lo > 0 ? band.lo - 1 : 0) : band.lo;
  const std::size_t last = dr < 0 ? band.hi : std::min(band.hi + 1, height - 1);
  Band next{height, 0};
  for (std::size_t step = 0; step <= last - first; ++step) {
    const std::size_t r = dr < 0 ? first + step : last - step;
    const bool hasFrom = dr < 0 ? r + 1 < height : r > 0;
    const bool hasTo = dr < 0 ? r > 0 : r + 1 < height;  // the row that row r's walks would enter
    const std::size_t from = dr < 0 ? r + 1 : r - 1;
    const std::size_t to = dr < 0 ? r - 1 : r + 1;
    const std::size_t words = rowWords[r];
    const std::size_t fromWords = hasFrom ? std::min(words, rowWords[from]) : 0;
    const std::size_t toWords = hasTo ? std::min(words, rowWords[to]) : 0;
    Word* here = &underWay[rowStart[r]];
    const Word* coming = &underWay[hasFrom ? rowStart[from] : 0];
    const Word* openHere = &open[rowStart[r]];
    const Word* openTo = &open[hasTo ? rowStart[to] : 0];
    const Word* plusHere = &plusCells[rowStart[r]];
    Word any = 0;
    Word entered = 0;
    const std::size_t common = std::min(fromWords, toWords);
    std::size_t k = 0;
    for (; k < common; ++k) {
      const Word positions = (here[k] & ~openTo[k]) | (coming[k] & openHere[k]);
      here[k] = positions;
      any |= positions;
      entered |= positions & plusHere[k];
    }
    for (; k < words; ++k) {  // neighbour rows of another width, or the grid's edge
      const Word stay = k < toWords ? here[k] & ~openTo[k] : here[k];
      const Word arrive = k < fromWords ? coming[k] & openHere[k] : 0;
      const Word positions = stay | arrive;
      here[k] = positions;
      any |= positions;
      entered |= positions & plusHere[k];
    }
    if (entered != 0 && !endWalksOnPlus(r, any)) return false;
    if (any != 0) widen(next, r);
  }
  band = next;
  return true;
}

// Moves every walk one column east (dc = +1) or west (dc = -1), in place.
bool moveHorizontally(int dc, Band& band) {
  Band next{grid.size(), 0};
  for (std::size_t r = band.lo; r <= band.hi; ++r) {
    const std::size_t words = rowWords[r];
    Word* here = &underWay[rowStart[r]];
    const Word* openHere = &open[rowStart[r]];
    const Word* plusHere = &plusCells[rowStart[r]];
    Word any = 0;
    Word entered = 0;
    // Each word reads its old neighbour on the side the walks come from, so
    // east goes from the east end and west from the west end. The zero words
    // around the row stand for the grid's edge.
    if (dc > 0) {
      for (std::size_t k = words; k-- > 0;) {
        const Word current = here[k];
        const Word arrive = ((current << 1) | (here[k - 1] >> (wordBits - 1))) & openHere[k];
        const Word targetOpen = (openHere[k] >> 1) | (openHere[k + 1] << (wordBits - 1));
        const Word positions = (current & ~targetOpen) | arrive;
        here[k] = positions;
        any |= positions;
        entered |= positions & plusHere[k];
      }
    } else {
      for (std::size_t k = 0; k < words; ++k) {
        const Word current = here[k];
        const Word arrive = ((current >> 1) | (here[k + 1] << (wordBits - 1))) & openHere[k];
        const Word targetOpen = (openHere[k] << 1) | (openHere[k - 1] >> (wordBits - 1));
        const Word positions = (current & ~targetOpen) | arrive;
        here[k] = positions;
        any |= positions;
        entered |= positions & plusHere[k];
      }
    }
    if (entered != 0 && !endWalksOnPlus(r, any)) return false;
    if (any != 0) widen(next, r);
  }
  band = next;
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
    for (std::size_t k = 0; k < rowWords[r]; ++k) {
      if (underWay[rowStart[r] + k] != 0) widen(band, r);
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
