// The player, the group and the game that pairmatch's explanation names, on
// games far into the file (read in batches) and on players kept in each of
// the ways the checker keeps them: the flat table of players with a level,
// and beyond it the short lists and the bitmaps of players without one.
#include "protocol_cases.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Games (1, 1), (2, 2), ..., (count, count), as text.
std::string diagonal(int count) {
  std::string games;
  for (int i = 1; i <= count; ++i) games += std::to_string(i) + " " + std::to_string(i) + "\n";
  return games;
}

// A contestant's file: the count, shift 0, the games.
std::string output(int count, const std::string& games) { return std::to_string(count) + " 0\n" + games; }

std::string zeros(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "0 ";
  return text + "\n";
}

// 100000 players in each group and no level listed: every player is kept
// beyond the flat table, in blocks of 32768.
const std::string noLevels = "100000 100000 5\n";
// 4000 players each, every level 0 but group-2 player 4000's, which is 5.
const std::string levelled = "4000 4000 0\n" + zeros(4000) + zeros(3999) + "5\n";
// Group 2 lists three levels: players from 4 on are kept beyond the flat table.
const std::string threeLevels = "2000 100000 5\n" + zeros(2000) + "0 0 0\n";

struct Row {
  std::string name;
  std::string input;
  std::string output;
  std::string message;  // judgemessage.txt, without its newline
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// Every explanation's wording in one place.
std::string repeatedIn(int game, int player) {
  return "Game " + std::to_string(game) + ": player " + std::to_string(player) + " has played more than once!";
}
// `earlier`: the game where the repeated player first played.
std::string alreadyPlays(int game, int group, int player, int earlier) {
  return "Game " + std::to_string(game) + ": group-" + std::to_string(group) + " player " + std::to_string(player) +
         " already plays in game " + std::to_string(earlier);
}
// `earlier`: the group-2 player's first game, named when it is another one.
std::string andSoDoes(int player, int earlier = 0) {
  return ", and so does group-2 player " + std::to_string(player) +
         (earlier != 0 ? ", in game " + std::to_string(earlier) : std::string());
}
const std::string format = "Wrong output format! ";

std::vector<Row> rows() {
  const std::string bitmapFull = diagonal(600);  // 600 group-2 players in one block: a bitmap
  return {
      // Repeats, and whether group 2's player plays already too.
      {"FlatTableBoth", threeLevels, output(2, "1 2\n1 2\n"), repeatedIn(2, 1) + " " + alreadyPlays(2, 1, 1, 1) + andSoDoes(2) + "."},
      {"FlatTableOnlyGroupOne", threeLevels, output(2, "1 2\n1 3\n"), repeatedIn(2, 1) + " " + alreadyPlays(2, 1, 1, 1) + "."},
      {"ListBlockBoth", threeLevels, output(2, "1 50000\n1 50000\n"),
       repeatedIn(2, 1) + " " + alreadyPlays(2, 1, 1, 1) + andSoDoes(50000) + "."},
      {"ListBlockOnlyGroupOne", threeLevels, output(2, "1 50000\n1 50001\n"),
       repeatedIn(2, 1) + " " + alreadyPlays(2, 1, 1, 1) + "."},
      {"ListBlockJustBeyondTheLevels", threeLevels, output(3, "1 4\n2 5\n2 5\n"),
       repeatedIn(3, 2) + " " + alreadyPlays(3, 1, 2, 2) + andSoDoes(5) + "."},
      {"ListBlockNotTheNeighbour", threeLevels, output(3, "1 4\n2 5\n2 6\n"), repeatedIn(3, 2) + " " + alreadyPlays(3, 1, 2, 2) + "."},
      {"BitmapBlockBoth", threeLevels, output(601, bitmapFull + "1 5\n"),
       repeatedIn(601, 1) + " " + alreadyPlays(601, 1, 1, 1) + andSoDoes(5, 5) + "."},
      {"BitmapBlockOnlyGroupOne", threeLevels, output(601, bitmapFull + "1 700\n"),
       repeatedIn(601, 1) + " " + alreadyPlays(601, 1, 1, 1) + "."},
      {"BitmapBlockNoLevelsBoth", noLevels, output(601, bitmapFull + "7 600\n"),
       repeatedIn(601, 7) + " " + alreadyPlays(601, 1, 7, 7) + andSoDoes(600, 600) + "."},
      {"BitmapBlockNoLevelsOnlyGroupOne", noLevels, output(601, bitmapFull + "7 601\n"),
       repeatedIn(601, 7) + " " + alreadyPlays(601, 1, 7, 7) + "."},
      {"GroupTwoRepeatFarIn", noLevels, output(3001, diagonal(3000) + "3001 17\n"),
       repeatedIn(3001, 17) + " " + alreadyPlays(3001, 2, 17, 17) + "."},
      // The level rule far into the file.
      {"LevelsFarIn", levelled, output(4000, diagonal(4000)),
       "Game 4000: the difference between levels is more than d(5)! Game 4000: group-1 player 4000 at level 0, "
       "group-2 player 4000 at level 5, shift 0: |0 + 0 - 5| = 5 > d = 0."},
      // Out of range: which of the two players, in the order a, b >= 1, a <= n, b <= m.
      {"BothBelowOne", pairsInput, "1 0 0 0", format + "Game 1: the group-1 player is 0, outside 1..2."},
      {"GroupOneBelowOne", pairsInput, "1 0 0 5", format + "Game 1: the group-1 player is 0, outside 1..2."},
      {"GroupTwoBelowOneBeforeGroupOneAbove", pairsInput, "1 0 3 0", format + "Game 1: the group-2 player is 0, outside 1..2."},
      {"GroupOneAboveBeforeGroupTwoAbove", pairsInput, "1 0 3 5", format + "Game 1: the group-1 player is 3, outside 1..2."},
      {"GroupTwoAbove", pairsInput, "1 0 2 3", format + "Game 1: the group-2 player is 3, outside 1..2."},
      {"OutOfRangeFarIn", noLevels, output(3001, diagonal(3000) + "100001 1\n"),
       format + "Game 3001: the group-1 player is 100001, outside 1..100000."},
      {"OutOfRangeBeforeABadTokenFarIn", noLevels, output(3002, diagonal(3000) + "100001 1\nx 1\n"),
       format + "Game 3001: the group-1 player is 100001, outside 1..100000."},
      {"GroupTwoOutOfRangeFarIn", noLevels, output(3001, diagonal(3000) + "1 0\n"),
       format + "Game 3001: the group-2 player is 0, outside 1..100000."},
      // A read that fails far into the file.
      {"BadGroupOneTokenFarIn", noLevels, output(3001, diagonal(3000) + "x 1\n"),
       format + "Game 3001: expected the group-1 player number, found \"x\"."},
      {"BadGroupTwoTokenFarIn", noLevels, output(3001, diagonal(3000) + "1 x\n"),
       format + "Game 3001: expected the group-2 player number, found \"x\"."},
      {"EndBeforeAGameFarIn", noLevels, output(3002, diagonal(3000)), format + "The file ends before game 3001 of 3002."},
      {"EndInsideAGameFarIn", noLevels, output(3001, diagonal(3000) + "5"),
       format + "The file ends before the group-2 player of game 3001 of 3001."},
  };
}

class NamedPlayers : public testing::TestWithParam<Row> {};

TEST_P(NamedPlayers, TheExplanationNamesTheRightOnes) {
  const Row& row = GetParam();
  const KattisResult run = judgeKattis(PAIRMATCH_PROGRAM, row.input, "1\n", row.output);
  EXPECT_EQ(run.exitStatus, 43);
  EXPECT_EQ(run.judgeMessage, row.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(EveryKeeping, NamedPlayers, testing::ValuesIn(rows()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
