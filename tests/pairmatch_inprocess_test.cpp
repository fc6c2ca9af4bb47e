// Judges with judgeStreams in one process, call after call: each verdict must
// be the one a fresh process gives, whatever was judged before it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "block_scan.h"
#include "checker.h"
#include "forced_kernels.h"
#include "mapping_guard.h"
#include "player_set.h"
#include "pairmatch_plain_reading.h"
#include "reading.h"
#include "text_file.h"

#include <fstream>
#include <sstream>

namespace {

struct Case {
  std::string name;
  std::string score;
  std::optional<std::string> input;  // absent: a null stream, as for a file that does not open
  std::optional<std::string> answer;
  std::optional<std::string> output;
  std::string verdict;
};

// A stream over the text, or null for an absent one.
FILE* openText(std::optional<std::string>& text) {
  return text ? fmemopen(text->data(), text->size(), "r") : nullptr;
}

std::string judge(Case c) {
  FILE* input = openText(c.input);
  FILE* answer = openText(c.answer);
  FILE* output = openText(c.output);
  std::string verdict = nativeLine(judgeStreams(c.score.c_str(), input, answer, output)) + "\n";
  for (FILE* file : {input, answer, output}) {
    if (file != nullptr) std::fclose(file);
  }
  return verdict;
}

const std::string example = "2 2 1\n5 9\n6 20\n";

// A folder opens as a file but cannot be read: it counts as a file that does not open.
TEST(PairmatchInProcess, FolderCountsAsMissing) {
  FILE* folder = std::fopen(testing::TempDir().c_str(), "r");
  ASSERT_NE(folder, nullptr);
  std::optional<std::string> input = example;
  std::optional<std::string> output = "1 0 1 1\n";
  FILE* inputStream = openText(input);
  FILE* outputStream = openText(output);
  EXPECT_EQ(nativeLine(judgeStreams("10", inputStream, folder, outputStream)), " 0 - Failed to open answer file!");
  for (FILE* file : {inputStream, folder, outputStream}) std::fclose(file);
}

// ---- Reading --------------------------------------------------------------

// What the product's reader makes of a stream, asking for `ask()` numbers
// at a time (one readInt when it says 1).
template <typename Ask>
PlainRead readAsking(std::FILE* file, Ask ask) {
  PlainRead read;
  Reader in;
  if (!startReader(in, file)) {
    ADD_FAILURE() << "the stream did not start";
    return read;
  }
  std::vector<int> numbers(3000);
  for (;;) {
    const int wanted = ask();
    const int got = wanted == 1 ? (readInt(in, numbers[0]) ? 1 : 0) : readInts(in, numbers.data(), wanted);
    read.values.insert(read.values.end(), numbers.begin(), numbers.begin() + got);
    if (got < wanted) break;
  }
  read.fault = in.fault.kind;
  read.token = in.fault.token;
  return read;
}

// Numbers asked for one at a time and in runs of every length.
PlainRead fastRead(std::FILE* file, std::mt19937& random) {
  return readAsking(file, [&random] { return random() % 4 == 0 ? 1 : 1 + static_cast<int>(random() % 3000); });
}

// Random text made of the bytes that matter: numbers of every length and
// sign, every blank, lone signs, the neighbours of the digits ('/' and ':'),
// NUL, letters, numbers near the 32-bit limits and long runs of leading
// zeros. With `alphabet` 0 only numbers and blanks, so the reading goes on
// across every chunk edge.
std::string randomText(std::mt19937& random, std::size_t size, int alphabet) {
  static const std::vector<std::string> pieces = {
      " ", "\n", "\t", "\v", "\f", "\r", "  ", "\r\n", "-", "+", "/", ":", std::string(1, '\0'), "x", "\xff",
      "2147483647", "2147483648", "-2147483648", "-2147483649", "0000000000000000000000012", "9999999999999999",
      "00000000002147483647", "4294967296"};
  std::string text;
  while (text.size() < size) {
    const unsigned pick = random() % 100;
    if (pick < 60) {
      const unsigned sign = random() % 8;
      text += sign == 0 ? "-" : sign == 1 ? "+" : "";
      text += std::to_string(random() % (random() % 2 == 0 ? 1000 : 2147483648u));
      text += random() % 5 == 0 ? "\n" : " ";
    } else if (pick < 60u + static_cast<unsigned>(alphabet) && random() % 16 == 0) {
      text += pieces[random() % pieces.size()];
    } else {
      text += ' ';
    }
  }
  return text;
}

void expectSameRead(const PlainRead& fast, const PlainRead& plain) {
  ASSERT_EQ(fast.values.size(), plain.values.size());
  EXPECT_EQ(fast.values, plain.values);
  ReadFault fault;
  fault.kind = fast.fault;
  fault.token = fast.token;
  EXPECT_TRUE(sameFault(fault, plain)) << "kind " << static_cast<int>(fast.fault) << " token \"" << fast.token
                                       << "\", plain: kind " << static_cast<int>(plain.fault) << " token \""
                                       << plain.token << "\"";
}

// A stream the reader cannot map: the reading end of a pipe that a thread
// fills with `text`.
class PipeFeed {
 public:
  explicit PipeFeed(const std::string& text) {
    int ends[2];
    if (pipe(ends) != 0) {
      ADD_FAILURE() << "no pipe";
      return;
    }
    writer_ = std::thread([&text, fd = ends[1]] {
      for (std::size_t at = 0; at < text.size();) {
        const ssize_t wrote = write(fd, text.data() + at, text.size() - at);
        if (wrote <= 0) break;
        at += static_cast<std::size_t>(wrote);
      }
      close(fd);
    });
    file_ = fdopen(ends[0], "r");
  }
  PipeFeed(const PipeFeed&) = delete;
  PipeFeed& operator=(const PipeFeed&) = delete;
  ~PipeFeed() {
    // Whatever the reader left unread must not keep the writer waiting.
    char sink[4096];
    while (file_ != nullptr && std::fread(sink, 1, sizeof sink, file_) > 0) {
    }
    if (writer_.joinable()) writer_.join();
    if (file_ != nullptr) std::fclose(file_);
  }
  std::FILE* file() const { return file_; }

 private:
  std::thread writer_;
  std::FILE* file_ = nullptr;
};

PlainRead readThroughPipe(const std::string& text, std::mt19937& random) {
  PipeFeed feed(text);
  return fastRead(feed.file(), random);
}

using platform::Vectors;

// Keeps a block classification for its lifetime.
class BlockScanGuard {
 public:
  explicit BlockScanGuard(Vectors scan) : forced_(reading::blockKernels, scan) {}

 private:
  ForcedKernels forced_;
};

// Every classification; where one cannot run, the next one below it twice.
const Vectors everyBlockScan[] = {Vectors::avx2, Vectors::sse2, Vectors::plain};

const char* scanName(Vectors scan) {
  return scan == Vectors::avx2 ? "avx2 blocks" : scan == Vectors::sse2 ? "sse2 blocks" : "plain blocks";
}

// Mapped (a file), chunked (a stream over memory, a pipe): the same numbers
// and the same failure as the plain rules, on short texts and on texts that
// reach across many chunks and blocks.
TEST(PairmatchReading, AgreesWithThePlainRulesOnRandomText) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 600; ++round) {
    const std::size_t size = round % 50 == 0 ? 300000 : 1 + random() % 700;
    const int alphabet = round % 3 == 0 ? 0 : static_cast<int>(random() % 8);
    std::string text = randomText(random, size, alphabet);
    SCOPED_TRACE(testing::Message() << "round " << round << ", " << text.size() << " bytes");
    const PlainRead plain = plainRead(text);
    for (const Vectors scan : everyBlockScan) {
      SCOPED_TRACE(scanName(scan));
      const BlockScanGuard guard(scan);
      FileHandle mapped = textFile(text);
      ASSERT_TRUE(mapped);
      expectSameRead(fastRead(mapped.get(), random), plain);

      FILE* memory = fmemopen(text.data(), text.size(), "r");
      ASSERT_NE(memory, nullptr);
      expectSameRead(fastRead(memory, random), plain);
      std::fclose(memory);

      if (round % 10 == 0) expectSameRead(readThroughPipe(text, random), plain);
    }
  }
}

// Every byte value, at every place of a 64-byte block, inside a number,
// where one starts and after a sign: both classifications read as the plain
// rules say (a byte next to the digits, or one with the top bit set, must not
// pass for a digit or a blank).
TEST(PairmatchReading, EveryByteAtEveryPlaceOfABlock) {
  std::mt19937 random(3);
  for (const Vectors scan : everyBlockScan) {
    const BlockScanGuard guard(scan);
    for (int value = 0; value < 256; ++value) {
      const std::string byte(1, static_cast<char>(value));
      for (std::size_t place = 0; place < 64; ++place) {
        for (const std::string& around : {"12" + byte + "34 56", byte + "7 8", "-" + byte + "9 1", "5 +" + byte}) {
          std::string text = std::string(place, ' ') + around;
          SCOPED_TRACE(testing::Message() << scanName(scan) << ", byte " << value << " at " << place);
          FILE* memory = fmemopen(text.data(), text.size(), "r");
          ASSERT_NE(memory, nullptr);
          expectSameRead(fastRead(memory, random), plainRead(text));
          std::fclose(memory);
          if (HasFailure()) return;
        }
      }
    }
  }
}

// Runs long enough for every classification's fastest path.
PlainRead readInLongRuns(std::FILE* file) {
  return readAsking(file, [] { return 1000; });
}

// Numbers of every digit count from 1 to 40, with and without signs and
// leading zeros, and the 32-bit limits and one past them, each in every
// place of a group of four converted together and at every place of a
// block: read as the plain rules say.
TEST(PairmatchReading, EveryLengthSignAndLimitInEveryPlace) {
  std::mt19937 random(11);
  std::vector<std::string> tokens = {"2147483647", "-2147483648", "+2147483647", "2147483648", "-2147483649",
                                     "-0",         "+0",          "4294967296",  "-4294967296", "9999999999",
                                     "0000000000000002147483647", "-000000000000000000002147483648",
                                     "000000000000000000002147483648", "00000000000000000", "0000000000000000",
                                     "1000000000000000", "99999999999999999", "-1", "-00000000000000001"};
  for (int length = 1; length <= 40; ++length) {
    std::string digits;
    for (int k = 0; k < length; ++k) digits += static_cast<char>('0' + random() % 10);
    std::string zeroLed = std::string(std::max(0, length - 3), '0') + digits.substr(0, std::min(length, 3));
    for (const std::string& body : {digits, zeroLed}) {
      for (const std::string sign : {"", "-", "+"}) tokens.push_back(sign + body);
    }
    if (length > 16) {
      // Small in its last 16 digits, out of range by the first one or by
      // the one before the last 16.
      tokens.push_back(std::string(1, '1').append(length - 2, '0').append(1, '7'));
      tokens.push_back(std::string(1, '-').append(length - 17, '0').append(1, '1').append(15, '0').append(1, '7'));
    }
  }
  for (const Vectors scan : everyBlockScan) {
    const BlockScanGuard guard(scan);
    for (const std::string& token : tokens) {
      for (int before = 0; before < 4; ++before) {
        for (std::size_t place = 0; place < 64; place += before == 0 ? 1 : 7) {
          std::string text = std::string(place, ' ');
          for (int k = 0; k < before; ++k) text += std::to_string(k * 7919 - 5) + " ";
          text += token + " 12 -34 56 78 9\n";
          SCOPED_TRACE(testing::Message() << scanName(scan) << ", " << token << " after " << before << " at " << place);
          FILE* memory = fmemopen(text.data(), text.size(), "r");
          ASSERT_NE(memory, nullptr);
          expectSameRead(readInLongRuns(memory), plainRead(text));
          std::fclose(memory);
          if (HasFailure()) return;
        }
      }
    }
  }
}

// AVX2 is used wherever the processor runs it, and only there; never on
// Windows or on processors other than x86.
TEST(PairmatchReading, Avx2WhereItRuns) {
  const BlockScanGuard guard(Vectors::avx2);
#if defined(_WIN32) || !(defined(__x86_64__) || defined(_M_X64))
  EXPECT_FALSE(vectorsRun(Vectors::avx2));
#endif
  const Vectors inUse = reading::blockKernels.upTo(Vectors::avx2);
  EXPECT_EQ(inUse == Vectors::avx2, vectorsRun(Vectors::avx2));
  if (!vectorsRun(Vectors::avx2)) {
    EXPECT_EQ(inUse, vectorsRun(Vectors::sse2) ? Vectors::sse2 : Vectors::plain);
  }
}

constexpr std::size_t chunk = 64 * 1024;

// `head`, blanks, then `token` starting `before` bytes ahead of the chunk
// edge `edges` chunks in (0: it starts on the edge), then `tail`.
std::string aroundEdge(const std::string& head, std::size_t before, const std::string& token,
                       const std::string& tail = "", std::size_t edges = 1) {
  return head + std::string(edges * chunk - head.size() - before, ' ') + token + tail;
}

// Texts whose reading turns at a chunk edge: every way of reading them, with
// either classification, gives the plain rules' numbers and whole token.
TEST(PairmatchReading, ChunkEdgesChangeNothing) {
  const std::string longToken = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"NumberEndsTheFirstChunkAndTheFile", aroundEdge("", 1, "1")},
      {"NumberEndsTheSecondChunkAndTheFile", aroundEdge("2 0 1 1", 1, "2", "", 2)},
      {"NumberEndsAChunkThenBlanks", aroundEdge("", 3, "123", "   \n")},
      {"NumberAcrossTheEdge", aroundEdge("", 3, "123456", " 7")},
      {"TokenAcrossTheEdge", aroundEdge("", 3, "abcdef", " 7")},
      {"TokenOnTheLastByte", aroundEdge("", 1, "abcdef")},
      {"TokenOnTheFirstByte", aroundEdge("", 0, "abcdef")},
      {"TokenAfterASignOnTheLastByte", aroundEdge("", 1, "+abc")},
      {"LoneSignOnTheLastByte", aroundEdge("", 1, "-")},
      {"DigitsThenLettersAcross", aroundEdge("", 2, "12ab")},
      {"OutOfRangeAcross", aroundEdge("", 5, "-99999999999", " 1")},
      {"LongTokenAcross", aroundEdge("", 10, longToken)},
      {"LongTokenOverTwoEdges", aroundEdge("", 10, std::string(chunk + 100, 'q'))},
  };
  std::mt19937 random(7);
  for (const auto& [name, text] : cases) {
    const PlainRead plain = plainRead(text);
    for (const Vectors scan : everyBlockScan) {
      SCOPED_TRACE(testing::Message() << name << ", " << scanName(scan));
      const BlockScanGuard guard(scan);
      FileHandle file = textFile(text);
      ASSERT_TRUE(file);
      expectSameRead(fastRead(file.get(), random), plain);
      {
        const MappingOffGuard off;  // a regular file where nothing is mapped, as on Windows
        FileHandle unmapped = textFile(text);
        ASSERT_TRUE(unmapped);
        expectSameRead(fastRead(unmapped.get(), random), plain);
      }
      std::string copy = text;
      FILE* memory = fmemopen(copy.data(), copy.size(), "r");
      ASSERT_NE(memory, nullptr);
      expectSameRead(fastRead(memory, random), plain);
      std::fclose(memory);
      expectSameRead(readThroughPipe(text, random), plain);
    }
  }
}

// Files whose size says nothing of their content are read to their end: /proc
// files report 0, sysfs attributes a page and refuse mapping.
TEST(PairmatchReading, ReadsFilesWhoseSizeIsWrong) {
  int read = 0;
  for (const char* path : {"/proc/sys/kernel/pid_max", "/proc/sys/kernel/printk", "/proc/sys/net/ipv4/ip_local_port_range",
                           "/sys/devices/system/cpu/kernel_max", "/sys/kernel/mm/transparent_hugepage/khugepaged/pages_to_scan"}) {
    std::ifstream plainFile(path);
    std::stringstream content;
    content << plainFile.rdbuf();
    if (!plainFile || content.str().empty()) continue;
    SCOPED_TRACE(path);
    ++read;
    std::FILE* file = std::fopen(path, "r");
    ASSERT_NE(file, nullptr);
    std::mt19937 random(1);
    expectSameRead(fastRead(file, random), plainRead(content.str()));
    std::fclose(file);
  }
  if (read == 0) GTEST_SKIP() << "no /proc or /sys file to read here";
}

// Readers alive at once each read their own file: neither one's chunks nor
// windows overwrite the other's bytes at hand.
TEST(PairmatchReading, ReadersAtOnceKeepTheirOwnBytes) {
  const auto numbers = [](int first, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(first + i) + (i % 9 == 8 ? "\n" : " ");
    return text;
  };
  const int count = 40000;  // several chunks of each file
  std::string texts[2] = {numbers(0, count), numbers(1000000, count)};
  for (const bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "mapped" : "in chunks");
    FileHandle files[2] = {textFile(texts[0]), textFile(texts[1])};
    FILE* memory[2] = {fmemopen(texts[0].data(), texts[0].size(), "r"), fmemopen(texts[1].data(), texts[1].size(), "r")};
    Reader readers[2];
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(startReader(readers[k], mapped ? files[k].get() : memory[k]));
    std::vector<int> got[2];
    for (int done = 0; done < count; done += 100) {
      for (int k = 0; k < 2; ++k) {
        int batch[100];
        ASSERT_EQ(readInts(readers[k], batch, 100), 100) << "reader " << k << " at " << done;
        got[k].insert(got[k].end(), batch, batch + 100);
      }
    }
    for (int k = 0; k < 2; ++k) {
      for (int i = 0; i < count; ++i) ASSERT_EQ(got[k][i], 1000000 * k + i) << "reader " << k << ", number " << i;
      std::fclose(memory[k]);
    }
  }
}

// ---- Explanations ---------------------------------------------------------

struct Explained {
  std::string name;
  std::string input;
  std::string answer;
  std::string output;
  std::string line;         // the native line, unchanged
  std::string explanation;  // the whole explanation
};

// 1000 players a group, all at level 0.
std::string manyPlayersInput() {
  std::string levels;
  for (int i = 0; i < 1000; ++i) levels += "0 ";
  return "1000 1000 0\n" + levels + "\n" + levels + "\n";
}

// `games` games of players i and i, then one more of group-1 player `repeated`.
std::string gamesThenRepeat(int games, int repeated) {
  std::string text = std::to_string(games + 1) + " 0\n";
  for (int i = 1; i <= games; ++i) text += std::to_string(i) + " " + std::to_string(i) + "\n";
  return text + std::to_string(repeated) + " " + std::to_string(games + 1) + "\n";
}

TEST(PairmatchExplanations, SayWhatWasFoundWhere) {
  const std::string tolerant = "2 2 11\n5 9\n6 20\n";
  const std::string manyPlayers = manyPlayersInput();
  const std::vector<Explained> cases = {
      {"Accepted", example, "1\n", "1 0 1 1\n", "10 - Played 1 games, as expected.", ""},
      {"CountMissing", example, "1\n", " \n", " 0 - Wrong output format!", "the file ends before the number of games"},
      {"CountNotANumber", example, "1\n", "x1 0 1 1\n", " 0 - Wrong output format!",
       "expected the number of games, found \"x1\""},
      {"CountOutOfRange", example, "1\n", "3000000000 0\n", " 0 - Wrong output format!",
       "the number of games is 3000000000, outside the 32-bit range"},
      {"ShiftMissing", example, "1\n", "0", " 0 - Wrong output format!", "the file ends before the shift"},
      {"ShiftOutOfRange", example, "1\n", "1 99999999999 1 1\n", " 0 - Wrong output format!",
       "the shift is 99999999999, outside the 32-bit range"},
      {"ShiftNegativeOutOfRange", example, "1\n", "1 -2147483649 1 1\n", " 0 - Wrong output format!",
       "the shift is -2147483649, outside the 32-bit range"},
      {"GameCut", example, "1\n", "2 0 1 1\n", " 0 - Wrong output format!", "the file ends before game 2 of 2"},
      {"GameCutInside", example, "1\n", "2 0 1 1 2", " 0 - Wrong output format!",
       "the file ends before the group-2 player of game 2 of 2"},
      {"FirstPlayerNotANumber", example, "1\n", "2 0 1 1 x1 2\n", " 0 - Wrong output format!",
       "game 2: expected the group-1 player number, found \"x1\""},
      {"SecondPlayerBytes", example, "1\n", std::string("1 0 1 \x01\xc3\xa9\n", 9), " 0 - Wrong output format!",
       "game 1: expected the group-2 player number, found \"\\x01\\xc3\\xa9\""},
      {"PlayerOutOfRange32", example, "1\n", "1 0 1 -99999999999\n", " 0 - Wrong output format!",
       "game 1: the group-2 player is -99999999999, outside the 32-bit range"},
      {"FirstPlayerAboveGroup", example, "1\n", "2 0 1 1 3 1\n", " 0 - Wrong output format!",
       "game 2: the group-1 player is 3, outside 1..2"},
      {"SecondPlayerZero", example, "1\n", "1 0 1 0\n", " 0 - Wrong output format!",
       "game 1: the group-2 player is 0, outside 1..2"},
      {"FirstPlayerTestedFirst", example, "1\n", "1 0 0 0\n", " 0 - Wrong output format!",
       "game 1: the group-1 player is 0, outside 1..2"},
      {"EmptyGroup", "2 0 1\n5 9\n", "1\n", "1 0 1 1\n", " 0 - Wrong output format!",
       "game 1: the group-2 player is 1, but group 2 has no players"},
      // The range of a game read whole comes before a later game's failed read.
      {"RangeBeforeLaterRead", example, "1\n", "2 0 3 1 x\n", " 0 - Wrong output format!",
       "game 1: the group-1 player is 3, outside 1..2"},
      {"FewerGames", example, "1\n", "0 0\n", " 0 - Incorrect number of games: expected 1, received 0",
       "received 0 games, the jury's answer says 1; the games were not examined"},
      {"RepeatGroup1", example, "1\n", "2 0 1 1 1 2\n", " 0 - Game 2: player 1 has played more than once!",
       "game 2: group-1 player 1 already plays in game 1"},
      {"RepeatGroup2", example, "1\n", "2 0 1 1 2 1\n", " 0 - Game 2: player 1 has played more than once!",
       "game 2: group-2 player 1 already plays in game 1"},
      {"RepeatBoth", tolerant, "1\n", "2 0 1 1 1 1\n", " 0 - Game 2: player 1 has played more than once!",
       "game 2: group-1 player 1 already plays in game 1, and so does group-2 player 1"},
      {"RepeatBothInTwoGames", "3 3 20\n5 9 7\n6 20 8\n", "1\n", "3 0 1 2 2 1 1 1\n",
       " 0 - Game 3: player 1 has played more than once!",
       "game 3: group-1 player 1 already plays in game 1, and so does group-2 player 1, in game 2"},
      // Within a batch the first faulty game is named, whatever its fault.
      {"GroupTwoRepeatBeforeGroupOne", "3 3 20\n5 9 7\n6 20 8\n", "1\n", "3 0 1 1 2 1 1 2\n",
       " 0 - Game 2: player 1 has played more than once!", "game 2: group-2 player 1 already plays in game 1"},
      // The same where no player has a level, which judges a group at a
      // time: a group-1 repeat sees group 2 as its game found it.
      {"GroupTwoRepeatBeforeGroupOneWithoutLevels", "2000 2000 0\n", "1\n", "3 0 1 1 2 1 1 2\n",
       " 0 - Game 2: player 1 has played more than once!", "game 2: group-2 player 1 already plays in game 1"},
      {"RepeatBothWithoutLevels", "2000 2000 0\n", "1\n", "2 0 1 1 1 1\n",
       " 0 - Game 2: player 1 has played more than once!",
       "game 2: group-1 player 1 already plays in game 1, and so does group-2 player 1"},
      {"GroupTwoPlayerOfTheRepeatOnlyLaterWithoutLevels", "2000 2000 0\n", "1\n", "4 0 1 1 2 3 1 2 3 2\n",
       " 0 - Game 3: player 1 has played more than once!", "game 3: group-1 player 1 already plays in game 1"},
      {"LevelBeforeARepeat", example, "1\n", "3 0 1 1 2 2 1 2\n",
       " 0 - Game 2: the difference between levels is more than d(11)!",
       "game 2: group-1 player 2 at level 9, group-2 player 2 at level 20, shift 0: |0 + 9 - 20| = 11 > d = 1"},
      // The first game lies batches before the repeat.
      {"RepeatFarBack", manyPlayers, "1\n", gamesThenRepeat(600, 1), " 0 - Game 601: player 1 has played more than once!",
       "game 601: group-1 player 1 already plays in game 1"},
      {"RepeatOfALaterGame", manyPlayers, "1\n", gamesThenRepeat(600, 457),
       " 0 - Game 601: player 457 has played more than once!", "game 601: group-1 player 457 already plays in game 457"},
      {"Level", example, "1\n", "2 -3 1 1 2 2\n", " 0 - Game 1: the difference between levels is more than d(4)!",
       "game 1: group-1 player 1 at level 5, group-2 player 1 at level 6, shift -3: |-3 + 5 - 6| = 4 > d = 1"},
      {"LevelNotListed", "2 2 1\n5\n", "1\n", "1 5 2 1\n",
       " 0 - Game 1: the difference between levels is more than d(5)!",
       "game 1: group-1 player 2 at level 0, group-2 player 1 at level 0, shift 5: |5 + 0 - 0| = 5 > d = 1 "
       "(a level the input does not list counts as 0)"},
      {"Outperformed", tolerant, "1\n", "2 0 1 1 2 2\n", "1000 - Contestant outperformed jury!",
       "received 2 valid games, the jury's answer says 1"},
      {"InvalidInput", "2 -3 1\n", "1\n", "0 0\n", " 0 - Invalid input file!",
       "the input declares -3 players in group 2"},
      {"InvalidInputFirstGroup", "-4 -3 1\n", "1\n", "0 0\n", " 0 - Invalid input file!",
       "the input declares -4 players in group 1"},
      {"AnswerEmpty", example, "\n", "1 0 1 1\n", " 0 - Failed to read answer!",
       "answer file: the file ends before the number of games"},
      {"AnswerNotANumber", example, "x7\n", "1 0 1 1\n", " 0 - Failed to read answer!",
       "answer file: expected the number of games, found \"x7\""},
  };
  for (const Explained& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> input = c.input;
    std::optional<std::string> answer = c.answer;
    std::optional<std::string> output = c.output;
    FILE* files[] = {openText(input), openText(answer), openText(output)};
    const Verdict verdict = judgeStreams("10", files[0], files[1], files[2]);
    for (FILE* file : files) std::fclose(file);
    EXPECT_EQ(nativeLine(verdict), c.line);
    EXPECT_EQ(verdict.explanation, c.explanation);
  }
}

// Where a chunk edge falls changes no explanation: the same words whether the
// output is a file (mapped when long), a stream over memory or a pipe.
TEST(PairmatchExplanations, SameAtChunkEdges) {
  const std::string longToken = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {aroundEdge("", 1, "1"), "the file ends before the shift"},
      {aroundEdge("2 0 1 1", 1, "2", "", 2), "the file ends before the group-2 player of game 2 of 2"},
      {aroundEdge("1", 3, "abcdef", " 1 1"), "expected the shift, found \"abcdef\""},
      {aroundEdge("1 0 1", 1, "xyz"), "game 1: expected the group-2 player number, found \"xyz\""},
      {aroundEdge("1 0 1", 10, longToken),
       "game 1: expected the group-2 player number, found \"" + longToken.substr(0, 32) + "...\""},
      {aroundEdge("1 0 1", 5, "99999999999"), "game 1: the group-2 player is 99999999999, outside the 32-bit range"},
  };
  for (const auto& [output, explanation] : cases) {
    for (const Vectors scan : everyBlockScan) {
      const BlockScanGuard guard(scan);
      for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << explanation << ", " << scanName(scan) << ", "
                                        << (way == 0 ? "file" : way == 1 ? "memory" : "pipe"));
        std::string input = example;
        std::string answer = "1\n";
        std::string text = output;
        FILE* inputFile = fmemopen(input.data(), input.size(), "r");
        FILE* answerFile = fmemopen(answer.data(), answer.size(), "r");
        FileHandle file = textFile(text);
        std::optional<PipeFeed> pipe;
        FILE* outputFile = nullptr;
        if (way == 0) {
          outputFile = file.get();
        } else if (way == 1) {
          outputFile = fmemopen(text.data(), text.size(), "r");
        } else {
          outputFile = pipe.emplace(text).file();
        }
        const Verdict verdict = judgeStreams("10", inputFile, answerFile, outputFile);
        EXPECT_EQ(nativeLine(verdict), " 0 - Wrong output format!");
        EXPECT_EQ(verdict.explanation, explanation);
        std::fclose(inputFile);
        std::fclose(answerFile);
        if (way == 1) std::fclose(outputFile);
      }
    }
  }
}

// Games and levels beyond what one read at a time takes, and players the
// input declares without a level, kept as a list and then as a bitmap.
TEST(PairmatchJudging, LongListsAndPlayersWithoutLevels) {
  const auto games = [](int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + " " + std::to_string(i) + "\n";
    return text;
  };
  const std::string fiveThousandZeros = [] {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "0 ";
    return text;
  }();
  const std::string noLevels = "2000 2000 0\n";
  // Group-1 players of two blocks without levels, each made a bitmap, then
  // taken from the two in turn at the same offsets, then `last` again.
  const auto twoBlocksInTurn = [](int last) {
    std::vector<int> players;
    for (int i = 1; i <= 600; ++i) players.push_back(i);
    for (int i = 1; i <= 600; ++i) players.push_back(32768 + i);
    for (int i = 601; i <= 650; ++i) {
      players.push_back(i);
      players.push_back(32768 + i);
    }
    if (last != 0) players.push_back(last);
    std::string text = std::to_string(players.size()) + " 0\n";
    for (std::size_t g = 0; g < players.size(); ++g) text += std::to_string(players[g]) + " " + std::to_string(g + 1) + "\n";
    return text;
  };
  const std::vector<Case> cases = {
      // The group-2 level comes after more group-1 levels than one batch reads.
      {"LevelsPastOneBatch", "10", "5000 1 0\n" + fiveThousandZeros + "100\n", "1\n", "1 100 1 1\n",
       "10 - Played 1 games, as expected.\n"},
      {"RepeatWhileAList", "10", noLevels, "101\n", "101 0\n" + games(100) + "1 101\n",
       " 0 - Game 101: player 1 has played more than once!\n"},
      {"RepeatOnceABitmap", "10", noLevels, "601\n", "601 0\n" + games(600) + "1 601\n",
       " 0 - Game 601: player 1 has played more than once!\n"},
      {"RepeatOfThePlayerThatMadeTheBitmap", "10", noLevels, "601\n", "601 0\n" + games(600) + "513 601\n",
       " 0 - Game 601: player 513 has played more than once!\n"},
      {"RepeatInGroupTwoOnceABitmap", "10", noLevels, "601\n", "601 0\n" + games(600) + "601 600\n",
       " 0 - Game 601: player 600 has played more than once!\n"},
      {"NoRepeatOnceABitmap", "10", noLevels, "601\n", "601 0\n" + games(601), "10 - Played 601 games, as expected.\n"},
      // With no level listed, every game differs by the shift alone.
      {"ShiftAtDWithoutLevels", "10", "2000 2000 3\n", "2\n", "2 -3 1 1 2000 2000\n",
       "10 - Played 2 games, as expected.\n"},
      {"ShiftPastDWithoutLevels", "10", "2000 2000 3\n", "2\n", "2 4 1 1 2000 2000\n",
       " 0 - Game 1: the difference between levels is more than d(4)!\n"},
      {"ShiftPastDInTheOnlyGame", "10", "2000 2000 3\n", "1\n", "1 -4 7 7\n",
       " 0 - Game 1: the difference between levels is more than d(4)!\n"},
      {"ShiftPastDBeforeALaterRepeat", "10", "2000 2000 3\n", "1\n", "2 4 7 7 7 8\n",
       " 0 - Game 1: the difference between levels is more than d(4)!\n"},
      {"RepeatInAFarBlock", "10", "100000 100000 0\n", "4\n", "4 0 1 1 40000 40000 80000 80000 40000 99999\n",
       " 0 - Game 4: player 40000 has played more than once!\n"},
      {"SameOffsetInAnotherBlock", "10", "100000 100000 0\n", "2\n", "2 0 7 7 32775 32775\n",
       "10 - Played 2 games, as expected.\n"},
      {"BitmapsOfTwoBlocksInTurn", "10", "100000 100000 0\n", "1300\n", twoBlocksInTurn(0),
       "10 - Played 1300 games, as expected.\n"},
      {"RepeatAfterBitmapsOfTwoBlocksInTurn", "10", "100000 100000 0\n", "1301\n", twoBlocksInTurn(601),
       " 0 - Game 1301: player 601 has played more than once!\n"},
      // Groups of 10000, player i at level 10 i in both: enough levels for
      // one array of pages, the second group's right after the first's.
      {"LevelsOfBothGroupsTogether", "10",
       [] {
         std::string levels;
         for (int i = 1; i <= 10000; ++i) levels += std::to_string(10 * i) + " ";
         return "10000 10000 0\n" + levels + "\n" + levels + "\n";
       }(),
       "3\n", "3 0 1 1 5000 5000 10000 10000\n", "10 - Played 3 games, as expected.\n"},
      // Players without a level beyond three with one: two blocks made
      // bitmaps, then the first found again.
      {"BitmapBlockFoundAgainPastListedPlayers", "10", "100000 100000 1000000000\n5 9 7\n", "1202\n",
       [] {
         std::vector<int> players;
         for (int i = 4; i <= 604; ++i) {
           if (i != 601) players.push_back(i);
         }
         for (int i = 32772; i < 32772 + 600; ++i) players.push_back(i);
         for (const int i : {700, 601}) players.push_back(i);
         std::string text = std::to_string(players.size()) + " 0\n";
         for (std::size_t g = 0; g < players.size(); ++g) text += std::to_string(players[g]) + " " + std::to_string(g + 1) + "\n";
         return text;
       }(),
       "10 - Played 1202 games, as expected.\n"},
      // In one batch: a player of a bitmap block, one of a block still a
      // list, then the first again.
      {"RepeatAcrossAListBlock", "10", "100000 100000 0\n", "603\n",
       "603 0\n" + games(601) + "32769 602\n601 603\n", " 0 - Game 603: player 601 has played more than once!\n"},
      // Beyond 16 digits only leading zeros keep a number in range.
      {"SeventeenDigitCount", "10", example, "1\n", "10000000000000001 0 1 1\n", " 0 - Wrong output format!\n"},
      {"SeventeenDigitsWithLeadingZeros", "10", example, "1\n", "00000000000000001 0 1 1\n",
       "10 - Played 1 games, as expected.\n"},
  };
  for (const Vectors scan : everyBlockScan) {
    const BlockScanGuard guard(scan);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << scanName(scan));
      EXPECT_EQ(judge(c), c.verdict);
    }
  }
}

// takeEach against take, one player at a time, on runs in order (the words
// it keeps in a register), jumps between blocks, lists and bitmaps, and the
// flat table, with repeats anywhere.
TEST(PairmatchPlayers, TakeEachAgreesWithTake) {
  std::mt19937 random(27);
  for (int round = 0; round < 200; ++round) {
    const std::size_t withLevels = round % 3 == 0 ? 0 : random() % 70000;
    std::vector<int> numbers;
    const int count = 1 + static_cast<int>(random() % 6000);
    int next = 1 + static_cast<int>(random() % 100000);
    for (int k = 0; k < count; ++k) {
      const unsigned kind = random() % 1000;
      if (kind < 2) {
        next = std::max(1, next - static_cast<int>(random() % 70));  // a step back: most likely a repeat
      } else if (kind < 20) {
        next = 1 + static_cast<int>(random() % 120000);  // anywhere
      } else {
        next += 1 + static_cast<int>(random() % 3);  // onwards
      }
      numbers.push_back(next);
      numbers.push_back(0);  // the other group's, skipped
    }
    PlayerSet fast, reference;
    fast.reset(withLevels);
    reference.reset(withLevels);
    for (int done = 0; done < count;) {
      const int batch = std::min(count - done, 1 + static_cast<int>(random() % 600));
      int expected = 0;
      while (expected < batch && reference.take(numbers[2 * (done + expected)] - 1)) ++expected;
      const int got = fast.takeEach(numbers.data() + 2 * done, batch);
      ASSERT_EQ(got, expected) << "round " << round << ", batch from " << done;
      if (got < batch) break;
      done += batch;
    }
    for (int player = 0; player < 140000; player += 1 + static_cast<int>(random() % 5)) {
      ASSERT_EQ(fast.contains(player), reference.contains(player)) << "round " << round << ", player " << player;
    }
  }
}

// Whatever the bytes, a message stays short and plain ASCII.
TEST(PairmatchExplanations, StayShortAndPrintable) {
  const std::string longToken = std::string(5000, 'x');
  const std::string longNumber = "1 0 1 " + std::string(5000, '7');
  for (const std::string& output : {longToken, longNumber, std::string(3000, '\x80')}) {
    std::optional<std::string> input = example;
    std::optional<std::string> answer = "1\n";
    std::optional<std::string> text = output;
    FILE* files[] = {openText(input), openText(answer), openText(text)};
    const Verdict verdict = judgeStreams("10", files[0], files[1], files[2]);
    for (FILE* file : files) std::fclose(file);
    EXPECT_LT(verdict.explanation.size(), 300u) << verdict.explanation;
    for (const char c : verdict.explanation) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << verdict.explanation;
  }
}

}  // namespace
