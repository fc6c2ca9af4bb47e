/*
 * Runs a program as a child process, measures its time and peak memory, and formats such figures.
 * The child enters an emptied directory, redirects its streams and becomes the program, while the
 * parent blocks until it ends. Output files are read back before the directory is deleted, so only
 * the returned Run outlives the call.
 */
#include "process_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace bench {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sorts its own copy; 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string duration(double seconds) {
  char text[32];
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  } else if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.0f us", seconds * 1e6);
  }
  return text;
}

Run runCommand(const std::vector<std::string>& command, const fs::path& runDir, const std::string& input) {
  fs::remove_all(runDir);
  fs::create_directories(runDir / "feedback");
  std::vector<char*> argv;
  for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  Run run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    // From here relative paths, including `input` and a program path with a slash, resolve inside
    // runDir. _exit skips the stdio buffers copied from the parent, which would otherwise be
    // flushed twice.
    if (chdir(runDir.c_str()) != 0 || null < 0) _exit(126);
    const int in = input.empty() ? null : open(input.c_str(), O_RDONLY);
    if (in < 0) _exit(126);
    dup2(in, 0);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) {
    std::perror("bench: running a program");
    std::exit(2);
  }
  const auto end = std::chrono::steady_clock::now();
  run.seconds = std::chrono::duration<double>(end - start).count();
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.exitedCleanly = run.status == 0;
  if (input.empty()) {
    run.report = readFile(runDir / "report");
  } else {
    run.report = readFile(runDir / "feedback" / "judgemessage.txt");
    // Keeps the newline: in "ab\ncd" it is at 2, so erasing from 3 leaves "ab\n".
    run.report.erase(std::min(run.report.size(), run.report.find('\n') + 1));
  }
  fs::remove_all(runDir);
  return run;
}

}  // namespace bench
