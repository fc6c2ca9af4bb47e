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

#include <cstdio>

namespace {

// Opened up front, read in the order input, answer, output, so the first
// file that fails is the one reported; process exit releases them.
Verdict judgeFiles(const char* maxScoreText, const TestFiles& files, bool) {
  FILE* input = std::fopen(files.input, "rb");
  FILE* answer = std::fopen(files.answer, "rb");
  FILE* output = files.output != nullptr ? std::fopen(files.output, "rb") : stdin;
  return judgeStreams(maxScoreText, input, answer, output);
}

const CheckerProgram program{"pairmatch", "<max score> <input> <output> <answer>", " 0", judgeFiles, nullptr};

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
