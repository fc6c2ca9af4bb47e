// Runs a checker the way a judging environment does: in a fresh working
// directory, with the given files laid out, and collects what it left behind.
//
// The same tables can judge another build of the checkers (one for another
// system, or one built from the single sources): CHECKERS_BLINDWALK and
// CHECKERS_PAIRMATCH, when set, name the programs run in place of this
// build's, and CHECKERS_RUNNER a command they are run through, split on
// blanks (for example "wine" or "qemu-aarch64"). Through a runner no
// address-space limit is set: the emulator's own reservations would hit it.
// An emulator now and then fails to start (wine's first thread cannot get its
// memory on a loaded machine: exit 1 within milliseconds, nothing written):
// a run through a runner that fails that way, leaving no trace of the
// program, is run again, a few times at most (see emulatorDidNotStart).
// CHECKERS_WITHOUT_INPUT, when set, names a program that starts the checker
// without a standard input handle, for CheckerCall::standardInputClosed
// through wine: wine itself would put a folder on a closed descriptor 0.
// Through a runner the time-out is four times the call's: emulated, a big
// test runs many times slower, and more so on a loaded machine.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct CheckerRun {
  int exitStatus = -1;                // -1 when the process did not exit normally
  int signal = 0;                     // the signal that ended it, if any
  std::optional<std::string> report;  // content of "report", absent when not created
  std::string standardOutput;
  std::string standardError;
  std::vector<std::string> workEntries;  // everything left in the working dir, sorted; folders end in '/'
  std::map<std::string, std::optional<std::string>> collected;  // CheckerCall::collect, absent when no file
  int starts = 1;  // runs made: more than one when the emulator failed to start
};

struct CheckerCall {
  std::string program;                       // absolute path of the executable (see above for overrides)
  std::vector<std::string> args;             // arguments after the program name
  std::map<std::string, std::string> files;  // name (relative to the working dir) -> content
  std::vector<std::string> folders;          // folders to create in the working dir
  std::function<void(const std::filesystem::path& workDir)> prepare;  // extra set-up, e.g. sparse files
  long addressSpaceLimitBytes = 0;           // RLIMIT_AS for the child, 0 for none; see memoryLimitsApply()
  int timeoutSeconds = 60;                   // the child is killed after this (see above for runners)
  // Standard input: /dev/null by default; else a file (relative to the working
  // dir), or the output of a shell command through a pipe.
  std::string standardInputFile;
  std::string standardInputCommand;
  bool standardInputClosed = false;          // descriptor 0 closed instead (see CHECKERS_WITHOUT_INPUT)
  std::string standardOutputFile;            // instead of capturing it, e.g. /dev/full
  bool standardOutputReaderGone = false;     // instead, a pipe whose reading end is closed
  std::vector<std::string> collect;          // files (relative to the working dir) to read back
};

// Runs the call in a new temporary directory, removed afterwards.
CheckerRun runChecker(const CheckerCall& call);

// Whether a run through a runner ended before the program ran: a failing exit
// status with nothing of the program's, that is no standard output, the
// working directory as it was laid out, and on standard error nothing or only
// the emulator's own lines ("wine: ...", "0024:err:...", "qemu-aarch64: ...").
// The checkers always say something when they fail, except on a standard
// output they cannot write; such a run is only made again, and its result
// is the same.
bool emulatorDidNotStart(const CheckerRun& run, const std::vector<std::string>& laidOut);

// The command line runChecker starts for `call`: runner, program, arguments.
std::vector<std::string> commandLine(const CheckerCall& call);

// Whether the programs run through a runner (an emulator) rather than natively.
bool throughRunner();

// Whether CheckerCall::addressSpaceLimitBytes is applied: not through a
// runner, nor in sanitized builds (ASan reserves terabytes for its shadow).
bool memoryLimitsApply();

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);
