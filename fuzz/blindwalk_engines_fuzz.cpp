// The all-starts walk engine against walking each free cell on its own, and
// the fill against the fill a cell at a time: "<maze>~~<moves>", the moves
// taken byte for byte (stray letters included).
// Every move loop the processor has, with and without the single walks that
// come first, with AVX2 and AVX-512 two moves a pass in bands of a few lines,
// and runs of as few as two moves along the lines in one pass on each path, must
// agree with the plain walks; on a rejection the start that
// failingStart gives must be the first failing one in row-major order. Any
// disagreement aborts.
#include "forced_kernels.h"
#include "pair_bands.h"
#include "fuzz_input.h"
#include "kernels.h"
#include "maze.h"
#include "moves.h"
#include "plain_fill.h"
#include "run_kernels.h"
#include "walk_all.h"
#include "walk_each.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 2);
  const fuzz::MemoryFile maze = fuzz::memoryFile(pieces[0]);
  if (!maze) return 0;
  std::string& moves = pieces[1];
  // Longer answers are rejected before any walk.
  if (moves.size() > maxAnswerLength) moves.resize(maxAnswerLength);
  Maze stored = readMaze(maze.get());
  const bool solvable = buildReachability(stored);
  // The fill by rows or by words against the fill a cell at a time.
  const Cell from = stored.exitCell;
  if (reachableCells(stored, from.first, from.second) != reachableCellByCell(stored, from.first, from.second)) {
    std::fprintf(stderr, "the fill differs from the fill a cell at a time\n");
    std::abort();
  }
  if (!solvable) {
    const Cell start = unreachedStart(stored);
    if (stored.cellAt(start.first, start.second) != '.') std::abort();
    return 0;
  }
  const Cell firstToFail = firstFailingStartOneByOne(stored, moves);
  const bool plain = firstToFail == noCell;
  // Two moves a pass also in bands of a few lines, so that small mazes
  // cross band edges; how few comes from the answer's length.
  const std::size_t smallBands = 1 + moves.size() % 5;
  using platform::Vectors;
  for (const Vectors path : {Vectors::plain, Vectors::avx2, Vectors::avx512}) {
    if (!vectorsRun(path)) continue;
    forceKernels(blindwalkKernels, path);
    for (const int setting : {0, 1, 2, 3}) {
      if (setting == 2 && path < Vectors::avx2) continue;
      const bool singleWalks = setting == 1;
      WalkOptions options;
      options.someStartsAlone = singleWalks;
      setPairBandLines(setting == 2 ? smallBands : 0);
      leastRunMoves = setting == 3 ? 2 : 0;
      const bool fast = everyWalkEndsOnExit(stored, moves, options);
      if (fast != plain) {
        std::fprintf(stderr,
                     "engines disagree: all starts at once %d, one by one %d (%s, single walks %d, bands %d, runs %d)\n",
                     fast, plain, vectorsName(path), singleWalks, setting == 2, setting == 3);
        std::abort();
      }
      if (plain) continue;
      const Cell start = failingStart(stored, moves, options);
      if (start != firstToFail) {
        std::fprintf(stderr, "failingStart (%d, %d), the first failing start (%d, %d)\n", start.first, start.second,
                     firstToFail.first, firstToFail.second);
        std::abort();
      }
    }
  }
  setPairBandLines(0);
  leastRunMoves = 0;
  unforceKernels(blindwalkKernels);
  return 0;
}
