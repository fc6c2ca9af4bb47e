// Judges one test in-process: "<input>~~<answer>~~<output>". Beyond running
// clean under the sanitizers, the verdict must be one "%2d - %s" line, never
// an acceptance when the answer holds no number, and the same after another
// test has filled the reading buffers with other bytes, and when every file
// reaches across an edge of the reading chunks.
#include "checker.h"
#include "fuzz_input.h"

#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const std::string& verdict) {
  std::fprintf(stderr, "%s: \"%s\"\n", what, verdict.c_str());
  std::abort();
}

std::string judge(std::vector<std::string>& pieces) {
  const fuzz::MemoryFile input = fuzz::memoryFile(pieces[0]);
  const fuzz::MemoryFile answer = fuzz::memoryFile(pieces[1]);
  const fuzz::MemoryFile output = fuzz::memoryFile(pieces[2]);
  if (!input || !answer || !output) std::abort();
  return judgeStreams("10", input.get(), answer.get(), output.get()).line + "\n";
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 3);
  const std::string verdict = judge(pieces);

  const std::size_t dash = verdict.find(" - ");
  if (verdict.size() < 6 || verdict.back() != '\n' || verdict.find('\n') != verdict.size() - 1 ||
      dash == std::string::npos || dash < 2) {
    fault("not one verdict line", verdict);
  }
  const bool answerHasNumber = pieces[1].find_first_of("0123456789") != std::string::npos;
  if (!answerHasNumber && verdict != " 0 - Failed to read answer!\n" && verdict != " 0 - Invalid input file!\n") {
    fault("an answer without a number was not refused", verdict);
  }

  // Another test in between leaves its bytes in whatever buffers are reused.
  std::vector<std::string> other = {std::string(3000, '7'), "99999999", std::string(5000, '1')};
  for (std::size_t i = 0; i < 600; ++i) other[2][i * 8] = ' ';
  judge(other);
  if (judge(pieces) != verdict) fault("verdict changed on a second run", verdict);
  if (!fuzz::padThisOne(data, size)) return 0;
  for (std::string& piece : pieces) piece = fuzz::acrossChunkEdge(piece, fuzz::cutInside(piece));
  if (judge(pieces) != verdict) fault("verdict changed when the files cross a chunk edge", verdict);
  return 0;
}
