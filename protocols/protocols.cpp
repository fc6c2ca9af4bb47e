// Which judging system a command line asks for, and its arguments.
#include "protocols.h"

#include "frontends.h"
#include "printable.h"
#include "standard_streams.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#ifndef CHECKERS_VERSION
#define CHECKERS_VERSION "unknown"
#endif

// The protocol of a call without --protocol=: native unless the program is
// built for one judge (the single source's first lines, or -D).
#ifndef CHECKERS_DEFAULT_PROTOCOL
#define CHECKERS_DEFAULT_PROTOCOL native
#endif
#define CHECKERS_WORD_TEXT(word) #word
#define CHECKERS_MACRO_TEXT(macro) CHECKERS_WORD_TEXT(macro)

namespace {

constexpr const char* protocolOption = "--protocol";

// A wrong protocol name: an exit status that is a judge error in every
// protocol (not 42 or 43, not testlib's 0 to 2, not CMS's 0).
constexpr int unknownProtocolStatus = 3;

// What each protocol's call looks like after the protocol argument.
constexpr const char* kattisArguments = "<input> <answer> <feedback dir> [extra...] < contestant output";
constexpr const char* testlibArguments = "<input> <output> <answer> [<result file> [-appes]]";
constexpr const char* cmsArguments = "<input> <correct output> <contestant output> [batch | outputonly]";

TestFiles testFiles(const char* input, const char* answer, const char* output) {
  TestFiles files;
  files.input = input;
  files.answer = answer;
  files.output = output;
  return files;
}

Verdict usageFault(const CheckerProgram& program, const char* protocol, const char* arguments) {
  return {Outcome::juryFault, program.zeroScore,
          std::string("Usage: ") + program.name + " --protocol=" + protocol + " " + arguments, ""};
}

// Each runner gets the protocol's own arguments, arg[0] to arg[count - 1]:
// those after --protocol=<name>, or all of them for the default protocol.

// Kattis: input, answer, feedback folder, then any extra arguments, which are
// ignored but for "no_image": no judgeimage.svg.
int runKattis(const CheckerProgram& program, int count, char** arg) {
  if (count < 3) return kattisReport(program, usageFault(program, "kattis", kattisArguments), "", false);
  bool image = true;
  for (int i = 3; i < count; ++i) {
    if (std::strcmp(arg[i], "no_image") == 0) image = false;
  }
  return kattisReport(program, judgeTest(program, "1", testFiles(arg[0], arg[1], nullptr), true), arg[2], image);
}

int runTestlib(const CheckerProgram& program, int count, char** arg) {
  const bool xml = count == 5 && std::strcmp(arg[4], "-appes") == 0;
  if (count < 3 || count > 5 || (count == 5 && !xml)) {
    return testlibReport(program, usageFault(program, "testlib", testlibArguments), nullptr, false);
  }
  const char* resultFile = count >= 4 ? arg[3] : nullptr;
  return testlibReport(program, judgeTest(program, "1", testFiles(arg[0], arg[2], arg[1]), true), resultFile, xml);
}

// CMS's BatchAndOutput task type adds the kind of the test case; both kinds
// hand over the same files and are judged alike.
bool isCmsTestKind(const char* kind) { return std::strcmp(kind, "batch") == 0 || std::strcmp(kind, "outputonly") == 0; }

int runCms(const CheckerProgram& program, int count, char** arg) {
  if (count != 3 && !(count == 4 && isCmsTestKind(arg[3]))) {
    return cmsReport(program, usageFault(program, "cms", cmsArguments));
  }
  return cmsReport(program, judgeTest(program, "1", testFiles(arg[0], arg[1], arg[2]), true));
}

// `name` is one of the three protocols.
int runNamed(const std::string& name, const CheckerProgram& program, int count, char** arg) {
  if (name == "kattis") return runKattis(program, count, arg);
  if (name == "testlib") return runTestlib(program, count, arg);
  return runCms(program, count, arg);
}

bool startsWith(const char* text, const char* start) { return std::strncmp(text, start, std::strlen(start)) == 0; }

bool isProtocolName(const std::string& name) { return name == "kattis" || name == "testlib" || name == "cms"; }

constexpr bool sameText(const char* a, const char* b) { return *a == *b && (*a == '\0' || sameText(a + 1, b + 1)); }

constexpr const char* defaultProtocol = CHECKERS_MACRO_TEXT(CHECKERS_DEFAULT_PROTOCOL);
static_assert(sameText(defaultProtocol, "native") || sameText(defaultProtocol, "kattis") ||
                  sameText(defaultProtocol, "testlib") || sameText(defaultProtocol, "cms"),
              "CHECKERS_DEFAULT_PROTOCOL must be native, kattis, testlib or cms");
constexpr bool nativeByDefault = sameText(defaultProtocol, "native");

// The arguments of a call of `name`, one of the three protocols.
const char* argumentsOf(const std::string& name) {
  if (name == "kattis") return kattisArguments;
  if (name == "testlib") return testlibArguments;
  return cmsArguments;
}

bool hasProtocolOption(int argc, char** argv) {
  return argc >= 2 && (std::strcmp(argv[1], protocolOption) == 0 ||
                       (startsWith(argv[1], protocolOption) && argv[1][std::strlen(protocolOption)] == '='));
}

// A protocol call that names no protocol the "--protocol=<name>" way.
int wrongProtocolCall(const CheckerProgram& program, const std::string& name, int argc, char** argv) {
  std::string message;
  if (std::strcmp(argv[1], protocolOption) == 0 && argc >= 3 && isProtocolName(argv[2])) {
    message = std::string("the protocol must follow \"=\": --protocol=") + argv[2] + ", not --protocol " + argv[2];
  } else if (name.empty()) {
    message = "no protocol named";
  } else {
    message = "unknown protocol \"" + printable(name) + "\"";
  }
  std::fprintf(stderr, "%s: %s; expected --protocol=kattis, --protocol=testlib or --protocol=cms\n", program.name,
               message.c_str());
  return unknownProtocolStatus;
}

}  // namespace

Verdict judgeTest(const CheckerProgram& program, const char* scoreText, const TestFiles& files, bool explain) {
  try {
    return program.judge(scoreText, files, explain);
  } catch (const std::bad_alloc&) {
    // Unwinding has freed what judging held, so these few bytes can be had.
    return {Outcome::juryFault, program.zeroScore, "Checker out of memory",
            "the memory the checker may use was not enough to judge this test; run it with a higher memory limit"};
  }
}

bool isProtocolCall(int argc, char** argv) { return !nativeByDefault || hasProtocolOption(argc, argv); }

bool isInformationCall(int argc, char** argv) {
  return argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0);
}

int printInformation(const CheckerProgram& program, int, char** argv) {
  std::string text;
  if (std::strcmp(argv[1], "--version") == 0) {
    text = std::string(program.name) + " " + CHECKERS_VERSION + "\n";
  } else {
    // A judge's build lists its own call first, in place of the native one it does not have.
    const std::string name = program.name;
    const std::string own = nativeByDefault ? program.nativeArguments : argumentsOf(defaultProtocol);
    text = "Usage: " + name + " " + own + "\n" +
           "       " + name + " --protocol=kattis " + kattisArguments + "\n" +
           "       " + name + " --protocol=testlib " + testlibArguments + "\n" +
           "       " + name + " --protocol=cms " + cmsArguments + "\n" +
           (program.modes != nullptr ? "       " + name + " " + program.modes + "\n" : std::string()) +
           "       " + name + " --help | --version\n";
    if (nativeByDefault) {
      text += "Judges one test. The native call writes one verdict line into ./report and\n"
              "exits 0; the others follow their judging system's conventions. See " + name + "(1).\n";
    } else {
      text += std::string("Judges one test. This build speaks ") + defaultProtocol +
              " when called without --protocol= (the first\n"
              "line) and has no native call; --protocol= selects another judging system's\n"
              "conventions. See " + name + "(1).\n";
    }
  }
  return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

int runProtocol(const CheckerProgram& program, int argc, char** argv) {
  if (!hasProtocolOption(argc, argv)) return runNamed(defaultProtocol, program, argc - 1, argv + 1);
  // "--protocol=<name>", or "--protocol" alone, which names none.
  const char* afterOption = argv[1] + std::strlen(protocolOption);
  const std::string name = *afterOption == '=' ? afterOption + 1 : "";
  if (!isProtocolName(name)) return wrongProtocolCall(program, name, argc, argv);
  return runNamed(name, program, argc - 2, argv + 2);
}

bool answeredUpFront(const CheckerProgram& program, int argc, char** argv, int& status) {
  platform::guardStandardInput();
  platform::keepRunningOnClosedPipes();
  platform::binaryStandardStreams();
  if (isInformationCall(argc, argv)) {
    status = printInformation(program, argc, argv);
    return true;
  }
  // Checked before the protocol, so that a judge's build has them too.
  if (program.ownMode != nullptr && program.ownMode(argc, argv, status)) return true;
  if (isProtocolCall(argc, argv)) {
    status = runProtocol(program, argc, argv);
    return true;
  }
  return false;
}
