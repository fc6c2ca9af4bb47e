// One front-end per judging system: each turns a verdict into that system's
// files, streams and exit status, and returns the status. The native one is
// NativeReport (native.h).
#pragma once

#include "verdict.h"

#include <string>

struct CheckerProgram;

// Kattis problem format (DOMjudge, Kattis, problemtools, BAPCtools): exit 42
// or 43, the message in judgemessage.txt of `feedbackDir`; a jury-side fault
// exits 1. With an empty `feedbackDir` (a wrong call) the message goes to
// standard error only. The verdict's picture follows the message; its image
// becomes judgeimage.svg when `image` is set.
int kattisReport(const CheckerProgram& program, const Verdict& verdict, const std::string& feedbackDir, bool image);

// testlib: exit 0, 1, 2 or 3; the message on standard error, or in
// `resultFile` when one is named, as testlib's XML when `xml` is set.
int testlibReport(const CheckerProgram& program, const Verdict& verdict, const char* resultFile, bool xml);

// CMS: the outcome on the first line of standard output, one line for the
// contestant on standard error, then the jury's message as an ADMIN_MESSAGE
// line; a jury-side fault exits 1 with no outcome.
int cmsReport(const CheckerProgram& program, const Verdict& verdict);
