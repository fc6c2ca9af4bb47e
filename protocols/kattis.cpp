// Kattis problem format, as DOMjudge, Kattis, problemtools and BAPCtools run
// it. Standard output has no meaning there (in interactive problems it goes
// to the submission), so nothing is ever written to it.
#include "frontends.h"
#include "message.h"
#include "protocols.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr int accepted = 42;
constexpr int rejected = 43;
constexpr int judgeError = 1;

int exitStatus(Outcome outcome) {
  switch (outcome) {
    case Outcome::accepted:
    case Outcome::outperformed: return accepted;
    case Outcome::wrongAnswer:
    case Outcome::wrongFormat: return rejected;
    case Outcome::juryFault: break;
  }
  return judgeError;
}

constexpr const char* kattisOutperformedNote =
    "The answer is accepted (exit 42), but the jury's answer is not optimal: the test needs fixing.";

}  // namespace

int kattisReport(const CheckerProgram& program, const Verdict& verdict, const std::string& feedbackDir, bool image) {
  const std::string message = juryMessage(verdict, kattisOutperformedNote);
  // The message is for the jury only: never teammessage.txt, never a score file.
  // A jury-side fault also goes to standard error, which the jury sees too.
  bool toStandardError = verdict.outcome == Outcome::juryFault;
  if (feedbackDir.empty()) {
    toStandardError = true;
  } else {
    const std::string folder = feedbackDir + (feedbackDir.back() == '/' ? "" : "/");
    const std::string path = folder + "judgemessage.txt";
    // The message's first line stands alone, as judges show a message's start.
    if (!writeFile(path, message + "\n" + verdict.picture)) {
      reportLostWrite(program.name, quoted(path), errno, message);
      toStandardError = false;  // it is there already
    }
    // Graphical feedback for the judges; the verdict does not depend on it.
    const std::string imagePath = folder + "judgeimage.svg";
    if (image && !verdict.image.empty() && !writeFile(imagePath, verdict.image)) {
      reportLostWrite(program.name, quoted(imagePath), errno, message);
    }
  }
  if (toStandardError) std::fprintf(stderr, "%s: %s\n", program.name, message.c_str());
  return exitStatus(verdict.outcome);
}
