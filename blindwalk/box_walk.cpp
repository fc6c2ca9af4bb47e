#include "box_walk.h"

#include "move_kernels.h"
#include "run_kernels.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

namespace {

// A box within this many words of whole lines is widened to whole lines:
// they make one run of words for the kernel (the zero word at the end of
// each line stays zero whatever the move), which beats a loop per line.
constexpr std::size_t wholeLineSlackWords = 2;

// Whether the box is taken as whole lines, one run of words.
bool takenAsWholeLines(const Layout& layout, const Box& box) {
  return box.w1 - box.w0 + wholeLineSlackWords >= layout.stride - 1;
}

// The box's word range is shrunk after every this many moves only: its
// words lie a line apart, so looking at them costs more than at lines.
constexpr std::size_t shrinkWordsEvery = 4;

// The box a move may rewrite, given the box of the walks before it.
Box grownByMove(const Layout& layout, Way way, Box box) {
  switch (way) {
    case alongForward:
    case alongBack:
      box.w0 = box.w0 > 0 ? box.w0 - 1 : 0;
      box.w1 = std::min(box.w1 + 1, layout.stride - 1);  // the zero word ends every line
      break;
    case acrossForward: box.l1 = std::min(box.l1 + 1, layout.lines); break;
    case acrossBack: box.l0 = box.l0 > 0 ? box.l0 - 1 : 0; break;
    case noWay: break;
  }
  return box;
}

// Shrinks the box to the words that hold walks; the word range only when asked.
Box shrunkToWalks(const Layout& layout, Box box, bool words) {
  const std::vector<Word>& walks = layout.walks;
  auto lineEmpty = [&](std::size_t l) {
    for (std::size_t c = box.w0; c < box.w1; ++c) {
      if (walks[layout.wordAt(l, c)] != 0) return false;
    }
    return true;
  };
  auto columnEmpty = [&](std::size_t c) {
    for (std::size_t l = box.l0; l < box.l1; ++l) {
      if (walks[layout.wordAt(l, c)] != 0) return false;
    }
    return true;
  };
  while (box.l0 < box.l1 && lineEmpty(box.l0)) ++box.l0;
  while (box.l1 > box.l0 && lineEmpty(box.l1 - 1)) --box.l1;
  if (box.l0 >= box.l1) return Box{};
  if (!words) return box;
  while (box.w0 < box.w1 && columnEmpty(box.w0)) ++box.w0;
  while (box.w1 > box.w0 && columnEmpty(box.w1 - 1)) --box.w1;
  return box;
}

bool boxHoldsWord(const Layout& layout, const Box& box, std::size_t word) {
  const std::size_t line = (word - layout.firstWord) / layout.stride;
  const std::size_t column = (word - layout.firstWord) % layout.stride;
  return box.l0 <= line && line < box.l1 && box.w0 <= column && column < box.w1;
}

// Ends the walks in the box that have just entered a "+". A walk on a "+"
// other than the exit fails: with `stopAtFailure`, false is returned with
// those walks left in place; otherwise they end too and `failed` is set.
bool endWalksOnPlus(Layout& layout, const Box& box, bool stopAtFailure, bool& failed) {
  const std::size_t exitWord = layout.exitBit == noIndex ? 0 : static_cast<std::size_t>(layout.exitBit >> 6);
  const Word exitMask = layout.exitBit == noIndex ? 0 : Word{1} << (layout.exitBit & 63);
  Word* walks = layout.walks.data();
  auto settle = [&](std::size_t k, Word plus) {
    const Word entered = walks[k] & plus;
    if (entered == 0) return true;
    if (entered & ~(k == exitWord ? exitMask : 0)) {
      if (stopAtFailure) return false;
      failed = true;
    }
    walks[k] &= ~entered;
    return true;
  };
  if (layout.fewPlusWords) {
    for (const Layout::PlusWord& plus : layout.plusWords) {
      if (boxHoldsWord(layout, box, plus.word) && !settle(plus.word, plus.cells)) return false;
    }
    return true;
  }
  const Word* plus = layout.plusCells.data();
  for (std::size_t l = box.l0; l < box.l1; ++l) {
    for (std::size_t c = box.w0; c < box.w1; ++c) {
      const std::size_t k = layout.wordAt(l, c);
      if (!settle(k, plus[k - layout.firstWord])) return false;
    }
  }
  return true;
}

// Moves the walks in the box; returns the box rewritten.
Box moveWalks(Layout& layout, Way way, Box box) {
  const MoveKernel kernel = moveKernel(way);
  const std::size_t stride = layout.stride;
  if (takenAsWholeLines(layout, box)) {
    box.w0 = 0;
    box.w1 = stride - 1;
    kernel(layout.walks.data(), layout.open.data(), stride, layout.wordAt(box.l0, 0), 1, (box.l1 - box.l0) * stride);
    return box;
  }
  kernel(layout.walks.data(), layout.open.data(), stride, layout.wordAt(box.l0, box.w0), box.l1 - box.l0,
         box.w1 - box.w0);
  return box;
}

// Moves the walks by the kernel's two moves over `box` (grown by both); false
// when a walk entered a "+" other than the exit in between.
bool moveWalksTwice(Layout& layout, PairKernel kernel, const Box& box) {
  MovePair pass{};
  pass.walks = layout.walks.data();
  pass.open = layout.open.data();
  pass.stride = layout.stride;
  pass.firstWord = layout.firstWord;
  pass.l0 = box.l0;
  pass.l1 = box.l1;
  pass.w0 = box.w0;
  pass.w1 = box.w1;
  pass.plus = layout.plusWords.data();
  pass.plusEnd = layout.plusWords.data() + layout.plusWords.size();
  pass.exitWord = layout.exitBit == noIndex ? 0 : static_cast<std::size_t>(layout.exitBit >> 6);
  pass.exitMask = layout.exitBit == noIndex ? 0 : Word{1} << (layout.exitBit & 63);
  return kernel(pass);
}

// The cells just beyond each "+" moving `way`, ascending words: closed for
// a run of moves, they make walks gather on the "+".
std::vector<Layout::PlusWord> beyondPlus(const Layout& layout, Way way) {
  std::vector<Layout::PlusWord> closed;
  for (const Layout::PlusWord& plus : layout.plusWords) {
    switch (way) {
      case alongBack:
        if (plus.cells << 63) closed.push_back({plus.word - 1, plus.cells << 63});
        closed.push_back({plus.word, plus.cells >> 1});
        break;
      case alongForward:
        closed.push_back({plus.word, plus.cells << 1});
        if (plus.cells >> 63) closed.push_back({plus.word + 1, plus.cells >> 63});
        break;
      case acrossBack: closed.push_back({plus.word - layout.stride, plus.cells}); break;
      case acrossForward: closed.push_back({plus.word + layout.stride, plus.cells}); break;
      case noWay: break;
    }
  }
  return closed;
}

// What a run of moves in one pass needs, made at the first run.
struct RunPasses {
  std::array<std::vector<Layout::PlusWord>, 4> closed;  // by way
  std::unique_ptr<Word[]> scratch;
  bool tried = false;

  // False when the memory for it cannot be had: the moves then go one or two at a time.
  bool ready(const Layout& layout) {
    if (!tried) {
      tried = true;
      // Each pass writes each word of its scratch before reading it.
      scratch.reset(new (std::nothrow) Word[std::max(runScratchWords, acrossScratchWords)]);
      for (const Way way : {alongForward, alongBack, acrossForward, acrossBack}) {
        closed[static_cast<std::size_t>(way)] = beyondPlus(layout, way);
      }
    }
    return scratch != nullptr;
  }
};

// Moves the walks `count` moves `way` along the lines, in passes of at most
// maxRunMoves; returns the box rewritten.
Box moveWalksAlongRun(Layout& layout, Way way, Box box, std::size_t count, RunPasses& passes) {
  const std::size_t stride = layout.stride;
  // A walk moves within its line: more moves than its cells change nothing.
  const std::size_t moves = std::min(count, stride * 64);
  const std::size_t reach = (moves + 63) / 64;
  if (way == alongBack) {
    box.w0 = box.w0 > reach ? box.w0 - reach : 0;
  } else {
    box.w1 = std::min(box.w1 + reach, stride - 1);
  }
  const std::vector<Layout::PlusWord>& closed = passes.closed[static_cast<std::size_t>(way)];
  MoveRun run{};
  run.walks = layout.walks.data();
  run.open = layout.open.data();
  run.closed = closed.data();
  run.closedEnd = closed.data() + closed.size();
  run.scratch = passes.scratch.get();
  const RunKernel kernel = runKernel(way);
  const bool whole = takenAsWholeLines(layout, box);
  if (whole) {
    box.w0 = 0;
    box.w1 = stride - 1;
  }
  for (std::size_t left = moves; left > 0;) {
    run.moves = std::min(left, maxRunMoves);
    left -= run.moves;
    if (whole) {
      run.from = layout.wordAt(box.l0, 0);
      run.count = (box.l1 - box.l0) * stride;
      kernel(run);
      continue;
    }
    for (std::size_t l = box.l0; l < box.l1; ++l) {
      run.from = layout.wordAt(l, box.w0);
      run.count = box.w1 - box.w0;
      kernel(run);
    }
  }
  return box;
}

// The box `count` moves across may rewrite.
Box grownAcross(const Layout& layout, Way way, Box box, std::size_t count) {
  if (way == acrossBack) {
    box.l0 -= std::min(count, box.l0);
  } else {
    box.l1 = std::min(box.l1 + std::min(count, layout.lines), layout.lines);
  }
  return box;
}

// Whether the pass across takes the box: it holds a strip of every line the
// walks may end on at a time.
bool acrossRunFits(const Layout& layout, Way way, const Box& box, std::size_t count) {
  const Box grown = grownAcross(layout, way, box, count);
  return grown.l1 - grown.l0 <= acrossRunLines;
}

// The same across the lines, in one pass.
Box moveWalksAcrossRun(Layout& layout, Way way, Box box, std::size_t count, RunPasses& passes) {
  // More moves than lines change nothing.
  const std::size_t moves = std::min(count, layout.lines);
  box = grownAcross(layout, way, box, moves);
  const std::vector<Layout::PlusWord>& closed = passes.closed[static_cast<std::size_t>(way)];
  AcrossRun run{};
  run.walks = layout.walks.data();
  run.open = layout.open.data();
  run.stride = layout.stride;
  run.firstWord = layout.firstWord;
  run.l0 = box.l0;
  run.l1 = box.l1;
  run.w0 = box.w0;
  run.w1 = box.w1;
  run.moves = moves;
  run.closed = closed.data();
  run.closedEnd = closed.data() + closed.size();
  run.scratch = passes.scratch.get();
  acrossKernel(way)(run);
  return box;
}

// The moves from `t` on that go the same way as move t.
std::size_t sameWayFrom(const Layout& layout, const std::string& moves, std::size_t t, Way way) {
  std::size_t end = t + 1;
  while (end < moves.size() && layout.wayOfLetter[static_cast<unsigned char>(moves[end])] == way) ++end;
  return end - t;
}

BoxWalk walkStarts(Layout& layout, const std::string& moves, std::vector<Box>* boxes, bool& anyFailed) {
  const bool stopAtFailure = boxes == nullptr;
  // Two moves at a time, or runs of moves the same way in one pass, where
  // the "+" cells are listed; recording keeps the box after every move, for
  // tracing back.
  const bool byPairs = stopAtFailure && layout.fewPlusWords;
  RunPasses passes;
  const std::size_t leastRun = runMovesWorthAPass();
  std::size_t runEnd = 0;
  Box box = shrunkToWalks(layout, Box{0, layout.lines, 0, layout.stride - 1}, true);
  if (boxes != nullptr) boxes->assign(1, box);
  for (std::size_t t = 0; t < moves.size(); ++t) {
    if (box.empty()) return {WalksEnd::allOnExit, t};
    const Way way = layout.wayOfLetter[static_cast<unsigned char>(moves[t])];
    if (way == noWay) return {WalksEnd::notAMove, t};
    const Way next = t + 1 < moves.size() ? layout.wayOfLetter[static_cast<unsigned char>(moves[t + 1])] : noWay;
    if (byPairs && next == way) {
      // Moves [t, runEnd) go the same way as move t.
      if (t >= runEnd) runEnd = t + sameWayFrom(layout, moves, t, way);
      const std::size_t count = runEnd - t;
      const bool along = way == alongBack || way == alongForward;
      if (count >= leastRun && (along || acrossRunFits(layout, way, box, count)) && passes.ready(layout)) {
        const Box moved = along ? moveWalksAlongRun(layout, way, box, count, passes)
                                : moveWalksAcrossRun(layout, way, box, count, passes);
        // Walks that entered a "+" have stood on it since.
        if (!endWalksOnPlus(layout, moved, true, anyFailed)) return {WalksEnd::otherPlus, t + count};
        box = shrunkToWalks(layout, moved, true);
        t += count - 1;
        continue;
      }
    }
    const PairKernel pair = byPairs ? pairKernel(way, next, box.l1 - box.l0) : nullptr;
    if (pair != nullptr) {
      const Box moved = grownByMove(layout, next, grownByMove(layout, way, box));
      if (!moveWalksTwice(layout, pair, moved)) return {WalksEnd::otherPlus, t + 1};
      if (!endWalksOnPlus(layout, moved, true, anyFailed)) return {WalksEnd::otherPlus, t + 2};
      box = shrunkToWalks(layout, moved, t % shrinkWordsEvery < 2);
      ++t;
      continue;
    }
    const Box moved = moveWalks(layout, way, grownByMove(layout, way, box));
    if (!endWalksOnPlus(layout, moved, stopAtFailure, anyFailed)) return {WalksEnd::otherPlus, t + 1};
    box = shrunkToWalks(layout, moved, t % shrinkWordsEvery == 0);
    if (boxes != nullptr) boxes->push_back(box);
  }
  if (box.empty()) return {WalksEnd::allOnExit, moves.size()};
  return {WalksEnd::movesRanOut, moves.size()};
}

}  // namespace

BoxWalk walkAllStarts(Layout& layout, const std::string& moves) {
  bool anyFailed = false;
  return walkStarts(layout, moves, nullptr, anyFailed);
}

BoxWalk walkAllStartsRecording(Layout& layout, const std::string& moves, std::vector<Box>& boxes, bool& anyFailed) {
  anyFailed = false;
  const BoxWalk walked = walkStarts(layout, moves, &boxes, anyFailed);
  if (walked.end != WalksEnd::allOnExit) anyFailed = true;
  return walked;
}
