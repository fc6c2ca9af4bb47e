// Entry of the maze checker: arguments in, one verdict line in "report".
// C stdio rather than iostreams: a tiny test should cost no more than
// starting the process.
#include "moves.h"

#include <cstdio>
#include <string>

namespace {

// Created before main runs, so "report" exists (empty) whatever happens next.
std::FILE* const report = std::fopen("report", "w");

void writeVerdict(const std::string& line) {
  const bool written = report != nullptr && std::fputs((line + "\n").c_str(), report) >= 0 &&
                       std::fflush(report) == 0;
  if (!written) std::fprintf(stderr, "blindwalk: could not write \"report\"; verdict: %s\n", line.c_str());
}

// A path that opens but cannot be read (a folder, say) counts as missing.
bool readable(std::FILE* file) {
  if (file == nullptr) return false;
  const int first = std::fgetc(file);
  if (first == EOF) return !std::ferror(file);
  std::ungetc(first, file);
  return true;
}

void judge(const char* scoreText, const char* inputPath, const char* outputPath) {
  std::FILE* fin = std::fopen(inputPath, "r");
  std::FILE* user_out = std::fopen(outputPath, "r");
  const bool haveInput = readable(fin);
  const bool haveOutput = readable(user_out);
  if (!haveInput) {
    writeVerdict("0 - Missing input file");
  } else if (!haveOutput) {
    writeVerdict("0 - Missing user's output file");
  } else if (checkMoves(fin, user_out)) {
    writeVerdict(std::string(scoreText) + " - AC");
  } else {
    writeVerdict("0 - WA");
  }
  if (fin != nullptr) std::fclose(fin);
  if (user_out != nullptr) std::fclose(user_out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    const std::string usage = "Usage: blindwalk <score> <input> <output>";
    std::fprintf(stderr, "%s\n", usage.c_str());
    writeVerdict("0 - " + usage);
    return 0;
  }
  judge(argv[1], argv[2], argv[3]);
  return 0;
}
