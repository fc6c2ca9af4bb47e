// What selects a protocol, and the calls that judge nothing: --help,
// --version, an unknown protocol name.
#include "protocol_cases.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Runs the two checkers through runChecker and checks how the first argument decides what kind of
// call it is: information, a protocol, or a native call whose first word is a score. Each test
// lays out files in a CheckerCall, runs it, and compares exit status, streams and report; several
// also compare the list of entries left in the working folder, so that a stray file shows. The
// last test crosses unreadable jury files with the three protocols and then repeats each row
// natively.
const std::vector<std::string> programs = {BLINDWALK_PROGRAM, PAIRMATCH_PROGRAM};

// The part of the path after its last slash. Without a slash rfind gives npos, and npos + 1 wraps
// to 0, so the whole string comes back.
std::string nameOf(const std::string& program) { return program.substr(program.rfind('/') + 1); }

TEST(Information, HelpAndVersionPrintToStandardOutputAndTouchNoFile) {
  for (const std::string& program : programs) {
    // The loop variable is a std::string, so the comparison with "--version" further down compares
    // text and not pointers.
    for (const std::string option : {"--help", "--version"}) {
      SCOPED_TRACE(program + " " + option);
      // A file named report exists before the call, with known content: overwriting it, appending
      // to it or deleting it would each show in the checks below.
      CheckerCall call{.program = program, .args = {option}, .files = {{"report", "earlier\n"}}};
      call.collect = {"report"};
      const CheckerRun run = runChecker(call);
      EXPECT_EQ(run.exitStatus, 0);
      EXPECT_EQ(run.standardError, "");
      EXPECT_EQ(run.collected.at("report"), "earlier\n");
      EXPECT_EQ(run.workEntries, std::vector<std::string>{"report"});
      if (option == "--version") {
        EXPECT_EQ(run.standardOutput, nameOf(program) + " " + CHECKERS_VERSION + "\n");
      } else {
        // This call is a string that hides the CheckerCall of the same name. The search text ends
        // in " <input>", so the usage must name the input directly after the option.
        for (const std::string call : {"--protocol=kattis", "--protocol=testlib", "--protocol=cms"}) {
          EXPECT_NE(run.standardOutput.find(nameOf(program) + " " + call + " <input>"), std::string::npos)
              << run.standardOutput;
        }
        // 7 is the length of "Usage: ", so only the start of the text is compared, up to the end
        // of the program's name.
        EXPECT_EQ(run.standardOutput.substr(0, 7 + nameOf(program).size()), "Usage: " + nameOf(program));
      }
    }
  }
}

TEST(Information, OnlyAsTheOnlyArgument) {
  // Otherwise the word is a score: blindwalk copies it, pairmatch reads it as 0.
  CheckerCall maze{.program = BLINDWALK_PROGRAM, .args = {"--help", "input.txt", "output.txt"},
                   .files = {{"input.txt", mazeA}, {"output.txt", "EE"}}};
  // EE walks from column 1 to the exit in column 3 of "..+", hence AC after the copied word.
  EXPECT_EQ(runChecker(maze).report, "--help - AC\n");
  CheckerCall pairs{.program = PAIRMATCH_PROGRAM, .args = {"--version", "input.txt", "output.txt", "answer.txt"},
                    .files = {{"input.txt", pairsInput}, {"output.txt", "1 0 1 1"}, {"answer.txt", "1"}}};
  // The one game pairs levels 5 and 6 with shift 0, a difference of 1 that d = 1 still allows. The
  // blank before the 0 belongs to pairmatch's report.
  EXPECT_EQ(runChecker(pairs).report, " 0 - Played 1 games, as expected.\n");
}

TEST(ProtocolName, UnknownIsAJudgeErrorInEveryProtocol) {
  for (const std::string& program : programs) {
    // A name that is not known, an empty one, and a known one in capitals: the match is
    // case-sensitive.
    for (const std::string option : {"--protocol=domjudge", "--protocol=", "--protocol=KATTIS"}) {
      SCOPED_TRACE(program + " " + option);
      // pairmatch gets the maze as well, although it is no input of its own: the expected result
      // is about the name alone.
      CheckerCall call{.program = program, .args = {option, "input.txt", "answer.txt", "feedback/"},
                       .files = {{"input.txt", mazeA}, {"answer.txt", "1\n"}}, .folders = {"feedback"}};
      const CheckerRun run = runChecker(call);
      // Not 42 or 43 (Kattis), not 0 to 2 (testlib), not 0 (CMS).
      EXPECT_EQ(run.exitStatus, 3);
      EXPECT_EQ(run.standardOutput, "");
      EXPECT_NE(run.standardError.find("expected --protocol=kattis, --protocol=testlib or --protocol=cms"),
                std::string::npos)
          << run.standardError;
      // Files inside a folder are listed with its path, so a judgemessage.txt in feedback would
      // appear here as an entry of its own.
      EXPECT_EQ(run.workEntries, (std::vector<std::string>{"answer.txt", "feedback/", "input.txt"}));
    }
  }
}

TEST(ProtocolName, WithoutEqualsSignIsAWrongCallThatShowsTheRightForm) {
  // Never a native call with "--protocol" as the score.
  struct Row {
    std::vector<std::string> args;
    std::string said;  // on standard error
  };
  // In the first two rows a protocol name follows as a separate word, and the message repeats it
  // in the right form. In the third the next word is a file name, so no protocol counts as named;
  // the fourth has the equals sign but nothing after it.
  const std::vector<Row> rows = {
      {{"--protocol", "kattis", "input.txt", "answer.txt", "feedback/"},
       "the protocol must follow \"=\": --protocol=kattis, not --protocol kattis"},
      {{"--protocol", "cms", "input.txt", "answer.txt", "output.txt"},
       "the protocol must follow \"=\": --protocol=cms, not --protocol cms"},
      {{"--protocol", "input.txt", "answer.txt"}, "no protocol named"},
      {{"--protocol="}, "no protocol named"},
  };
  for (const std::string& program : programs) {
    for (const Row& row : rows) {
      // The last row has a single argument, so args[1] may be read only after the size check.
      SCOPED_TRACE(program + " " + row.args[0] + " " + (row.args.size() > 1 ? row.args[1] : ""));
      CheckerCall call{.program = program, .args = row.args,
                       .files = {{"input.txt", mazeA}, {"answer.txt", "1\n"}}, .folders = {"feedback"}};
      const CheckerRun run = runChecker(call);
      EXPECT_EQ(run.exitStatus, 3);
      EXPECT_EQ(run.standardOutput, "");
      // The whole stream is compared, so the error must be exactly one line, opened by the
      // program's name.
      EXPECT_EQ(run.standardError, nameOf(program) + ": " + row.said +
                                       "; expected --protocol=kattis, --protocol=testlib or --protocol=cms\n");
      EXPECT_EQ(run.workEntries, (std::vector<std::string>{"answer.txt", "feedback/", "input.txt"}));
    }
  }
}

TEST(ProtocolName, OnlyTheWholeOptionSelectsAProtocol) {
  // Words that merely start like the option are scores of a native call.
  for (const std::string score : {"--protocolx", "--protocols=kattis"}) {
    SCOPED_TRACE(score);
    CheckerCall call{.program = BLINDWALK_PROGRAM, .args = {score, "input.txt", "output.txt"},
                     .files = {{"input.txt", mazeA}, {"output.txt", "EE"}}};
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.report, score + " - AC\n");
  }
}

TEST(ProtocolName, ControlCharactersInTheNameAreEscaped) {
  // The hex escape ends at the bracket, which is no hex digit, so the name holds one control byte,
  // 0x1b, between printable characters.
  CheckerCall call{.program = BLINDWALK_PROGRAM, .args = {"--protocol=a\x1b[2Jb", "x", "y", "z"}};
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.exitStatus, 3);
  // The doubled backslash stands for one: the message must show the four visible characters \x1b
  // in place of the byte.
  EXPECT_NE(run.standardError.find("\"a\\x1b[2Jb\""), std::string::npos) << run.standardError;
}

// Whether the program that runs in place of `program` (the environment may
// name another build's) is a Windows one.
bool runsOnWindows(const std::string& program) {
  // An unset variable gives a null pointer; an empty one is treated as unset, and the path built
  // in is used.
  const char* other = std::getenv(program == BLINDWALK_PROGRAM ? "CHECKERS_BLINDWALK" : "CHECKERS_PAIRMATCH");
  const std::string run = other != nullptr && *other != '\0' ? other : program;
  // The size check comes first because size() - 4 would wrap around on a shorter path.
  return run.size() > 4 && run.compare(run.size() - 4, 4, ".exe") == 0;
}

// A jury file that cannot be read: every protocol's message for the jury
// names the path and the system's reason; the native line stays as it is.
TEST(JuryFault, NamesThePathAndTheCause) {
  struct Row {
    std::string program;
    std::string file;      // the jury file that fails
    bool folder;           // a folder in its place, else nothing there
    std::string reason;    // the native verdict's reason
  };
  // blindwalk has no answer.txt rows, since its native call below is not even given that file.
  const std::vector<Row> rows = {{BLINDWALK_PROGRAM, "input.txt", false, "Missing input file"},
                                 {BLINDWALK_PROGRAM, "input.txt", true, "Missing input file"},
                                 {PAIRMATCH_PROGRAM, "input.txt", true, "Failed to open input file!"},
                                 {PAIRMATCH_PROGRAM, "answer.txt", false, "Failed to open answer file!"},
                                 {PAIRMATCH_PROGRAM, "answer.txt", true, "Failed to open answer file!"}};
  for (const Row& row : rows) {
    const std::string role = row.file == "input.txt" ? "input" : "answer";
    // Windows refuses to open a folder at all, and says so in its own words.
    const std::string folderCause = runsOnWindows(row.program) ? "Permission denied" : "Is a directory";
    const std::string cause = row.folder ? folderCause : "No such file or directory";
    const std::string explanation =
        "The " + role + " file \"" + row.file + "\" cannot be read (" + cause + ").";
    // Each protocol's call, the stream or file where it puts the jury's message, and how that opens.
    struct Protocol {
      std::vector<std::string> args;
      std::string opening;
    };
    const std::vector<Protocol> protocols = {
        {{"--protocol=kattis", "input.txt", "answer.txt", "feedback/"}, ""},
        {{"--protocol=testlib", "input.txt", "output.txt", "answer.txt"}, "FAIL "},
        {{"--protocol=cms", "input.txt", "answer.txt", "output.txt"}, ""}};
    for (const Protocol& protocol : protocols) {
      SCOPED_TRACE(row.program + " " + row.file + (row.folder ? " (folder) " : " (none) ") + protocol.args[0]);
      CheckerCall call{.program = row.program, .args = protocol.args,
                       .files = {{"input.txt", row.program == BLINDWALK_PROGRAM ? mazeA : pairsInput},
                                 {"answer.txt", "1\n"}, {"output.txt", "1 0 1 1\n"}},
                       .folders = {"feedback"}};
      // The file must go first: a file and a folder cannot share one name in the working folder.
      call.files.erase(row.file);
      if (row.folder) call.folders.push_back(row.file);
      // Set for all three protocols, though only the Kattis call leaves output.txt out of its
      // arguments.
      call.standardInputFile = "output.txt";
      call.collect = {"feedback/judgemessage.txt"};
      const CheckerRun run = runChecker(call);
      // A missing judgemessage.txt becomes an empty string, which fails the comparison below
      // instead of throwing.
      const std::string message = protocol.args[0] == "--protocol=kattis"
                                      ? run.collected.at("feedback/judgemessage.txt").value_or("")
                                      : run.standardError;
      // A reason that ends in an exclamation mark is already a sentence and takes a blank;
      // "Missing input file" takes a colon, as in "Missing input file: The input file ...".
      const std::string sep = row.reason.back() == '!' ? " " : ": ";
      EXPECT_EQ(message, protocol.opening + row.reason + sep + explanation + "\n");
    }
    SCOPED_TRACE(row.program + " " + row.file + " native");
    // The score passed is 10, yet the report expected below carries 0, because a jury fault earns
    // nothing.
    CheckerCall native{.program = row.program, .args = {"10", "input.txt", "output.txt"},
                       .files = {{"input.txt", row.program == BLINDWALK_PROGRAM ? mazeA : pairsInput},
                                 {"answer.txt", "1\n"}, {"output.txt", "1 0 1 1\n"}}};
    // pairmatch takes the answer as a fourth argument; blindwalk's native call ends with the
    // output.
    if (row.program == PAIRMATCH_PROGRAM) native.args.push_back("answer.txt");
    native.files.erase(row.file);
    if (row.folder) native.folders.push_back(row.file);
    const std::string score = row.program == BLINDWALK_PROGRAM ? "0" : " 0";
    // The full report is compared, so neither path nor cause may slip into the native line.
    EXPECT_EQ(runChecker(native).report, score + " - " + row.reason + "\n");
  }
}

}  // namespace
