// The all-starts walk engine against walking each free cell on its own:
// "<maze>~~<moves>", the moves taken byte for byte (stray letters included).
// Any disagreement aborts.
#include "fuzz_input.h"
#include "maze.h"
#include "moves.h"
#include "walk_all.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 2);
  const fuzz::MemoryFile maze = fuzz::memoryFile(pieces[0]);
  if (!maze) return 0;
  std::string& moves = pieces[1];
  // Longer answers are rejected before any walk.
  if (moves.size() > maxAnswerLength) moves.resize(maxAnswerLength);
  initDirections();
  readMaze(maze.get());
  if (!buildReachability()) return 0;
  const bool fast = everyWalkEndsOnExit(moves);
  const bool plain = everyWalkEndsOnExitOneByOne(moves);
  if (fast != plain) {
    std::fprintf(stderr, "engines disagree: all starts at once %d, one by one %d\n", fast, plain);
    std::abort();
  }
  return 0;
}
