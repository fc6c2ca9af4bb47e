// What the checker makes of a jury's input and answer files, for organisers
// who check their tests before a contest: in words, off the judging path.
#pragma once

#include <string>

// Describes one test's input and answer as judging reads them: the group
// sizes, the tolerance, the level lists, the answer's count; a pair the
// checker would judge as a jury-side fault is named with the checker's own
// verdict and sets `fault`. Lines of text, each ending in a newline.
std::string describeJuryFiles(const char* inputPath, const char* answerPath, bool& fault);
