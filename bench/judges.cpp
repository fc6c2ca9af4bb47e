// bench_judges: the checkers as judges build them (the single sources, each
// compiled with one judge's compile line, see judges.sh) against the CMake
// build, whole process, on every benchmark case; prints a Markdown table of
// ratios.
//
// Each case is generated into <work>/<case>/ and run in rounds: in each,
// every build once, so that a change in the machine's load hits them alike,
// in an order of its own (the same from run to run), since where a build
// ran in a round moved its time by 5-15% (the first ran slowest). A build's
// figure is the median over the rounds of its time over its baseline's time
// in the same round. The
// baseline of a static build is the CMake build; that of a dynamic build is
// the CMake build linked dynamically, since a dynamic link alone costs about
// a millisecond of start-up. A Windows build runs under wine against the
// Linux build of the same compile line, with wine's own start-up (an empty
// Windows program's time less an empty Linux program's, in the same round)
// taken off its time; given the files-only programs (files_only.cpp built
// for both systems), a second figure takes off wine's file calls as well:
// that program's time under wine less its Linux twin's, on the case's files.
// Every "report" is compared with the case's "expected".

#include "cases.h"
#include "process_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef BENCH_BLINDWALK
#define BENCH_BLINDWALK ""
#endif
#ifndef BENCH_PAIRMATCH
#define BENCH_PAIRMATCH ""
#endif
#ifndef BENCH_TRIVIAL
#define BENCH_TRIVIAL ""
#endif

namespace fs = std::filesystem;
using bench::Case;
using bench::Checker;

namespace {

struct Build {
  std::string name;
  std::string blindwalk;  // the two programs (ending in .exe under wine)
  std::string pairmatch;
  int baseline = -1;     // index of the build it is compared with; -1: none
  bool wine = false;
  bool checked = true;   // false for the baseline programs
  bool withFiles = false;  // a baseline program given the case's arguments
  std::string program;   // the baseline programs: the program itself
  std::vector<double> seconds;  // this case's runs, one per round
  double peakMiB = 0;           // the largest of them
  bool failed = false;
};

Build makeBuild(const std::string& name, const std::string& blindwalk, const std::string& pairmatch, int baseline) {
  Build b;
  b.name = name;
  b.blindwalk = blindwalk;
  b.pairmatch = pairmatch;
  b.baseline = baseline;
  return b;
}

struct Options {
  std::vector<Build> builds;  // [0] the CMake build
  int dynamicBaseline = -1;
  std::string trivial = BENCH_TRIVIAL;
  std::string windowsTrivial;
  std::string filesOnly;  // files_only.cpp built for Linux and for Windows, both or neither
  std::string windowsFilesOnly;
  // The baseline programs among the builds, or -1.
  int linuxEmpty = -1, windowsEmpty = -1, linuxFiles = -1, windowsFiles = -1;
  std::string work = "bench-judges-work";
  int reps = 11;
  int startupReps = 101;
  double budget = 30;
  std::vector<std::string> cases;
};

void usage() {
  std::fprintf(stderr,
               "usage: bench_judges [options]\n"
               "  --cmake DIR                the CMake build's blindwalk and pairmatch (default: this build's)\n"
               "  --cmake-dynamic DIR        the same linked dynamically, baseline of the dynamic builds\n"
               "  --build NAME DIR           a static build: DIR/blindwalk and DIR/pairmatch\n"
               "  --dynamic-build NAME DIR   a dynamically linked build (needs --cmake-dynamic)\n"
               "  --windows NAME DIR LINUX   DIR/blindwalk.exe and DIR/pairmatch.exe under wine, against\n"
               "                             the build named LINUX (needs --windows-trivial)\n"
               "  --trivial PATH             an empty static Linux program (default: this build's)\n"
               "  --windows-trivial PATH     an empty Windows program\n"
               "  --files-only LINUX WINDOWS files_only.cpp built for each system: the Windows builds\n"
               "                             get a second figure, wine's file calls taken off too\n"
               "  --work DIR                 cases and runs go here (default: bench-judges-work)\n"
               "  --reps N                   rounds per case (default: 11)\n"
               "  --startup-reps N           the same for the start-up cases (default: 101)\n"
               "  --budget SECONDS           a case stops after the round that passes this (default: 30)\n"
               "  --cases A,B,...            only these cases\n");
}

int findBuild(const Options& options, const std::string& name) {
  for (std::size_t i = 0; i < options.builds.size(); ++i) {
    if (options.builds[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool parseOptions(int argc, char** argv, Options& options) {
  options.builds.push_back(makeBuild("CMake", BENCH_BLINDWALK, BENCH_PAIRMATCH, -1));
  // A folder of single-source programs, and a CMake build tree.
  auto programs = [](const std::string& name, const std::string& dir, int baseline) {
    return makeBuild(name, dir + "/blindwalk", dir + "/pairmatch", baseline);
  };
  auto tree = [](const std::string& name, const std::string& dir, int baseline) {
    return makeBuild(name, dir + "/blindwalk/blindwalk", dir + "/pairmatch/pairmatch", baseline);
  };
  std::vector<Build> dynamicBuilds;
  struct WindowsBuild {
    std::string name, dir, linuxBuild;
  };
  std::vector<WindowsBuild> windows;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : throw std::invalid_argument(arg); };
    try {
      if (arg == "--cmake") {
        options.builds[0] = tree("CMake", value(), -1);
      } else if (arg == "--cmake-dynamic") {
        dynamicBuilds.insert(dynamicBuilds.begin(), tree("CMake, dynamic", value(), 0));
      } else if (arg == "--build") {
        const std::string name = value();
        options.builds.push_back(programs(name, value(), 0));
      } else if (arg == "--dynamic-build") {
        const std::string name = value();
        dynamicBuilds.push_back(programs(name, value(), -2));
      } else if (arg == "--windows") {
        const std::string name = value();
        const std::string dir = value();
        windows.push_back({name, dir, value()});
      } else if (arg == "--trivial") {
        options.trivial = value();
      } else if (arg == "--windows-trivial") {
        options.windowsTrivial = value();
      } else if (arg == "--files-only") {
        options.filesOnly = value();
        options.windowsFilesOnly = value();
      } else if (arg == "--work") {
        options.work = value();
      } else if (arg == "--reps") {
        options.reps = std::max(1, std::atoi(value().c_str()));
      } else if (arg == "--startup-reps") {
        options.startupReps = std::max(1, std::atoi(value().c_str()));
      } else if (arg == "--budget") {
        options.budget = std::atof(value().c_str());
      } else if (arg == "--cases") {
        std::stringstream list(value());
        for (std::string name; std::getline(list, name, ',');) {
          if (!name.empty()) options.cases.push_back(name);
        }
      } else {
        return false;
      }
    } catch (const std::invalid_argument&) {
      return false;
    }
  }
  // The CMake build linked dynamically comes first among the dynamic ones, and is their baseline.
  for (Build& b : dynamicBuilds) {
    if (b.baseline == -2) {
      if (dynamicBuilds.front().baseline != 0) {
        std::fprintf(stderr, "bench_judges: --dynamic-build needs --cmake-dynamic\n");
        return false;
      }
      b.baseline = static_cast<int>(options.builds.size());
    }
  }
  for (Build& b : dynamicBuilds) options.builds.push_back(b);
  for (const WindowsBuild& w : windows) {
    const int linuxBuild = findBuild(options, w.linuxBuild);
    if (linuxBuild < 0 || options.windowsTrivial.empty()) {
      std::fprintf(stderr, "bench_judges: --windows %s needs a build named \"%s\" and --windows-trivial\n",
                   w.name.c_str(), w.linuxBuild.c_str());
      return false;
    }
    Build b = makeBuild(w.name, w.dir + "/blindwalk.exe", w.dir + "/pairmatch.exe", linuxBuild);
    b.wine = true;
    options.builds.push_back(b);
  }
  auto baseline = [&](const char* name, const std::string& program, bool wine, bool withFiles) {
    Build b = makeBuild(name, "", "", -1);
    b.checked = false;
    b.program = program;
    b.wine = wine;
    b.withFiles = withFiles;
    options.builds.push_back(b);
    return static_cast<int>(options.builds.size() - 1);
  };
  if (!windows.empty()) {
    options.linuxEmpty = baseline("empty Linux program", options.trivial, false, false);
    options.windowsEmpty = baseline("empty Windows program", options.windowsTrivial, true, false);
    if (!options.filesOnly.empty()) {
      options.linuxFiles = baseline("files only, Linux", options.filesOnly, false, true);
      options.windowsFiles = baseline("files only, Windows", options.windowsFilesOnly, true, true);
    }
  }
  for (Build& b : options.builds) {
    for (std::string* path : {&b.blindwalk, &b.pairmatch, &b.program}) {
      if (!path->empty()) *path = fs::absolute(*path).string();
    }
  }
  return !options.builds[0].blindwalk.empty();
}

// Writes the case's files in a child process, so that this one stays small.
bool generate(const Case& c, const fs::path& dir) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) _exit(bench::writeCase(c, dir.string()) ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A checker's call (as Kattis calls it for the cases marked so); the
// baseline programs given the files a native call reads.
std::vector<std::string> commandOf(const Build& b, const Case& c, const std::vector<std::string>& args,
                                   const std::vector<std::string>& kattisArgs) {
  std::vector<std::string> command;
  if (b.wine) command.push_back("wine");
  if (!b.checked) {
    command.push_back(b.program);
    if (b.withFiles) command.insert(command.end(), args.begin(), args.end());
    return command;
  }
  command.push_back(c.checker == Checker::blindwalk ? b.blindwalk : b.pairmatch);
  const std::vector<std::string>& given = c.kattis ? kattisArgs : args;
  command.insert(command.end(), given.begin(), given.end());
  return command;
}

// Runs the case's rounds; false when a run failed or gave another verdict.
bool measure(const Case& c, Options& options) {
  const fs::path dir = fs::absolute(fs::path(options.work) / c.name);
  if (!generate(c, dir)) {
    std::fprintf(stderr, "bench_judges: could not generate case %s into %s\n", c.name.c_str(), dir.c_str());
    std::exit(2);
  }
  const std::string expected = bench::readFile(dir / "expected");
  std::vector<std::string> args{bench::scoreArgument, (dir / "input.txt").string(), (dir / "output.txt").string()};
  if (c.checker == Checker::pairmatch) args.push_back((dir / "answer.txt").string());
  // Called as Kattis calls it: the answer on standard input, exit 42 or 43.
  const std::vector<std::string> kattisArgs{"--protocol=kattis", (dir / "input.txt").string(), "/dev/null", "feedback/"};
  const std::string kattisInput = c.kattis ? (dir / "output.txt").string() : "";
  const int cleanStatus = !c.kattis ? 0 : expected.rfind("AC", 0) == 0 ? 42 : 43;
  const int rounds = c.goal == bench::Goal::startup ? options.startupReps : options.reps;

  std::fprintf(stderr, "%s:", c.name.c_str());
  bool ok = true;
  double spent = 0;
  for (Build& b : options.builds) {
    b.seconds.clear();
    b.peakMiB = 0;
    b.failed = false;
  }
  for (int round = 0; round < rounds && (round == 0 || spent < options.budget); ++round) {
    std::vector<std::size_t> order(options.builds.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(round)));
    for (const std::size_t i : order) {
      Build& b = options.builds[i];
      const bool asKattis = c.kattis && b.checked;
      const bench::Run run =
          bench::runCommand(commandOf(b, c, args, kattisArgs), dir / ("run-" + std::to_string(i)), asKattis ? kattisInput : "");
      const bool cleanExit = run.status == (asKattis ? cleanStatus : 0);
      spent += run.seconds;
      b.seconds.push_back(run.seconds);
      b.peakMiB = std::max(b.peakMiB, run.peakMiB);
      if (b.failed) continue;
      if (!b.checked && !cleanExit) {
        std::fprintf(stderr, "\nnote: %s, %s did not exit with status 0\n", c.name.c_str(), b.name.c_str());
      } else if (!cleanExit || (b.checked && run.report != expected)) {
        std::fprintf(stderr, "\nFAILURE: %s, %s: exit status %d, report \"%s\", expected \"%s\"\n", c.name.c_str(),
                     b.name.c_str(), run.status, run.report.c_str(), expected.c_str());
        b.failed = true;
        ok = false;
      }
    }
    std::fprintf(stderr, ".");
  }
  std::fprintf(stderr, "\n");
  return ok;
}

// The median of a build's per-round ratios to its baseline; under wine, with
// what wine adds to the Windows twin of the pair of baseline programs
// `linux` and `windows` taken off in each round.
double ratio(const Options& options, const Build& b, int linux = -1, int windows = -1) {
  const Build& base = options.builds[static_cast<std::size_t>(b.baseline)];
  std::vector<double> ratios;
  for (std::size_t r = 0; r < b.seconds.size() && r < base.seconds.size(); ++r) {
    double time = b.seconds[r];
    if (b.wine) {
      time -= options.builds[static_cast<std::size_t>(windows)].seconds[r] -
              options.builds[static_cast<std::size_t>(linux)].seconds[r];
    }
    ratios.push_back(time / base.seconds[r]);
  }
  return bench::median(ratios);
}

void printRow(const Case& c, const Options& options) {
  const Build& cmake = options.builds[0];
  std::printf("| %s | %s (%zu) | %.1f MiB |", c.name.c_str(), bench::duration(bench::median(cmake.seconds)).c_str(),
              cmake.seconds.size(), cmake.peakMiB);
  auto cell = [](const Build& b, double figure) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", figure);
    std::printf(" %s |", b.failed ? "**WRONG VERDICT**" : text);
  };
  for (const Build& b : options.builds) {
    if (b.baseline < 0) continue;
    cell(b, ratio(options, b, options.linuxEmpty, options.windowsEmpty));
    if (b.wine && options.linuxFiles >= 0) cell(b, ratio(options, b, options.linuxFiles, options.windowsFiles));
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    usage();
    return 2;
  }
  std::vector<const Case*> cases;
  if (options.cases.empty()) {
    for (const Case& c : bench::allCases()) cases.push_back(&c);
  }
  for (const std::string& name : options.cases) {
    const Case* c = bench::findCase(name);
    if (c == nullptr) {
      std::fprintf(stderr, "bench_judges: no case \"%s\"\n", name.c_str());
      return 2;
    }
    cases.push_back(c);
  }

  std::printf("| case | CMake build | its peak |");
  std::string rule = "|---|---|---|";
  for (const Build& b : options.builds) {
    if (b.baseline < 0) continue;
    const Build& base = options.builds[static_cast<std::size_t>(b.baseline)];
    std::printf(" %s%s |", b.name.c_str(), b.wine ? (" / " + base.name).c_str() : "");
    rule += "---|";
    if (b.wine && options.linuxFiles >= 0) {
      std::printf(" the same, wine's file calls taken off too |");
      rule += "---|";
    }
  }
  std::printf("\n%s\n", rule.c_str());
  std::fflush(stdout);
  bool ok = true;
  for (const Case* c : cases) {
    ok = measure(*c, options) && ok;
    printRow(*c, options);
    std::fflush(stdout);
  }
  if (!ok) {
    std::fprintf(stderr, "bench_judges: some run failed or gave a wrong verdict (see above)\n");
    return 1;
  }
  return 0;
}
