// Judges one maze and one answer in-process: "<maze>~~<answer>". Whatever the
// bytes, checkMoves must return without a crash, a leak or undefined behaviour.
#include "fuzz_input.h"
#include "moves.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parts = fuzz::splitInput(data, size, 2);
  const fuzz::MemoryFile maze = fuzz::memoryFile(parts[0]);
  const fuzz::MemoryFile answer = fuzz::memoryFile(parts[1]);
  if (!maze || !answer) return 0;
  checkMoves(maze.get(), answer.get());
  return 0;
}
