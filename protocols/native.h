// The checkers' own protocol: one verdict line in the file "report" of the
// working directory, exit status 0.
#pragma once

#include "verdict.h"

#include <cstdio>

class NativeReport {
 public:
  // Creates or truncates "report" at once, so that it exists (empty) before
  // any file of the test is opened: a path naming "report" then reads empty.
  NativeReport();
  NativeReport(const NativeReport&) = delete;
  NativeReport& operator=(const NativeReport&) = delete;
  ~NativeReport();

  // Writes the verdict's line and closes "report". A line that does not
  // reach the file goes to standard error with the cause, "<program>: could
  // not write "report" (<cause>); verdict: <line>", so it is never lost
  // without a word.
  void write(const char* program, const Verdict& verdict);

 private:
  std::FILE* file_;
  int openError_;  // errno of a failed creation
};
