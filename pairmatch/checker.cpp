// pairmatch: judges a game-pairing answer against the jury's game count.
//
//   pairmatch <max score> <input> <output> <answer>
//
// Writes exactly one verdict line ("%2d - %s") into "report" in the working
// directory and always exits with status 0.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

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

// Where verdict lines go: "report" normally, standard error when it cannot be written.
FILE* verdictStream = stdout;

// ---- Reading -------------------------------------------------------------

// Files are read one after another, so one buffer serves them all.
constexpr std::size_t chunkSize = 64 * 1024;
char chunk[chunkSize];

struct Reader {
  FILE* file = nullptr;  // null for a reader over a fixed text
  const char* data = nullptr;
  std::size_t pos = 0;
  std::size_t len = 0;
  bool failed = false;  // sticky: once a read fails, every later read fails
};

bool refill(Reader& in) {
  if (in.file == nullptr) return false;
  in.len = std::fread(chunk, 1, chunkSize, in.file);
  in.pos = 0;
  return in.len > 0;
}

inline int peekChar(Reader& in) {
  if (in.pos == in.len && !refill(in)) return EOF;
  return static_cast<unsigned char>(in.data[in.pos]);
}

inline bool isBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(int c) { return c >= '0' && c <= '9'; }

// "%d" rules: white space, optional sign, greedy digits; a value outside the
// signed 32-bit range fails instead of wrapping.
bool readInt(Reader& in, int& value) {
  if (in.failed) return false;
  int c = peekChar(in);
  while (isBlank(c)) {
    ++in.pos;
    c = peekChar(in);
  }
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    ++in.pos;
    c = peekChar(in);
  }
  if (!isDigit(c)) {
    in.failed = true;
    return false;
  }
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  do {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) {
      in.failed = true;
      return false;
    }
    ++in.pos;
    c = peekChar(in);
  } while (isDigit(c));
  value = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                    : static_cast<std::int64_t>(magnitude));
  return true;
}

// A path that opens but gives a read error at once (a folder, say) is
// treated like one that does not open.
bool openReader(Reader& in, const char* path) {
  in = Reader{};
  in.file = std::fopen(path, "r");
  if (in.file == nullptr) return false;
  in.data = chunk;
  refill(in);
  if (std::ferror(in.file)) {
    std::fclose(in.file);
    in.file = nullptr;
    return false;
  }
  return true;
}

Reader textReader(const char* text) {
  Reader in;
  in.data = text;
  in.len = std::strlen(text);
  return in;
}

// ---- Verdict -------------------------------------------------------------

[[noreturn]] void finish(int score, const std::string& message) {
  std::fprintf(verdictStream, "%2d - %s\n", score, message.c_str());
  std::fflush(verdictStream);
  std::exit(0);
}

// ---- Jury files ----------------------------------------------------------

// Levels the input declares but does not hold read as 0.
int level1(int i) { return static_cast<std::size_t>(i) < v1.size() ? v1[i] : 0; }
int level2(int i) { return static_cast<std::size_t>(i) < v2.size() ? v2[i] : 0; }

// Only levels actually present are stored, so a huge declared count costs nothing.
void readLevels(Reader& in, int count, std::vector<int>& levels) {
  int value = 0;
  for (int i = 0; i < count && readInt(in, value); ++i) levels.push_back(value);
}

void readInput(const char* path) {
  Reader in;
  if (!openReader(in, path)) finish(0, "Failed to open input file!");
  readInt(in, n);
  readInt(in, m);
  readInt(in, d);
  if (n < 0 || m < 0) {
    std::fclose(in.file);
    finish(0, "Invalid input file!");
  }
  readLevels(in, n, v1);
  readLevels(in, m, v2);
  std::fclose(in.file);
}

void readAnswer(const char* path) {
  Reader in;
  if (!openReader(in, path)) finish(0, "Failed to open answer file!");
  if (!readInt(in, expectedAns)) finish(0, "Failed to read answer!");
  // The answer file stays open; process exit releases it.
}

// ---- Contestant ----------------------------------------------------------

// Marks a player as playing; false when they already did.
bool takePlayer(int index, std::vector<char>& flags, std::set<int>& beyond) {
  if (static_cast<std::size_t>(index) < flags.size()) {
    if (flags[index]) return false;
    flags[index] = 1;
    return true;
  }
  return beyond.insert(index).second;
}

bool isTaken(int index, const std::vector<char>& flags, const std::set<int>& beyond) {
  if (static_cast<std::size_t>(index) < flags.size()) return flags[index] != 0;
  return beyond.count(index) != 0;
}

// Judges game r (0-based, 0-based players); false, with gameFault set, when it is faulty.
bool judgeGame(int r, int a, int b) {
  const bool taken1 = isTaken(a, used, usedBeyond);
  if (taken1 || isTaken(b, used2, usedBeyond2)) {
    const int player = taken1 ? a + 1 : b + 1;
    gameFault = "Game " + std::to_string(r + 1) + ": player " + std::to_string(player) +
                " has played more than once!";
    return false;
  }
  std::int64_t diff = static_cast<std::int64_t>(receivedTime) + level1(a) - level2(b);
  if (diff < 0) diff = -diff;
  if (diff > d) {
    gameFault = "Game " + std::to_string(r + 1) + ": the difference between levels is more than d(" +
                std::to_string(diff) + ")!";
    return false;
  }
  takePlayer(a, used, usedBeyond);
  takePlayer(b, used2, usedBeyond2);
  return true;
}

// Reads and range-checks every counted game, judging them in file order as
// they come. Nothing is kept of a game once judged, and after the first fault
// the games are only read for their format, so a long file adds no memory.
bool readOutput(Reader& in) {
  if (!readInt(in, receivedAns)) return false;
  if (!readInt(in, receivedTime)) return false;
  // Too few games are reported as a count, so their games need no judging.
  bool judging = receivedAns >= expectedAns;
  if (judging) {
    used.assign(v1.size(), 0);
    used2.assign(v2.size(), 0);
  }
  for (int r = 0; r < receivedAns; ++r) {
    int a = 0;
    int b = 0;
    if (!readInt(in, a) || !readInt(in, b)) return false;
    if (a < 1 || b < 1 || a > n || b > m) return false;
    if (judging) judging = judgeGame(r, a - 1, b - 1);
  }
  return true;
}

// Format first, then the count, then the first faulty game.
[[noreturn]] void checkContestant(const char* path) {
  Reader in;
  if (!openReader(in, path)) finish(0, "Failed to open output file!");
  if (!readOutput(in)) finish(0, "Wrong output format!");
  if (receivedAns < expectedAns) {
    finish(0, "Incorrect number of games: expected " + std::to_string(expectedAns) + ", received " +
                  std::to_string(receivedAns));
  }
  if (!gameFault.empty()) finish(0, gameFault);
  if (receivedAns > expectedAns) finish(1000, "Contestant outperformed jury!");
  finish(maxScore, "Played " + std::to_string(expectedAns) + " games, as expected.");
}

// ---- Entry ---------------------------------------------------------------

int main(int argc, char** argv) {
  if (argc != 5) {
    std::printf("Usage: <max score> <input> <output> <answer>\n");
    return 0;
  }
  if (std::freopen("report", "w", stdout) == nullptr) {
    verdictStream = stderr;
    std::fprintf(stderr, "pairmatch: could not write \"report\"; the verdict follows\n");
  }
  Reader score = textReader(argv[1]);
  if (!readInt(score, maxScore)) maxScore = 0;
  readInput(argv[2]);
  readAnswer(argv[4]);
  checkContestant(argv[3]);
}
