// Entry of the maze checker: every verdict of blindwalk is decided here. The
// native call writes its line into "report"; the calls of other judging
// systems go through the protocols library's front-ends.
// C stdio rather than iostreams: a tiny test should cost no more than
// starting the process.
#include "explain.h"
#include "message.h"
#include "moves.h"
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
Verdict judge(const std::string& scoreText, const char* inputPath, const char* outputPath, bool explain) {
  std::FILE* fin = std::fopen(inputPath, "r");
  std::FILE* user_out = outputPath != nullptr ? std::fopen(outputPath, "r") : stdin;
  const bool haveInput = readable(fin);
  const bool haveOutput = readable(user_out);
  Verdict verdict;
  if (!haveInput) {
    verdict = {Outcome::juryFault, "0 - Missing input file", ""};
  } else if (!haveOutput) {
    verdict = {Outcome::wrongAnswer, "0 - Missing user's output file", ""};
  } else {
    std::string answer;
    const MovesResult result = judgeMoves(fin, user_out, answer);
    if (result == MovesResult::accepted) {
      verdict = {Outcome::accepted, scoreText + " - AC", ""};
    } else {
      verdict = {Outcome::wrongAnswer, "0 - WA", explain ? explainRejection(result, answer) : ""};
    }
  }
  if (fin != nullptr) std::fclose(fin);
  if (user_out != nullptr && user_out != stdin) std::fclose(user_out);
  return verdict;
}

// The other protocols carry no score: the judging system gives the points.
Verdict judgeForProtocol(const TestFiles& files) { return judge("1", files.input, files.output, true); }

// CMS shows this line to contestants: its stock texts for the plain verdicts.
std::string contestantLine(const Verdict& verdict) {
  if (verdict.outcome == Outcome::accepted) return "translate:success";
  if (verdict.line == "0 - WA") return "translate:wrong";
  return reasonOf(verdict);
}

constexpr CheckerProgram program{.name = "blindwalk",
                                 .nativeArguments = "<score> <input> <output>",
                                 .judge = judgeForProtocol,
                                 .contestantLine = contestantLine};

void writeVerdict(std::FILE* report, const std::string& line) {
  bool written = report != nullptr && std::fputs((line + "\n").c_str(), report) >= 0 && std::fflush(report) == 0;
  if (report != nullptr && std::fclose(report) != 0) written = false;
  if (!written) std::fprintf(stderr, "blindwalk: could not write \"report\"; verdict: %s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (isInformationCall(argc, argv)) return printInformation(program, argc, argv);
  if (isProtocolCall(argc, argv)) return runProtocol(program, argc, argv);
  // Native: "report" exists (empty) before anything else is looked at.
  std::FILE* const report = std::fopen("report", "w");
  if (argc < 4) {
    const std::string usage = "Usage: blindwalk <score> <input> <output>";
    std::fprintf(stderr, "%s\n", usage.c_str());
    writeVerdict(report, "0 - " + usage);
    return 0;
  }
  writeVerdict(report, judge(argv[1], argv[2], argv[3], false).line);
  return 0;
}
