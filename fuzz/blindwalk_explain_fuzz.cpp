// Judges one maze and one answer in-process, "<maze>~~<answer>", and explains
// every rejection as the protocols other than the native one do. The
// explanation must exist exactly for a rejection, be short printable ASCII
// whatever bytes the answer holds, and never fall back to a vague text: the
// cell it names must really fail, for the reason it gives.
#include "explain.h"
#include "fuzz_input.h"
#include "fuzz_message.h"
#include "message.h"
#include "moves.h"

#include <cstdlib>

using fuzz::fault;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 2);
  const fuzz::MemoryFile maze = fuzz::memoryFile(pieces[0]);
  const fuzz::MemoryFile output = fuzz::memoryFile(pieces[1]);
  if (!maze || !output) std::abort();
  std::string answer;
  const MovesResult result = judgeMoves(maze.get(), output.get(), answer);
  const std::string explanation = explainRejection(result, answer);

  if ((result == MovesResult::accepted) != explanation.empty()) fault("explanation for the wrong results", explanation);
  fuzz::requireShortPrintable(explanation, 300);
  if (explanation.compare(0, 5, "some ") == 0 || explanation.find("but some ") != std::string::npos) {
    fault("the explanation found no cell to name", explanation);
  }
  if (result == MovesResult::accepted) return 0;
  // Made a sentence, but otherwise the explanation's own words.
  const Verdict verdict{Outcome::wrongAnswer, "0", "WA", explanation};
  const std::string message = juryMessage(verdict, "");
  if (message.compare(0, 4, "WA: ") != 0 || message.compare(5, explanation.size() - 1, explanation, 1) != 0 ||
      message.size() > explanation.size() + 5) {
    fault("the jury's message changed the explanation", message);
  }
  return 0;
}
