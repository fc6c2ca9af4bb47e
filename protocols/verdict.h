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
  std::string score;        // the native line's points, as the program prints them ("10", " 0")
  std::string reason;       // the native line's text after " - "
  std::string explanation;  // why, for the jury; empty when the reason says it all
  // Where a rejection concerns a place, for protocols that carry more than a
  // line: text lines (each ending in a newline) and an SVG image of it.
  std::string picture{};
  std::string image{};
};

// The line the native protocol writes into "report", without its newline.
inline std::string nativeLine(const Verdict& verdict) { return verdict.score + " - " + verdict.reason; }
