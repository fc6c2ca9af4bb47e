// Entry of the game-pairing checker:
//
//   pairmatch <max score> <input> <output> <answer>
//
// writes exactly one verdict line ("%2d - %s") into "report" in the working
// directory and exits with status 0; the calls of other judging systems go
// through the protocols library's front-ends. The judging is checker.h's.
#include "checker.h"
#include "message.h"
#include "native.h"
#include "protocols.h"
#include "standard_streams.h"
#include "test_check.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// Opened up front, read in the order input, answer, output, so the first
// file that fails is the one reported; process exit releases them. The jury
// learns which path failed, and why, where only the paths are known.
Verdict judgeFiles(const char* maxScoreText, const TestFiles& files, bool explain) {
  FILE* input = std::fopen(files.input, "rb");
  FILE* answer = std::fopen(files.answer, "rb");
  FILE* output = files.output != nullptr ? std::fopen(files.output, "rb") : platform::standardInput();
  Verdict verdict = judgeStreams(maxScoreText, input, answer, output, explain);
  if (explain && verdict.reason == "Failed to open input file!") {
    verdict.explanation = unreadableFile("the input file", files.input);
  } else if (explain && verdict.reason == "Failed to open answer file!") {
    verdict.explanation = unreadableFile("the answer file", files.answer);
  }
  return verdict;
}

bool ownMode(int argc, char** argv, int& status);

const CheckerProgram program{"pairmatch", "<max score> <input> <output> <answer>", " 0", judgeFiles, nullptr,
                             "--check-tests <input> <answer> [<input> <answer>...]", ownMode};

// Each pair of jury files described as judging reads them; exit 1 when the
// checker would judge one of them as a jury-side fault.
int checkTestsCall(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fputs("Usage: pairmatch --check-tests <input> <answer> [<input> <answer>...]\n", stderr);
    return 2;
  }
  bool faults = false;
  for (int i = 2; i + 1 < argc; i += 2) {
    bool fault = false;
    std::string text;
    try {
      text = describeJuryFiles(argv[i], argv[i + 1], fault);
    } catch (const std::bad_alloc&) {
      text = std::string(argv[i]) + ", " + argv[i + 1] + ":\n  jury-side fault: Checker out of memory\n";
      fault = true;
    }
    faults = faults || fault;
    if (!writeAll(stdout, text)) return 2;
  }
  return faults ? 1 : 0;
}

// --check-tests, the organiser's own call.
bool ownMode(int argc, char** argv, int& status) {
  if (argc < 2 || std::strcmp(argv[1], "--check-tests") != 0) return false;
  status = checkTestsCall(argc, argv);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  if (answeredUpFront(program, argc, argv, status)) return status;
  if (argc != 5) {
    // The usage goes to the console only: "report" is not created.
    const char* usage = "Usage: <max score> <input> <output> <answer>\n";
    if (!writeAll(stdout, usage)) std::fputs(usage, stderr);
    return 0;
  }
  // Created before the files are read, so a path naming "report" reads it empty.
  NativeReport report;
  TestFiles files;
  files.input = argv[2];
  files.answer = argv[4];
  files.output = argv[3];
  report.write(program.name, judgeTest(program, argv[1], files, false));
  return 0;
}
