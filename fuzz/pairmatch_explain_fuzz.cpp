// Judges one test in-process, "<input>~~<answer>~~<output>", and builds the
// jury's message as the protocols other than the native one do: whatever
// the bytes, the explanation is short printable ASCII (the contestant's bytes
// escaped), and the message starts with the native line's reason.
#include "checker.h"
#include "fuzz_input.h"
#include "message.h"

#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 3);
  const fuzz::MemoryFile input = fuzz::memoryFile(pieces[0]);
  const fuzz::MemoryFile answer = fuzz::memoryFile(pieces[1]);
  const fuzz::MemoryFile output = fuzz::memoryFile(pieces[2]);
  if (!input || !answer || !output) std::abort();
  const Verdict verdict = judgeStreams("10", input.get(), answer.get(), output.get());

  // Cut or masked by oneLine, a fault in the explanation would go unseen.
  if (verdict.explanation.size() > maxMessageLength / 2) fault("explanation too long", verdict.explanation);
  for (const char c : verdict.explanation) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
      fault("unprintable byte in the explanation", verdict.explanation);
    }
  }
  const std::string reason = reasonOf(verdict);
  if (reason.empty()) fault("no reason in the native line", verdict.line);
  if (!juryMessage(verdict).starts_with(reason)) fault("the jury's message lost the reason", juryMessage(verdict));
  return 0;
}
