// Entry of the maze checker: every verdict of blindwalk is decided here. The
// native call writes its line into "report" through NativeReport; the calls
// of other judging systems go through the protocols library's front-ends.
// C stdio rather than iostreams: a tiny test should cost no more than
// starting the process.
#include "explain.h"
#include "moves.h"
#include "native.h"
#include "protocols.h"

#include <cstdio>
#include <string>

namespace {

// A path that opens but cannot be read (a folder, say) counts as missing.
bool readable(std::FILE* file) {
  if (file == nullptr) return false;
  const int first = std::fgetc(file);
  if (first == EOF) return !std::ferror(file);
  std::ungetc(first, file);
  return true;
}

// The verdict on one test. The explanation is computed only when asked for,
// so the native call costs nothing more than judging.
Verdict judge(const char* scoreText, const TestFiles& files, bool explain) {
  std::FILE* fin = std::fopen(files.input, "rb");
  std::FILE* user_out = files.output != nullptr ? std::fopen(files.output, "rb") : stdin;
  const bool haveInput = readable(fin);
  const bool haveOutput = readable(user_out);
  Verdict verdict;
  if (!haveInput) {
    verdict = {Outcome::juryFault, "0", "Missing input file", ""};
  } else if (!haveOutput) {
    verdict = {Outcome::wrongAnswer, "0", "Missing user's output file", ""};
  } else {
    std::string answer;
    // Without an explanation only accepted or not matters: early walks may skip the fill.
    const MovesResult result =
        judgeMoves(fin, user_out, answer, explain ? JudgeOrder::fillFirst : JudgeOrder::walksFirst);
    if (result == MovesResult::accepted) {
      verdict = {Outcome::accepted, scoreText, "AC", ""};
    } else {
      verdict = {Outcome::wrongAnswer, "0", "WA", explain ? explainRejection(result, answer) : ""};
    }
  }
  if (fin != nullptr) std::fclose(fin);
  if (user_out != nullptr && user_out != stdin) std::fclose(user_out);
  return verdict;
}

// CMS shows this line to contestants: its stock texts for the plain verdicts.
std::string contestantLine(const Verdict& verdict) {
  if (verdict.outcome == Outcome::accepted) return "translate:success";
  if (verdict.reason == "WA") return "translate:wrong";
  return verdict.reason;
}

const CheckerProgram program{"blindwalk", "<score> <input> <output>", "0", judge, contestantLine};

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  if (answeredUpFront(program, argc, argv, status)) return status;
  NativeReport report;
  if (argc < 4) {
    const std::string usage = "Usage: blindwalk <score> <input> <output>";
    std::fprintf(stderr, "%s\n", usage.c_str());
    report.write(program.name, {Outcome::juryFault, "0", usage, ""});
    return 0;
  }
  TestFiles files;
  files.input = argv[2];
  files.output = argv[3];
  report.write(program.name, judgeTest(program, argv[1], files, false));
  return 0;
}
