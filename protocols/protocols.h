// The judging systems a checker speaks besides its own: which one a command
// line asks for, its arguments, and the program facts the front-ends need.
#pragma once

#include "verdict.h"

#include <string>

// The files of one test as a judging system names them.
struct TestFiles {
  const char* input = nullptr;
  const char* answer = nullptr;
  const char* output = nullptr;  // null: the contestant's output is standard input
};

// What a checker program tells the front-ends about itself.
struct CheckerProgram {
  const char* name;             // "blindwalk"
  const char* nativeArguments;  // "<score> <input> <output>", for --help
  const char* zeroScore;        // how the native line prints no points: "0", " 0"
  // Judges one test; `scoreText` is the native call's points argument, and
  // the explanation is filled in when `explain` is set. Never null.
  Verdict (*judge)(const char* scoreText, const TestFiles& files, bool explain);
  // The one line CMS shows the contestant for a verdict; null: the reason.
  std::string (*contestantLine)(const Verdict& verdict);
  // The program's own modes besides judging, for --help; null: none.
  const char* modes = nullptr;
  // Runs one of those modes when argv[1] names one, setting the exit status;
  // false when it names none. Null: none.
  bool (*ownMode)(int argc, char** argv, int& status) = nullptr;
};

// The program's judge, with a failed allocation turned into a jury-side
// fault that names it: a verdict is always there to write.
Verdict judgeTest(const CheckerProgram& program, const char* scoreText, const TestFiles& files, bool explain);

// True when argv[1] is "--protocol" or starts with "--protocol=" (a native
// call never does), and for every call of a program built with another
// protocol than native as its default (CHECKERS_DEFAULT_PROTOCOL).
bool isProtocolCall(int argc, char** argv);

// True for "--help" or "--version" as the only argument.
bool isInformationCall(int argc, char** argv);

// Prints the help or the version to standard output; the exit status.
int printInformation(const CheckerProgram& program, int argc, char** argv);

// Checks the arguments of the protocol that argv[1] names, or of the default
// protocol when argv[1] names none, judges and prints the verdict that
// protocol's way; the exit status.
int runProtocol(const CheckerProgram& program, int argc, char** argv);

// The start both checkers' main share: a closed standard input made empty,
// the standard streams made bytes, then a call for the help, the version or
// a protocol answered. True when the call is answered, with `status` its exit
// status; false for a native call, which main goes on with.
bool answeredUpFront(const CheckerProgram& program, int argc, char** argv, int& status);
