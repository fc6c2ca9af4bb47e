// Judges with judgeStreams in one process, call after call: each verdict must
// be the one a fresh process gives, whatever was judged before it.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "checker.h"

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
  std::string verdict = judgeStreams(c.score.c_str(), input, answer, output).line + "\n";
  for (FILE* file : {input, answer, output}) {
    if (file != nullptr) std::fclose(file);
  }
  return verdict;
}

const std::string example = "2 2 1\n5 9\n6 20\n";
const std::string hugeGroups = "2000000000 2000000000 10\n5 9 6\n";

// In this order, anything one judging left behind would change a later verdict:
// the players taken, the levels, the first fault, the maximal score, the counts.
const std::vector<Case> sequence = {
    {"Accepted", "10", example, "1\n", "1 0 1 1\n", "10 - Played 1 games, as expected.\n"},
    {"PlayersBeyondTheLevels", "10", hugeGroups, "2\n", "2 0 1000000000 1 1000000001 2\n",
     "10 - Played 2 games, as expected.\n"},
    // No levels: with the example's levels left over the difference would be 4.
    {"LevelsMissing", "10", "2 2 1\n", "1\n", "1 5 1 1\n",
     " 0 - Game 1: the difference between levels is more than d(5)!\n"},
    {"ScoreUnreadable", "abc", example, "1\n", "1 0 1 1\n", " 0 - Played 1 games, as expected.\n"},
    {"Repeat", "10", example, "1\n", "2 0 1 1 1 2\n", " 0 - Game 2: player 1 has played more than once!\n"},
    {"NoGames", "7", example, "0\n", "0 0\n", " 7 - Played 0 games, as expected.\n"},
    {"EmptyOutput", "10", example, "1\n", "", " 0 - Wrong output format!\n"},
    {"AnswerUnreadable", "10", example, "x\n", "1 0 1 1\n", " 0 - Failed to read answer!\n"},
    {"InputMissing", "10", std::nullopt, "1\n", "1 0 1 1\n", " 0 - Failed to open input file!\n"},
    {"OutputMissing", "10", example, "1\n", std::nullopt, " 0 - Failed to open output file!\n"},
};

TEST(PairmatchInProcess, EachJudgingStartsAfresh) {
  for (int round = 1; round <= 2; ++round) {
    for (const Case& c : sequence) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", " << c.name);
      EXPECT_EQ(judge(c), c.verdict);
    }
  }
}

// A folder opens as a file but cannot be read: it counts as a file that does not open.
TEST(PairmatchInProcess, FolderCountsAsMissing) {
  FILE* folder = std::fopen(testing::TempDir().c_str(), "r");
  ASSERT_NE(folder, nullptr);
  std::optional<std::string> input = example;
  std::optional<std::string> output = "1 0 1 1\n";
  FILE* inputStream = openText(input);
  FILE* outputStream = openText(output);
  EXPECT_EQ(judgeStreams("10", inputStream, folder, outputStream).line, " 0 - Failed to open answer file!");
  for (FILE* file : {inputStream, folder, outputStream}) std::fclose(file);
}

}  // namespace
