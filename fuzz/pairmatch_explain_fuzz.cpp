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
  const std::string reason = reasonOf(verdict);
  if (reason.empty()) fault("no reason in the native line", verdict.line);
  if (!juryMessage(verdict).starts_with(reason)) fault("the jury's message lost the reason", juryMessage(verdict));
  return 0;
}
