// Which judging system a command line asks for, and its arguments.
#include "protocols.h"

#include "frontends.h"
#include "printable.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#ifndef CHECKERS_VERSION
#define CHECKERS_VERSION "unknown"
#endif

namespace {

constexpr std::string_view protocolOption = "--protocol=";

// Unknown protocol name: an exit status that is a judge error in every
// protocol (not 42 or 43, not testlib's 0 to 2, not CMS's 0).
constexpr int unknownProtocolStatus = 3;

// What each protocol's call looks like after the protocol argument.
constexpr const char* kattisArguments = "<input> <answer> <feedback dir> [extra...] < contestant output";
constexpr const char* testlibArguments = "<input> <output> <answer> [<result file> [-appes]]";
constexpr const char* cmsArguments = "<input> <correct output> <contestant output>";

Verdict usageFault(const CheckerProgram& program, const char* protocol, const char* arguments) {
  return {Outcome::juryFault,
          std::string("0 - Usage: ") + program.name + " --protocol=" + protocol + " " + arguments, ""};
}

// Kattis: argv[2..4] then any extra arguments, which are ignored.
int runKattis(const CheckerProgram& program, int argc, char** argv) {
  if (argc < 5) return kattisReport(program, usageFault(program, "kattis", kattisArguments), "");
  return kattisReport(program, program.judge({.input = argv[2], .answer = argv[3], .output = nullptr}), argv[4]);
}

int runTestlib(const CheckerProgram& program, int argc, char** argv) {
  const bool xml = argc == 7 && std::strcmp(argv[6], "-appes") == 0;
  if (argc < 5 || argc > 7 || (argc == 7 && !xml)) {
    return testlibReport(program, usageFault(program, "testlib", testlibArguments), nullptr, false);
  }
  const char* resultFile = argc >= 6 ? argv[5] : nullptr;
  return testlibReport(program, program.judge({.input = argv[2], .answer = argv[4], .output = argv[3]}),
                       resultFile, xml);
}

int runCms(const CheckerProgram& program, int argc, char** argv) {
  if (argc != 5) return cmsReport(program, usageFault(program, "cms", cmsArguments));
  return cmsReport(program, program.judge({.input = argv[2], .answer = argv[3], .output = argv[4]}));
}

}  // namespace

bool isProtocolCall(int argc, char** argv) {
  return argc >= 2 && std::string_view(argv[1]).starts_with(protocolOption);
}

bool isInformationCall(int argc, char** argv) {
  return argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0);
}

int printInformation(const CheckerProgram& program, int, char** argv) {
  std::string text;
  if (std::strcmp(argv[1], "--version") == 0) {
    text = std::string(program.name) + " " + CHECKERS_VERSION + "\n";
  } else {
    const std::string name = program.name;
    text = "Usage: " + name + " " + program.nativeArguments + "\n" +
           "       " + name + " --protocol=kattis " + kattisArguments + "\n" +
           "       " + name + " --protocol=testlib " + testlibArguments + "\n" +
           "       " + name + " --protocol=cms " + cmsArguments + "\n" +
           "       " + name + " --help | --version\n"
           "Judges one test. The native call writes one verdict line into ./report and\n"
           "exits 0; the others follow their judging system's conventions. See " + name + "(1).\n";
  }
  return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

int runProtocol(const CheckerProgram& program, int argc, char** argv) {
  const std::string_view name = std::string_view(argv[1]).substr(protocolOption.size());
  if (name == "kattis") return runKattis(program, argc, argv);
  if (name == "testlib") return runTestlib(program, argc, argv);
  if (name == "cms") return runCms(program, argc, argv);
  std::fprintf(stderr, "%s: unknown protocol \"%s\"; expected --protocol=kattis, --protocol=testlib or --protocol=cms\n",
               program.name, printable(name).c_str());
  return unknownProtocolStatus;
}
