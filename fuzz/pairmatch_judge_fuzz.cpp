// Judges one test in-process: "<input>~~<answer>~~<output>". Beyond running
// clean under the sanitizers:
// - the verdict is one "%2d - %s" line, never an acceptance when the answer
//   holds no number, and its explanation is short plain ASCII, empty exactly
//   when the answer is accepted;
// - files read from memory files with a descriptor (regular files, whose
//   size the reader asks) and from streams over memory give the same verdict
//   and explanation, and so does a second run after another test has filled
//   the buffers with other bytes;
// - the reader gives every file's numbers and first failure (its whole
//   token, up to the limit) as the plain rules do, with the AVX2 (where the
//   processor runs it), the SSE2 and the plain block classification, from
//   streams over memory and, on one input in four, from memory files with a
//   descriptor;
// - the verdict and explanation stay with the SSE2 and the plain block
//   classification, and when every file reaches across a reading-chunk
//   edge, from streams and from memory files.
#include "checker.h"
#include "forced_kernels.h"
#include "fuzz_input.h"
#include "pairmatch_plain_reading.h"
#include "reading.h"
#include "block_scan.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const Verdict& verdict) {
  std::fprintf(stderr, "%s: \"%s\" / \"%s\"\n", what, nativeLine(verdict).c_str(), verdict.explanation.c_str());
  std::abort();
}

// A stream over a memory file with a descriptor: a regular file, with a size.
fuzz::MemoryFile regularFile(const std::string& text) {
  const int fd = memfd_create("pairmatch_fuzz", 0);
  if (fd < 0) std::abort();
  if (!text.empty() && write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
  if (lseek(fd, 0, SEEK_SET) != 0) std::abort();
  return fuzz::MemoryFile(fdopen(fd, "r"));
}

Verdict judge(std::vector<std::string>& pieces, bool regular) {
  std::vector<fuzz::MemoryFile> files;
  for (std::string& piece : pieces) {
    files.push_back(regular ? regularFile(piece) : fuzz::memoryFile(piece));
    if (!files.back()) std::abort();
  }
  return judgeStreams("10", files[0].get(), files[1].get(), files[2].get());
}

bool same(const Verdict& a, const Verdict& b) {
  return a.outcome == b.outcome && a.score == b.score && a.reason == b.reason && a.explanation == b.explanation;
}

// Every number of the file and its first failure, through the product's reader.
void checkReading(std::string& text, bool regular) {
  const fuzz::MemoryFile file = regular ? regularFile(text) : fuzz::memoryFile(text);
  Reader in;
  if (!file || !startReader(in, file.get())) std::abort();
  const PlainRead plain = plainRead(text);
  int numbers[97];
  std::size_t at = 0;
  for (int round = 0;; ++round) {
    const int wanted = round % 3 == 0 ? 1 : 1 + round % 97;  // alone and in runs of every length
    const int got = wanted == 1 ? (readInt(in, numbers[0]) ? 1 : 0) : readInts(in, numbers, wanted);
    for (int k = 0; k < got; ++k, ++at) {
      if (at >= plain.values.size() || numbers[k] != plain.values[at]) {
        std::fprintf(stderr, "number %zu: read %d, the plain rules give %s\n", at, numbers[k],
                     at < plain.values.size() ? std::to_string(plain.values[at]).c_str() : "none");
        std::abort();
      }
    }
    if (got < wanted) break;
  }
  if (at != plain.values.size() || !sameFault(in.fault, plain)) {
    std::fprintf(stderr, "read %zu numbers of %zu, failure kind %d \"%s\", plain kind %d \"%s\"\n", at,
                 plain.values.size(), static_cast<int>(in.fault.kind), in.fault.token.c_str(),
                 static_cast<int>(plain.fault), plain.token.c_str());
    std::abort();
  }
}

// `text` behind blanks that put a 64 KiB edge, a multiple of the reading
// chunk, `cut` bytes into it: blanks in front change no verdict.
std::string acrossChunkEdge(const std::string& text, std::size_t cut) {
  constexpr std::size_t edge = 64 * 1024;
  return std::string(edge - cut % edge, ' ') + text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces = fuzz::splitInput(data, size, 3);
  const Verdict verdict = judge(pieces, false);

  const std::string line = nativeLine(verdict);
  const std::size_t dash = line.find(" - ");
  if (line.size() < 5 || line.find('\n') != std::string::npos || dash == std::string::npos || dash < 2) {
    fault("not one verdict line", verdict);
  }
  const bool answerHasNumber = pieces[1].find_first_of("0123456789") != std::string::npos;
  if (!answerHasNumber && line != " 0 - Failed to read answer!" && line != " 0 - Invalid input file!") {
    fault("an answer without a number was not refused", verdict);
  }
  if (verdict.explanation.size() > 300) fault("explanation too long", verdict);
  for (const char c : verdict.explanation) {
    if (c < 0x20 || c > 0x7e) fault("explanation not printable ASCII", verdict);
  }
  if (verdict.explanation.empty() != (verdict.outcome == Outcome::accepted)) {
    fault("an explanation for an acceptance, or none for anything else", verdict);
  }

  if (!same(judge(pieces, true), verdict)) fault("verdict changed when the files are memory files", verdict);
  // Memory files cost system calls: they are read on one input in four.
  const bool regularToo = fuzz::checksum(pieces[2]) % 4 == 1;
  using platform::Vectors;
  for (const Vectors scan : {Vectors::avx2, Vectors::sse2, Vectors::plain}) {
    forceKernels(reading::blockKernels, scan);
    for (std::string& piece : pieces) {
      checkReading(piece, false);
      if (regularToo) checkReading(piece, true);
    }
  }
  const bool plainVerdictSame = same(judge(pieces, false), verdict);
  forceKernels(reading::blockKernels, Vectors::sse2);
  const bool sse2VerdictSame = same(judge(pieces, false), verdict);
  unforceKernels(reading::blockKernels);
  if (!plainVerdictSame) fault("verdict changed with the plain block classification", verdict);
  if (!sse2VerdictSame) fault("verdict changed with the SSE2 block classification", verdict);

  // Another test in between leaves its bytes in whatever buffers are reused.
  std::vector<std::string> other = {std::string(3000, '7'), "99999999", std::string(5000, '1')};
  for (std::size_t i = 0; i < 600; ++i) other[2][i * 8] = ' ';
  judge(other, false);
  if (!same(judge(pieces, false), verdict)) fault("verdict changed on a second run", verdict);

  if (!fuzz::padThisOne(data, size)) return 0;
  for (std::string& piece : pieces) piece = acrossChunkEdge(piece, fuzz::cutInside(piece));
  // Blanks in front change nothing, not even the token an explanation shows.
  // Memory files this long are read in more than one chunk.
  for (const bool regular : {false, true}) {
    if (!same(judge(pieces, regular), verdict)) {
      fault(regular ? "verdict changed when the files are long memory files"
                   : "verdict changed when the files cross a chunk edge",
            verdict);
    }
  }
  return 0;
}
