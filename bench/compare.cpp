// bench_compare: times the reference and the new build of both checkers,
// whole process, on every benchmark case, and prints a Markdown table.
//
// Each case is generated into <work>/<case>/. Then the programs run in turns
// (reference, new, and on the start-up cases the trivial program), each run
// in a fresh working directory, and every "report" is compared with the
// case's "expected": a difference is reported at once and makes the exit
// status 1. A program stops repeating on a case after --reps runs or once
// its runs there took --budget seconds, whichever comes first (at least one
// run), so the slow reference stays affordable.
//
// Peak memory is ru_maxrss from wait4. The runs are forked from this process,
// which therefore keeps its own memory small: the cases are generated in a
// child of their own.

#include "cases.h"
#include "process_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef BENCH_BLINDWALK
// The build can define these six paths. One left empty is turned down by executable(), so a
// selected case that needs the program makes main() ask for the matching option.
#define BENCH_BLINDWALK ""
#endif
#ifndef BENCH_BLINDWALK_REFERENCE
#define BENCH_BLINDWALK_REFERENCE ""
#endif
#ifndef BENCH_PAIRMATCH
#define BENCH_PAIRMATCH ""
#endif
#ifndef BENCH_PAIRMATCH_REFERENCE
#define BENCH_PAIRMATCH_REFERENCE ""
#endif
#ifndef BENCH_TRIVIAL
#define BENCH_TRIVIAL ""
#endif
#ifndef BENCH_FLOOR
#define BENCH_FLOOR ""
#endif

namespace fs = std::filesystem;
using bench::Case;
using bench::Checker;
using bench::Goal;
using bench::median;
using bench::readFile;
using bench::Run;

namespace {

// "A few MiB": what the new build may use beyond the data it must hold.
constexpr double fewMiB = 6;
// A ratio goal counts as reached this close below it: two builds that do the
// same work differ by about this much from one measurement to the next.
constexpr double ratioTolerance = 0.02;
// The data the new pairmatch must hold, per player of either group.
constexpr double bytesPerPlayer = 16;

// The numbers and the work directory set here are repeated as text in usage(), so the two have to
// change together.
struct Options {
  std::string blindwalk = BENCH_BLINDWALK;
  std::string blindwalkReference = BENCH_BLINDWALK_REFERENCE;
  std::string pairmatch = BENCH_PAIRMATCH;
  std::string pairmatchReference = BENCH_PAIRMATCH_REFERENCE;
  std::string trivial = BENCH_TRIVIAL;
  std::string floor = BENCH_FLOOR;
  std::string work = "bench-work";
  int reps = 11;
  int startupReps = 201;
  // Counts measured run time per program and case, and is looked at before a run, not during it:
  // with runs of 15 seconds a budget of 20 allows two, 30 seconds in all.
  double budget = 20;
  bool allReferences = false;
  std::vector<std::string> cases;  // empty: all
};

void usage() {
  std::fprintf(stderr,
               "usage: bench_compare [options]\n"
               "  --bin DIR                 take all six programs from DIR (blindwalk, blindwalk_reference,\n"
               "                            pairmatch, pairmatch_reference, bench_trivial, bench_floor)\n"
               "  --blindwalk PATH          --blindwalk-reference PATH\n"
               "  --pairmatch PATH          --pairmatch-reference PATH\n"
               "  --trivial PATH            the start-up baseline\n"
               "  --floor PATH              the floor of a run: start, create \"report\", map the files, exit\n"
               "                            (default for each: the program of this build)\n"
               "  --work DIR                cases and runs go here (default: bench-work)\n"
               "  --reps N                  runs per program and case (default: 11)\n"
               "  --startup-reps N          the same for the start-up cases (default: 201)\n"
               "  --budget SECONDS          a program stops repeating on a case after this much (default: 20)\n"
               "  --cases A,B,...           only these cases (names as bench_gen --list prints)\n"
               "  --all-references          time the reference also where it is skipped by default\n");
}

// Options apply from left to right, so `--bin DIR --trivial PATH` replaces one program of the set,
// while the other order lets --bin overwrite the single path. False stands for an unknown option
// or a missing value.
bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--all-references") {
      options.allReferences = true;
      continue;
    }
    // Every option but the flag above takes the next argument as its value.
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--bin") {
      options.blindwalk = value + "/blindwalk";
      options.blindwalkReference = value + "/blindwalk_reference";
      options.pairmatch = value + "/pairmatch";
      options.pairmatchReference = value + "/pairmatch_reference";
      options.trivial = value + "/bench_trivial";
      options.floor = value + "/bench_floor";
    } else if (arg == "--blindwalk") {
      options.blindwalk = value;
    } else if (arg == "--blindwalk-reference") {
      options.blindwalkReference = value;
    } else if (arg == "--pairmatch") {
      options.pairmatch = value;
    } else if (arg == "--pairmatch-reference") {
      options.pairmatchReference = value;
    } else if (arg == "--trivial") {
      options.trivial = value;
    } else if (arg == "--floor") {
      options.floor = value;
    } else if (arg == "--work") {
      options.work = value;
    } else if (arg == "--reps") {
      // atoi() gives 0 for text that is no number, and the lower bound turns this into one run.
      options.reps = std::max(1, std::atoi(value.c_str()));
    } else if (arg == "--startup-reps") {
      options.startupReps = std::max(1, std::atoi(value.c_str()));
    } else if (arg == "--budget") {
      // A budget of 0 still means one run per program, because wantsMore() grants the first run
      // regardless.
      options.budget = std::atof(value.c_str());
    } else if (arg == "--cases") {
      std::stringstream list(value);
      std::string name;
      while (std::getline(list, name, ',')) {
        // Empty pieces are skipped, so "a,,b" names two cases, and a repeated --cases adds to the
        // list. A list that stays empty selects all cases.
        if (!name.empty()) options.cases.push_back(name);
      }
    } else {
      return false;
    }
  }
  return true;
}

// ---- One case -------------------------------------------------------------

struct Contender {
  std::string role;     // "reference", "new", "trivial" or "floor"
  std::string program;
  // Also decides how the program is called: an unchecked one never gets the Kattis call, and of
  // the two unchecked ones only the floor gets the files.
  bool checked = true;  // its "report" must match
  // Zero keeps a contender out of the turns, as for a reference that is skipped.
  int wanted = 0;
  std::vector<double> seconds;
  double total = 0;
  double peakMiB = 0;
  bool failed = false;

  // A failure ends the repeats at once. Otherwise the number of runs is the upper limit, and the
  // budget applies only after the first run, so a slow program still gives one time.
  bool wantsMore(double budget) const {
    if (failed || static_cast<int>(seconds.size()) >= wanted) return false;
    return seconds.empty() || total < budget;
  }
};

// Keeps a report on one line of the message and makes a missing final newline visible.
std::string shown(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return "\"" + out + "\"";
}

// Writes the case's files in a child process, so that this one stays small.
bool generate(const Case& c, const fs::path& dir) {
  // Empties the stdio buffers before the fork, so that the child holds no copy of pending text
  // that might be printed a second time.
  std::fflush(nullptr);
  const pid_t child = fork();
  // _exit() skips the exit handlers and buffers inherited from the parent. The memory used for
  // building the case goes away with the child.
  if (child == 0) _exit(bench::writeCase(c, dir.string()) ? 0 : 1);
  int status = 0;
  // The tests depend on their order: a failed fork gives -1 and must not reach waitpid(), and the
  // exit status means something only if the child was not ended by a signal.
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The group sizes from the first line of a pairing input.
double playersOf(const fs::path& input) {
  // These are the declared sizes, whether or not levels follow. Doubles hold the sum of 4000000000
  // in pairs-without-levels, which is beyond a 32-bit int.
  std::ifstream in(input);
  double n = 0;
  double m = 0;
  in >> n >> m;
  return n + m;
}

struct Result {
  const Case* c = nullptr;
  Contender reference;
  Contender fresh;
  Contender trivial;
  Contender floor;
  bool referenceTimed = false;
  double memoryLimitMiB = 0;
};

// Generates the case, sets up the four contenders and lets them run in turns until none wants
// more. A failed run is recorded in its contender and does not stop the other programs or cases.
Result measure(const Case& c, const Options& options) {
  // Absolute, because the runs start in other directories and receive these paths as arguments.
  const fs::path dir = fs::absolute(fs::path(options.work) / c.name);
  if (!generate(c, dir)) {
    std::fprintf(stderr, "bench_compare: could not generate case %s into %s\n", c.name.c_str(), dir.c_str());
    // Ends the whole comparison before any table is printed, with the status that main() also uses
    // for bad options.
    std::exit(2);
  }
  // Read back from the disk, since the text was built in the child and never existed in this
  // process.
  const std::string expected = readFile(dir / "expected");
  std::vector<std::string> args{bench::scoreArgument, (dir / "input.txt").string(), (dir / "output.txt").string()};
  if (c.checker == Checker::pairmatch) args.push_back((dir / "answer.txt").string());
  const std::string kattisInput = c.kattis ? (dir / "output.txt").string() : "";
  // The contestant's output goes to standard input in this call, so it is absent from the
  // arguments, and /dev/null fills the place of the jury's answer. "feedback/" is relative to the
  // directory of the run.
  if (c.kattis) args = {"--protocol=kattis", (dir / "input.txt").string(), "/dev/null", "feedback/"};
  // The floor maps the files a native call reads.
  const std::vector<std::string> floorArgs{bench::scoreArgument, (dir / "input.txt").string(), (dir / "output.txt").string()};
  // rfind() with position 0 tests only the beginning: a message starting with "AC" wants 42, one
  // like "WA: The walk from ..." wants 43. Native calls exit with 0 for either verdict, which is
  // in the report alone.
  const int cleanStatus = !c.kattis ? 0 : expected.rfind("AC", 0) == 0 ? 42 : 43;

  const bool maze = c.checker == Checker::blindwalk;
  const bool startup = c.goal == Goal::startup;
  const int wanted = startup ? options.startupReps : options.reps;

  Result result;
  result.c = &c;
  result.referenceTimed = !c.skipReference || options.allReferences;
  result.reference.role = "reference";
  result.reference.program = maze ? options.blindwalkReference : options.pairmatchReference;
  result.fresh.role = "new";
  result.fresh.program = maze ? options.blindwalk : options.pairmatch;
  result.trivial.role = "trivial";
  result.trivial.program = options.trivial;
  result.trivial.checked = false;
  result.floor.role = "floor";
  result.floor.program = options.floor;
  result.floor.checked = false;
  result.reference.wanted = result.referenceTimed ? wanted : 0;
  result.fresh.wanted = wanted;
  // The trivial program is the yardstick of the start-up goal only, whereas the floor runs on
  // every case.
  result.trivial.wanted = startup ? wanted : 0;
  result.floor.wanted = wanted;
  // The division covers both branches. A maze may use its input size plus the allowance, about 101
  // MiB for the 95 MiB room; 200000 players per group make 400000 * 16 bytes, 6.1 MiB, and so a
  // limit of 12.1 MiB.
  result.memoryLimitMiB =
      fewMiB + (maze ? static_cast<double>(fs::file_size(dir / "input.txt"))
                     : bytesPerPlayer * playersOf(dir / "input.txt")) /
                   (1024.0 * 1024.0);

  std::fprintf(stderr, "%s:", c.name.c_str());
  // Taking turns spreads a slow change in the machine's speed over all programs instead of
  // charging it to the one that happens to run last.
  std::vector<Contender*> turns{&result.reference, &result.fresh, &result.trivial, &result.floor};
  // Ends after a round in which nobody ran. Contenders may drop out at different times, and the
  // others go on.
  for (bool more = true; more;) {
    more = false;
    for (Contender* who : turns) {
      if (!who->wantsMore(options.budget)) continue;
      const bool takesFiles = who->checked || who == &result.floor;
      const bool asKattis = c.kattis && who->checked;
      std::vector<std::string> command{who->program};
      if (takesFiles) {
        // On a native case the floor gets the checker's own arguments, "answer.txt" included; on a
        // Kattis case it cannot use them and takes the native list instead.
        const std::vector<std::string>& given = asKattis || !c.kattis ? args : floorArgs;
        command.insert(command.end(), given.begin(), given.end());
      }
      const Run run = bench::runCommand(command, dir / ("run-" + who->role), asKattis ? kattisInput : "");
      // The status is judged first, so a crashed run is reported as a failure and not as a report
      // that differs.
      if (run.status != (asKattis ? cleanStatus : 0)) {
        std::fprintf(stderr, "\nFAILURE: %s, %s build (%s): did not exit with status %d\n", c.name.c_str(),
                     who->role.c_str(), who->program.c_str(), asKattis ? cleanStatus : 0);
        who->failed = true;
      } else if (who->checked && run.report != expected) {
        std::fprintf(stderr, "\nMISMATCH: %s, %s build (%s): report %s, expected %s\n", c.name.c_str(),
                     who->role.c_str(), who->program.c_str(), shown(run.report).c_str(), shown(expected).c_str());
        who->failed = true;
      }
      // Failed runs are counted too, so the row still shows a time and a peak next to its wrong
      // verdict.
      who->seconds.push_back(run.seconds);
      who->total += run.seconds;
      who->peakMiB = std::max(who->peakMiB, run.peakMiB);
      more = true;
    }
    std::fprintf(stderr, ".");
  }
  std::fprintf(stderr, "\n");
  return result;
}

// ---- Table ------------------------------------------------------------------

std::string timing(const Contender& who) {
  if (who.seconds.empty()) return "not run";
  return bench::duration(median(who.seconds)) + " (" + std::to_string(who.seconds.size()) + ")";
}

std::string mib(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", value);
  return text;
}

// `format` must take exactly one double; snprintf() cuts the text at 31 characters if it is
// longer.
std::string number(double value, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Prints the row; false when a goal is missed or a run failed.
bool printRow(const Result& r) {
  const Case& c = *r.c;
  const double newTime = median(r.fresh.seconds);
  const double refTime = median(r.reference.seconds);
  // Without a reference time there is no ratio; the zero below is a placeholder that must not be
  // judged, hence the tests of this flag further down.
  const bool haveRatio = !r.reference.seconds.empty() && newTime > 0;
  const double ratio = haveRatio ? refTime / newTime : 0;

  std::string goal = "-";
  std::string speed = "-";
  auto verdict = [](bool pass) { return std::string(pass ? "pass" : "**FAIL**"); };
  bool speedPass = true;
  switch (c.goal) {
    case Goal::none:
      break;
    case Goal::ratio:
      goal = ">= " + number(c.goalValue, "%g") + "x";
      if (haveRatio) {
        // With the tolerance of 0.02 a goal of 300 passes from 294 on.
        speedPass = ratio >= c.goalValue * (1 - ratioTolerance);
        speed = verdict(speedPass);
      } else {
        // An untimed reference leaves the goal open and does not count as a miss.
        speed = "n/a";
      }
      break;
    case Goal::seconds:
      goal = "< " + number(c.goalValue, "%g") + " s";
      speedPass = newTime < c.goalValue;
      speed = verdict(speedPass);
      break;
    case Goal::startup: {
      const double trivial = median(r.trivial.seconds);
      goal = "<= " + number(c.goalValue, "%g") + "x trivial (" + bench::duration(trivial) + ")";
      speedPass = newTime <= c.goalValue * trivial;
      speed = verdict(speedPass) + " (" + number(newTime / trivial, "%.2f") + "x)";
      break;
    }
  }
  // Every case: never slower than the reference.
  const bool notSlower = !haveRatio || ratio >= 1 - ratioTolerance;
  const double floorTime = median(r.floor.seconds);
  const double overFloor = floorTime > 0 ? newTime / floorTime : 0;
  // Adds to the case's first goal, and the row passes only if both hold. For open-room the goal
  // column reads ">= 300x, <= 2x floor".
  if (c.floorGoal > 0) {
    const bool floorPass = overFloor <= c.floorGoal;
    goal = (goal == "-" ? "" : goal + ", ") + "<= " + number(c.floorGoal, "%g") + "x floor";
    speedPass = speedPass && floorPass;
    speed = (speed == "-" ? "" : speed + ", ") + verdict(floorPass);
  }
  if (!notSlower) {
    speedPass = false;
    speed += " **SLOWER THAN REFERENCE**";
  }
  // Only the new build is held to the limit; the reference's peak is shown for comparison.
  const bool memoryPass = r.fresh.peakMiB <= r.memoryLimitMiB;
  const bool runsOk = !r.reference.failed && !r.fresh.failed && !r.trivial.failed && !r.floor.failed;

  // The c_str() pointers belong to temporary strings that live until the end of this whole
  // statement. Moving one into a pointer variable before the call would leave it dangling.
  std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", c.name.c_str(), timing(r.reference).c_str(),
              timing(r.fresh).c_str(), haveRatio ? number(ratio, ratio < 10 ? "%.2fx" : "%.0fx").c_str() : "-",
              floorTime > 0 ? (number(overFloor, "%.2fx") + " (" + bench::duration(floorTime) + ")").c_str() : "-",
              goal.c_str(), runsOk ? speed.c_str() : "**WRONG VERDICT**",
              r.reference.seconds.empty() ? "-" : mib(r.reference.peakMiB).c_str(), mib(r.fresh.peakMiB).c_str(),
              ("<= " + mib(r.memoryLimitMiB)).c_str(), verdict(memoryPass).c_str());
  return speedPass && memoryPass && runsOk;
}

bool executable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

// The runs start in directories of their own, so relative paths would not hold there.
void makeAbsolute(std::string& path) {
  // An empty path stays empty, so that executable() can still recognise it as not given.
  if (!path.empty()) path = fs::absolute(path).string();
}

}  // namespace

// Exit status 2 means that the comparison could not be carried out, 1 that a run failed or gave a
// wrong verdict, and 0 that the verdicts agree, even if a speed or memory goal was missed.
int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    usage();
    return 2;
  }
  // Done after parsing, so it covers the built-in defaults as well as the paths from the command
  // line.
  for (std::string* path : {&options.blindwalk, &options.blindwalkReference, &options.pairmatch,
                            &options.pairmatchReference, &options.trivial, &options.floor}) {
    makeAbsolute(*path);
  }
  std::vector<const Case*> cases;
  if (options.cases.empty()) {
    for (const Case& c : bench::allCases()) cases.push_back(&c);
  }
  // Keeps the order of the command line; with no names given, this loop does nothing.
  for (const std::string& name : options.cases) {
    const Case* c = bench::findCase(name);
    if (c == nullptr) {
      std::fprintf(stderr, "bench_compare: no case \"%s\"\n", name.c_str());
      return 2;
    }
    cases.push_back(c);
  }

  // Every program a selected case needs must be there.
  bool missing = false;
  // Notes the problem and carries on, so that one start names every missing program; the flag is
  // tested once after the last call.
  auto require = [&](const std::string& path, const char* option) {
    if (executable(path)) return;
    std::fprintf(stderr, "bench_compare: no program for %s (\"%s\"); pass %s PATH\n", option, path.c_str(), option);
    missing = true;
  };
  bool maze = false;
  bool pairs = false;
  bool startup = false;
  for (const Case* c : cases) {
    maze = maze || c->checker == Checker::blindwalk;
    pairs = pairs || c->checker == Checker::pairmatch;
    startup = startup || c->goal == Goal::startup;
  }
  if (maze) require(options.blindwalk, "--blindwalk");
  if (maze) require(options.blindwalkReference, "--blindwalk-reference");
  if (pairs) require(options.pairmatch, "--pairmatch");
  if (pairs) require(options.pairmatchReference, "--pairmatch-reference");
  if (startup) require(options.trivial, "--trivial");
  require(options.floor, "--floor");
  if (missing) return 2;

  std::vector<Result> results;
  // All cases are measured before the first row is printed, which keeps the table on standard
  // output in one piece, apart from the progress on standard error.
  for (const Case* c : cases) results.push_back(measure(*c, options));

  std::printf("| case | reference | new | ratio | new / floor (floor) | speed goal | speed | peak reference | peak new | "
              "memory goal | memory |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  bool allPass = true;
  // printRow() comes first in the condition, because otherwise the rows after a missed goal would
  // not be printed.
  for (const Result& r : results) allPass = printRow(r) && allPass;
  std::printf("\nTimes are medians of whole-process runs, (n) runs each; peak is the largest ru_maxrss.\n");
  bool wrong = false;
  for (const Result& r : results) {
    wrong = wrong || r.reference.failed || r.fresh.failed || r.trivial.failed || r.floor.failed;
  }
  if (wrong) {
    std::fprintf(stderr, "bench_compare: some run gave a wrong verdict or failed (see above)\n");
    return 1;
  }
  // Missed goals lead to this message and the marks in the table, not to an error status, so a
  // calling script has to read one of the two.
  if (!allPass) std::fprintf(stderr, "bench_compare: some goals are not reached\n");
  return 0;
}
