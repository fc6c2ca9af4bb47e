// Judges one maze and one answer in-process: "<maze>~~<answer>". Whatever the
// bytes, checkMoves must return without a crash, a leak or undefined
// behaviour, and give the same result when both files reach across an edge
// of the reading chunks.
#include "fuzz_input.h"
#include "moves.h"

#include <cstdlib>

namespace {

bool judge(std::string& mazeText, std::string& answerText) {
  const fuzz::MemoryFile maze = fuzz::memoryFile(mazeText);
  const fuzz::MemoryFile answer = fuzz::memoryFile(answerText);
  if (!maze || !answer) std::abort();
  return checkMoves(maze.get(), answer.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 2);
  const bool accepted = judge(pieces[0], pieces[1]);
  if (!fuzz::padThisOne(data, size)) return 0;
  std::string maze = fuzz::acrossChunkEdge(pieces[0], fuzz::cutInside(pieces[0]));
  std::string answer = fuzz::acrossChunkEdge(pieces[1], fuzz::cutInside(pieces[1]));
  if (judge(maze, answer) != accepted) {
    std::fprintf(stderr, "verdict changed when the files cross a chunk edge\n");
    std::abort();
  }
  return 0;
}
