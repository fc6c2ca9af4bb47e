// The picture of a rejection: on the organiser's terminal (--explain), in
// judgemessage.txt after the message, and as judgeimage.svg, rendered by a
// real renderer and looked at where the start and the end are drawn.
#include "png_pixels.h"
#include "run_checker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The top left cell is the start in the cases that use this maze. "SSEE" goes down to row 3 and
// right to column 3, a free cell, and is rejected. The longer answer goes on with "NENE", enters
// the + at row 1, column 5 on its eighth move and is accepted, so the letters after that do not
// matter.
const std::string exampleMaze = "4 5\n..#.+\n.#...\n...#.\n#....\n";
// One row of 200 cells, the exit at its end: a walk of 150 moves east ends
// too far from its start for one window.
const std::string longRow = "1 200\n" + std::string(199, '.') + "+\n";

// One call with --explain and all that it must print. The output is compared whole, so a change to
// the wording, the picture's layout or the legend has to be made in these cases too.
struct ExplainCase {
  // Ends up in the test's name, where GoogleTest takes only letters, digits and underscores, and
  // must be unique among the cases.
  std::string name;
  std::string maze;
  std::string answer;
  int status;
  std::string standardOutput;
};

// GoogleTest finds this overload through the type's namespace, so it has to stay beside the
// struct. Without it a failing case would be shown as raw bytes instead of by its name.
void PrintTo(const ExplainCase& c, std::ostream* os) { *os << c.name; }

class ExplainCall : public testing::TestWithParam<ExplainCase> {};

// Runs the program once per case, in a folder that holds just the files given, and compares exit
// status, both output streams and the folder's entries afterwards.
TEST_P(ExplainCall, PrintsVerdictWordsAndPicture) {
  const ExplainCase& c = GetParam();
  // An empty maze stands for a missing input file.
  CheckerCall call{.program = BLINDWALK_PROGRAM, .args = {"--explain", "input.txt", "output.txt"},
                   .files = {{"output.txt", c.answer}}};
  if (!c.maze.empty()) call.files["input.txt"] = c.maze;
  const CheckerRun run = runChecker(call);
  EXPECT_EQ(run.exitStatus, c.status);
  EXPECT_EQ(run.standardOutput, c.standardOutput);
  // Holds for the missing input too: with --explain that fault is told on standard output with
  // status 2, while a usage fault goes to standard error.
  EXPECT_EQ(run.standardError, "");
  // Nothing is left behind: no report, no image.
  std::vector<std::string> given{"output.txt"};
  // The lists are compared in order, and input.txt is expected before output.txt, hence the
  // insertion at the front.
  if (!c.maze.empty()) given.insert(given.begin(), "input.txt");
  EXPECT_EQ(run.workEntries, given);
}

// The case in two parts shows how the last line's count comes about. Move k leaves the walk on
// column k + 1, and the parts show columns 1 to 41 and 121 to 200. Moves 41 to 119 therefore end
// on columns 42 to 120, which neither part shows: 79 moves. In the second part 30 visited cells,
// columns 121 to 150, come before the E at 151. The answer of 10001 letters is one over the limit.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ExplainCall,
    testing::Values(
        ExplainCase{"Accepted", exampleMaze, "SSEENENEWSSEENENEN", 0, "AC\n"},
        ExplainCase{"WalkInOneWindow", exampleMaze, "SSEE", 1,
                    "WA: The walk from row 1, column 1 ends on row 3, column 3 after the last move, not on the exit "
                    "at row 1, column 5.\n"
                    "Rows 1 to 4, columns 1 to 5:\n"
                    "  1   5\n"
                    "  |   |\n"
                    "1 S.#.X\n"
                    "2 *#...\n"
                    "3 **E#.\n"
                    "4 #....\n"
                    "Legend: S start, E end, * a cell the walk visits, X the exit that counts, # wall, . free\n"},
        ExplainCase{"EndsOnAnotherPlus", "1 4\n.+.+\n", "EW", 1,
                    "WA: The walk from row 1, column 3 enters the + at row 1, column 4 at move 1 and stops there, "
                    "but the exit at row 1, column 2 is the one that counts.\n"
                    "Rows 1 to 1, columns 1 to 4:\n"
                    "  1  4\n"
                    "  |  |\n"
                    "1 .XSE\n"
                    "Legend: S start, E end, X the exit that counts, . free\n"},
        ExplainCase{"StaysOnItsStart", "1 3\n..+\n", "", 1,
                    "WA: The answer is empty, so the walk from row 1, column 1 stays there, away from the exit at "
                    "row 1, column 3.\n"
                    "Rows 1 to 1, columns 1 to 3:\n"
                    "  1\n"
                    "  |\n"
                    "1 @.X\n"
                    "Legend: @ start and end, X the exit that counts, . free\n"},
        ExplainCase{"StopsAtACharacterThatIsNoMove", "1 3\n..+\n", "Ex", 1,
                    "WA: The walk from row 1, column 1 reaches character 2 of the answer, \"x\", which is not one of "
                    "N, E, S, W.\n"
                    "Rows 1 to 1, columns 1 to 3:\n"
                    "  1\n"
                    "  |\n"
                    "1 SEX\n"
                    "Legend: S start, E end, X the exit that counts\n"},
        ExplainCase{"CellCutOff", "3 3\n..+\n.#.\n#.#\n", "EE", 1,
                    "WA: The answer is not NO, but the free cell at row 3, column 2 cannot reach the exit at row 1, "
                    "column 3.\n"
                    "Rows 1 to 3, columns 1 to 3:\n"
                    "  1\n"
                    "  |\n"
                    "1 ..X\n"
                    "2 .#.\n"
                    "3 #C#\n"
                    "Legend: C the cell named, X the exit that counts, # wall, . free\n"},
        ExplainCase{"NoOnASolvableMaze", "2 3\n.#.\n..+\n", "NO", 1,
                    "WA: The answer is NO, but every free cell can reach the exit at row 2, column 3.\n"
                    "Rows 1 to 2, columns 1 to 3:\n"
                    "  1\n"
                    "  |\n"
                    "1 .#.\n"
                    "2 ..X\n"
                    "Legend: X the exit that counts, # wall, . free\n"},
        ExplainCase{"StartAndEndApart", longRow, std::string(150, 'E'), 1,
                    "WA: The walk from row 1, column 1 ends on row 1, column 151 after the last move, not on the exit "
                    "at row 1, column 200.\n"
                    "Rows 1 to 1, columns 1 to 41:\n"
                    "  1        10        20        30        40\n"
                    "  |        |         |         |         |\n"
                    "1 S****************************************\n"
                    "  ~~~ the maze between the two parts is not shown ~~~\n"
                    "Rows 1 to 1, columns 121 to 200:\n"
                    "  121      130       140       150       160       170       180       190       200\n"
                    "  |        |         |         |         |         |         |         |         |\n"
                    "1 ******************************E................................................X\n"
                    "Legend: S start, E end, * a cell the walk visits, X the exit that counts, . free\n"
                    "After 79 of its moves the walk stands outside the picture.\n"},
        // Nothing to show: the words alone.
        ExplainCase{"TooLong", "1 3\n..+\n", std::string(10001, 'E'), 1,
                    "WA: The answer is longer than 10000 characters.\n"},
        ExplainCase{"MissingInput", "", "E", 2,
                    "Missing input file: The input file \"input.txt\" cannot be read (No such file or directory).\n"}),
    [](const auto& info) { return info.param.name; });

// Being a plain TEST, this runs as ExplainCall, while the cases above run as Kinds/ExplainCall; a
// test filter has to allow for both names.
TEST(ExplainCall, WrongArgumentsAreAUsageFault) {
  // In turn: both paths missing, the output's path missing, --svg without its file, and an option
  // that is not known.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--explain"}, {"--explain", "input.txt"}, {"--explain", "input.txt", "output.txt", "--svg"},
           {"--explain", "input.txt", "output.txt", "--png", "x.svg"}}) {
    // Both files exist and hold a readable maze and answer, so status 2 can come from the
    // arguments alone.
    const CheckerRun run = runChecker({.program = BLINDWALK_PROGRAM, .args = args,
                                       .files = {{"input.txt", exampleMaze}, {"output.txt", "SSEE"}}});
    // The four lists have 1, 2, 4 and 5 arguments, so the size in the message tells which one
    // failed.
    EXPECT_EQ(run.exitStatus, 2) << args.size();
    EXPECT_NE(run.standardError.find("Usage: blindwalk --explain"), std::string::npos) << run.standardError;
    // A missing input file also gives status 2, but prints its words here; the empty output tells
    // the two faults apart.
    EXPECT_EQ(run.standardOutput, "");
  }
}

// The judge's path in a message is escaped as a contestant's bytes are.
TEST(ExplainCall, PathOfAMissingInputIsEscaped) {
  // The argument is no\such with a single backslash, an ordinary character in a file name here.
  // Its code is hexadecimal 5c, so the message must hold the text no\x5csuch.
  const CheckerRun run = runChecker({.program = BLINDWALK_PROGRAM, .args = {"--explain", "no\\such", "output.txt"},
                                     .files = {{"output.txt", "SSEE"}}});
  EXPECT_EQ(run.exitStatus, 2);
  // The match stops at the opening bracket, which leaves the system's own reason out of the
  // comparison.
  EXPECT_NE(run.standardOutput.find("Missing input file: The input file \"no\\x5csuch\" cannot be read ("),
            std::string::npos)
      << run.standardOutput;
}

// The image on a rejection only, where asked for.
TEST(ExplainCall, SvgFileOnARejectionOnly) {
  // The same call twice, with only the answer changed, so that the verdict alone decides whether
  // the image is written.
  for (const bool rejected : {true, false}) {
    CheckerCall call{.program = BLINDWALK_PROGRAM,
                     .args = {"--explain", "input.txt", "output.txt", "--svg", "walk.svg"},
                     .files = {{"input.txt", exampleMaze}, {"output.txt", rejected ? "SSEE" : "SSEENENEWSSEENENEN"}}};
    call.collect = {"walk.svg"};
    const CheckerRun run = runChecker(call);
    EXPECT_EQ(run.exitStatus, rejected ? 1 : 0);
    // The lookup throws if the name is not in the map, so a file asked for needs an entry even
    // when the program did not write it. The empty optional then stands for the absent file.
    const std::optional<std::string> svg = run.collected.at("walk.svg");
    EXPECT_EQ(svg.has_value(), rejected);
    if (svg) {
      // A search backwards from position 0 can match only at the very start, so this is a test for
      // a prefix.
      EXPECT_EQ(svg->rfind("<?xml", 0), 0u);
    }
  }
}

// Kattis: the picture after the message's line, the image beside it unless
// the validator's flags say no_image.
TEST(KattisPicture, ImageUnlessTurnedOff) {
  for (const bool image : {true, false}) {
    // The validator is given the input, the judge's answer and the feedback folder as arguments.
    // The judge's answer is left empty, and the verdict must come out the same without it.
    CheckerCall call{.program = BLINDWALK_PROGRAM,
                     .args = {"--protocol=kattis", "input.txt", "answer.txt", "feedback/"},
                     .files = {{"input.txt", exampleMaze}, {"answer.txt", ""}, {"output.txt", "SSEE"}},
                     .folders = {"feedback"}};
    // Flags for the validator follow the feedback folder, so the word has to be added last.
    if (!image) call.args.push_back("no_image");
    // Kattis hands the contestant's output to the validator on standard input, not as an argument.
    call.standardInputFile = "output.txt";
    call.collect = {"feedback/judgemessage.txt", "feedback/judgeimage.svg"};
    const CheckerRun run = runChecker(call);
    // Kattis reads 43 as a wrong answer, where --explain reports a rejection with 1.
    EXPECT_EQ(run.exitStatus, 43);
    // A missing message becomes an empty text, so the check below fails and prints it instead of
    // an exception ending the test.
    const std::string message = run.collected.at("feedback/judgemessage.txt").value_or("");
    // The line break in front makes sure that the picture begins on a line of its own, after the
    // message.
    EXPECT_NE(message.find("\nRows 1 to 4, columns 1 to 5:\n"), std::string::npos) << message;
    EXPECT_EQ(run.collected.at("feedback/judgeimage.svg").has_value(), image);
  }
}

// ---- The image, rendered --------------------------------------------------------

// The image's layout: cells of 12 pixels, the first panel's top left cell at
// (48, 80), a second panel 28 pixels below the first.
struct Mark {
  // A cell of the maze and the colour expected at its centre. The panel's origin is kept with it
  // because a cell's place in the image depends on which part it is drawn in.
  long row, column;      // counted from 1, as in the maze file
  long top, left;        // the first row and column of the mark's panel
  long panelY;           // where that panel starts
  unsigned char r, g, b;
};

constexpr long firstPanelY = 80;

// Allows a difference of up to 39 in a channel, so small shifts from rendering pass. A wall's 64
// accepts 25 to 103, which still keeps it apart from black and white.
bool near(unsigned char a, unsigned char b) { return (a > b ? a - b : b - a) < 40; }

// A walk to render and the cells to look at. The answer has to be a rejection, since an accepted
// one writes no image. The name also goes into a folder name inside a quoted shell command, so it
// must hold no quote or slash.
struct RenderCase {
  std::string name;
  std::string maze;
  std::string answer;
  std::vector<Mark> marks;
};

void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

class RenderedImage : public testing::TestWithParam<RenderCase> {};

TEST_P(RenderedImage, ShowsStartAndEndWhereTheyAre) {
  const RenderCase& c = GetParam();
  // The shell's own lookup gives 0 when the renderer is on the path; its output is discarded to
  // keep the test log readable.
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
    // Where CI is set, to whatever value, a missing renderer is a failure, so the image checks
    // cannot drop out there unnoticed. FAIL returns from the test, so the skip below is reached
    // only elsewhere.
    if (std::getenv("CI") != nullptr) FAIL() << "rsvg-convert is missing (Debian's librsvg2-bin)";
    GTEST_SKIP() << "rsvg-convert is not installed here (Debian's librsvg2-bin); the image is not rendered";
  }
  CheckerCall call{.program = BLINDWALK_PROGRAM,
                   .args = {"--explain", "input.txt", "output.txt", "--svg", "walk.svg"},
                   .files = {{"input.txt", c.maze}, {"output.txt", c.answer}}};
  call.collect = {"walk.svg"};
  const CheckerRun run = runChecker(call);
  ASSERT_EQ(run.exitStatus, 1) << run.standardError;
  // Rendered here, outside the checker's folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("blindwalk-picture-" + c.name + "-" + std::to_string(::getpid()));
  // The case's name and the process number in the path keep cases that run at the same time out of
  // each other's files.
  std::filesystem::create_directories(folder);
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before the renderer opens it.
  std::ofstream(folder / "walk.svg", std::ios::binary) << run.collected.at("walk.svg").value_or("");
  // The quotes keep each path one argument even if the temporary folder's name holds a space.
  const std::string render = "rsvg-convert -f png -o '" + (folder / "walk.png").string() + "' '" +
                             (folder / "walk.svg").string() + "'";
  // The result is kept and checked only after the folder is removed. An assertion here would
  // return at once and leave the files behind.
  const int rendered = std::system(render.c_str());
  // Has to come before the removal below, which deletes the rendered file.
  const std::string png = readFile((folder / "walk.png").string());
  std::filesystem::remove_all(folder);
  ASSERT_EQ(rendered, 0);
  const std::optional<PngImage> image = readPng(png);
  ASSERT_TRUE(image.has_value());
  for (const Mark& mark : c.marks) {
    // The margin, then 12 pixels for each column after the panel's first, then 6 to reach the
    // middle of the cell. Column 151 in a panel that starts at column 121 gives 48 + 360 + 6 =
    // 414.
    const long x = 48 + (mark.column - mark.left) * 12 + 6;
    // Likewise downwards: row 3 in a first panel that starts at row 1 gives 80 + 24 + 6 = 110.
    const long y = mark.panelY + (mark.row - mark.top) * 12 + 6;
    // Stops the test before a pixel outside the image is read, as would happen if the layout
    // shrank.
    ASSERT_LT(x, static_cast<long>(image->width));
    ASSERT_LT(y, static_cast<long>(image->height));
    const auto pixel = image->rgb(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    // The three channels are checked together so that a failure reports the whole colour once.
    // They are turned into int for the message, since a stream would print them as characters.
    EXPECT_TRUE(near(pixel[0], mark.r) && near(pixel[1], mark.g) && near(pixel[2], mark.b))
        << "at row " << mark.row << ", column " << mark.column << ": " << int{pixel[0]} << "," << int{pixel[1]}
        << "," << int{pixel[2]};
  }
}

// The start is drawn blue, the end red, the exit that counts green, walls dark grey.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RenderedImage,
    testing::Values(
        RenderCase{"OneWindow", exampleMaze, "SSEE",
                   {{1, 1, 1, 1, firstPanelY, 0, 0, 255},
                    {3, 3, 1, 1, firstPanelY, 255, 0, 0},
                    {1, 5, 1, 1, firstPanelY, 0, 160, 0},
                    {1, 3, 1, 1, firstPanelY, 64, 64, 64}}},
        // The contestant's bytes in the title are escaped, or the image would not parse.
        RenderCase{"MarkupInTheTitle", "1 4\n...+\n", "E<",
                   {{1, 1, 1, 1, firstPanelY, 0, 0, 255}, {1, 2, 1, 1, firstPanelY, 255, 0, 0}}},
        // The second panel starts below the first (1 row of 12 pixels) and the gap.
        RenderCase{"TwoParts", longRow, std::string(150, 'E'),
                   {{1, 1, 1, 1, firstPanelY, 0, 0, 255},
                    {1, 151, 1, 121, firstPanelY + 12 + 28, 255, 0, 0},
                    {1, 200, 1, 121, firstPanelY + 12 + 28, 0, 160, 0}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
