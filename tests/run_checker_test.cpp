// The harness's own switches: which program it starts, through what.
#include "run_checker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets the harness's variables for one test and puts back what was there.
class Environment {
 public:
  // A null argument unsets its variable, while "" sets it to an empty value.
  Environment(const char* runner, const char* blindwalk, const char* pairmatch) {
    set("CHECKERS_RUNNER", runner);
    set("CHECKERS_BLINDWALK", blindwalk);
    set("CHECKERS_PAIRMATCH", pairmatch);
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  // Unset and empty are kept apart: a variable that did not exist before is removed again, not
  // left empty.
  ~Environment() {
    for (const auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  void set(const char* name, const char* value) {
    const char* before = std::getenv(name);
    // Copied before the change, since setenv may invalidate the pointer that getenv returned.
    saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

using Words = std::vector<std::string>;

// Compares command lines only; no process is started.
TEST(Harness, RunsThisBuildsProgramsUnlessTheEnvironmentNamesOthers) {
  const CheckerCall maze{.program = BLINDWALK_PROGRAM, .args = {"10", "in"}};
  const CheckerCall pairs{.program = PAIRMATCH_PROGRAM, .args = {"--version"}};
  const CheckerCall shell{.program = "/bin/sh", .args = {"-c", "true"}};
  {
    const Environment none(nullptr, nullptr, nullptr);
    EXPECT_EQ(commandLine(maze), (Words{BLINDWALK_PROGRAM, "10", "in"}));
    EXPECT_FALSE(throughRunner());
  }
  {
    // Blanks alone yield no runner word, and empty overrides leave the built path in place.
    const Environment empty("  ", "", "");
    EXPECT_EQ(commandLine(pairs), (Words{PAIRMATCH_PROGRAM, "--version"}));
    EXPECT_FALSE(throughRunner());
  }
  {
    // Leading, trailing and doubled blanks add no words, so the runner is exactly three. The shell
    // matches neither built path and keeps its own name, yet still goes through the runner.
    const Environment other(" qemu-aarch64  -L /sysroot ", "/elsewhere/blindwalk", "/elsewhere/pairmatch.exe");
    EXPECT_EQ(commandLine(maze), (Words{"qemu-aarch64", "-L", "/sysroot", "/elsewhere/blindwalk", "10", "in"}));
    EXPECT_EQ(commandLine(pairs), (Words{"qemu-aarch64", "-L", "/sysroot", "/elsewhere/pairmatch.exe", "--version"}));
    EXPECT_EQ(commandLine(shell), (Words{"qemu-aarch64", "-L", "/sysroot", "/bin/sh", "-c", "true"}));
    EXPECT_TRUE(throughRunner());
    // Holds in sanitized and plain builds alike, since a runner is set.
    EXPECT_FALSE(memoryLimitsApply());
  }
}

// The runner is looked up on PATH and starts the program: here env, which
// sets a variable for it first.
TEST(Harness, StartsTheProgramThroughTheRunner) {
  // The first word has no slash, so it is found on PATH; the rest become arguments ahead of
  // /bin/sh.
  const Environment env("env GREETING=hello", nullptr, nullptr);
  const CheckerRun run = runChecker(CheckerCall{.program = "/bin/sh", .args = {"-c", "printf %s \"$GREETING\""}});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardOutput, "hello");
}

}  // namespace
