// One whole-process run of a program in a fresh working directory, timed
// from outside: what the benchmark drivers measure.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct Run {
  double seconds = 0;
  double peakMiB = 0;
  bool exitedCleanly = false;  // status 0
  int status = -1;             // the exit status; -1 after a signal
  std::string report;
};

// Runs `command` (the program first: a path, or a name found on PATH such as
// wine) in `runDir`, made afresh and removed afterwards, with the standard
// streams on /dev/null. The time is from the fork to the end of wait4, the
// peak memory ru_maxrss; "report" is what the run left there. With `input`,
// standard input is that file and the report is the first line of
// feedback/judgemessage.txt (the words; a picture may follow), as for a
// Kattis call.
Run runCommand(const std::vector<std::string>& command, const std::filesystem::path& runDir,
               const std::string& input = "");

std::string readFile(const std::filesystem::path& path);

double median(std::vector<double> values);

// A time as a table shows it: "1.23 s", "4.56 ms" or "789 us".
std::string duration(double seconds);

}  // namespace bench
