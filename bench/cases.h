// The benchmark cases: their files, the verdict line each must get, and the
// goal the new build must reach on it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

enum class Checker { blindwalk, pairmatch };

enum class Goal {
  none,        // measured, no goal
  ratio,       // reference median / new median at least `goalValue`
  seconds,     // new median under `goalValue` seconds
  startup,     // new median at most `goalValue` times the trivial program's
};
// Besides its goal, every case whose reference is timed must not be slower
// than the reference (ratio at least 1).

struct CaseFiles {
  std::vector<std::pair<std::string, std::string>> files;  // name, content
  std::string expected;                                     // the whole "report", newline included
};

struct Case {
  std::string name;
  Checker checker;
  std::string description;
  Goal goal;
  double goalValue;
  // The reference build takes a minute or more here, and the goal does not need it.
  bool skipReference = false;
  CaseFiles (*build)();
  // When set: the new build's median at most this many times the floor's
  // (bench_floor: start, create "report", map the case's files, exit).
  double floorGoal = 0;
  // Called as Kattis calls a checker (`--protocol=kattis input answer
  // feedback/`, the output on standard input), with the explanation: the
  // exit status must be 42 for an accepted case and 43 otherwise, and
  // "expected" is then the whole of feedback/judgemessage.txt.
  bool kattis = false;
};

// The score argument every case is run with.
inline constexpr const char* scoreArgument = "10";

const std::vector<Case>& allCases();
// Null when there is no such case.
const Case* findCase(const std::string& name);

// Builds the case and writes its files and "expected" into `dir`, which is
// created when missing. False when something could not be written.
bool writeCase(const Case& c, const std::string& dir);

}  // namespace bench
