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
  std::string report;
};

// Runs `command` (the program first: a path, or a name found on PATH such as
// wine) in `runDir`, made afresh and removed afterwards, with the standard
// streams on /dev/null. The time is from the fork to the end of wait4, the
// peak memory ru_maxrss; "report" is what the run left there.
Run runCommand(const std::vector<std::string>& command, const std::filesystem::path& runDir);

std::string readFile(const std::filesystem::path& path);

double median(std::vector<double> values);

}  // namespace bench
