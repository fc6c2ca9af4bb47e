#include "test_check.h"

#include "checker.h"
#include "reading.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

std::string countText(long long value) { return std::to_string(value); }

// One group's level list as the file holds it: how many of the declared
// levels are there, and their range.
std::string levelList(Reader& in, int declared) {
  long long present = 0;
  int lowest = 0;
  int highest = 0;
  for (int level = 0; present < declared && readInt(in, level); ++present) {
    lowest = present == 0 ? level : std::min(lowest, level);
    highest = present == 0 ? level : std::max(highest, level);
  }
  std::string text = countText(declared) + (declared == 1 ? " player" : " players");
  if (present > 0) text += ", levels " + countText(lowest) + " to " + countText(highest);
  if (present < declared) {
    text += "; the file lists " + countText(present) + (present == 1 ? " level" : " levels") + ", the " +
            countText(declared - present) +
            " missing count as 0 (the input is malformed)";
  }
  return text;
}

// The header and the level lists, read by the checker's own reader.
std::string describeInput(std::FILE* file, int& n, int& m) {
  Reader in;
  if (!startReader(in, file)) return "";
  int d = 0;
  const bool header = readInt(in, n) && readInt(in, m) && readInt(in, d);
  std::string text = "  tolerance d: " + countText(d) + (header ? "" : " (the header is incomplete; what is missing reads as 0)") + "\n";
  text += "  group 1: " + levelList(in, n) + "\n";
  text += "  group 2: " + levelList(in, m) + "\n";
  return text;
}

}  // namespace

std::string describeJuryFiles(const char* inputPath, const char* answerPath, bool& fault) {
  std::string text = std::string(inputPath) + ", " + answerPath + ":\n";
  std::FILE* input = std::fopen(inputPath, "rb");
  std::FILE* answer = std::fopen(answerPath, "rb");
  // The checker itself decides: with no contestant's output, any verdict on
  // the jury's side comes first.
  const Verdict verdict = judgeStreams("1", input, answer, nullptr);
  fault = verdict.outcome == Outcome::juryFault;
  if (fault) {
    text += "  jury-side fault: " + verdict.reason + (verdict.explanation.empty() ? "" : " (" + verdict.explanation + ")") + "\n";
  } else {
    std::rewind(input);
    int n = 0;
    int m = 0;
    text += describeInput(input, n, m);
    std::rewind(answer);
    Reader in;
    int games = 0;
    if (startReader(in, answer) && readInt(in, games)) {
      text += "  the answer's number of games: " + countText(games) + "\n";
      // Judged, but no contestant can match such a count.
      if (games < 0 || games > std::min(n, m)) {
        text += "  note: no answer can hold " + countText(games) + " games of players 1.." + countText(n) + " and 1.." + countText(m) +
                "; check the answer\n";
      }
    }
  }
  if (input != nullptr) std::fclose(input);
  if (answer != nullptr) std::fclose(answer);
  return text;
}
