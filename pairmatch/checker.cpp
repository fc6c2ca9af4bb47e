// pairmatch: judges a game-pairing answer against the jury's game count.
//
//   pairmatch <max score> <input> <output> <answer>
//
// The judging behind checker.h: every verdict and its explanation is decided
// here, from the numbers that reading.h delivers. The entry is main.cpp.

#include "checker.h"
#include "first_game.h"
#include "mapping.h"
#include "player_set.h"
#include "printable.h"
#include "reading.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

// Internal linkage: in a library, these names must not meet a caller's.
namespace {

// A faulty game's repeated players (as numbered in the file, 0 for none).
struct Repeat {
  int game = 0;  // 1-based; 0: no repeat
  int player1 = 0;
  int player2 = 0;
  bool firstGroup = true;  // the player the native message names
};

// The levels the input file holds, in an array that the reading writes
// before anything reads it, so that it is never zeroed first: on the heap,
// or placed in the pages that a judging gives both groups at once.
struct Levels {
  int* values = nullptr;
  std::size_t count = 0;     // read so far
  std::size_t capacity = 0;  // of `values`
  std::unique_ptr<int[]> owned;  // the heap array, where `values` is one

  std::size_t size() const { return count; }
  int operator[](std::size_t i) const { return values[i]; }
  // Room for `wanted` in all, the values read kept.
  void makeRoom(std::size_t wanted);
};

void Levels::makeRoom(std::size_t wanted) {
  if (wanted <= capacity) return;
  const std::size_t grown = std::max(wanted, 2 * capacity);
  std::unique_ptr<int[]> more(new int[grown]);
  std::copy(values, values + count, more.get());
  owned = std::move(more);
  values = owned.get();
  capacity = grown;
}

// Pages given back when the judging ends.
struct OwnedPages {
  platform::Pages pages;
  OwnedPages() = default;
  OwnedPages(const OwnedPages&) = delete;
  OwnedPages& operator=(const OwnedPages&) = delete;
  ~OwnedPages() { platform::release(pages); }
};

// One judging: what the jury's files hold, what the contestant's games have
// taken and the verdict, made afresh by each call and passed along its steps.
struct Judging {
  // Jury data.
  int n = 0;
  int m = 0;
  int d = 0;
  Levels v1;  // only the group-1 levels present in the input file
  Levels v2;  // the same for group 2
  OwnedPages levelPages;  // both, where they are placed together
  int expectedAns = 0;

  // Contestant data.
  int maxScore = 0;
  int receivedAns = 0;
  int receivedTime = 0;
  PlayerSet used;   // group-1 players that already play
  PlayerSet used2;  // the same for group 2
  std::string gameFault;  // the message of the first faulty game; empty while there is none
  // A faulty game's repeated players, for naming the games where they first played.
  Repeat repeat;

  // The verdict, once a step has decided it.
  int verdictScore = 0;
  std::string verdictMessage;
  Outcome verdictOutcome = Outcome::juryFault;
  std::string explanation;  // why, for the jury; set on the failure paths only

  // The steps, in the order of a judging; each returns false once it has
  // decided the verdict.
  bool readInput(std::FILE* file);
  void placeLevels(const Reader& in);
  bool readAnswer(std::FILE* file);
  void checkContestant(std::FILE* file);
  bool readOutput(Reader& in);
  bool judgeGame(int r, int a, int b);
  bool judgeListed(const int* numbers, int games, int done);
  bool judgeUnlisted(const int* numbers, int games, int done);
  Verdict verdict() const;

  bool decide(Outcome outcome, int score, std::string message);
  bool explain(std::string why);
  int level1(int i) const;
  int level2(int i) const;
  bool inRange(int a, int b) const;
  bool repeatFault(int r, int a, int b, bool firstGroup);
  std::string repeatExplanation(FirstGames first) const;
  bool levelFault(int r, int a, int b, std::int64_t diff);
  bool playerRangeFault(int r, int player, int group);
  bool rangeFault(int r, int a, int b);
  bool batchFault(const Reader& in, const int* numbers, int got, int done);
};

// ---- Verdict -------------------------------------------------------------

// Records the verdict; false, so that a step ends with `return decide(...)`.
bool Judging::decide(Outcome outcome, int score, std::string message) {
  verdictOutcome = outcome;
  verdictScore = score;
  verdictMessage = std::move(message);
  return false;
}

Verdict Judging::verdict() const {
  char score[16];
  std::snprintf(score, sizeof score, "%2d", verdictScore);
  return {verdictOutcome, score, verdictMessage, explanation};
}

// Sets the explanation; false, for the failure paths that end with it.
[[gnu::cold]] bool Judging::explain(std::string why) {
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
inline int Judging::level1(int i) const { return static_cast<std::size_t>(i) < v1.size() ? v1[i] : 0; }
inline int Judging::level2(int i) const { return static_cast<std::size_t>(i) < v2.size() ? v2[i] : 0; }

// Only levels actually present are stored, so a huge declared count costs
// nothing: the array grows a batch at a time, by what the file holds. Each
// level takes two bytes at least, so room for what the rest of the file can
// hold is set aside at once (a few MiB at most), sparing the copies and the
// fresh pages of a growing array.
void readLevels(Reader& in, int count, Levels& levels) {
  constexpr std::size_t mostAhead = std::size_t{1} << 20;
  levels.makeRoom(std::min({static_cast<std::size_t>(count), bytesLeft(in) / 2 + 1, mostAhead}));
  constexpr int batch = 4096;
  for (int done = 0; done < count;) {
    const int wanted = std::min(batch, count - done);
    levels.makeRoom(static_cast<std::size_t>(done) + wanted);
    const int got = readInts(in, levels.values + done, wanted);
    done += got;
    levels.count = static_cast<std::size_t>(done);
    if (got < wanted) break;
  }
}

// Where the rest of the file can hold both groups' levels, as in any sound
// input, they are all about to be written: one array of pages given at once
// (huge pages where the system has them) spares a fault per page, the most
// of the time this judging spends in the system.
void Judging::placeLevels(const Reader& in) {
  // Fewer levels take little of the heap, and no system call.
  constexpr std::size_t leastPlaced = std::size_t{1} << 14;
  constexpr std::size_t mostPlaced = std::size_t{1} << 22;
  const std::size_t both = static_cast<std::size_t>(n) + static_cast<std::size_t>(m);
  if (both < leastPlaced || both > std::min(bytesLeft(in) / 2 + 1, mostPlaced)) return;
  if (!platform::allocatePages(both * sizeof(int), levelPages.pages)) return;
  int* const at = static_cast<int*>(levelPages.pages.data);
  v1.values = at;
  v1.capacity = static_cast<std::size_t>(n);
  v2.values = at + n;
  v2.capacity = static_cast<std::size_t>(m);
}

// Each step returns false once it has decided the verdict.
bool Judging::readInput(std::FILE* file) {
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
  placeLevels(in);
  readLevels(in, n, v1);
  readLevels(in, m, v2);
  return true;
}

bool Judging::readAnswer(std::FILE* file) {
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
// With the games where the repeated players first played, where known (0: not).
[[gnu::cold]] std::string Judging::repeatExplanation(FirstGames first) const {
  const auto inGame = [](int game) { return game > 0 ? "in game " + str(game) : std::string("in an earlier game"); };
  const int player = repeat.firstGroup ? repeat.player1 : repeat.player2;
  const std::string firstIn = inGame(repeat.firstGroup ? first.group1 : first.group2);
  std::string why = "game " + str(repeat.game) + ": group-" + (repeat.firstGroup ? "1" : "2") + " player " +
                    str(player) + " already plays " + firstIn;
  if (repeat.firstGroup && repeat.player2 != 0) {
    why += ", and so does group-2 player " + str(repeat.player2);
    if (inGame(first.group2) != firstIn) why += ", " + inGame(first.group2);
  }
  return why;
}

[[gnu::cold]] bool Judging::repeatFault(int r, int a, int b, bool firstGroup) {
  const int player = firstGroup ? a + 1 : b + 1;
  gameFault = "Game " + str(r + 1) + ": player " + str(player) + " has played more than once!";
  repeat = {r + 1, firstGroup ? a + 1 : 0, !firstGroup || used2.contains(b) ? b + 1 : 0, firstGroup};
  return explain(repeatExplanation({}));
}

[[gnu::cold]] bool Judging::levelFault(int r, int a, int b, std::int64_t diff) {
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
inline bool Judging::judgeGame(int r, int a, int b) {
  if (!used.take(a)) return repeatFault(r, a, b, true);
  if (!used2.take(b)) return repeatFault(r, a, b, false);
  // Without a branch on the sign, which is anyone's guess.
  const std::int64_t diff = std::abs(static_cast<std::int64_t>(receivedTime) + level1(a) - level2(b));
  if (diff > d) return levelFault(r, a, b, diff);
  return true;
}

// A game's levels lie anywhere in tables of the players' size: asking for
// them a few games ahead hides much of the wait on memory.
inline void fetchLevel(int index, const Levels& levels) {
  if (static_cast<std::size_t>(index) >= levels.size()) return;
#if defined(__GNUC__)
  __builtin_prefetch(levels.values + index);
#endif
}

// judgeGame for a batch of games in range where every player has a level:
// no index needs a test of its own.
bool Judging::judgeListed(const int* numbers, int games, int done) {
  constexpr int lead = 16;  // games fetched ahead of their judging
  const int* const levels1 = v1.values;
  const int* const levels2 = v2.values;
  for (int k = 0; k < games; ++k) {
#if defined(__GNUC__)
    if (k + lead < games) {
      __builtin_prefetch(levels1 + numbers[2 * (k + lead)] - 1);
      __builtin_prefetch(levels2 + numbers[2 * (k + lead) + 1] - 1);
    }
#endif
    const int a = numbers[2 * k] - 1;
    const int b = numbers[2 * k + 1] - 1;
    if (!used.takeListed(a)) return repeatFault(done + k, a, b, true);
    if (!used2.takeListed(b)) return repeatFault(done + k, a, b, false);
    const std::int64_t diff = std::abs(static_cast<std::int64_t>(receivedTime) + levels1[a] - levels2[b]);
    if (diff > d) return levelFault(done + k, a, b, diff);
  }
  return true;
}

// judgeGame for a batch of games in range where no player has a level (an
// input that lists none): every level counts as 0, so every game differs
// by the shift alone, and only the repeats need a look at each player.
bool Judging::judgeUnlisted(const int* numbers, int games, int done) {
  const std::int64_t diff = std::abs(static_cast<std::int64_t>(receivedTime));
  // Too large a shift fails the first game that gets past the repeats.
  const int judged = diff > d ? 1 : games;
  // A group at a time: the first repeat of group 1, then group 2's up to
  // that game, so that a group-1 repeat sees group 2 as its game found it.
  const int repeat1 = used.takeEach(numbers, judged);
  const int repeat2 = used2.takeEach(numbers + 1, repeat1);
  if (repeat2 < repeat1) return repeatFault(done + repeat2, numbers[2 * repeat2] - 1, numbers[2 * repeat2 + 1] - 1, false);
  if (repeat1 < judged) return repeatFault(done + repeat1, numbers[2 * repeat1] - 1, numbers[2 * repeat1 + 1] - 1, true);
  return diff <= d || levelFault(done, numbers[0] - 1, numbers[1] - 1, diff);
}

[[gnu::cold]] bool Judging::playerRangeFault(int r, int player, int group) {
  const int players = group == 1 ? n : m;
  std::string why = "game " + str(r + 1) + ": the group-" + str(group) + " player is " + str(player);
  why += players > 0 ? ", outside 1.." + str(players) : ", but group " + str(group) + " has no players";
  return explain(why);
}

// Game r's players, as read, out of range: the first test of a, b >= 1, a <= n, b <= m that fails.
[[gnu::cold]] bool Judging::rangeFault(int r, int a, int b) {
  return (a < 1 || (b >= 1 && a > n)) ? playerRangeFault(r, a, 1) : playerRangeFault(r, b, 2);
}

// As unsigned, a value below 1 wraps past any count; without branches, so
// that a batch is tested in a few instructions a game.
bool Judging::inRange(int a, int b) const {
  return (static_cast<unsigned>(a) - 1u < static_cast<unsigned>(n)) &
         (static_cast<unsigned>(b) - 1u < static_cast<unsigned>(m));
}

// The batch's read failed after `got` numbers: the first fault in file
// order is a game read whole but out of range, or else the failed read.
[[gnu::cold]] bool Judging::batchFault(const Reader& in, const int* numbers, int got, int done) {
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
bool Judging::readOutput(Reader& in) {
  if (!readInt(in, receivedAns)) return explain(readFault(in, "the number of games", "the number of games"));
  if (!readInt(in, receivedTime)) return explain(readFault(in, "the shift", "the shift"));
  // Too few games are reported as a count, so their games need no judging.
  bool judging = receivedAns >= expectedAns;
  if (judging) {
    used.reset(v1.size());
    used2.reset(v2.size());
  }
  // Every player has a level (as in any sound input): the range test keeps
  // each index inside both tables.
  const bool listed = v1.size() == static_cast<std::size_t>(n) && v2.size() == static_cast<std::size_t>(m);
  constexpr int batch = 256;
  int numbers[2 * batch];
  for (int done = 0; done < receivedAns;) {
    const int games = std::min(batch, receivedAns - done);
    const int got = readInts(in, numbers, 2 * games);
    if (got < 2 * games) return batchFault(in, numbers, got, done);
    bool allInRange = true;
    for (int k = 0; k < games; ++k) allInRange &= inRange(numbers[2 * k], numbers[2 * k + 1]);
    if (!allInRange) {
      for (int k = 0; k < games; ++k) {
        if (!inRange(numbers[2 * k], numbers[2 * k + 1])) return rangeFault(done + k, numbers[2 * k], numbers[2 * k + 1]);
      }
    }
    if (judging && listed) {
      judging = judgeListed(numbers, games, done);
    } else if (judging && v1.size() == 0 && v2.size() == 0) {
      judging = judgeUnlisted(numbers, games, done);
    } else {
      constexpr int lead = 16;  // games fetched ahead of their judging
      for (int k = 0; judging && k < games; ++k) {
        if (k + lead < games) {
          fetchLevel(numbers[2 * (k + lead)] - 1, v1);
          fetchLevel(numbers[2 * (k + lead) + 1] - 1, v2);
        }
        judging = judgeGame(done + k, numbers[2 * k] - 1, numbers[2 * k + 1] - 1);
      }
    }
    done += games;
  }
  return true;
}

// Format first, then the count, then the first faulty game.
void Judging::checkContestant(std::FILE* file) {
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
    explain("received " + str(receivedAns) + " valid games, the jury's answer says " + str(expectedAns));
    decide(Outcome::outperformed, 1000, "Contestant outperformed jury!");
  } else {
    decide(Outcome::accepted, maxScore, "Played " + str(expectedAns) + " games, as expected.");
  }
}

}  // namespace

Verdict judgeStreams(const char* maxScoreText, FILE* input, FILE* answer, FILE* output, bool explained) {
  Judging judging;
  Reader score;
  startTextReader(score, maxScoreText);
  if (!readInt(score, judging.maxScore)) judging.maxScore = 0;
  if (judging.readInput(input) && judging.readAnswer(answer)) {
    // Where the output starts, should a repeat's first game be looked up.
    std::fpos_t outputStart;
    const bool rereadable = explained && output != nullptr && std::fgetpos(output, &outputStart) == 0;
    judging.checkContestant(output);
    const Repeat& repeat = judging.repeat;
    if (repeat.game > 0 && rereadable) {
      judging.explanation =
          judging.repeatExplanation(firstGames(output, outputStart, repeat.player1, repeat.player2, repeat.game));
    }
  }
  return judging.verdict();
}

