// pairmatch 1.0.0: the contest checker in one self-contained source file.
//
// GENERATED from the project's sources by its tools/onefile: do not edit.
// Change the sources and regenerate (the build target update_single_sources).
//
// Build it with nothing but a C++17 (or later) compiler:
//   g++ -O2 -o pairmatch pairmatch.cpp
// (clang++ likewise; -std=gnu++17, gnu++20 and gnu++23 all work).
//
// The protocol the program speaks when its first argument is not
// --protocol=...: native (score and paths as arguments, the verdict in
// ./report), kattis, testlib or cms. Set it on the line below, or compile
// with -DCHECKERS_DEFAULT_PROTOCOL=<name>.
#ifndef CHECKERS_DEFAULT_PROTOCOL
#define CHECKERS_DEFAULT_PROTOCOL native
#endif

#ifndef CHECKERS_VERSION
#define CHECKERS_VERSION "1.0.0"
#endif

//==== source: protocols/printable.cpp ====
//---- header: protocols/printable.h ----
// Bytes of a contestant's file as they may appear in a message: judging
// systems show messages on web pages and reject control characters.

#include <cstddef>
#include <string>
#include <string_view>

// `bytes` with every control character, backslash, non-ASCII byte and byte
// of invalid UTF-8 written as \xHH (valid multi-byte UTF-8 is escaped too:
// messages stay plain ASCII), cut after `limit` input bytes with "..." added.
std::string printable(std::string_view bytes, std::size_t limit = 32);
//---- end of header: protocols/printable.h ----

std::string printable(std::string_view bytes, std::size_t limit) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  const std::size_t shown = bytes.size() < limit ? bytes.size() : limit;
  for (std::size_t i = 0; i < shown; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0xf];
    }
  }
  if (shown < bytes.size()) out += "...";
  return out;
}

//==== source: protocols/message.cpp ====
//---- header: protocols/message.h ----
// The texts the front-ends derive from a verdict, and their writing, checked
// to the last byte so that a full disk never swallows a verdict.

//---- header: protocols/verdict.h ----
// What a checker decided about one test, before any judging system's
// convention turns it into files, streams and an exit status.

#include <string>

enum class Outcome {
  accepted,
  outperformed,  // valid and better than the jury's answer: the jury must look at the test
  wrongAnswer,
  wrongFormat,   // the contestant's output cannot be read as an answer
  juryFault,     // the judge's own files or call are at fault, not the contestant
};

struct Verdict {
  Outcome outcome = Outcome::juryFault;
  std::string line;         // the native verdict line, without its newline
  std::string explanation;  // why, for the jury; empty when the line says it all
};
//---- end of header: protocols/verdict.h ----

#include <cstdio>
#include <string>

// Messages stay well under the 2,000 bytes that DOMjudge displays.
inline constexpr std::size_t maxMessageLength = 1000;

// The native line's reason: the text after its first " - ".
std::string reasonOf(const Verdict& verdict);

// What the jury reads: the reason, then the explanation; for a contestant
// who beat the jury, that the jury's answer is not optimal. One line.
std::string juryMessage(const Verdict& verdict);

// `text` as one line of printable ASCII, at most maxMessageLength bytes:
// control and non-ASCII bytes become '?', a safety net behind the escaping
// of the contestant's bytes where messages are built.
std::string oneLine(const std::string& text);

// Writes `text` and flushes; false when any of it did not reach the stream.
bool writeAll(std::FILE* stream, const std::string& text);

// Creates or truncates `path` and writes `text` into it, closing it; false
// when any step failed.
bool writeFile(const std::string& path, const std::string& text);

// `path` in double quotes, for messages.
std::string quoted(const std::string& path);

// After a failed write: the verdict on standard error, with what could not
// be written and why (errno as the failed call left it).
void reportLostWrite(const char* program, const std::string& what, const std::string& verdictText);
//---- end of header: protocols/message.h ----

#include <cerrno>
#include <cstring>

std::string reasonOf(const Verdict& verdict) {
  const std::size_t at = verdict.line.find(" - ");
  return at == std::string::npos ? verdict.line : verdict.line.substr(at + 3);
}

std::string juryMessage(const Verdict& verdict) {
  std::string message = reasonOf(verdict);
  if (!verdict.explanation.empty()) {
    // "WA: the walk ..." but "Wrong output format! Game 3 ...".
    const char last = message.empty() ? ' ' : message.back();
    message += (last == '!' || last == '.') ? " " : ": ";
    message += verdict.explanation;
  }
  if (verdict.outcome == Outcome::outperformed) {
    message += " The jury's answer is not optimal: the answer is accepted, but the test needs fixing.";
  }
  return oneLine(message);
}

std::string oneLine(const std::string& text) {
  std::string line = text.substr(0, maxMessageLength);
  for (char& c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  return line;
}

bool writeAll(std::FILE* stream, const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

bool writeFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Closing flushes: on a full disk it is the close that fails.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

std::string quoted(const std::string& path) {
  std::string text(1, '"');
  text += path;
  text += '"';
  return text;
}

void reportLostWrite(const char* program, const std::string& what, const std::string& verdictText) {
  const int error = errno;
  std::fprintf(stderr, "%s: could not write %s (%s); verdict: %s\n", program, what.c_str(), std::strerror(error),
               verdictText.c_str());
  std::fflush(stderr);
}

//==== source: protocols/protocols.cpp ====
// Which judging system a command line asks for, and its arguments.
//---- header: protocols/protocols.h ----
// The judging systems a checker speaks besides its own: which one a command
// line asks for, its arguments, and the program facts the front-ends need.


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
  // Judges one test with the explanation filled in; never null.
  Verdict (*judge)(const TestFiles& files);
  // The one line CMS shows the contestant for a verdict; null: the line's reason.
  std::string (*contestantLine)(const Verdict& verdict);
};

// True when argv[1] starts with "--protocol=": a native call never does.
bool isProtocolCall(int argc, char** argv);

// True for "--help" or "--version" as the only argument.
bool isInformationCall(int argc, char** argv);

// Prints the help or the version to standard output; the exit status.
int printInformation(const CheckerProgram& program, int argc, char** argv);

// Checks the arguments of the protocol that argv[1] names, judges and prints
// the verdict that protocol's way; the exit status.
int runProtocol(const CheckerProgram& program, int argc, char** argv);
//---- end of header: protocols/protocols.h ----

//---- header: protocols/frontends.h ----
// One front-end per judging system: each turns a verdict into that system's
// files, streams and exit status, and returns the status.


#include <string>

struct CheckerProgram;

// Kattis problem format (DOMjudge, Kattis, problemtools, BAPCtools): exit 42
// or 43, the message in judgemessage.txt of `feedbackDir`; a jury-side fault
// exits 1. With an empty `feedbackDir` (a wrong call) the message goes to
// standard error only.
int kattisReport(const CheckerProgram& program, const Verdict& verdict, const std::string& feedbackDir);

// testlib: exit 0, 1, 2 or 3; the message on standard error, or in
// `resultFile` when one is named, as testlib's XML when `xml` is set.
int testlibReport(const CheckerProgram& program, const Verdict& verdict, const char* resultFile, bool xml);

// CMS: the outcome on the first line of standard output, one line for the
// contestant on standard error; a jury-side fault exits 1 with no outcome.
int cmsReport(const CheckerProgram& program, const Verdict& verdict);
//---- end of header: protocols/frontends.h ----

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

//==== source: protocols/kattis.cpp ====
// Kattis problem format, as DOMjudge, Kattis, problemtools and BAPCtools run
// it. Standard output has no meaning there (in interactive problems it goes
// to the submission), so nothing is ever written to it.

#include <cstdio>

namespace {

constexpr int accepted = 42;
constexpr int rejected = 43;
constexpr int judgeError = 1;

int exitStatus(Outcome outcome) {
  switch (outcome) {
    case Outcome::accepted:
    case Outcome::outperformed: return accepted;
    case Outcome::wrongAnswer:
    case Outcome::wrongFormat: return rejected;
    case Outcome::juryFault: break;
  }
  return judgeError;
}

}  // namespace

int kattisReport(const CheckerProgram& program, const Verdict& verdict, const std::string& feedbackDir) {
  const std::string message = juryMessage(verdict);
  // The message is for the jury only: never teammessage.txt, never a score file.
  // A jury-side fault also goes to standard error, which the jury sees too.
  bool toStandardError = verdict.outcome == Outcome::juryFault;
  if (feedbackDir.empty()) {
    toStandardError = true;
  } else {
    const std::string path = feedbackDir + (feedbackDir.back() == '/' ? "" : "/") + "judgemessage.txt";
    if (!writeFile(path, message + "\n")) {
      reportLostWrite(program.name, quoted(path), message);
      toStandardError = false;  // it is there already
    }
  }
  if (toStandardError) std::fprintf(stderr, "%s: %s\n", program.name, message.c_str());
  return exitStatus(verdict.outcome);
}

//==== source: protocols/testlib.cpp ====
// testlib's conventions (Polygon, Codeforces and the many judges built on
// them): the verdict is the exit status, the message goes to standard error
// or, when the judge names one, into a result file.

#include <cstdio>

namespace {

struct TestlibOutcome {
  int exitStatus;
  const char* prefix;     // how testlib opens a message
  const char* xmlName;    // the outcome attribute of the -appes file
};

TestlibOutcome testlibOutcome(Outcome outcome) {
  switch (outcome) {
    case Outcome::accepted: return {0, "ok", "accepted"};
    case Outcome::wrongAnswer: return {1, "wrong answer", "wrong-answer"};
    case Outcome::wrongFormat: return {2, "wrong output format", "presentation-error"};
    // testlib's convention: a contestant who beats the jury is the jury's problem.
    case Outcome::outperformed:
    case Outcome::juryFault: break;
  }
  return {3, "FAIL", "fail"};
}

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

int testlibReport(const CheckerProgram& program, const Verdict& verdict, const char* resultFile, bool xml) {
  const TestlibOutcome outcome = testlibOutcome(verdict.outcome);
  const std::string message = juryMessage(verdict);
  const std::string plain = std::string(outcome.prefix) + " " + message;
  bool lost = false;
  if (resultFile != nullptr) {
    std::string content;
    if (xml) {
      content = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<result outcome = \"";
      content += outcome.xmlName;
      content += "\">";
      content += xmlEscaped(message);
      content += "</result>\n";
    } else {
      content = plain + "\n";
    }
    lost = !writeFile(resultFile, content);
    if (lost) reportLostWrite(program.name, quoted(resultFile), plain);
  }
  // Standard error carries the message without a result file, and a jury-side fault always.
  if (!lost && (resultFile == nullptr || verdict.outcome == Outcome::juryFault)) {
    std::fprintf(stderr, "%s\n", plain.c_str());
  }
  return outcome.exitStatus;
}

//==== source: protocols/cms.cpp ====
// CMS's checker manager of a Batch task. CMS reads only the first lines of
// standard output and standard error, shows the stderr line to contestants,
// and takes a non-zero exit as an evaluation failure that it retries rather
// than scoring: the right end for a jury-side fault.

#include <cstdio>

int cmsReport(const CheckerProgram& program, const Verdict& verdict) {
  constexpr int evaluationFailure = 1;
  if (verdict.outcome == Outcome::juryFault) {
    std::fprintf(stderr, "%s\n", juryMessage(verdict).c_str());
    return evaluationFailure;
  }
  const bool full = verdict.outcome == Outcome::accepted || verdict.outcome == Outcome::outperformed;
  const std::string contestant = oneLine(program.contestantLine != nullptr ? program.contestantLine(verdict)
                                                                           : reasonOf(verdict));
  if (!writeAll(stdout, full ? "1.0\n" : "0.0\n")) {
    // An outcome that CMS cannot read must not become a score: fail the evaluation.
    reportLostWrite(program.name, "the outcome on standard output", juryMessage(verdict));
    return evaluationFailure;
  }
  std::fprintf(stderr, "%s\n", contestant.c_str());
  return 0;
}

//==== source: pairmatch/checker.cpp ====
// pairmatch: judges a game-pairing answer against the jury's game count.
//
//   pairmatch <max score> <input> <output> <answer>
//
// Writes exactly one verdict line ("%2d - %s") into "report" in the working
// directory and always exits with status 0. Built with PAIRMATCH_NO_MAIN it
// is the library behind checker.h, judging in-process. The numbers come
// from reading.h; every verdict and its explanation is decided here.

//---- header: pairmatch/checker.h ----
// pairmatch's judging as a function, for in-process callers (tests, fuzzing).


#include <cstdio>

// Judges one test from three open streams: the jury's input, the jury's
// answer and the contestant's output, each read from where it stands; a null
// stream is a file that could not be opened. `maxScoreText` is the maximal
// score as on the command line. Every piece of state is reset first, so
// calls may follow one another; the streams are neither rewound nor closed.
// The verdict's line is the "%2d - %s" that pairmatch writes to "report".
Verdict judgeStreams(const char* maxScoreText, FILE* input, FILE* answer, FILE* output);
//---- end of header: pairmatch/checker.h ----
//---- header: pairmatch/player_set.h ----
// The players of one group that already play in a game, by 0-based index.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Players with a level in the input, the indices below `withLevels`, take a
// bit each in a flat table. Those the input declares without a level (only a
// malformed input has them, and then the contestant's file decides how many
// come) are kept by blocks of 32768 indices: a sorted list of 16-bit offsets
// while a block holds few, a bitmap of 4 KiB once it holds 512. So memory
// stays under 8 bytes per such player, a bit per player where they are dense,
// plus at most 2 KiB per group of 64 blocks in use.
struct PlayerSet {
  // Empties the set, for players 0 .. withLevels - 1 in the flat table.
  void reset(std::size_t withLevels);

  // Adds the player; false when they were in already.
  bool take(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= withLevels) return takeBeyond(i - withLevels);
    std::uint64_t& word = flat[i / 64];
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    const bool fresh = (word & bit) == 0;
    word |= bit;
    return fresh;
  }

  bool contains(int index) const;

 private:
  static constexpr int blockBits = 15;
  static constexpr std::size_t blockSize = std::size_t{1} << blockBits;
  static constexpr std::size_t listLimit = 512;  // a list this long becomes a bitmap

  struct Block {
    std::vector<std::uint16_t> sorted;       // while few
    std::unique_ptr<std::uint64_t[]> bits;   // once many: blockSize bits
  };

  // Blocks come in groups of 64, made when first needed, so that a player
  // far out costs a group, not every block before it.
  static constexpr std::size_t groupSize = 64;
  using Group = std::unique_ptr<Block[]>;

  bool takeBeyond(std::size_t offset);

  std::size_t withLevels = 0;
  std::vector<std::uint64_t> flat;
  std::vector<Group> groups;  // by offset beyond withLevels / (blockSize * groupSize); grown as needed
};
//---- end of header: pairmatch/player_set.h ----
//---- header: pairmatch/reading.h ----
// Reading the numbers of pairmatch's files by the "%d" rules: white space
// (blank, tab, line end, vertical tab, form feed, carriage return) skipped,
// an optional sign, then greedy digits; a value outside the signed 32-bit
// range is no number. The first read that fails ends the file for good.
//
// Two implementations behind this header: reading.cpp, the product's, and
// reading_scanf.cpp, one fscanf per number, the yardstick of the benchmarks.

#include <cstddef>
#include <cstdio>
#include <string>

// What the read that failed found, for the explanation; filled on the
// failure path only.
struct ReadFault {
  enum class Kind {
    none,
    ended,       // only white space was left
    notANumber,  // `token` holds the bytes where a number should start
    outOfRange,  // `token` holds the sign and digits of the number
  };
  Kind kind = Kind::none;
  std::string token;  // at most `tokenLimit` bytes
  static constexpr std::size_t tokenLimit = 40;
};

// One file being read. Not copyable: it may own a mapping of the file.
struct Reader {
  Reader() = default;
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader();

  const char* pos = nullptr;  // the next unread byte
  const char* end = nullptr;  // one past the bytes at hand
  std::FILE* file = nullptr;  // read from in chunks, when not mapped; null once it is done with
  void* mapping = nullptr;    // the whole file, mapped, when it could be
  std::size_t mappingSize = 0;
  bool padded = false;        // zero bytes frame the bytes at hand (not so for a text)
  bool failed = false;        // sticky: once a read fails, every later read fails
  ReadFault fault;            // why it failed
};

// Starts reading `file` from where it stands; false when the stream is null
// or gives a read error at once (a folder opened as a file, say).
bool startReader(Reader& in, std::FILE* file);

// Starts reading a NUL-terminated text (it must outlive the reader).
void startTextReader(Reader& in, const char* text);

bool readInt(Reader& in, int& value);

// Reads up to `count` numbers into `out`; returns how many it read (fewer
// only when a read failed).
int readInts(Reader& in, int* out, int count);

// A bound on the bytes left to read: what is at hand and, for a file that
// can tell its size, the rest of it. For sizing arrays ahead.
std::size_t bytesLeft(const Reader& in);
//---- end of header: pairmatch/reading.h ----

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// Internal linkage: in a library, these names must not meet a caller's.
namespace {

// Jury data.
int n = 0;
int m = 0;
int d = 0;
std::vector<int> v1;  // only the group-1 levels present in the input file
std::vector<int> v2;  // the same for group 2
int expectedAns = 0;

// Contestant data.
int maxScore = 0;
int receivedAns = 0;
int receivedTime = 0;
PlayerSet used;   // group-1 players that already play
PlayerSet used2;  // the same for group 2
std::string gameFault;  // the message of the first faulty game; empty while there is none

// The verdict, once a step has decided it.
int verdictScore = 0;
std::string verdictMessage;
Outcome verdictOutcome = Outcome::juryFault;
std::string explanation;  // why, for the jury; set on the failure paths only

// Back to the state before any reading, so that judgings can follow one another.
void resetState() {
  n = m = d = 0;
  v1.clear();
  v2.clear();
  expectedAns = 0;
  maxScore = receivedAns = receivedTime = 0;
  used.reset(0);
  used2.reset(0);
  gameFault.clear();
  verdictScore = 0;
  verdictMessage.clear();
  verdictOutcome = Outcome::juryFault;
  explanation.clear();
}

// ---- Verdict -------------------------------------------------------------

// Records the verdict; false, so that a step ends with `return decide(...)`.
bool decide(Outcome outcome, int score, std::string message) {
  verdictOutcome = outcome;
  verdictScore = score;
  verdictMessage = std::move(message);
  return false;
}

Verdict verdict() {
  char score[16];
  std::snprintf(score, sizeof score, "%2d - ", verdictScore);
  return {verdictOutcome, score + verdictMessage, explanation};
}

// Sets the explanation; false, for the failure paths that end with it.
[[gnu::cold]] bool explain(std::string why) {
  explanation = std::move(why);
  return false;
}

std::string str(long long value) { return std::to_string(value); }

// What a failed read found where `item` should be ("the shift", "game 3's
// group-1 player"), for a reader of the file in question.
[[gnu::cold]] std::string readFault(const Reader& in, const std::string& item, const std::string& what) {
  switch (in.fault.kind) {
    case ReadFault::Kind::ended:
      return "the file ends before " + item;
    case ReadFault::Kind::outOfRange:
      return what + " is " + printable(in.fault.token) + ", outside the 32-bit range";
    default:
      return "expected " + item + ", found \"" + printable(in.fault.token) + "\"";
  }
}

// ---- Jury files ----------------------------------------------------------

// Levels the input declares but does not hold read as 0.
inline int level1(int i) { return static_cast<std::size_t>(i) < v1.size() ? v1[i] : 0; }
inline int level2(int i) { return static_cast<std::size_t>(i) < v2.size() ? v2[i] : 0; }

// Only levels actually present are stored, so a huge declared count costs
// nothing: the array grows a batch at a time, by what the file holds. Each
// level takes two bytes at least, so room for what the rest of the file can
// hold is set aside at once (a few MiB at most), sparing the copies and the
// fresh pages of a growing array.
void readLevels(Reader& in, int count, std::vector<int>& levels) {
  constexpr std::size_t mostAhead = std::size_t{1} << 20;
  levels.reserve(std::min({static_cast<std::size_t>(count), bytesLeft(in) / 2 + 1, mostAhead}));
  constexpr int batch = 4096;
  for (int done = 0; done < count;) {
    const int wanted = std::min(batch, count - done);
    levels.resize(static_cast<std::size_t>(done) + wanted);
    const int got = readInts(in, levels.data() + done, wanted);
    done += got;
    levels.resize(done);
    if (got < wanted) break;
  }
}

// Each step returns false once it has decided the verdict.
bool readInput(std::FILE* file) {
  Reader in;
  if (!startReader(in, file)) {
    explain("the input file cannot be opened or read");
    return decide(Outcome::juryFault, 0, "Failed to open input file!");
  }
  readInt(in, n);
  readInt(in, m);
  readInt(in, d);
  if (n < 0 || m < 0) {
    explain("the input declares " + str(n < 0 ? n : m) + " players in group " + (n < 0 ? "1" : "2"));
    return decide(Outcome::juryFault, 0, "Invalid input file!");
  }
  readLevels(in, n, v1);
  readLevels(in, m, v2);
  return true;
}

bool readAnswer(std::FILE* file) {
  Reader in;
  if (!startReader(in, file)) {
    explain("the answer file cannot be opened or read");
    return decide(Outcome::juryFault, 0, "Failed to open answer file!");
  }
  if (!readInt(in, expectedAns)) {
    explain("answer file: " + readFault(in, "the number of games", "the number of games"));
    return decide(Outcome::juryFault, 0, "Failed to read answer!");
  }
  return true;
}

// ---- Contestant ----------------------------------------------------------

// The messages are built only for the one faulty game, off the hot path.
[[gnu::cold]] bool repeatFault(int r, int a, int b, bool firstGroup) {
  const int player = firstGroup ? a + 1 : b + 1;
  gameFault = "Game " + str(r + 1) + ": player " + str(player) + " has played more than once!";
  std::string why = "game " + str(r + 1) + ": group-" + (firstGroup ? "1" : "2") + " player " + str(player) +
                    " already plays in an earlier game";
  if (firstGroup && used2.contains(b)) why += ", and so does group-2 player " + str(b + 1);
  return explain(why);
}

[[gnu::cold]] bool levelFault(int r, int a, int b, std::int64_t diff) {
  gameFault = "Game " + str(r + 1) + ": the difference between levels is more than d(" + str(diff) + ")!";
  std::string why = "game " + str(r + 1) + ": group-1 player " + str(a + 1) + " at level " + str(level1(a)) +
                    ", group-2 player " + str(b + 1) + " at level " + str(level2(b)) + ", shift " +
                    str(receivedTime) + ": |" + str(receivedTime) + " + " + str(level1(a)) + " - " +
                    str(level2(b)) + "| = " + str(diff) + " > d = " + str(d);
  if (static_cast<std::size_t>(a) >= v1.size() || static_cast<std::size_t>(b) >= v2.size()) {
    why += " (a level the input does not list counts as 0)";
  }
  return explain(why);
}

// Judges game r (0-based, 0-based players): each player's repeat, then the
// level rule. False, with gameFault set, when it is faulty; the players
// taken by a faulty game do not matter, as judging stops there.
inline bool judgeGame(int r, int a, int b) {
  if (!used.take(a)) return repeatFault(r, a, b, true);
  if (!used2.take(b)) return repeatFault(r, a, b, false);
  // Without a branch on the sign, which is anyone's guess.
  const std::int64_t diff = std::abs(static_cast<std::int64_t>(receivedTime) + level1(a) - level2(b));
  if (diff > d) return levelFault(r, a, b, diff);
  return true;
}

// A game's levels lie anywhere in tables of the players' size: asking for
// them a few games ahead hides much of the wait on memory.
inline void fetchLevel(int index, const std::vector<int>& levels) {
  if (static_cast<std::size_t>(index) >= levels.size()) return;
#if defined(__GNUC__)
  __builtin_prefetch(&levels[index]);
#endif
}

[[gnu::cold]] bool playerRangeFault(int r, int player, int group) {
  const int players = group == 1 ? n : m;
  std::string why = "game " + str(r + 1) + ": the group-" + str(group) + " player is " + str(player);
  why += players > 0 ? ", outside 1.." + str(players) : ", but group " + str(group) + " has no players";
  return explain(why);
}

// Game r's players, as read, out of range: the first test of a, b >= 1, a <= n, b <= m that fails.
[[gnu::cold]] bool rangeFault(int r, int a, int b) {
  return (a < 1 || (b >= 1 && a > n)) ? playerRangeFault(r, a, 1) : playerRangeFault(r, b, 2);
}

bool inRange(int a, int b) { return a >= 1 && b >= 1 && a <= n && b <= m; }

// The batch's read failed after `got` numbers: the first fault in file
// order is a game read whole but out of range, or else the failed read.
[[gnu::cold]] bool batchFault(const Reader& in, const int* numbers, int got, int done) {
  for (int k = 0; 2 * k + 1 < got; ++k) {
    if (!inRange(numbers[2 * k], numbers[2 * k + 1])) return rangeFault(done + k, numbers[2 * k], numbers[2 * k + 1]);
  }
  const int game = done + got / 2 + 1;
  const std::string group = got % 2 == 0 ? "1" : "2";
  if (in.fault.kind == ReadFault::Kind::ended) {
    return explain("the file ends before " +
                   (got % 2 == 0 ? "game " + str(game) + " of " + str(receivedAns)
                                 : "the group-2 player of game " + str(game) + " of " + str(receivedAns)));
  }
  return explain("game " + str(game) + ": " +
                 readFault(in, "the group-" + group + " player number", "the group-" + group + " player"));
}

// Reads and range-checks every counted game, judging them in file order.
// Nothing is kept of a game once judged, and after the first fault the games
// are only read for their format, so a long file adds no memory. Games come
// in batches: a batch is read and range-checked whole (any format fault
// outranks every game fault), then judged game by game.
bool readOutput(Reader& in) {
  if (!readInt(in, receivedAns)) return explain(readFault(in, "the number of games", "the number of games"));
  if (!readInt(in, receivedTime)) return explain(readFault(in, "the shift", "the shift"));
  // Too few games are reported as a count, so their games need no judging.
  bool judging = receivedAns >= expectedAns;
  if (judging) {
    used.reset(v1.size());
    used2.reset(v2.size());
  }
  constexpr int batch = 256;
  int numbers[2 * batch];
  for (int done = 0; done < receivedAns;) {
    const int games = std::min(batch, receivedAns - done);
    const int got = readInts(in, numbers, 2 * games);
    if (got < 2 * games) return batchFault(in, numbers, got, done);
    for (int k = 0; k < games; ++k) {
      if (!inRange(numbers[2 * k], numbers[2 * k + 1])) return rangeFault(done + k, numbers[2 * k], numbers[2 * k + 1]);
    }
    constexpr int lead = 16;  // games fetched ahead of their judging
    for (int k = 0; judging && k < games; ++k) {
      if (k + lead < games) {
        fetchLevel(numbers[2 * (k + lead)] - 1, v1);
        fetchLevel(numbers[2 * (k + lead) + 1] - 1, v2);
      }
      judging = judgeGame(done + k, numbers[2 * k] - 1, numbers[2 * k + 1] - 1);
    }
    done += games;
  }
  return true;
}

// Format first, then the count, then the first faulty game.
void checkContestant(std::FILE* file) {
  Reader in;
  if (!startReader(in, file)) {
    explain("the contestant's output cannot be opened or read");
    decide(Outcome::wrongAnswer, 0, "Failed to open output file!");
  } else if (!readOutput(in)) {
    decide(Outcome::wrongFormat, 0, "Wrong output format!");
  } else if (receivedAns < expectedAns) {
    explain("received " + str(receivedAns) + " games, the jury's answer says " + str(expectedAns) +
            "; the games were not examined");
    decide(Outcome::wrongAnswer, 0, "Incorrect number of games: expected " + str(expectedAns) + ", received " +
                                        str(receivedAns));
  } else if (!gameFault.empty()) {
    decide(Outcome::wrongAnswer, 0, gameFault);
  } else if (receivedAns > expectedAns) {
    explain("the jury's answer is not optimal: received " + str(receivedAns) + " valid games, the jury's answer says " +
            str(expectedAns));
    decide(Outcome::outperformed, 1000, "Contestant outperformed jury!");
  } else {
    decide(Outcome::accepted, maxScore, "Played " + str(expectedAns) + " games, as expected.");
  }
}

}  // namespace

// ---- Entry ---------------------------------------------------------------

Verdict judgeStreams(const char* maxScoreText, FILE* input, FILE* answer, FILE* output) {
  resetState();
  Reader score;
  startTextReader(score, maxScoreText);
  if (!readInt(score, maxScore)) maxScore = 0;
  if (readInput(input) && readAnswer(answer)) checkContestant(output);
  return verdict();
}

#ifndef PAIRMATCH_NO_MAIN

namespace {

// Opened up front, read in the order input, answer, output, so the first
// file that fails is the one reported; process exit releases them.
Verdict judgeFiles(const char* maxScoreText, const TestFiles& files) {
  FILE* input = std::fopen(files.input, "r");
  FILE* answer = std::fopen(files.answer, "r");
  FILE* output = files.output != nullptr ? std::fopen(files.output, "r") : stdin;
  return judgeStreams(maxScoreText, input, answer, output);
}

// The other protocols carry no maximal score: the judging system gives the points.
Verdict judgeForProtocol(const TestFiles& files) { return judgeFiles("1", files); }

constexpr CheckerProgram program{.name = "pairmatch",
                                 .nativeArguments = "<max score> <input> <output> <answer>",
                                 .judge = judgeForProtocol,
                                 .contestantLine = nullptr};

}  // namespace

int main(int argc, char** argv) {
  if (isInformationCall(argc, argv)) return printInformation(program, argc, argv);
  if (isProtocolCall(argc, argv)) return runProtocol(program, argc, argv);
  if (argc != 5) {
    const char* usage = "Usage: <max score> <input> <output> <answer>\n";
    if (!writeAll(stdout, usage)) std::fputs(usage, stderr);
    return 0;
  }
  // Created before the files are read, so a path naming "report" reads it empty.
  FILE* report = std::fopen("report", "w");
  const std::string line = judgeFiles(argv[1], {.input = argv[2], .answer = argv[4], .output = argv[3]}).line + "\n";
  // On a full disk the line fails only when flushed: the close is checked too.
  bool written = report != nullptr && std::fputs(line.c_str(), report) >= 0;
  if (report != nullptr && std::fclose(report) != 0) written = false;
  if (!written) std::fprintf(stderr, "pairmatch: could not write \"report\"; the verdict follows\n%s", line.c_str());
  return 0;
}
#endif

//==== source: pairmatch/player_set.cpp ====

#include <algorithm>

void PlayerSet::reset(std::size_t count) {
  withLevels = count;
  flat.assign((count + 63) / 64, 0);
  std::vector<Group>().swap(groups);
}

// Out of line: players without a level are rare, and the flat test stays small.
[[gnu::noinline]] bool PlayerSet::takeBeyond(std::size_t offset) {
  const std::size_t k = offset >> blockBits;
  const auto low = static_cast<std::uint16_t>(offset & (blockSize - 1));
  if (k / groupSize >= groups.size()) groups.resize(k / groupSize + 1);
  Group& group = groups[k / groupSize];
  if (!group) group = std::make_unique<Block[]>(groupSize);
  Block& block = group[k % groupSize];
  if (block.bits) {
    std::uint64_t& word = block.bits[low / 64];
    const std::uint64_t bit = std::uint64_t{1} << (low % 64);
    const bool fresh = (word & bit) == 0;
    word |= bit;
    return fresh;
  }
  const auto at = std::lower_bound(block.sorted.begin(), block.sorted.end(), low);
  if (at != block.sorted.end() && *at == low) return false;
  if (block.sorted.size() < listLimit) {
    block.sorted.insert(at, low);
    return true;
  }
  block.bits = std::make_unique<std::uint64_t[]>(blockSize / 64);
  for (const std::uint16_t member : block.sorted) block.bits[member / 64] |= std::uint64_t{1} << (member % 64);
  block.bits[low / 64] |= std::uint64_t{1} << (low % 64);
  std::vector<std::uint16_t>().swap(block.sorted);
  return true;
}

bool PlayerSet::contains(int index) const {
  const auto i = static_cast<std::size_t>(index);
  if (i < withLevels) return (flat[i / 64] >> (i % 64) & 1) != 0;
  const std::size_t offset = i - withLevels;
  const std::size_t k = offset >> blockBits;
  if (k / groupSize >= groups.size() || !groups[k / groupSize]) return false;
  const Block& block = groups[k / groupSize][k % groupSize];
  const auto low = static_cast<std::uint16_t>(offset & (blockSize - 1));
  if (block.bits) return (block.bits[low / 64] >> (low % 64) & 1) != 0;
  return std::binary_search(block.sorted.begin(), block.sorted.end(), low);
}

//==== source: pairmatch/reading.cpp ====
// The product's reading: a regular file is mapped whole, anything else (a
// pipe, a stream over memory, a file too small or too big to map) is read in
// chunks into one buffer. Either way the bytes at hand are framed by zero bytes, which
// are neither blank, sign nor digit: every scanning loop stops on them and
// only then asks whether the data has ended. Long runs of numbers are
// scanned 64 bytes at a time: the digits, blanks and signs of a block are
// found at once, and each number between them is converted from one or two
// 8-byte words (beyond 16 digits only leading zeros can keep it in range).
// Whatever is unusual (a number across a chunk edge, a value out of range, a
// byte that cannot start a number) goes to the byte-at-a-time scanner, which
// also records why a read failed.


#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Readable zero bytes before and after the bytes at hand: the scanners load
// whole blocks and words past the end, and look at the byte before a number.
constexpr std::size_t padding = 128;  // at least 64 + 16

// Files are read one after another, so one buffer serves them all.
constexpr std::size_t chunkSize = 64 * 1024;
alignas(64) char chunkArea[padding + chunkSize + padding];
char* const chunk = chunkArea + padding;

// Bigger files are read in chunks, so that their pages never pile up in the
// process's memory; a judge's test is far smaller.
constexpr std::size_t mapLimit = std::size_t{16} << 20;

bool refill(Reader& in) {
  if (in.file == nullptr) return false;
  const std::size_t len = std::fread(chunk, 1, chunkSize, in.file);
  std::memset(chunk + len, 0, padding);
  in.pos = chunk;
  in.end = chunk + len;
  in.padded = true;
  if (len < chunkSize) in.file = nullptr;  // the end, or an error: nothing more to read
  return len > 0;
}

// Maps the rest of the file behind a zero page and in front of at least one
// more; false when it cannot be mapped (then it is read in chunks).
bool mapFile(Reader& in, std::FILE* file) {
  const int fd = fileno(file);
  if (fd < 0) return false;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const off_t here = ftello(file);
  const auto pageSize = static_cast<off_t>(sysconf(_SC_PAGESIZE));
  // The byte before the data must be a zero byte, not the file's.
  if (here < 0 || here > info.st_size || here % pageSize != 0) return false;
  const std::size_t length = static_cast<std::size_t>(info.st_size - here);
  // A file that fits in a chunk is read at less cost than mapped.
  if (length <= chunkSize || length > mapLimit) return false;
  const auto page = static_cast<std::size_t>(pageSize);
  const std::size_t total = page + (length + page - 1) / page * page + page;
  void* area = mmap(nullptr, total, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return false;
  char* const data = static_cast<char*>(area) + page;
  if (length > 0 && mmap(data, length, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, fd, here) == MAP_FAILED) {
    munmap(area, total);
    return false;
  }
  in.mapping = area;
  in.mappingSize = total;
  in.pos = data;
  in.end = data + length;
  in.padded = true;
  return true;
}

inline bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// ---- Failures (cold) ------------------------------------------------------

[[gnu::cold]] bool failEnded(Reader& in) {
  in.failed = true;
  in.fault.kind = ReadFault::Kind::ended;
  return false;
}

// `carried` holds the token's bytes from before a chunk edge; the rest are
// taken from `from` on, while `keep` holds and the buffer lasts.
template <typename Keep>
[[gnu::cold]] bool failWith(Reader& in, ReadFault::Kind kind, std::string carried, const char* from, Keep keep) {
  in.failed = true;
  in.fault.kind = kind;
  for (const char* p = from; p < in.end && carried.size() < ReadFault::tokenLimit && keep(*p); ++p) carried += *p;
  in.fault.token = std::move(carried);
  return false;
}

[[gnu::cold]] bool failNotANumber(Reader& in, std::string carried, const char* from) {
  return failWith(in, ReadFault::Kind::notANumber, std::move(carried), from, [](char c) { return !isBlank(c); });
}

// `from` is the number's sign or first digit.
[[gnu::cold]] bool failOutOfRange(Reader& in, std::string carried, const char* from) {
  if (carried.empty() && (*from == '-' || *from == '+')) carried += *from++;
  return failWith(in, ReadFault::Kind::outOfRange, std::move(carried), from, isDigit);
}

// Keeps the bytes of a token that a chunk edge cuts, for a failure message.
[[gnu::cold]] void carry(std::string& carried, const char* from, const char* to) {
  for (const char* p = from; p < to && carried.size() < ReadFault::tokenLimit; ++p) carried += *p;
}

// ---- Byte at a time -------------------------------------------------------

// The plain scanner: a byte at a time, across chunks.
bool scanInt(Reader& in, int& value) {
  if (in.failed) return false;
  const char* p = in.pos;
  for (;;) {
    while (isBlank(*p)) ++p;
    if (p != in.end) break;
    if (!refill(in)) return failEnded(in);
    p = in.pos;
  }
  std::string carried;  // only filled when a chunk edge cuts a token that then fails
  const char* token = p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    if (++p == in.end) {
      carry(carried, token, p);
      if (!refill(in)) return failNotANumber(in, std::move(carried), in.end);
      p = token = in.pos;
    }
  }
  if (!isDigit(*p)) return failNotANumber(in, std::move(carried), token);
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (;;) {
    while (isDigit(*p)) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
      if (magnitude > limit) return failOutOfRange(in, std::move(carried), token);
      ++p;
    }
    if (p != in.end) break;
    carry(carried, token, p);
    if (!refill(in)) break;  // the number ends with the data
    p = token = in.pos;
  }
  in.pos = p;
  value = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
  return true;
}

// ---- 64 bytes at a time ---------------------------------------------------

// One bit per byte of a 64-byte block, the first byte lowest.
struct Block {
  std::uint64_t digits;
  std::uint64_t others;  // neither digit, blank nor sign: no number can start or go on there
  std::uint64_t signs;
};

#if defined(__SSE2__)
inline std::uint64_t bits(__m128i a, __m128i b, __m128i c, __m128i d) {
  return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(a))) |
         static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(b))) << 16 |
         static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(c))) << 32 |
         static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(d))) << 48;
}

// Bytes x with lo <= x <= lo + span, as 0xFF.
inline __m128i inRange(__m128i x, char lo, char span) {
  const __m128i shifted = _mm_sub_epi8(x, _mm_set1_epi8(lo));
  return _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(span)), shifted);
}

[[gnu::always_inline]] inline Block classify(const char* p) {
  __m128i x[4], digit[4], usual[4];
  for (int k = 0; k < 4; ++k) {
    x[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    digit[k] = inRange(x[k], '0', 9);
    // Digits, blanks and line ends are nearly all of any file.
    usual[k] = _mm_or_si128(digit[k], _mm_or_si128(_mm_cmpeq_epi8(x[k], _mm_set1_epi8(' ')),
                                                   _mm_cmpeq_epi8(x[k], _mm_set1_epi8('\n'))));
  }
  Block block{bits(digit[0], digit[1], digit[2], digit[3]), ~bits(usual[0], usual[1], usual[2], usual[3]), 0};
  if (block.others == 0) return block;
  __m128i sign[4], known[4];
  for (int k = 0; k < 4; ++k) {
    sign[k] = _mm_or_si128(_mm_cmpeq_epi8(x[k], _mm_set1_epi8('+')), _mm_cmpeq_epi8(x[k], _mm_set1_epi8('-')));
    known[k] = _mm_or_si128(_mm_or_si128(usual[k], sign[k]), inRange(x[k], '\t', '\r' - '\t'));
  }
  block.signs = bits(sign[0], sign[1], sign[2], sign[3]);
  block.others = ~bits(known[0], known[1], known[2], known[3]);
  return block;
}
#else
[[gnu::always_inline]] inline Block classify(const char* p) {
  Block block{0, 0, 0};
  for (int i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (isDigit(p[i])) {
      block.digits |= bit;
    } else if (p[i] == '+' || p[i] == '-') {
      block.signs |= bit;
    } else if (!isBlank(p[i])) {
      block.others |= bit;
    }
  }
  return block;
}
#endif

// Eight bytes as one word, the first byte lowest.
inline std::uint64_t loadWord(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

constexpr std::uint64_t zeros = 0x3030303030303030u;

inline int bitCount(std::uint64_t x) {
  x -= x >> 1 & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + (x >> 2 & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// Appends the positions of the mask's bits, each plus `offset`, to `to`,
// which has room for 64 more. Eight are written whatever the count, sparing
// a branch per bit; the extra ones are overwritten by the next call.
inline void positions(std::uint32_t* to, int& size, std::uint64_t mask, std::uint32_t offset) {
  const int count = bitCount(mask);
  std::uint32_t* at = to + size;
  for (int k = 0; k < 8; ++k) {
    at[k] = offset + static_cast<std::uint32_t>(std::countr_zero(mask));
    mask &= mask - 1;
  }
  for (int k = 8; k < count; ++k) {
    at[k] = offset + static_cast<std::uint32_t>(std::countr_zero(mask));
    mask &= mask - 1;
  }
  size += count;
}

// Masks keeping the last `length` digit bytes of an 8-byte word that ends a
// number (the word's top bytes), for the number's last eight digits and for
// the eight before them.
struct DigitMasks {
  std::uint64_t last[17];
  std::uint64_t before[17];
};

constexpr DigitMasks digitMasks = [] {
  DigitMasks masks{};
  for (int length = 0; length <= 16; ++length) {
    const int inLast = length < 8 ? length : 8;
    const int inBefore = length - inLast;
    masks.last[length] = inLast == 0 ? 0 : ~std::uint64_t{0} << (8 * (8 - inLast));
    masks.before[length] = inBefore == 0 ? 0 : ~std::uint64_t{0} << (8 * (8 - inBefore));
  }
  return masks;
}();

// The value of a word of digit values 0..9, the most significant first
// (lowest), summed in pairs, fours and eights.
inline std::uint64_t wordValue(std::uint64_t word) {
  word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FFu;
  word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFFu;
  return (word * 10000 + (word >> 32)) & 0xFFFFFFFFu;
}

// Whether [from, to) holds nothing but '0' bytes.
inline bool onlyZeros(const char* from, const char* to) {
  for (; to - from >= 8; from += 8) {
    if (loadWord(from) != zeros) return false;
  }
  for (; from < to; ++from) {
    if (*from != '0') return false;
  }
  return true;
}

// At most this many numbers per run, so that the positions fit on the stack.
constexpr int runLimit = 1024;

// Takes the numbers of the bytes at hand, up to `count`, and stops before
// anything unusual, leaving `in.pos` after the last number taken. First the
// blocks give where every number starts and ends; then each number is
// converted from the one or two words that end where it does.
int scanRun(Reader& in, int* out, int count) {
  count = std::min(count, runLimit);
  const char* const base = in.pos;
  std::uint32_t starts[runLimit + 128];
  std::uint32_t ends[runLimit + 128];
  int startCount = 0;
  int endCount = 0;
  std::uint64_t before = 0;  // bit 0: the byte before the block is a digit
  for (const char* b = base; endCount < count && b < in.end; b += 64) {
    Block block = classify(b);
    bool stop = false;
    if (block.others != 0 || block.signs != 0) {
      // A sign counts only right before a digit; anything else ends the run.
      const std::uint64_t digitNext = block.digits >> 1 | static_cast<std::uint64_t>(isDigit(b[64])) << 63;
      const std::uint64_t bad = block.others | (block.signs & ~digitNext);
      if (bad != 0) {
        block.digits &= (bad & (0 - bad)) - 1;  // nothing from the first bad byte on
        stop = true;
      }
    }
    const std::uint64_t shifted = block.digits << 1 | before;
    before = block.digits >> 63;
    const auto offset = static_cast<std::uint32_t>(b - base);
    positions(starts, startCount, block.digits & ~shifted, offset);
    positions(ends, endCount, ~block.digits & shifted, offset);
    if (stop) break;
  }
  const int ready = std::min(endCount, count);
  const auto left = static_cast<std::uint32_t>(in.end - base);
  int taken = 0;
  for (; taken < ready; ++taken) {
    const std::uint32_t start = starts[taken];
    const std::uint32_t stopAt = ends[taken];
    std::uint32_t length = stopAt - start;
    // At the end of the bytes at hand the digits may go on in the next chunk.
    if (stopAt >= left) break;
    const char* const end = base + stopAt;
    if (length > 16) {
      // Only leading zeros keep so long a number in range.
      if (!onlyZeros(base + start, end - 16)) break;
      length = 16;
    }
    std::uint64_t magnitude = wordValue((loadWord(end - 8) ^ zeros) & digitMasks.last[length]);
    if (length > 8) magnitude += wordValue((loadWord(end - 16) ^ zeros) & digitMasks.before[length]) * 100000000;
    const bool negative = base[static_cast<std::ptrdiff_t>(start) - 1] == '-';
    if (magnitude > 2147483647u + static_cast<std::uint64_t>(negative)) break;
    out[taken] = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
  }
  if (taken > 0) in.pos = base + ends[taken - 1];
  return taken;
}

}  // namespace

// ---- Interface ------------------------------------------------------------

Reader::~Reader() {
  if (mapping != nullptr) munmap(mapping, mappingSize);
}

bool startReader(Reader& in, std::FILE* file) {
  if (file == nullptr) return false;
  if (mapFile(in, file)) return true;
  in.file = file;
  refill(in);
  return !std::ferror(file);
}

void startTextReader(Reader& in, const char* text) {
  in.pos = text;
  in.end = text + std::strlen(text);
}

// Through the run scanner where it can go, which skips long runs of blanks
// a block at a time.
bool readInt(Reader& in, int& value) { return in.padded ? readInts(in, &value, 1) == 1 : scanInt(in, value); }

int readInts(Reader& in, int* out, int count) {
  if (in.failed) return 0;
  int done = 0;
  while (done < count) {
    if (in.padded) done += scanRun(in, out + done, count - done);
    if (done == count) break;
    if (!scanInt(in, out[done])) return done;
    ++done;
  }
  return done;
}

std::size_t bytesLeft(const Reader& in) {
  const std::size_t buffered = static_cast<std::size_t>(in.end - in.pos);
  if (in.file == nullptr) return buffered;
  const long here = std::ftell(in.file);
  if (here < 0 || std::fseek(in.file, 0, SEEK_END) != 0) return buffered;
  const long size = std::ftell(in.file);
  std::fseek(in.file, here, SEEK_SET);
  return size > here ? buffered + static_cast<std::size_t>(size - here) : buffered;
}
