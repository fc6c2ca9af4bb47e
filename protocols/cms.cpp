// CMS's checker manager of a Batch task. CMS reads only the first lines of
// standard output and standard error, shows the stderr line to contestants,
// and takes a non-zero exit as an evaluation failure that it retries rather
// than scoring: the right end for a jury-side fault.
#include "frontends.h"
#include "message.h"
#include "protocols.h"

#include <cstdio>

int cmsReport(const CheckerProgram& program, const Verdict& verdict) {
  constexpr int evaluationFailure = 1;
  if (verdict.outcome == Outcome::juryFault) {
    std::fprintf(stderr, "%s\n", juryMessage(verdict).c_str());
    return evaluationFailure;
  }
  const bool full = verdict.outcome == Outcome::accepted || verdict.outcome == Outcome::outperformed;
  const std::string contestant = oneLine(program.contestantLine != nullptr ? program.contestantLine(verdict)
                                                                           : reasonOf(verdict));
  if (!writeAll(stdout, full ? "1.0\n" : "0.0\n")) {
    // An outcome that CMS cannot read must not become a score: fail the evaluation.
    reportLostWrite(program.name, "the outcome on standard output", juryMessage(verdict));
    return evaluationFailure;
  }
  std::fprintf(stderr, "%s\n", contestant.c_str());
  return 0;
}
