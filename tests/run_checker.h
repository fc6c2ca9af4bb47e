// Runs a checker the way a judging environment does: in a fresh working
// directory, with the given files laid out, and collects what it left behind.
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
};

struct CheckerCall {
  std::string program;                       // absolute path of the executable
  std::vector<std::string> args;             // arguments after the program name
  std::map<std::string, std::string> files;  // name (relative to the working dir) -> content
  std::vector<std::string> folders;          // folders to create in the working dir
  std::function<void(const std::filesystem::path& workDir)> prepare;  // extra set-up, e.g. sparse files
  long addressSpaceLimitBytes = 0;           // RLIMIT_AS for the child, 0 for none; not applied in sanitized builds
  int timeoutSeconds = 60;                   // the child is killed after this
};

// Runs the call in a new temporary directory, removed afterwards.
CheckerRun runChecker(const CheckerCall& call);

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);
