// Entry of the maze checker: arguments in, one verdict line in "report".
#include "moves.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

// Created before main runs, so "report" exists (empty) whatever happens next.
std::ofstream report("report");

void writeVerdict(const std::string& line) {
  if (report.is_open()) {
    report << line << '\n';
    report.flush();
  }
  if (!report.is_open() || !report) {
    std::cerr << "blindwalk: could not write \"report\"; verdict: " << line << '\n';
  }
}

// A path that opens but cannot be read (a folder, say) counts as missing.
bool readable(std::ifstream& file) {
  if (!file.is_open()) return false;
  file.peek();
  if (file.bad()) return false;
  file.clear();
  return true;
}

void judge(const char* scoreText, const char* inputPath, const char* outputPath) {
  std::ifstream fin(inputPath);
  std::ifstream user_out(outputPath);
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
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    const std::string usage = "Usage: blindwalk <score> <input> <output>";
    std::cerr << usage << '\n';
    writeVerdict("0 - " + usage);
    return 0;
  }
  judge(argv[1], argv[2], argv[3]);
  return 0;
}
