/*
 * Starts a program as a child process in a fresh temporary directory, waits for it up to a
 * deadline and gathers its exit status, output and files. runChecker hands the call to runOnce,
 * and repeats it only when a runner is in use and the result looks like an emulator that never
 * started. The command line is put together from the call and the CHECKERS_ variables, which are
 * read anew each time, so a test can change them between calls. Whatever allocates memory or
 * searches folders is done before the fork; the child then only redirects its descriptors, sets
 * its limits and executes.
 */
#include "run_checker.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // With a file that could not be opened this only sets the fail bit of `text`, so the result is
  // an empty string and nothing is thrown.
  text << in.rdbuf();
  return text.str();
}

static void writeFile(const fs::path& path, const std::string& content) {
  // A name may contain folders, as in "feedback/x", which need not be listed in
  // CheckerCall::folders.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// An unset variable and an empty one look the same to the callers: both mean that nothing is
// overridden.
static std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

static std::vector<std::string> runnerWords() {
  std::istringstream text(environment("CHECKERS_RUNNER"));
  std::vector<std::string> words;
  for (std::string word; text >> word;) words.push_back(word);
  return words;
}

bool throughRunner() { return !runnerWords().empty(); }

bool memoryLimitsApply() {
#ifdef CHECKERS_SANITIZED
  return false;
#else
  return !throughRunner();
#endif
}

// This build's program, or the one the environment puts in its place.
static std::string programToRun(const std::string& program) {
  const std::pair<const char*, const char*> overrides[] = {
#ifdef BLINDWALK_PROGRAM
      {BLINDWALK_PROGRAM, "CHECKERS_BLINDWALK"},
#endif
#ifdef PAIRMATCH_PROGRAM
      {PAIRMATCH_PROGRAM, "CHECKERS_PAIRMATCH"},
#endif
  };
  for (const auto& [built, variable] : overrides) {
    const std::string other = environment(variable);
    // Only an exact match with the built path is replaced, so another program, such as /bin/sh, is
    // started as given.
    if (program == built && !other.empty()) return other;
  }
  return program;
}

std::vector<std::string> commandLine(const CheckerCall& call) {
  std::vector<std::string> words = runnerWords();
  const std::string withoutInput = environment("CHECKERS_WITHOUT_INPUT");
  // Each word starts what comes after it, so this helper has to stand between the runner and the
  // program.
  if (call.standardInputClosed && !withoutInput.empty()) words.push_back(withoutInput);
  words.push_back(programToRun(call.program));
  words.insert(words.end(), call.args.begin(), call.args.end());
  return words;
}

// A command named without a folder is looked up on PATH here, before the
// fork: the child may only make async-signal-safe calls.
static std::string executablePath(const std::string& command) {
  // execv does not search PATH, and a name with a slash needs no search.
  if (command.find('/') != std::string::npos) return command;
  std::istringstream folders(environment("PATH"));
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / command;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  // Nothing found: the bare name goes on to execv, and a failed execv ends the child with status
  // 127. Through a runner that also looks like an emulator that did not start, so it is tried up
  // to four times.
  return command;
}

static fs::path makeTempRoot() {
  // mkdtemp overwrites the six X in place, hence a string that can be changed. The unique name
  // keeps test processes running side by side apart.
  std::string pattern = (fs::temp_directory_path() / "checker-run-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// What the working directory holds, sorted; folders end in '/'.
static std::vector<std::string> entriesOf(const fs::path& work) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(work)) {
    const std::string name = fs::relative(entry.path(), work).string();
    // is_directory follows links, so the second condition keeps a link to a folder from getting
    // the slash of a real one.
    entries.push_back(entry.is_directory() && !entry.is_symlink() ? name + "/" : name);
  }
  // The iteration order is unspecified; only sorted lists can be compared before and after a run.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A line wine or qemu writes of its own: "wine: ...", a debug channel's
// "0024:err:...", "qemu-aarch64: ...".
static bool emulatorLine(const std::string& line) {
  if (line.rfind("wine", 0) == 0 || line.rfind("qemu-", 0) == 0) return true;
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  // The size is tested first, so the indexes stay in range. "0024:err" passes with its four
  // lower-case hex digits and colon, "0024:" alone does not.
  return line.size() > 5 && hex(line[0]) && hex(line[1]) && hex(line[2]) && hex(line[3]) && line[4] == ':';
}

bool emulatorDidNotStart(const CheckerRun& run, const std::vector<std::string>& laidOut) {
  // A status of 0 is a success and -1 stands for a process ended by a signal, the time-out's
  // included; neither is run again.
  if (run.exitStatus <= 0 || !run.standardOutput.empty() || run.workEntries != laidOut) return false;
  std::istringstream lines(run.standardError);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && !emulatorLine(line)) return false;
  }
  return true;
}

static CheckerRun runOnce(const CheckerCall& call, std::vector<std::string>& laidOut);

CheckerRun runChecker(const CheckerCall& call) {
  constexpr int mostStarts = 4;
  std::vector<std::string> laidOut;
  CheckerRun run = runOnce(call, laidOut);
  if (!throughRunner()) return run;
  // Counts the first start too: with four allowed, at most three follow it, and the last result is
  // returned even if it failed the same way.
  while (run.starts < mostStarts && emulatorDidNotStart(run, laidOut)) {
    std::fprintf(stderr, "note: the emulator ended (exit %d) before the program ran; starting it again\n",
                 run.exitStatus);
    // runOnce returns a new CheckerRun whose count is 1 again, so the count is carried over by
    // hand.
    const int starts = run.starts;
    run = runOnce(call, laidOut);
    run.starts = starts + 1;
  }
  return run;
}

static CheckerRun runOnce(const CheckerCall& call, std::vector<std::string>& laidOut) {
  const fs::path root = makeTempRoot();
  // The captured output goes beside this folder, not into it, so it never shows up among the work
  // entries.
  const fs::path work = root / "work";
  fs::create_directory(work);
  for (const auto& [name, content] : call.files) writeFile(work / name, content);
  for (const auto& folder : call.folders) fs::create_directories(work / folder);
  if (call.prepare) call.prepare(work);
  // Taken after prepare and before the child starts: otherwise the call's own set-up would pass
  // for a trace of the program.
  laidOut = entriesOf(work);
  const fs::path outPath = root / "stdout";
  const fs::path errPath = root / "stderr";

  std::vector<std::string> argvText = commandLine(call);
  const std::string executable = executablePath(argvText.front());
  // With CHECKERS_WITHOUT_INPUT set, the helper that commandLine inserted does the closing, and
  // descriptor 0 stays open here.
  const bool closeInput = call.standardInputClosed && environment("CHECKERS_WITHOUT_INPUT").empty();
  const bool limitMemory = call.addressSpaceLimitBytes > 0 && memoryLimitsApply();
  std::vector<char*> argv;
  // The pointers lead into argvText, which must not change or go away before the fork.
  for (auto& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // A generator in a process group of its own, writing into a pipe.
  int feed[2] = {-1, -1};
  pid_t generator = -1;
  if (!call.standardInputCommand.empty()) {
    if (pipe(feed) != 0) throw std::runtime_error("pipe failed");
    generator = fork();
    if (generator == 0) {
      setpgid(0, 0);
      dup2(feed[1], 1);
      // If the generator kept the reading end, it would never notice that the checker has stopped
      // reading.
      close(feed[0]);
      close(feed[1]);
      execl("/bin/sh", "sh", "-c", call.standardInputCommand.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (generator < 0) throw std::runtime_error("fork failed");
    // Both parent and child set the group, so it exists whichever of them runs first.
    setpgid(generator, generator);
    // Done before the checker is forked: a writing end left open in either process would keep the
    // checker from ever seeing the end of its input.
    close(feed[1]);
  }
  const std::string inPath = call.standardInputFile.empty() ? "/dev/null" : (work / call.standardInputFile).string();
  const std::string stdoutPath = call.standardOutputFile.empty() ? outPath.string() : call.standardOutputFile;
  // A pipe nobody reads: its reading end is closed before the checker starts.
  int unread[2] = {-1, -1};
  if (call.standardOutputReaderGone) {
    if (pipe(unread) != 0) throw std::runtime_error("pipe failed");
    close(unread[0]);
  }

  const pid_t child = fork();
  if (child == 0) {
    // Only async-signal-safe calls from here on.
    if (chdir(work.c_str()) != 0) _exit(126);
    int out = unread[1] >= 0 ? unread[1] : open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int none = feed[0] >= 0 ? feed[0] : open(inPath.c_str(), O_RDONLY);
    if (out < 0 || err < 0 || none < 0) _exit(126);
    dup2(none, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (closeInput) close(0);
    // As a judge starts it, whatever this test program inherited.
    signal(SIGPIPE, SIG_DFL);
    if (limitMemory) {
      rlimit limit{static_cast<rlim_t>(call.addressSpaceLimitBytes),
                   static_cast<rlim_t>(call.addressSpaceLimitBytes)};
      // Set last and in the child alone, so the test program itself is not limited.
      setrlimit(RLIMIT_AS, &limit);
    }
    execv(executable.c_str(), argv.data());
    _exit(127);
  }
  if (child < 0) throw std::runtime_error("fork failed");
  if (feed[0] >= 0) close(feed[0]);
  if (unread[1] >= 0) close(unread[1]);

  CheckerRun run;
  int status = 0;
  const int timeout = call.timeoutSeconds * (throughRunner() ? 4 : 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
  for (;;) {
    // Polled without blocking, so that the deadline can be checked in between.
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Reaps the killed child; its status then gives signal 9 and leaves exitStatus at -1.
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (generator > 0) {  // done or not, the checker has stopped reading
    // The negative number reaches the whole group, including commands the shell has started. The
    // waitpid below then leaves no zombie behind.
    kill(-generator, SIGKILL);
    kill(generator, SIGKILL);
    waitpid(generator, nullptr, 0);
  }
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);

  const fs::path reportPath = work / "report";
  if (fs::is_regular_file(reportPath)) run.report = readFile(reportPath.string());
  if (call.standardOutputFile.empty() && !call.standardOutputReaderGone) run.standardOutput = readFile(outPath.string());
  run.workEntries = entriesOf(work);
  for (const auto& name : call.collect) {
    const fs::path path = work / name;
    // Every name gets an entry, so a caller may use at() whether or not the file was made.
    run.collected[name] = fs::is_regular_file(path) ? std::optional(readFile(path.string())) : std::nullopt;
  }
  run.standardError = readFile(errPath.string());
  std::error_code ignored;
  // Everything has been read by now. The error code keeps a failed clean-up from throwing away the
  // result of the run.
  fs::remove_all(root, ignored);
  return run;
}
