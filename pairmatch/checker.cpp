// pairmatch: judges a game-pairing answer against the jury's game count.
//
//   pairmatch <max score> <input> <output> <answer>
//
// Writes exactly one verdict line ("%2d - %s") into "report" in the working
// directory and always exits with status 0. Built with PAIRMATCH_NO_MAIN it
// is the library behind checker.h, judging in-process.

#include "checker.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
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
std::vector<char> used;     // by group-1 index, for players with a level
std::vector<char> used2;    // the same for group 2
std::set<int> usedBeyond;   // group-1 players the input declares without a level
std::set<int> usedBeyond2;  // the same for group 2
std::string gameFault;      // the message of the first faulty game; empty while there is none

// The verdict, once a step has decided it.
int verdictScore = 0;
std::string verdictMessage;
Outcome verdictOutcome = Outcome::juryFault;

// Back to the state before any reading, so that judgings can follow one another.
void resetState() {
  n = m = d = 0;
  v1.clear();
  v2.clear();
  expectedAns = 0;
  maxScore = receivedAns = receivedTime = 0;
  used.clear();
  used2.clear();
  usedBeyond.clear();
  usedBeyond2.clear();
  gameFault.clear();
  verdictScore = 0;
  verdictMessage.clear();
  verdictOutcome = Outcome::juryFault;
}

// ---- Reading -------------------------------------------------------------

// Files are read one after another, so one buffer serves them all. The byte
// after the data is a NUL, which is neither blank, sign nor digit: the
// scanning loops stop on it and test for the end of the data only then.
constexpr std::size_t chunkSize = 64 * 1024;
char chunk[chunkSize + 1];

struct Reader {
  FILE* file = nullptr;       // null for a reader over a fixed text
  const char* pos = nullptr;  // the next unread byte
  const char* end = nullptr;  // one past the data; *end is NUL
  bool failed = false;        // sticky: once a read fails, every later read fails
};

// Loads the next chunk; false at the end of the data.
bool refill(Reader& in) {
  if (in.file == nullptr) return false;
  const std::size_t len = std::fread(chunk, 1, chunkSize, in.file);
  chunk[len] = '\0';
  in.pos = chunk;
  in.end = chunk + len;
  return len > 0;
}

inline bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

bool fail(Reader& in) {
  in.failed = true;
  return false;
}

// "%d" rules: white space, optional sign, greedy digits; a value outside the
// signed 32-bit range fails instead of wrapping. A byte at a time, across
// chunks; the long runs of numbers go through scanInts.
bool scanInt(Reader& in, int& value) {
  if (in.failed) return false;
  const char* p = in.pos;
  for (;;) {
    while (isBlank(*p)) ++p;
    if (p != in.end) break;
    if (!refill(in)) return fail(in);
    p = in.pos;
  }
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    if (++p == in.end) {
      if (!refill(in)) return fail(in);
      p = in.pos;
    }
  }
  if (!isDigit(*p)) return fail(in);
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (;;) {
    while (isDigit(*p)) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
      if (magnitude > limit) return fail(in);
      ++p;
    }
    if (p != in.end) break;
    if (!refill(in)) break;  // the number ends with the data
    p = in.pos;
  }
  in.pos = p;
  value = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                    : static_cast<std::int64_t>(magnitude));
  return true;
}

#ifdef PAIRMATCH_SCANF_READING
// The benchmarks' yardstick: one fscanf per number from a file. Only
// well-formed files need to give the same verdicts as the scanner.
bool readInt(Reader& in, int& value) {
  if (in.file == nullptr) return scanInt(in, value);
  if (in.failed) return false;
  long long wide = 0;
  if (std::fscanf(in.file, "%lld", &wide) != 1 || wide < INT32_MIN || wide > INT32_MAX) return fail(in);
  value = static_cast<int>(wide);
  return true;
}

int readInts(Reader& in, int* out, int count) {
  int i = 0;
  while (i < count && readInt(in, out[i])) ++i;
  return i;
}
#else
// Eight bytes of data as one word, the first byte lowest.
inline std::uint64_t loadWord(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// How many of the word's bytes, from the first, are digits, for a word
// xor-ed with "00000000": digits are then the bytes 0..9, and a byte's top
// bit after the addition (or before it) marks anything else. A carry out of
// a marked byte can only spoil the bytes after it.
inline int leadingDigits(std::uint64_t word) {
  const std::uint64_t marks = ((word + 0x7676767676767676u) | word) & 0x8080808080808080u;
  return marks == 0 ? 8 : std::countr_zero(marks) / 8;
}

// The value of the first `count` digits of such a word: shifted so that they
// end at the top byte, then summed in pairs, fours and eights.
inline std::uint64_t leadingValue(std::uint64_t word, int count) {
  if (count == 0) return 0;
  word <<= 64 - 8 * count;
  word = (word * 2561) >> 8 & 0x00FF00FF00FF00FFu;
  word = (word * 6553601) >> 16 & 0x0000FFFF0000FFFFu;
  return (word * 42949672960001u) >> 32;
}

constexpr std::uint64_t powersOfTen[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Reads up to `count` numbers into `out` by the rules of scanInt and returns
// how many it read. A number with 16 bytes of data after its sign is taken
// in two words, without a branch per digit; anything else (near the end of
// the chunk, or 16 digits and more) goes to scanInt.
int scanInts(Reader& in, int* out, int count) {
  if (in.failed) return 0;
  const char* p = in.pos;
  for (int i = 0; i < count; ++i) {
    const char* q = p;
    while (isBlank(*q)) ++q;
    const bool negative = *q == '-';
    if (negative || *q == '+') ++q;
    if (std::endian::native == std::endian::little && in.end - q >= 16) {
      const std::uint64_t first = loadWord(q) ^ 0x3030303030303030u;
      const std::uint64_t second = loadWord(q + 8) ^ 0x3030303030303030u;
      const int digits1 = leadingDigits(first);
      const int digits2 = digits1 == 8 ? leadingDigits(second) : 0;
      if (digits1 == 0) {
        in.pos = q;
        fail(in);
        return i;
      }
      if (digits2 < 8) {
        const std::uint64_t magnitude =
            leadingValue(first, digits1) * powersOfTen[digits2] + leadingValue(second, digits2);
        if (magnitude > (negative ? 2147483648u : 2147483647u)) {
          fail(in);
          return i;
        }
        out[i] = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                           : static_cast<std::int64_t>(magnitude));
        p = q + digits1 + digits2;
        continue;
      }
    }
    in.pos = p;
    if (!scanInt(in, out[i])) return i;
    p = in.pos;
  }
  in.pos = p;
  return count;
}

inline bool readInt(Reader& in, int& value) { return scanInt(in, value); }
inline int readInts(Reader& in, int* out, int count) { return scanInts(in, out, count); }
#endif

// A stream that gives a read error at once (a folder opened as a file, say)
// counts as a file that does not open; so does a null stream.
bool startReader(Reader& in, FILE* file) {
  in = Reader{};
  if (file == nullptr) return false;
  in.file = file;
#ifdef PAIRMATCH_SCANF_READING
  std::ungetc(std::getc(file), file);  // fscanf reads from the start
#else
  refill(in);
#endif
  return !std::ferror(file);
}

Reader textReader(const char* text) {
  Reader in;
  in.pos = text;
  in.end = text + std::strlen(text);
  return in;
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
  return {verdictOutcome, score + verdictMessage, ""};
}

// ---- Jury files ----------------------------------------------------------

// Levels the input declares but does not hold read as 0.
inline int level1(int i) { return static_cast<std::size_t>(i) < v1.size() ? v1[i] : 0; }
inline int level2(int i) { return static_cast<std::size_t>(i) < v2.size() ? v2[i] : 0; }

// What is left to read: the buffered bytes, and the rest of the file when it can tell its size.
std::size_t bytesLeft(const Reader& in) {
  const std::size_t buffered = static_cast<std::size_t>(in.end - in.pos);
  if (in.file == nullptr) return buffered;
  const long here = std::ftell(in.file);
  if (here < 0 || std::fseek(in.file, 0, SEEK_END) != 0) return buffered;
  const long size = std::ftell(in.file);
  std::fseek(in.file, here, SEEK_SET);
  return size > here ? buffered + static_cast<std::size_t>(size - here) : buffered;
}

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
bool readInput(FILE* file) {
  Reader in;
  if (!startReader(in, file)) return decide(Outcome::juryFault, 0, "Failed to open input file!");
  readInt(in, n);
  readInt(in, m);
  readInt(in, d);
  if (n < 0 || m < 0) return decide(Outcome::juryFault, 0, "Invalid input file!");
  readLevels(in, n, v1);
  readLevels(in, m, v2);
  return true;
}

bool readAnswer(FILE* file) {
  Reader in;
  if (!startReader(in, file)) return decide(Outcome::juryFault, 0, "Failed to open answer file!");
  if (!readInt(in, expectedAns)) return decide(Outcome::juryFault, 0, "Failed to read answer!");
  return true;
}

// ---- Contestant ----------------------------------------------------------

// Players the input declares without a level are few in any real test; the
// set behind them stays out of the inlined flag tests.
[[gnu::noinline]] bool takeBeyond(int index, std::set<int>& beyond) { return beyond.insert(index).second; }
[[gnu::noinline]] bool isTakenBeyond(int index, const std::set<int>& beyond) { return beyond.count(index) != 0; }

// Marks a player as playing; false when they already did.
inline bool takePlayer(int index, std::vector<char>& flags, std::set<int>& beyond) {
  if (static_cast<std::size_t>(index) >= flags.size()) return takeBeyond(index, beyond);
  if (flags[index]) return false;
  flags[index] = 1;
  return true;
}

inline bool isTaken(int index, const std::vector<char>& flags, const std::set<int>& beyond) {
  if (static_cast<std::size_t>(index) >= flags.size()) return isTakenBeyond(index, beyond);
  return flags[index] != 0;
}

// The messages are built only for the one faulty game, off the hot path.
[[gnu::cold]] void repeatFault(int r, int player) {
  gameFault = "Game " + std::to_string(r + 1) + ": player " + std::to_string(player) +
              " has played more than once!";
}

[[gnu::cold]] void levelFault(int r, std::int64_t diff) {
  gameFault = "Game " + std::to_string(r + 1) + ": the difference between levels is more than d(" +
              std::to_string(diff) + ")!";
}

// Judges game r (0-based, 0-based players); false, with gameFault set, when it is faulty.
inline bool judgeGame(int r, int a, int b) {
  const bool taken1 = isTaken(a, used, usedBeyond);
  if (taken1 || isTaken(b, used2, usedBeyond2)) {
    repeatFault(r, taken1 ? a + 1 : b + 1);
    return false;
  }
  // Without a branch on the sign, which is anyone's guess.
  const std::int64_t diff = std::abs(static_cast<std::int64_t>(receivedTime) + level1(a) - level2(b));
  if (diff > d) {
    levelFault(r, diff);
    return false;
  }
  takePlayer(a, used, usedBeyond);
  takePlayer(b, used2, usedBeyond2);
  return true;
}

// A game's flags and levels lie anywhere in tables of the players' size:
// asking for them a few games ahead hides much of the wait on memory.
inline void fetchPlayer(int index, const std::vector<char>& flags, const std::vector<int>& levels) {
  if (static_cast<std::size_t>(index) >= levels.size()) return;
#if defined(__GNUC__)
  __builtin_prefetch(&flags[index], 1);
  __builtin_prefetch(&levels[index]);
#endif
}

// Reads and range-checks every counted game, judging them in file order.
// Nothing is kept of a game once judged, and after the first fault the games
// are only read for their format, so a long file adds no memory. Games come
// in batches: a batch is read and range-checked whole (any format fault
// outranks every game fault), then judged game by game.
bool readOutput(Reader& in) {
  if (!readInt(in, receivedAns)) return false;
  if (!readInt(in, receivedTime)) return false;
  // Too few games are reported as a count, so their games need no judging.
  bool judging = receivedAns >= expectedAns;
  if (judging) {
    used.assign(v1.size(), 0);
    used2.assign(v2.size(), 0);
  }
  constexpr int batch = 256;
  int numbers[2 * batch];
  for (int done = 0; done < receivedAns;) {
    const int games = std::min(batch, receivedAns - done);
    if (readInts(in, numbers, 2 * games) < 2 * games) return false;
    for (int k = 0; k < games; ++k) {
      const int a = numbers[2 * k];
      const int b = numbers[2 * k + 1];
      if (a < 1 || b < 1 || a > n || b > m) return false;
    }
    constexpr int lead = 16;  // games fetched ahead of their judging
    for (int k = 0; judging && k < games; ++k) {
      if (k + lead < games) {
        fetchPlayer(numbers[2 * (k + lead)] - 1, used, v1);
        fetchPlayer(numbers[2 * (k + lead) + 1] - 1, used2, v2);
      }
      judging = judgeGame(done + k, numbers[2 * k] - 1, numbers[2 * k + 1] - 1);
    }
    done += games;
  }
  return true;
}

// Format first, then the count, then the first faulty game.
void checkContestant(FILE* file) {
  Reader in;
  if (!startReader(in, file)) {
    decide(Outcome::wrongAnswer, 0, "Failed to open output file!");
  } else if (!readOutput(in)) {
    decide(Outcome::wrongFormat, 0, "Wrong output format!");
  } else if (receivedAns < expectedAns) {
    decide(Outcome::wrongAnswer, 0, "Incorrect number of games: expected " + std::to_string(expectedAns) + ", received " +
                  std::to_string(receivedAns));
  } else if (!gameFault.empty()) {
    decide(Outcome::wrongAnswer, 0, gameFault);
  } else if (receivedAns > expectedAns) {
    decide(Outcome::outperformed, 1000, "Contestant outperformed jury!");
  } else {
    decide(Outcome::accepted, maxScore, "Played " + std::to_string(expectedAns) + " games, as expected.");
  }
}

}  // namespace

// ---- Entry ---------------------------------------------------------------

Verdict judgeStreams(const char* maxScoreText, FILE* input, FILE* answer, FILE* output) {
  resetState();
  Reader score = textReader(maxScoreText);
  if (!readInt(score, maxScore)) maxScore = 0;
  if (readInput(input) && readAnswer(answer)) checkContestant(output);
  return verdict();
}

#ifndef PAIRMATCH_NO_MAIN
#include "message.h"
#include "protocols.h"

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
