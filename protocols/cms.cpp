// CMS's checker manager of a Batch (or BatchAndOutput) task. CMS reads the
// first line of standard output as the outcome and shows the first line of
// standard error to contestants; of the later stderr lines it takes those
// starting "ADMIN_MESSAGE:" as a message for admins and logs any other as an
// unknown command. A non-zero exit is an evaluation failure that it retries
// rather than scoring: the right end for a jury-side fault.
#include "frontends.h"
#include "message.h"
#include "protocols.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr const char* cmsOutperformedNote =
    "The answer scores in full (1.0), but the jury's answer is not optimal: the test needs fixing.";

}  // namespace

int cmsReport(const CheckerProgram& program, const Verdict& verdict) {
  constexpr int evaluationFailure = 1;
  const std::string jury = juryMessage(verdict, cmsOutperformedNote);
  if (verdict.outcome == Outcome::juryFault) {
    // CMS reads no stream of a failed evaluation: this is for the worker's logs.
    std::fprintf(stderr, "%s\n", jury.c_str());
    return evaluationFailure;
  }
  const bool full = verdict.outcome == Outcome::accepted || verdict.outcome == Outcome::outperformed;
  const std::string contestant =
      oneLine(program.contestantLine != nullptr ? program.contestantLine(verdict) : verdict.reason);
  if (!writeAll(stdout, full ? "1.0\n" : "0.0\n")) {
    // An outcome that CMS cannot read must not become a score: fail the evaluation.
    reportLostWrite(program.name, "the outcome on standard output", errno, jury);
    return evaluationFailure;
  }
  std::fprintf(stderr, "%s\nADMIN_MESSAGE: %s\n", contestant.c_str(), jury.c_str());
  return 0;
}
