// Entry of the maze checker: its verdicts on a test are decided here (the
// usage and out-of-memory verdicts of every protocol in protocols.cpp). The
// native call writes its line into "report" through NativeReport; the calls
// of other judging systems go through the protocols library's front-ends.
// C stdio rather than iostreams: a tiny test should cost no more than
// starting the process.
#include "explain.h"
#include "message.h"
#include "moves.h"
#include "native.h"
#include "protocols.h"
#include "standard_streams.h"
#include "test_check.h"
#include "walk_svg.h"

#include <cstdio>
#include <cstring>
#include <new>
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
  std::FILE* user_out = files.output != nullptr ? std::fopen(files.output, "rb") : platform::standardInput();
  const bool haveInput = readable(fin);
  const bool haveOutput = readable(user_out);
  Verdict verdict;
  if (!haveInput) {
    const std::string why = explain ? unreadableFile("the input file", files.input) : "";
    verdict = {Outcome::juryFault, "0", "Missing input file", why};
  } else if (!haveOutput) {
    verdict = {Outcome::wrongAnswer, "0", "Missing user's output file", ""};
  } else {
    // Without an explanation only accepted or not matters: a walk failing early
    // skips the fill; an explanation names the first rule broken.
    const Judging judging = judgeMoves(fin, user_out, explain ? JudgeOrder::rulesInOrder : JudgeOrder::walksFirst);
    if (judging.result == MovesResult::accepted) {
      verdict = {Outcome::accepted, scoreText, "AC", ""};
    } else {
      verdict = {Outcome::wrongAnswer, "0", "WA", ""};
      if (explain) {
        const RejectionShown shown = showRejection(judging);
        verdict.explanation = shown.explanation;
        if (shown.pictured) {
          verdict.picture = pictureText(shown.picture);
          verdict.image = pictureSvg(shown.picture, juryMessage(verdict, ""));
        }
      }
    }
  }
  if (fin != nullptr) std::fclose(fin);
  if (user_out != nullptr && user_out != platform::standardInput()) std::fclose(user_out);
  return verdict;
}

// CMS shows this line to contestants: its stock texts for the plain verdicts.
std::string contestantLine(const Verdict& verdict) {
  if (verdict.outcome == Outcome::accepted) return "translate:success";
  if (verdict.reason == "WA") return "translate:wrong";
  return verdict.reason;
}

bool ownMode(int argc, char** argv, int& status);

const CheckerProgram program{"blindwalk", "<score> <input> <output>", "0", judge, contestantLine,
                             "--explain <input> <output> [--svg <file>] | --check-tests <input>...", ownMode};

// For the organiser's terminal: a test judged as the native call judges it,
// the verdict, the words and the picture on standard output; with --svg the
// image into a file. Exit 0 accepted, 1 rejected, 2 a fault on the jury's side.
int explainCall(int argc, char** argv) {
  const char* svgFile = nullptr;
  if (argc == 6 && std::strcmp(argv[4], "--svg") == 0) svgFile = argv[5];
  if (argc != 4 && svgFile == nullptr) {
    std::fprintf(stderr, "Usage: blindwalk --explain <input> <output> [--svg <file>]\n");
    return 2;
  }
  TestFiles files;
  files.input = argv[2];
  files.output = argv[3];
  const Verdict verdict = judgeTest(program, "1", files, true);
  if (!writeAll(stdout, juryMessage(verdict, "") + "\n" + verdict.picture)) return 2;
  if (svgFile != nullptr && !verdict.image.empty() && !writeFile(svgFile, verdict.image)) {
    std::fprintf(stderr, "blindwalk: could not write %s\n", quoted(svgFile).c_str());
    return 2;
  }
  if (verdict.outcome == Outcome::accepted) return 0;
  return verdict.outcome == Outcome::juryFault ? 2 : 1;
}

// Each maze file described as judging reads it; exit 1 when one of them
// could not be judged at all (the jury-side fault "Missing input file").
int checkTestsCall(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: blindwalk --check-tests <input>...\n");
    return 2;
  }
  bool faults = false;
  for (int i = 2; i < argc; ++i) {
    std::string text = std::string(argv[i]) + ":\n";
    std::FILE* fin = std::fopen(argv[i], "rb");
    if (!readable(fin)) {
      text += "  jury-side fault: Missing input file (it cannot be opened or read)\n";
      faults = true;
    } else {
      try {
        text += describeMaze(fin);
      } catch (const std::bad_alloc&) {
        text += "  jury-side fault: Checker out of memory (run it with a higher memory limit)\n";
        faults = true;
      }
    }
    if (fin != nullptr) std::fclose(fin);
    if (!writeAll(stdout, text)) return 2;
  }
  return faults ? 1 : 0;
}

// --explain and --check-tests, the organiser's own calls.
bool ownMode(int argc, char** argv, int& status) {
  if (argc < 2) return false;
  if (std::strcmp(argv[1], "--explain") == 0) {
    status = explainCall(argc, argv);
  } else if (std::strcmp(argv[1], "--check-tests") == 0) {
    status = checkTestsCall(argc, argv);
  } else {
    return false;
  }
  return true;
}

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
