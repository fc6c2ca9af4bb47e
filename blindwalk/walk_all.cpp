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

// Row r owns words [rowStart[r], rowStart[r] + rowWords[r]). Rows keep their
// own width, so memory follows the cells actually stored.
std::vector<std::size_t> rowStart;
std::vector<std::size_t> rowWords;
std::vector<char> rowHasPlus;
std::vector<Word> open;       // cells a walk may enter: not a wall, inside the grid
std::vector<Word> plusCells;  // every "+"; a walk ends on entering one
std::vector<Word> underWay;   // current positions of the walks that have not ended
// Per direction, the cells whose move that way is blocked (wall, edge, short row).
std::array<std::vector<Word>, 4> blocked;

Word* rowOf(std::vector<Word>& bits, std::size_t r) { return bits.data() + rowStart[r]; }

void buildBitRows() {
  const std::size_t height = grid.size();
  rowStart.assign(height + 1, 0);
  rowWords.assign(height, 0);
  rowHasPlus.assign(height, 0);
  for (std::size_t r = 0; r < height; ++r) {
    rowWords[r] = (reached[r].size() + wordBits - 1) / wordBits;
    rowStart[r + 1] = rowStart[r] + rowWords[r];
  }
  const std::size_t total = rowStart[height];
  open.assign(total, 0);
  plusCells.assign(total, 0);
  underWay.assign(total, 0);
  for (std::size_t r = 0; r < height; ++r) {
    const std::string& row = grid[r];
    for (std::size_t c = 0; c < reached[r].size(); ++c) {
      const Word bit = Word{1} << (c % wordBits);
      const std::size_t k = rowStart[r] + c / wordBits;
      if (row[c] != '#') open[k] |= bit;
      if (row[c] == '+') plusCells[k] |= bit, rowHasPlus[r] = 1;
      if (row[c] == '.') underWay[k] |= bit;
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

// Ends the walks of row r that have just entered a "+": false when one of
// them is not exitCell. Returns the row's remaining positions in `any`.
bool endWalksOnPlus(std::size_t r, Word& any) {
  Word* here = rowOf(underWay, r);
  const Word* plusRow = rowOf(plusCells, r);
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

// Row r after a move: the walks that stay (their move is blocked) and those
// that arrive, given per word by `arriving`. Ends walks on a "+".
template <typename Arriving>
bool updateRow(std::size_t r, const Word* stayMask, Arriving arriving, Band& next) {
  Word* here = rowOf(underWay, r);
  const Word* openHere = rowOf(open, r);
  Word any = 0;
  for (std::size_t k = 0; k < rowWords[r]; ++k) {
    const Word positions = (here[k] & stayMask[k]) | (arriving(k) & openHere[k]);
    here[k] = positions;
    any |= positions;
  }
  if (rowHasPlus[r] && any != 0 && !endWalksOnPlus(r, any)) return false;
  if (any != 0) widen(next, r);
  return true;
}

// Moves every walk one row north or south, in place. Returns false when a
// walk enters a "+" other than exitCell.
bool moveVertically(Direction way, Band& band) {
  const std::size_t height = grid.size();
  const bool up = way == north;
  // Row r receives from the row on the other side; rows go in the order that
  // leaves that row unchanged until row r is written.
  const std::size_t first = up ? (band.lo > 0 ? band.lo - 1 : 0) : band.lo;
  const std::size_t last = up ? band.hi : std::min(band.hi + 1, height - 1);
  Band next{height, 0};
  for (std::size_t step = 0; step <= last - first; ++step) {
    const std::size_t r = up ? first + step : last - step;
    const bool hasFrom = up ? r + 1 < height : r > 0;
    const std::size_t from = up ? r + 1 : r - 1;
    const std::size_t fromWords = hasFrom ? rowWords[from] : 0;
    const Word* coming = hasFrom ? rowOf(underWay, from) : nullptr;
    const auto arriving = [&](std::size_t k) { return k < fromWords ? coming[k] : 0; };
    if (!updateRow(r, rowOf(blocked[way], r), arriving, next)) return false;
  }
  band = next;
  return true;
}

// The old row during a move east or west, with a zero word on each side for
// the grid's edge; the copy lets every word be computed on its own.
std::vector<Word> oldRow;

// Moves every walk one column east or west, in place.
bool moveHorizontally(Direction way, Band& band) {
  Band next{grid.size(), 0};
  for (std::size_t r = band.lo; r <= band.hi; ++r) {
    Word* here = rowOf(underWay, r);
    const Word* openHere = rowOf(open, r);
    const Word* stayMask = rowOf(blocked[way], r);
    const std::size_t words = rowWords[r];
    oldRow.resize(std::max(oldRow.size(), words + 2), 0);
    std::copy(here, here + words, oldRow.begin() + 1);
    oldRow[words + 1] = 0;
    const Word* old = oldRow.data() + 1;
    Word any = 0;
    if (way == east) {
      for (std::size_t k = 0; k < words; ++k) {
        const Word arrive = (old[k] << 1) | (old[k - 1] >> (wordBits - 1));
        here[k] = (old[k] & stayMask[k]) | (arrive & openHere[k]);
        any |= here[k];
      }
    } else {
      for (std::size_t k = 0; k < words; ++k) {
        const Word arrive = (old[k] >> 1) | (old[k + 1] << (wordBits - 1));
        here[k] = (old[k] & stayMask[k]) | (arrive & openHere[k]);
        any |= here[k];
      }
    }
    if (rowHasPlus[r] && any != 0 && !endWalksOnPlus(r, any)) return false;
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
      if (rowOf(underWay, r)[k] != 0) widen(band, r);
    }
  }
  for (const char move : moves) {
    if (band.lo > band.hi) return true;  // every walk has ended on the exit
    bool ok = false;
    switch (move) {
      case 'N': ok = moveVertically(north, band); break;
      case 'S': ok = moveVertically(south, band); break;
      case 'E': ok = moveHorizontally(east, band); break;
      case 'W': ok = moveHorizontally(west, band); break;
      default: return false;  // a walk under way meets a letter that is not a move
    }
    if (!ok) return false;
  }
  return band.lo > band.hi;
}
