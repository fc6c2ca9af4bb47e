#include "layout.h"

#include "memory_budget.h"

#include <algorithm>
#include <new>

namespace {

void setLayoutBit(std::vector<Word>& bits, std::uint64_t i) { bits[i >> 6] |= Word{1} << (i & 63); }

// Bits [from, to) of a word, either end clamped to 0..64.
Word bitSpan(std::int64_t from, std::int64_t to) {
  from = std::clamp<std::int64_t>(from, 0, 64);
  to = std::clamp<std::int64_t>(to, 0, 64);
  if (from >= to) return 0;
  const Word below = to == 64 ? ~Word{0} : (Word{1} << to) - 1;
  return below & ~((Word{1} << from) - 1);
}

// One past the last open cell in [from, to), or `from` when there is none;
// a word at a time, from the end, since rows can be long walls.
std::uint64_t endOfLastOpen(const Maze& maze, std::uint64_t from, std::uint64_t to) {
  while (to > from) {
    const std::uint64_t i = to - 1;
    const unsigned bit = static_cast<unsigned>(i & 63);
    const std::uint64_t wordStart = i - bit;
    Word word = maze.openBits[static_cast<std::size_t>(i >> 6)] & (~Word{0} >> (63 - bit));
    if (wordStart < from) word &= ~Word{0} << (from - wordStart);
    if (word != 0) return wordStart + 64 - static_cast<std::uint64_t>(__builtin_clzll(word));
    to = wordStart;
  }
  return from;
}

// How far the open cells reach: every cell of a row from this column on is
// a wall or missing, so the layout need not hold it. Only rows of different
// lengths are looked at (a walk does not change how far equal rows reach).
std::int32_t openWidth(const Maze& maze) {
  std::int32_t widest = 0;
  for (const RowRun& run : maze.rowRuns) widest = std::max(widest, run.length);
  if (maze.rowRuns.size() <= 1) return widest;
  std::int32_t reach = 0;
  for (std::size_t k = 0; k < maze.rowRuns.size() && reach < widest; ++k) {
    const RowRun& run = maze.rowRuns[k];
    const std::int32_t runEnd = k + 1 < maze.rowRuns.size() ? maze.rowRuns[k + 1].firstRow : maze.storedRows;
    const auto length = static_cast<std::uint64_t>(run.length);
    for (std::int32_t r = run.firstRow; r < runEnd && reach < run.length; ++r) {
      const std::uint64_t base = run.firstCell + static_cast<std::uint64_t>(r - run.firstRow) * length;
      // From the row's end back to the last open cell beyond what is reached already.
      const std::uint64_t from = base + static_cast<std::uint64_t>(reach);
      const std::uint64_t end = endOfLastOpen(maze, from, base + length);
      if (end > from) reach = static_cast<std::int32_t>(end - base);
    }
  }
  return reach;
}

bool insideBox(const GridBox& box, Cell cell) {
  return box.r0 <= cell.first && cell.first < box.r1 && box.c0 <= cell.second && cell.second < box.c1;
}

// Finds the words of the layout that hold a "+", from the stored cells, as
// long as there are few of them.
void listPlusWords(const Maze& maze, Layout& layout) {
  layout.plusWords.clear();
  layout.fewPlusWords = true;
  // Only the words of the box's rows can hold one of its cells.
  const auto firstWord = static_cast<std::size_t>(firstCellOfRow(maze, std::max(0, layout.box.r0)) >> 6);
  const auto endWord = std::min(maze.plusBits.size(), static_cast<std::size_t>((firstCellOfRow(maze, layout.box.r1) + 63) >> 6));
  for (std::size_t w = firstWord; w < endWord; ++w) {
    for (Word bits = maze.plusBits[w]; bits != 0; bits &= bits - 1) {
      const Cell cell = maze.cellOfIndex(static_cast<std::uint64_t>(w) * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
      if (!insideBox(layout.box, cell)) continue;
      const std::uint64_t bit = layout.bitOfCell(cell.first, cell.second);
      const std::size_t word = static_cast<std::size_t>(bit >> 6);
      auto at = std::lower_bound(layout.plusWords.begin(), layout.plusWords.end(), word,
                                 [](const Layout::PlusWord& p, std::size_t k) { return p.word < k; });
      if (at == layout.plusWords.end() || at->word != word) {
        if (layout.plusWords.size() == maxListedPlusWords) {
          layout.plusWords.clear();
          layout.fewPlusWords = false;
          return;
        }
        at = layout.plusWords.insert(at, Layout::PlusWord{word, 0});
      }
      at->cells |= Word{1} << (bit & 63);
    }
  }
}

// Lines along the long side of the box.
void planShape(Layout& layout) {
  const auto height = static_cast<std::uint64_t>(std::max(0, layout.box.r1 - layout.box.r0));
  const auto width = static_cast<std::uint64_t>(std::max(0, layout.box.c1 - layout.box.c0));
  const std::uint64_t asRows = height * ((width + 63) / 64 + 1);
  const std::uint64_t asColumns = width * ((height + 63) / 64 + 1);
  layout.transposed = asColumns < asRows;
  layout.lines = static_cast<std::size_t>(layout.transposed ? width : height);
  layout.lineCells = static_cast<std::size_t>(layout.transposed ? height : width);
  layout.stride = (layout.lineCells + 63) / 64 + 1;
  layout.firstWord = layout.stride;
  layout.endWord = layout.firstWord + layout.lines * layout.stride;
}

}  // namespace

std::uint64_t firstCellOfRow(const Maze& maze, std::int32_t r) {
  if (r >= maze.storedRows) return maze.storedCells;
  const RowRun& run = maze.runOfRow(r);
  return run.firstCell + static_cast<std::uint64_t>(r - run.firstRow) * static_cast<std::uint64_t>(run.length);
}

std::uint64_t Layout::bitOfCell(std::int32_t r, std::int32_t c) const {
  const auto row = static_cast<std::size_t>(r - box.r0);
  const auto column = static_cast<std::size_t>(c - box.c0);
  const std::size_t line = transposed ? column : row;
  const std::size_t pos = transposed ? row : column;
  return static_cast<std::uint64_t>(firstWord + line * stride) * 64 + pos;
}

Cell Layout::cellOfBit(std::uint64_t bit) const {
  const std::uint64_t fromFirst = bit - static_cast<std::uint64_t>(firstWord) * 64;
  const auto line = static_cast<std::int32_t>(fromFirst / (stride * 64));
  const auto pos = static_cast<std::int32_t>(fromFirst % (stride * 64));
  return transposed ? Cell{box.r0 + pos, box.c0 + line} : Cell{box.r0 + line, box.c0 + pos};
}

void planLayout(const Maze& maze, Layout& layout) {
  layout.box = GridBox{0, maze.storedRows, 0, openWidth(maze), 0, maze.storedRows};
  planShape(layout);
}

void planBoxLayout(Layout& layout, const GridBox& box) {
  layout.box = box;
  planShape(layout);
}

std::uint64_t layoutBytes(const Layout& layout, bool fewPlusWords) {
  // The open cells and the walks with a zero line on either side; the "+"
  // cells, without, only when they are not listed.
  const std::uint64_t lineWords = static_cast<std::uint64_t>(layout.lines) * layout.stride;
  return ((fewPlusWords ? 2 : 3) * lineWords + 4 * layout.stride + 2 * layoutSlackWords) * sizeof(Word);
}

std::uint64_t layoutMemoryAllowed(const Maze& maze) { return maze.storedCells / 8 * 5 + memorySlackBytes; }

bool layoutFitsMemory(const Maze& maze, Layout& layout) {
  listPlusWords(maze, layout);
  return layoutBytes(layout, layout.fewPlusWords) <= layoutMemoryAllowed(maze);
}

bool buildLayout(const Maze& maze, Layout& layout) {
  const std::size_t total = layout.words();
  const std::size_t first = layout.firstWord;
  try {
    layout.open.assign(total + layoutSlackWords, 0);
    layout.walks.assign(total + layoutSlackWords, 0);
    if (!layout.fewPlusWords) layout.plusCells.assign(layout.endWord - first, 0);
  } catch (const std::bad_alloc&) {
    layout.open = {};
    layout.plusCells = {};
    layout.walks = {};
    return false;
  }
  layout.wayOfLetter.fill(noWay);
  layout.wayOfLetter['N'] = layout.transposed ? alongBack : acrossBack;
  layout.wayOfLetter['S'] = layout.transposed ? alongForward : acrossForward;
  layout.wayOfLetter['W'] = layout.transposed ? acrossBack : alongBack;
  layout.wayOfLetter['E'] = layout.transposed ? acrossForward : alongForward;
  // One pass from the stored cells of the box to the lines: open, "+", and
  // the starts of its band as the walks under way at time 0.
  const GridBox& box = layout.box;
  const std::uint64_t firstPlusBit = static_cast<std::uint64_t>(first) * 64;
  const std::int32_t firstRun = box.r0 < maze.storedRows ? static_cast<std::int32_t>(&maze.runOfRow(box.r0) - maze.rowRuns.data()) : 0;
  for (std::size_t k = static_cast<std::size_t>(firstRun); k < maze.rowRuns.size() && maze.rowRuns[k].firstRow < box.r1; ++k) {
    const RowRun& run = maze.rowRuns[k];
    const std::int32_t runEnd = std::min(k + 1 < maze.rowRuns.size() ? maze.rowRuns[k + 1].firstRow : maze.storedRows, box.r1);
    const auto length = static_cast<std::uint64_t>(run.length);
    const auto c0 = static_cast<std::uint64_t>(box.c0);
    const std::uint64_t end = std::min(length, static_cast<std::uint64_t>(box.c1));
    for (std::int32_t r = std::max(run.firstRow, box.r0); r < runEnd; ++r) {
      const std::uint64_t base = run.firstCell + static_cast<std::uint64_t>(r - run.firstRow) * length;
      const bool starts = box.startRow0 <= r && r < box.startRow1;
      for (std::uint64_t c = c0; c < end; c += 64) {
        const unsigned count = static_cast<unsigned>(std::min<std::uint64_t>(64, end - c));
        const Word keep = count == 64 ? ~Word{0} : (Word{1} << count) - 1;
        const Word o = storedCellsFrom(maze.openBits, base + c) & keep;
        const Word p = storedCellsFrom(maze.plusBits, base + c) & keep;
        const auto column = static_cast<std::int64_t>(c);
        const Word s = starts ? storedCellsFrom(maze.startBits, base + c) & keep &
                                    bitSpan(box.startColumn0 - column, std::int64_t{box.startColumn1} - column)
                              : 0;
        if (!layout.transposed) {
          const std::size_t w = static_cast<std::size_t>(layout.bitOfCell(r, static_cast<std::int32_t>(c)) >> 6);
          layout.open[w] = o;
          if (!layout.fewPlusWords) layout.plusCells[w - first] = p;
          layout.walks[w] = s;
          continue;
        }
        // A line per column: each cell goes to its own word.
        for (Word bits = o; bits != 0; bits &= bits - 1) {
          const unsigned j = static_cast<unsigned>(__builtin_ctzll(bits));
          const std::uint64_t at = layout.bitOfCell(r, static_cast<std::int32_t>(c + j));
          setLayoutBit(layout.open, at);
          if (((p >> j) & 1) && !layout.fewPlusWords) setLayoutBit(layout.plusCells, at - firstPlusBit);
          if ((s >> j) & 1) setLayoutBit(layout.walks, at);
        }
      }
    }
  }
  layout.exitBit = noIndex;
  if (maze.insideGrid(maze.exitCell.first, maze.exitCell.second) && insideBox(box, maze.exitCell) &&
      maze.cellIndex(maze.exitCell.first, maze.exitCell.second) != noIndex) {
    layout.exitBit = layout.bitOfCell(maze.exitCell.first, maze.exitCell.second);
  }
  return true;
}
