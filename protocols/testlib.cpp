// testlib's conventions (Polygon, Codeforces and the many judges built on
// them): the verdict is the exit status, the message goes to standard error
// or, when the judge names one, into a result file.
#include "frontends.h"
#include "message.h"
#include "protocols.h"

#include <cstdio>

namespace {

struct TestlibOutcome {
  int exitStatus;
  const char* prefix;     // how testlib opens a message
  const char* xmlName;    // the outcome attribute of the -appes file
};

TestlibOutcome testlibOutcome(Outcome outcome) {
  switch (outcome) {
    case Outcome::accepted: return {0, "ok", "accepted"};
    case Outcome::wrongAnswer: return {1, "wrong answer", "wrong-answer"};
    case Outcome::wrongFormat: return {2, "wrong output format", "presentation-error"};
    // testlib's convention: a contestant who beats the jury is the jury's problem.
    case Outcome::outperformed:
    case Outcome::juryFault: break;
  }
  return {3, "FAIL", "fail"};
}

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

int testlibReport(const CheckerProgram& program, const Verdict& verdict, const char* resultFile, bool xml) {
  const TestlibOutcome outcome = testlibOutcome(verdict.outcome);
  const std::string message = juryMessage(verdict);
  const std::string plain = std::string(outcome.prefix) + " " + message;
  bool lost = false;
  if (resultFile != nullptr) {
    std::string content;
    if (xml) {
      content = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<result outcome = \"";
      content += outcome.xmlName;
      content += "\">";
      content += xmlEscaped(message);
      content += "</result>\n";
    } else {
      content = plain + "\n";
    }
    lost = !writeFile(resultFile, content);
    if (lost) reportLostWrite(program.name, quoted(resultFile), plain);
  }
  // Standard error carries the message without a result file, and a jury-side fault always.
  if (!lost && (resultFile == nullptr || verdict.outcome == Outcome::juryFault)) {
    std::fprintf(stderr, "%s\n", plain.c_str());
  }
  return outcome.exitStatus;
}
