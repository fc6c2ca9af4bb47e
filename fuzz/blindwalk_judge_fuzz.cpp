// Judges one maze and one answer in-process: "<maze>~~<answer>". Whatever the
// bytes, checkMoves must return without a crash, a leak or undefined
// behaviour, give the same result with a few walks before the fill as after
// it, and the same when both files reach across an edge
// of the reading chunks, and across an edge of the mapped windows when they
// are regular files. Every row scan the processor has must store the same
// maze as the others.
#include "forced_kernels.h"
#include "fuzz_input.h"
#include "judge_calls.h"
#include "kernels.h"
#include "mapping_guard.h"
#include "maze.h"
#include "moves.h"

#include <cstdlib>
#include <tuple>

namespace {

// All that reading the maze leaves behind.
using StoredMaze = std::tuple<std::int32_t, std::int32_t, std::uint64_t, std::int32_t, Cell, std::vector<Word>,
                              std::vector<Word>, std::vector<Word>, std::vector<std::tuple<std::int32_t, std::int32_t, std::uint64_t>>>;

StoredMaze readWith(platform::Vectors scan, std::string& mazeText) {
  forceKernels(blindwalkKernels, scan);
  const fuzz::MemoryFile maze = fuzz::memoryFile(mazeText);
  if (!maze) std::abort();
  const Maze m = readMaze(maze.get());
  unforceKernels(blindwalkKernels);
  std::vector<std::tuple<std::int32_t, std::int32_t, std::uint64_t>> runs;
  for (const RowRun& run : m.rowRuns) runs.emplace_back(run.firstRow, run.length, run.firstCell);
  return {m.rows, m.cols, m.storedCells, m.storedRows, m.firstPlus, m.openBits, m.plusBits, m.startBits, runs};
}

void sameUnderEveryScan(std::string& mazeText) {
  using platform::Vectors;
  const StoredMaze bytewise = readWith(Vectors::plain, mazeText);
  for (const Vectors scan : {Vectors::sse2, Vectors::avx2}) {
    if (vectorsRun(scan) && readWith(scan, mazeText) != bytewise) {
      std::fprintf(stderr, "the %s row scan stores another maze than the scan a byte at a time\n", vectorsName(scan));
      std::abort();
    }
  }
}

bool judge(std::string& mazeText, std::string& answerText) {
  const fuzz::MemoryFile maze = fuzz::memoryFile(mazeText);
  const fuzz::MemoryFile answer = fuzz::memoryFile(answerText);
  if (!maze || !answer) std::abort();
  const bool walksFirst = checkMoves(maze.get(), answer.get(), JudgeOrder::walksFirst);
  std::rewind(maze.get());
  std::rewind(answer.get());
  if (checkMoves(maze.get(), answer.get(), JudgeOrder::rulesInOrder) != walksFirst) {
    std::fprintf(stderr, "verdict changed with the walks before the fill\n");
    std::abort();
  }
  return walksFirst;
}

// A regular file holding `text`, which the checker maps rather than reads.
fuzz::MemoryFile regularFile(const std::string& text) {
  fuzz::MemoryFile file(std::tmpfile());
  if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) std::abort();
  std::rewind(file.get());
  return file;
}

// The mapped windows are 64 KiB, then 256 KiB: the second edge lies 320 KiB in.
std::string acrossWindowEdge(const std::string& acrossChunk) { return std::string(64 * 1024, ' ') + acrossChunk; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 2);
  const bool accepted = judge(pieces[0], pieces[1]);
  sameUnderEveryScan(pieces[0]);
  if (!fuzz::padThisOne(data, size)) return 0;
  std::string maze = fuzz::acrossChunkEdge(pieces[0], fuzz::cutInside(pieces[0]));
  sameUnderEveryScan(maze);
  std::string answer = fuzz::acrossChunkEdge(pieces[1], fuzz::cutInside(pieces[1]));
  if (judge(maze, answer) != accepted) {
    std::fprintf(stderr, "verdict changed when the files cross a chunk edge\n");
    std::abort();
  }
  const fuzz::MemoryFile mappedMaze = regularFile(acrossWindowEdge(maze));
  const fuzz::MemoryFile mappedAnswer = regularFile(acrossWindowEdge(answer));
  // Files this small are read rather than mapped, unless told otherwise.
  mapFilesFrom(1);
  const bool mappedAccepted = checkMoves(mappedMaze.get(), mappedAnswer.get());
  mapFilesFrom(0);
  if (mappedAccepted != accepted) {
    std::fprintf(stderr, "verdict changed when the files are mapped across a window edge\n");
    std::abort();
  }
  return 0;
}
