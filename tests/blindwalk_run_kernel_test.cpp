// Many moves along the lines in one pass against as many single moves, on
// random lines of open cells and "+" cells: a walk that enters a "+" ends
// there after the single moves, and stands on it after the pass.
#include "forced_kernels.h"
#include "kernels.h"
#include "move_kernels.h"
#include "run_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::mt19937_64 rng(20270103);

std::size_t uniform(std::size_t lo, std::size_t hi) { return std::uniform_int_distribution<std::size_t>(lo, hi)(rng); }

Word randomWord(int percentSet) {
  Word word = 0;
  for (int b = 0; b < 64; ++b) {
    if (static_cast<int>(uniform(0, 99)) < percentSet) word |= Word{1} << b;
  }
  return word;
}

// Lines as the layout has them: `cells` cells in whole words and a zero
// word each, a zero line before the first and after the last, zero words after.
struct Lines {
  std::size_t lines, cells, stride, firstWord;
  std::vector<Word> open, walks, plus;

  Lines(std::size_t lineCount, std::size_t lineCells)
      : lines(lineCount), cells(lineCells), stride((lineCells + 63) / 64 + 1), firstWord(stride),
        open((lineCount + 2) * stride + layoutSlackWords), walks(open.size()), plus(open.size()) {}

  std::size_t wordAt(std::size_t line, std::size_t column) const { return firstWord + line * stride + column; }
  bool inLine(std::size_t column, int bit) const { return column * 64 + static_cast<std::size_t>(bit) < cells; }

  // Open cells, some of them "+", and walks on the open cells that are not
  // "+" in words [c0, c1) of every line.
  void fill(int wallPercent, int plusPercent, std::size_t c0, std::size_t c1, std::size_t l0 = 0,
            std::size_t l1 = ~std::size_t{0}) {
    for (std::size_t l = 0; l < lines; ++l) {
      for (std::size_t c = 0; c + 1 < stride; ++c) {
        Word inside = 0;
        for (int b = 0; b < 64; ++b) inside |= inLine(c, b) ? Word{1} << b : 0;
        const std::size_t k = wordAt(l, c);
        open[k] = ~randomWord(wallPercent) & inside;
        plus[k] = randomWord(plusPercent) & open[k];
        if (c >= c0 && c < c1 && l >= l0 && l < l1) walks[k] = randomWord(uniform(5, 100)) & open[k] & ~plus[k];
      }
    }
  }

  // A "+" on a cell of line `line`, at bit `cell` of the line.
  void setPlus(std::size_t line, std::size_t cell) {
    const std::size_t k = wordAt(line, cell / 64);
    const Word bit = Word{1} << (cell % 64);
    open[k] |= bit;
    plus[k] |= bit;
    walks[k] &= ~bit;
  }

  std::vector<Layout::PlusWord> plusWords() const {
    std::vector<Layout::PlusWord> words;
    for (std::size_t k = 0; k < plus.size(); ++k) {
      if (plus[k] != 0) words.push_back({k, plus[k]});
    }
    return words;
  }
};

// What the walk does for the cells beyond each "+": they are closed for the pass.
std::vector<Layout::PlusWord> beyondEachPlus(const std::vector<Layout::PlusWord>& plus, Way way, std::size_t stride) {
  std::vector<Layout::PlusWord> closed;
  for (const Layout::PlusWord& p : plus) {
    if (way == alongBack) {
      closed.push_back({p.word - 1, p.cells << 63});
      closed.push_back({p.word, p.cells >> 1});
    } else if (way == alongForward) {
      closed.push_back({p.word, p.cells << 1});
      closed.push_back({p.word + 1, p.cells >> 63});
    } else {
      closed.push_back({way == acrossBack ? p.word - stride : p.word + stride, p.cells});
    }
  }
  return closed;
}

// `moves` single moves; the walks that enter a "+" end there and are put
// back on it at the end.
std::vector<Word> singleMoves(const Lines& at, Way way, std::size_t moves) {
  std::vector<Word> walks = at.walks;
  std::vector<Word> entered(walks.size());
  const MoveKernel kernel = moveKernel(way);
  for (std::size_t t = 0; t < moves; ++t) {
    kernel(walks.data(), at.open.data(), at.stride, at.firstWord, at.lines, at.stride - 1);
    for (std::size_t k = 0; k < walks.size(); ++k) {
      entered[k] |= walks[k] & at.plus[k];
      walks[k] &= ~at.plus[k];
    }
  }
  for (std::size_t k = 0; k < walks.size(); ++k) walks[k] |= entered[k];
  return walks;
}

// The pass over the words [c0, c1) of each line, or over all the lines as
// one run of words.
std::vector<Word> runPass(const Lines& at, Way way, std::size_t moves, std::size_t c0, std::size_t c1, bool whole) {
  std::vector<Word> walks = at.walks;
  std::vector<Word> scratch(runScratchWords);
  const std::vector<Layout::PlusWord> plus = at.plusWords();
  const std::vector<Layout::PlusWord> closed = beyondEachPlus(plus, way, at.stride);
  MoveRun run{};
  run.walks = walks.data();
  run.open = at.open.data();
  run.closed = closed.data();
  run.closedEnd = closed.data() + closed.size();
  run.scratch = scratch.data();
  const RunKernel kernel = runKernel(way);
  for (std::size_t left = moves; left > 0;) {
    run.moves = std::min(left, maxRunMoves);
    left -= run.moves;
    if (whole) {
      run.from = at.firstWord;
      run.count = at.lines * at.stride;
      kernel(run);
      continue;
    }
    for (std::size_t l = 0; l < at.lines; ++l) {
      run.from = at.wordAt(l, c0);
      run.count = c1 - c0;
      kernel(run);
    }
  }
  return walks;
}

std::vector<platform::Vectors> paths() {
  std::vector<platform::Vectors> runnable;
  for (const platform::Vectors path : {platform::Vectors::plain, platform::Vectors::avx2}) {
    if (vectorsRun(path)) runnable.push_back(path);
  }
  return runnable;
}

// Lines of word-edge lengths, walks in some of the words of each line, runs
// from one move to past the line's length, lines past a chunk of the pass
// and runs past one pass.
TEST(RunKernel, AgreesWithSingleMoves) {
  static const std::size_t lengths[] = {1, 2, 3, 63, 64, 65, 127, 128, 129, 200, 2300, 131100};
  static const std::size_t moveCounts[] = {1, 2, 3, 5, 31, 32, 33, 63, 64, 65, 100, 127, 128, 129, 200, 1000, 5000, 20000};
  for (const platform::Vectors path : paths()) {
    const ForcedKernels forced(blindwalkKernels, path);
    for (int round = 0; round < 600; ++round) {
      const std::size_t cells = lengths[uniform(0, std::size(lengths) - 1)] + (uniform(0, 3) == 0 ? uniform(0, 70) : 0);
      Lines at(uniform(1, 4), cells);
      const std::size_t moves = std::min(moveCounts[uniform(0, std::size(moveCounts) - 1)], 4 * cells + 3);
      const Way way = uniform(0, 1) == 0 ? alongBack : alongForward;
      // The walks in some words of each line, or in all of them for one pass
      // over all the lines; the pass rewrites those and the ones the moves
      // reach, to the line's end.
      const bool whole = uniform(0, 3) == 0;
      const std::size_t c0 = whole ? 0 : uniform(0, at.stride - 2);
      const std::size_t c1 = whole ? at.stride - 1 : uniform(c0 + 1, at.stride - 1);
      at.fill(static_cast<int>(uniform(0, 40)), uniform(0, 2) == 0 ? 0 : static_cast<int>(uniform(1, 4)), c0, c1);
      // A "+" at a line's either end, and at a word's edge.
      if (uniform(0, 2) == 0) at.setPlus(uniform(0, at.lines - 1), uniform(0, 1) == 0 ? 0 : cells - 1);
      if (uniform(0, 2) == 0) {
        at.setPlus(uniform(0, at.lines - 1), std::min(64 * uniform(0, (cells - 1) / 64) + 63 * uniform(0, 1), cells - 1));
      }
      const std::size_t reach = (moves + 63) / 64;
      const std::size_t from = whole ? 0 : way == alongBack ? (c0 > reach ? c0 - reach : 0) : c0;
      const std::size_t to = whole ? at.stride - 1 : way == alongBack ? c1 : std::min(c1 + reach, at.stride - 1);
      // A "+" on the first or the last cell of each chunk of the pass.
      const std::size_t runWords = whole ? at.lines * at.stride : to - from;
      for (std::size_t edge = runChunkWords; edge < runWords; edge += runChunkWords) {
        const std::size_t word = way == alongBack ? edge : runWords - edge;
        const std::size_t line = whole ? word / at.stride : uniform(0, at.lines - 1);
        const std::size_t cell = 64 * (whole ? word % at.stride : from + word) - uniform(0, 1);
        if (cell < cells) at.setPlus(line, cell);
      }
      const std::vector<Word> expected = singleMoves(at, way, moves);
      const std::vector<Word> got = runPass(at, way, moves, from, to, whole);
      ASSERT_TRUE(got == expected) << vectorsName(path) << " lines " << at.lines << " cells " << cells << " moves "
                                   << moves << (way == alongBack ? " back" : " forward") << " words " << c0 << ".."
                                   << c1 << (whole ? " whole" : "");
    }
  }
}

// Across: boxes of some lines and words of a grid, runs from one move to
// past its lines, grids of few lines and of enough for several strips of
// words.
TEST(RunKernel, AcrossAgreesWithSingleMoves) {
  for (const platform::Vectors path : paths()) {
    const ForcedKernels forced(blindwalkKernels, path);
    for (int round = 0; round < 400; ++round) {
      const bool many = uniform(0, 4) == 0;
      Lines at(many ? uniform(500, 1200) : uniform(1, 70), uniform(1, many ? 1000 : 300));
      const std::size_t moves = uniform(1, uniform(0, 1) == 0 ? 8 : at.lines + 5);
      const Way way = uniform(0, 1) == 0 ? acrossBack : acrossForward;
      const std::size_t c0 = uniform(0, at.stride - 2);
      const std::size_t c1 = uniform(c0 + 1, at.stride - 1);
      const std::size_t l0 = uniform(0, at.lines - 1);
      const std::size_t l1 = uniform(l0 + 1, at.lines);
      at.fill(static_cast<int>(uniform(0, 40)), uniform(0, 2) == 0 ? 0 : static_cast<int>(uniform(1, 3)), c0, c1, l0, l1);
      // A "+" on the first and the last line.
      if (uniform(0, 2) == 0) at.setPlus(uniform(0, 1) == 0 ? 0 : at.lines - 1, uniform(0, at.cells - 1));
      const std::vector<Word> expected = singleMoves(at, way, moves);
      std::vector<Word> got = at.walks;
      std::vector<Word> scratch(acrossScratchWords);
      const std::vector<Layout::PlusWord> closed = beyondEachPlus(at.plusWords(), way, at.stride);
      AcrossRun run{};
      run.walks = got.data();
      run.open = at.open.data();
      run.stride = at.stride;
      run.firstWord = at.firstWord;
      run.l0 = way == acrossBack ? l0 - std::min(moves, l0) : l0;
      run.l1 = way == acrossBack ? l1 : std::min(l1 + moves, at.lines);
      run.w0 = c0;
      run.w1 = c1;
      run.moves = std::min(moves, at.lines);
      run.closed = closed.data();
      run.closedEnd = closed.data() + closed.size();
      run.scratch = scratch.data();
      acrossKernel(way)(run);
      ASSERT_TRUE(got == expected) << vectorsName(path) << " lines " << at.lines << " cells " << at.cells << " moves "
                                   << moves << (way == acrossBack ? " back" : " forward") << " lines " << l0 << ".."
                                   << l1 << " words " << c0 << ".." << c1;
    }
  }
}

}  // namespace
