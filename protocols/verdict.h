// What a checker decided about one test, before any judging system's
// convention turns it into files, streams and an exit status.
#pragma once

#include <string>

enum class Outcome {
  accepted,
  outperformed,  // valid and better than the jury's answer: the jury must look at the test
  wrongAnswer,
  wrongFormat,   // the contestant's output cannot be read as an answer
  juryFault,     // the judge's own files or call are at fault, not the contestant
};

struct Verdict {
  Outcome outcome = Outcome::juryFault;
  std::string line;         // the native verdict line, without its newline
  std::string explanation;  // why, for the jury; empty when the line says it all
};
