// The outcome rows that every protocol test runs: for each checker, a test
// whose verdict is each outcome, and what the jury and the contestant are told.
#pragma once

#include "run_checker.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

enum class Expected { accepted, outperformed, wrongAnswer, wrongFormat, juryFault };

// What each judging system makes of a case's outcome, written out per row.
struct Ends {
  int kattisStatus;
  int testlibStatus;
  std::string testlibWord;  // how testlib opens the message on standard error
  std::string xmlOutcome;   // the outcome attribute of testlib's -appes file
  std::string cmsOutcome;   // CMS's first line of standard output; empty: an evaluation failure
};

struct OutcomeCase {
  std::string name;
  std::string program;
  Expected outcome;
  Ends ends;
  std::optional<std::string> input;  // absent: the file does not exist
  std::optional<std::string> answer;
  std::optional<std::string> output;
  // What the jury reads. pairmatch may explain its native reason further, so
  // there only the start is fixed.
  std::string message;
  bool messageIsPrefix = false;
  std::string contestantLine;  // what CMS shows the contestant
  bool pictured = false;       // a place is named: Kattis adds its picture and judgeimage.svg
};

inline void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

inline const std::string mazeA = "1 3\n..+\n";
inline const std::string pairsInput = "2 2 1\n5 9\n6 20\n";

inline std::vector<OutcomeCase> outcomeCases() {
  const std::string bw = BLINDWALK_PROGRAM;
  const std::string pm = PAIRMATCH_PROGRAM;
  const Ends accepted{42, 0, "ok", "accepted", "1.0"};
  const Ends outperformed{42, 3, "FAIL", "fail", "1.0"};
  const Ends wrongAnswer{43, 1, "wrong answer", "wrong-answer", "0.0"};
  const Ends wrongFormat{43, 2, "wrong output format", "presentation-error", "0.0"};
  const Ends juryFault{1, 3, "FAIL", "fail", ""};
  const auto pairs = [&](std::string name, Expected outcome, Ends ends, std::optional<std::string> input,
                         std::optional<std::string> answer, std::optional<std::string> output, std::string reason) {
    return OutcomeCase{std::move(name), pm, outcome, std::move(ends), std::move(input), std::move(answer),
                       std::move(output), reason, true, reason};
  };
  return {
      {"BlindwalkAccepted", bw, Expected::accepted, accepted, mazeA, std::nullopt, "EE\n", "AC", false,
       "translate:success"},
      {"BlindwalkWrongAnswer", bw, Expected::wrongAnswer, wrongAnswer, mazeA, std::nullopt, "E\n",
       "WA: The walk from row 1, column 1 ends on row 1, column 2 after the last move, not on the exit at row 1, "
       "column 3.",
       false, "translate:wrong", true},
      {"BlindwalkUnreadableOutput", bw, Expected::wrongAnswer, wrongAnswer, mazeA, std::nullopt, std::nullopt,
       "Missing user's output file", false, "Missing user's output file"},
      {"BlindwalkMissingInput", bw, Expected::juryFault, juryFault, std::nullopt, std::nullopt, "EE\n",
       "Missing input file: The input file \"input.txt\" cannot be read (No such file or directory).", false, ""},
      pairs("PairmatchAccepted", Expected::accepted, accepted, pairsInput, "1\n", "1 0 1 1\n",
            "Played 1 games, as expected."),
      pairs("PairmatchOutperformed", Expected::outperformed, outperformed, "2 2 11\n5 9\n6 20\n", "1\n",
            "2 0 1 1 2 2\n", "Contestant outperformed jury!"),
      pairs("PairmatchRepeatedPlayer", Expected::wrongAnswer, wrongAnswer, pairsInput, "1\n", "2 0 1 1 1 2\n",
            "Game 2: player 1 has played more than once!"),
      pairs("PairmatchTooFewGames", Expected::wrongAnswer, wrongAnswer, pairsInput, "1\n", "0 0\n",
            "Incorrect number of games: expected 1, received 0"),
      pairs("PairmatchUnreadableOutput", Expected::wrongAnswer, wrongAnswer, pairsInput, "1\n", std::nullopt,
            "Failed to open output file!"),
      pairs("PairmatchWrongFormat", Expected::wrongFormat, wrongFormat, pairsInput, "1\n", "1 0 3 1\n",
            "Wrong output format!"),
      pairs("PairmatchUnreadableAnswer", Expected::juryFault, juryFault, pairsInput, "", "1 0 1 1\n",
            "Failed to read answer!"),
      pairs("PairmatchMissingInput", Expected::juryFault, juryFault, std::nullopt, "1\n", "1 0 1 1\n",
            "Failed to open input file!"),
  };
}

// The files of a case laid out in the working dir, under these names.
inline CheckerCall callWithFiles(const OutcomeCase& c) {
  CheckerCall call{.program = c.program};
  if (c.input) call.files["input.txt"] = *c.input;
  if (c.answer) call.files["answer.txt"] = *c.answer;
  if (c.output) call.files["output.txt"] = *c.output;
  return call;
}

// The names the case lays out, sorted, for comparing with CheckerRun::workEntries.
inline std::vector<std::string> givenEntries(const OutcomeCase& c, std::vector<std::string> more = {}) {
  if (c.input) more.push_back("input.txt");
  if (c.answer) more.push_back("answer.txt");
  if (c.output) more.push_back("output.txt");
  std::sort(more.begin(), more.end());
  return more;
}

// The jury's message as the case fixes it: whole, or its start.
inline void expectMessage(const OutcomeCase& c, const std::string& text) {
  if (c.messageIsPrefix) {
    EXPECT_EQ(text.substr(0, c.message.size()), c.message) << text;
  } else {
    EXPECT_EQ(text, c.message);
  }
  EXPECT_LT(text.size(), 2000u);
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
}

// The jury's message for the outperforming row, as every protocol opens it.
inline const std::string outperformedStart =
    "Contestant outperformed jury! Received 2 valid games, the jury's answer says 1. ";

// A Kattis call on these files, the contestant's output on standard input;
// the exit status and judgemessage.txt.
struct KattisResult {
  int exitStatus;
  std::optional<std::string> judgeMessage;
};

inline KattisResult judgeKattis(const std::string& program, const std::string& input, const std::string& answer,
                                const std::string& output) {
  CheckerCall call{.program = program,
                   .args = {"--protocol=kattis", "input.txt", "answer.txt", "feedback/"},
                   .files = {{"input.txt", input}, {"answer.txt", answer}, {"output.txt", output}},
                   .folders = {"feedback"}};
  call.standardInputFile = "output.txt";
  call.collect = {"feedback/judgemessage.txt"};
  const CheckerRun run = runChecker(call);
  return {run.exitStatus, run.collected.at("feedback/judgemessage.txt")};
}

inline std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
