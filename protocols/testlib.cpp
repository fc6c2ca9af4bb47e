// testlib's conventions (Polygon, Codeforces and the many judges built on
// them): the verdict is the exit status, the message goes to standard error
// or, when the judge names one, into a result file, byte for byte as a
// testlib checker writes it.
#include "frontends.h"
#include "message.h"
#include "protocols.h"

#include <cerrno>
#include <cstdio>

// DMOJ's testlib bridge shows the checker's standard output, where a testlib
// checker writes nothing: built with this defined (init.yml's flags), the
// message goes to standard output as well.
#ifdef CHECKERS_TESTLIB_MESSAGE_ON_STDOUT
#define CHECKERS_TESTLIB_STDOUT_COPY true
#else
#define CHECKERS_TESTLIB_STDOUT_COPY false
#endif

namespace {

constexpr bool messageOnStandardOutput = CHECKERS_TESTLIB_STDOUT_COPY;

struct TestlibOutcome {
  int exitStatus;
  const char* prefix;     // how testlib opens a message on standard error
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

constexpr const char* testlibOutperformedNote =
    "Reported as a checker failure (exit 3): the jury's answer is not optimal, so the test needs fixing.";

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// What testlib puts in a result file: the bare message with no line end, or
// with -appes its XML, ending in one. The message is ASCII, so windows-1251
// holds it.
std::string resultFileContent(const TestlibOutcome& outcome, const std::string& message, bool xml) {
  if (!xml) return message;
  return std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"") + outcome.xmlName +
         "\">" + xmlEscaped(message) + "</result>\n";
}

}  // namespace

int testlibReport(const CheckerProgram& program, const Verdict& verdict, const char* resultFile, bool xml) {
  const TestlibOutcome outcome = testlibOutcome(verdict.outcome);
  const std::string message = juryMessage(verdict, testlibOutperformedNote);
  const std::string plain = std::string(outcome.prefix) + " " + message;
  if (messageOnStandardOutput) writeAll(stdout, message + "\n");
  if (resultFile == nullptr) {
    std::fprintf(stderr, "%s\n", plain.c_str());
  } else if (writeFile(resultFile, resultFileContent(outcome, message, xml))) {
    std::fputs("\nSee file to check exit message\n", stderr);
  } else {
    reportLostWrite(program.name, quoted(resultFile), errno, plain);
  }
  return outcome.exitStatus;
}
