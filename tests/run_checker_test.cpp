// The harness's own switches: which program it starts, through what.
#include "run_checker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Sets the harness's variables for one test and puts back what was there.
class Environment {
 public:
  // A null pointer unsets the variable, while an empty string sets it to nothing; the harness has
  // to treat both as absent, and the tests below use both.
  Environment(const char* runner, const char* blindwalk, const char* pairmatch) {
    set("CHECKERS_RUNNER", runner);
    set("CHECKERS_BLINDWALK", blindwalk);
    set("CHECKERS_PAIRMATCH", pairmatch);
  }
  // Not copyable, since a second destructor would put the old values back once more, possibly in
  // the middle of another test.
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  ~Environment() {
    // A variable that was not set before is unset again rather than left empty.
    for (const auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  void set(const char* name, const char* value) {
    const char* before = std::getenv(name);
    // Copied before the change, because setenv may invalidate the pointer getenv returned.
    saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

using Words = std::vector<std::string>;

TEST(Harness, RunsThisBuildsProgramsUnlessTheEnvironmentNamesOthers) {
  const CheckerCall maze{.program = BLINDWALK_PROGRAM, .args = {"10", "in"}};
  const CheckerCall pairs{.program = PAIRMATCH_PROGRAM, .args = {"--version"}};
  // Neither of the two checkers, so the overrides must leave it alone while the runner still
  // applies.
  const CheckerCall shell{.program = "/bin/sh", .args = {"-c", "true"}};
  {
    const Environment none(nullptr, nullptr, nullptr);
    EXPECT_EQ(commandLine(maze), (Words{BLINDWALK_PROGRAM, "10", "in"}));
    EXPECT_FALSE(throughRunner());
  }
  {
    // Two blanks split into no words at all, which counts as no runner.
    const Environment empty("  ", "", "");
    EXPECT_EQ(commandLine(pairs), (Words{PAIRMATCH_PROGRAM, "--version"}));
    EXPECT_FALSE(throughRunner());
  }
  {
    // Nothing is started here, only the words are built, so these paths need not exist. The blanks
    // around and between the runner's words must disappear.
    const Environment other(" qemu-aarch64  -L /sysroot ", "/elsewhere/blindwalk", "/elsewhere/pairmatch.exe");
    EXPECT_EQ(commandLine(maze), (Words{"qemu-aarch64", "-L", "/sysroot", "/elsewhere/blindwalk", "10", "in"}));
    EXPECT_EQ(commandLine(pairs), (Words{"qemu-aarch64", "-L", "/sysroot", "/elsewhere/pairmatch.exe", "--version"}));
    EXPECT_EQ(commandLine(shell), (Words{"qemu-aarch64", "-L", "/sysroot", "/bin/sh", "-c", "true"}));
    EXPECT_TRUE(throughRunner());
    EXPECT_FALSE(memoryLimitsApply());
  }
}

// The runner is looked up on PATH and starts the program: here env, which
// sets a variable for it first.
TEST(Harness, StartsTheProgramThroughTheRunner) {
  const Environment env("env GREETING=hello", nullptr, nullptr);
  // The single word "env" has to be found on PATH. It puts GREETING into the environment of the
  // shell, which prints it; the test never sets that variable itself.
  const CheckerRun run = runChecker(CheckerCall{.program = "/bin/sh", .args = {"-c", "printf %s \"$GREETING\""}});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardOutput, "hello");
}

// A run through a runner that ends before the program starts is made again;
// anything the program itself did is kept as it is.
TEST(Harness, TellsAnEmulatorThatDidNotStartFromTheProgramsOwnExit) {
  struct Row {
    const char* name;
    CheckerRun run;
    bool didNotStart;
  };
  // Written as the harness lists a directory: sorted, with a slash after a folder. The comparison
  // is exact.
  const Words laidOut = {"feedback/", "input.txt"};
  // The first four rows meet every condition, with standard error empty or holding one of the
  // emulator's forms. Each later row breaks just one: the exit status, a foreign line on standard
  // error, standard output, or the directory's content.
  const std::vector<Row> rows = {
      {"silent exit 1", {.exitStatus = 1, .workEntries = laidOut}, true},
      {"wine's own message", {.exitStatus = 1, .standardError = "wine: could not load ntdll.so\n", .workEntries = laidOut}, true},
      {"wine's debug channel",
       {.exitStatus = 1, .standardError = "0024:err:virtual:virtual_alloc_first_teb failed c0000018\n",
        .workEntries = laidOut},
       true},
      {"qemu's message", {.exitStatus = 1, .standardError = "qemu-aarch64: Unable to reserve memory\n", .workEntries = laidOut}, true},
      {"exit 0", {.exitStatus = 0, .workEntries = laidOut}, false},
      {"ended by a signal", {.exitStatus = -1, .signal = 11, .workEntries = laidOut}, false},
      {"the program's message",
       {.exitStatus = 1, .standardError = "blindwalk: --protocol=kattis <input> <answer> <feedback dir>\n",
        .workEntries = laidOut},
       false},
      {"the program's line after wine's",
       {.exitStatus = 1, .standardError = "wine: note\nwrong answer WA\n", .workEntries = laidOut}, false},
      {"standard output written", {.exitStatus = 1, .standardOutput = "0.0\n", .workEntries = laidOut}, false},
      {"a file made", {.exitStatus = 1, .workEntries = {"feedback/", "input.txt", "report"}}, false},
      {"Kattis's rejection", {.exitStatus = 43, .workEntries = {"feedback/", "feedback/judgemessage.txt", "input.txt"}},
       false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(emulatorDidNotStart(row.run, laidOut), row.didNotStart) << row.name;
  }
}

// A runner that fails silently the first `failures` times it is started,
// then starts the program.
class FlakyRunner {
 public:
  // Each start is a new process, so the number of starts is kept in a file. It lies outside the
  // checker's working directory, where a new file would count as a trace of the program. The
  // process id keeps test programs running at once apart.
  explicit FlakyRunner(int failures) : folder_(std::filesystem::temp_directory_path() / ("flaky-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    // With two failures the script reads 0, then 1, and exits with 1 both times; the third start
    // reads 2 and runs the program. The count is raised before the test, so failed starts are
    // counted too. The complaint of cat about a missing file is discarded, as it would otherwise
    // stand on standard error and stop the harness from trying again. exec makes the program's
    // exit status the runner's own.
    std::ofstream(folder_ / "runner.sh") << "n=$(cat '" << (folder_ / "count").string() << "' 2>/dev/null || echo 0)\n"
                                         << "echo $((n + 1)) > '" << (folder_ / "count").string() << "'\n"
                                         << "[ \"$n\" -ge " << failures << " ] || exit 1\n"
                                         << "exec \"$@\"\n";
  }
  // A copy's destructor would delete the script while the other object still needs it.
  FlakyRunner(const FlakyRunner&) = delete;
  FlakyRunner& operator=(const FlakyRunner&) = delete;
  ~FlakyRunner() { std::filesystem::remove_all(folder_); }
  // The harness splits this on blanks, so the temporary folder's path must not contain one.
  std::string command() const { return "sh " + (folder_ / "runner.sh").string(); }

 private:
  std::filesystem::path folder_;
};

TEST(Harness, StartsAgainAnEmulatorThatFailedToStart) {
  const CheckerCall maze{.program = BLINDWALK_PROGRAM, .args = {"10", "maze.txt", "moves.txt"},
                         .files = {{"maze.txt", "1 3\n..+\n"}, {"moves.txt", "EE\n"}}};
  {
    // Declared before the environment and so destroyed after it: the variables no longer name the
    // script when it is removed.
    const FlakyRunner twice(2);
    const Environment env(twice.command().c_str(), nullptr, nullptr);
    const CheckerRun run = runChecker(maze);
    // Two failed starts and the one that worked, which stays within the harness's limit of four.
    EXPECT_EQ(run.starts, 3);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.report, "10 - AC\n");
  }
  {
    // A few times only: a runner that never starts is a failure.
    const FlakyRunner always(100);
    const Environment env(always.command().c_str(), nullptr, nullptr);
    const CheckerRun run = runChecker(maze);
    EXPECT_EQ(run.starts, 4);
    // The status of the script's own exit: the last failed run is handed back as it was, without a
    // report.
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.report, std::nullopt);
  }
  {
    // The program's own failure, which says why, is not run again.
    const Environment env("env", nullptr, nullptr);
    const CheckerRun run = runChecker(CheckerCall{.program = BLINDWALK_PROGRAM, .args = {"--protocol=kattis", "x"}});
    EXPECT_EQ(run.starts, 1);
    EXPECT_NE(run.exitStatus, 0);
  }
}

}  // namespace
