// Judges one test in-process, "<input>~~<answer>~~<output>", and builds the
// jury's message as the protocols other than the native one do: whatever
// the bytes, the explanation is short printable ASCII (the contestant's bytes
// escaped), and the message starts with the native line's reason.
#include "checker.h"
#include "fuzz_input.h"
#include "fuzz_message.h"
#include "message.h"

#include <cstdlib>

using fuzz::fault;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 3);
  const fuzz::MemoryFile input = fuzz::memoryFile(pieces[0]);
  const fuzz::MemoryFile answer = fuzz::memoryFile(pieces[1]);
  const fuzz::MemoryFile output = fuzz::memoryFile(pieces[2]);
  if (!input || !answer || !output) std::abort();
  const Verdict verdict = judgeStreams("10", input.get(), answer.get(), output.get());

  fuzz::requireShortPrintable(verdict.explanation, maxMessageLength / 2);
  if (verdict.reason.empty()) fault("no reason in the native line", nativeLine(verdict));
  const std::string message = juryMessage(verdict, "");
  if (message.compare(0, verdict.reason.size(), verdict.reason) != 0) fault("the jury's message lost the reason", message);
  return 0;
}
