// blindwalk 1.0.0, NATIVE protocol: the contest checker in one self-contained source file.
// WARNING: this one writes its verdict into ./report and exits 0 on every call,
// which a testlib judge (Polygon, Codeforces, DMOJ) reads as accepted: take
// blindwalk-testlib.cpp there, and the judges' own files for the others.
//
// GENERATED from the project's sources by its tools/onefile: do not edit.
// Change the sources and regenerate (the build target update_single_sources).
//
// Build it with nothing but a C++17 (or later) compiler:
//   g++ -O2 -o blindwalk blindwalk-native.cpp
// (clang++ likewise; -std=gnu++17, gnu++20 and gnu++23 all work, and
// clang 14, whose default is gnu++14, needs one of them).
#if defined(_MSVC_LANG) ? _MSVC_LANG < 201703L : __cplusplus < 201703L
#error "blindwalk-native.cpp needs C++17 or later: compile it with -std=gnu++17 (or a later standard)"
#endif

// GCC leaves the move loops unvectorised at -O2; built as at -O3 they
// run as fast as the project's own build. Clang warns on the pragma.
#if defined(__GNUC__) && !defined(__clang__) && defined(__OPTIMIZE__) && !defined(__OPTIMIZE_SIZE__)
#pragma GCC optimize("O3")
#endif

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

// Contents: the line where each part starts in this file.
//   the walk rule: blindwalk/walk_rule.h ............................ line 2358
//   the verdict on the moves: judgeMoves() .......................... line 1133
//   the verdict on one test: judge() ................................ line  739
//   main() .......................................................... line  851
//
//   blindwalk/main.cpp .............................................. line  103
//     blindwalk/explain.h ........................................... line  110
//       blindwalk/moves.h ........................................... line  114
//         blindwalk/maze.h .......................................... line  117
//         blindwalk/walk_all.h ...................................... line  243
//           blindwalk/layout.h ...................................... line  247
//       blindwalk/walk_picture.h .................................... line  437
//     protocols/message.h ........................................... line  505
//       protocols/verdict.h ......................................... line  509
//     protocols/native.h ............................................ line  574
//     protocols/protocols.h ......................................... line  601
//     platform/standard_streams.h ................................... line  658
//     blindwalk/test_check.h ........................................ line  690
//     blindwalk/walk_svg.h .......................................... line  703
//   blindwalk/moves.cpp ............................................. line  868
//     blindwalk/text_input.h ........................................ line  870
//       reading/source.h ............................................ line  877
//         platform/mapping.h ........................................ line  893
//   blindwalk/text_input.cpp ........................................ line 1141
//     reading/numbers.h ............................................. line 1143
//   blindwalk/maze_reading.cpp ...................................... line 1236
//     blindwalk/kernels.h ........................................... line 1240
//       platform/processor.h ........................................ line 1245
//   blindwalk/maze.cpp .............................................. line 1719
//     blindwalk/line_fill.h ......................................... line 1721
//   blindwalk/line_fill.cpp ......................................... line 2058
//     blindwalk/memory_budget.h ..................................... line 2060
//   blindwalk/walk_each.cpp ......................................... line 2341
//     blindwalk/walk_each.h ......................................... line 2342
//     blindwalk/walk_rule.h ......................................... line 2358
//   blindwalk/layout.cpp ............................................ line 2444
//   blindwalk/move_kernels.cpp ...................................... line 2662
//     blindwalk/move_kernels.h ...................................... line 2663
//   blindwalk/run_kernels.cpp ....................................... line 3401
//     blindwalk/run_kernels.h ....................................... line 3402
//   blindwalk/box_walk.cpp .......................................... line 3777
//     blindwalk/box_walk.h .......................................... line 3778
//   blindwalk/trace_back.cpp ........................................ line 4154
//     blindwalk/trace_back.h ........................................ line 4155
//   blindwalk/walk_all.cpp .......................................... line 4302
//   blindwalk/explain.cpp ........................................... line 4812
//     protocols/printable.h ......................................... line 4814
//   blindwalk/walk_picture.cpp ...................................... line 4924
//   blindwalk/walk_svg.cpp .......................................... line 5168
//   blindwalk/test_check.cpp ........................................ line 5326
//   reading/source.cpp .............................................. line 5412
//     platform/files.h .............................................. line 5414
//   reading/number_rule.cpp ......................................... line 5593
//   protocols/printable.cpp ......................................... line 5707
//   protocols/message.cpp ........................................... line 5727
//   protocols/native.cpp ............................................ line 5813
//   protocols/protocols.cpp ......................................... line 5841
//     protocols/frontends.h ......................................... line 5844
//   protocols/kattis.cpp ............................................ line 6065
//   protocols/testlib.cpp ........................................... line 6120
//   protocols/cms.cpp ............................................... line 6203
//   platform/files.cpp .............................................. line 6241
//   platform/mapping.cpp ............................................ line 6334
//     platform/windows_headers.h .................................... line 6336
//   platform/processor.cpp .......................................... line 6498
//   platform/standard_streams.cpp ................................... line 6605

//==== source: blindwalk/main.cpp ====
// Entry of the maze checker: its verdicts on a test are decided here (the
// usage and out-of-memory verdicts of every protocol in protocols.cpp). The
// native call writes its line into "report" through NativeReport; the calls
// of other judging systems go through the protocols library's front-ends.
// C stdio rather than iostreams: a tiny test should cost no more than
// starting the process.
//---- header: blindwalk/explain.h ----
// Why the maze checker rejected an answer, in words for the jury, with rows
// and columns counted from 1 as a person reads the maze file.

//---- header: blindwalk/moves.h ----
// The contestant's answer and the rule that accepts or rejects it.

//---- header: blindwalk/maze.h ----
// The maze of one test and which of its cells are connected to the exit.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

// (row, column); rows grow southward, columns eastward.
using Cell = std::pair<std::int32_t, std::int32_t>;

// Marks a rejected walk; never equal to an exit.
inline constexpr Cell noCell{-1, -1};

using Word = std::uint64_t;
inline constexpr std::uint64_t noIndex = ~std::uint64_t{0};

// Consecutive rows of one length share a run: rows [firstRow, next run's
// firstRow), `length` cells each, the first of them at cell index firstCell.
struct RowRun {
  std::int32_t firstRow;
  std::int32_t length;
  std::uint64_t firstCell;
};

// What cellAt gives for a passable cell that is neither ".", nor "+".
inline constexpr char otherCell = '?';

inline bool testBit(const std::vector<Word>& bits, std::uint64_t i) { return (bits[i >> 6] >> (i & 63)) & 1; }
// 64 cells of a stored bit array from cell index i on (past its end: zero),
// i below storedCells: the arrays keep a word past their last cell.
inline Word storedCellsFrom(const std::vector<Word>& bits, std::uint64_t i) {
  const std::size_t w = static_cast<std::size_t>(i >> 6);
  const unsigned shift = static_cast<unsigned>(i & 63);
  if (shift == 0) return bits[w];
  return (bits[w] >> shift) | (bits[w + 1] << (64 - shift));
}

// One test's maze, made by readMaze; the fill adds which cells reach the exit.
struct Maze {
  std::int32_t rows = 0;
  std::int32_t cols = 0;
  Cell exitCell{0, 0};

  // The cells that the row tokens hold, cut at the last column, one bit each
  // in row-major order with nothing between rows: cell index i is bit i % 64
  // of word i / 64. Rows past the last token, and positions past the end of
  // a short row, are walls: nothing is stored for them.
  std::vector<Word> openBits;   // not a wall
  std::vector<Word> plusBits;   // "+"
  std::vector<Word> startBits;  // "."
  std::uint64_t storedCells = 0;
  std::int32_t storedRows = 0;
  std::vector<RowRun> rowRuns;

  // The first "+" of the row tokens in row-major order, searched over the
  // whole of each token (also past the last column); noCell when there is none.
  Cell firstPlus = noCell;
  // Set by buildReachability: the first free cell in row-major order that
  // the fill from the exit did not reach, or noCell.
  Cell unreached = noCell;

  // The run of row r, which must be a stored row. Inline, so that a walk's
  // loop keeps its registers across it.
  const RowRun& runOfRow(std::int32_t r) const {
    const auto after = std::upper_bound(rowRuns.begin(), rowRuns.end(), r,
                                        [](std::int32_t row, const RowRun& run) { return row < run.firstRow; });
    return *(after - 1);
  }
  // The stored cell (r, c): its index, or noIndex when no token holds it.
  std::uint64_t cellIndex(std::int32_t r, std::int32_t c) const {
    if (r < 0 || r >= storedRows || c < 0) return noIndex;
    return cellInRun(rowRuns.size() == 1 ? rowRuns[0] : runOfRow(r), r, c);
  }
  // cellIndex for a walk, which changes row by one at a time: `run` (the
  // index of a run of rows, below rowRuns.size(); the last call's) steps to
  // row r's run, where runOfRow searches all of them at every move.
  std::uint64_t cellIndexNear(std::int32_t r, std::int32_t c, std::size_t& run) const {
    if (r < 0 || r >= storedRows || c < 0) return noIndex;
    if (rowRuns.size() != 1) {
      while (r < rowRuns[run].firstRow) --run;
      while (run + 1 < rowRuns.size() && r >= rowRuns[run + 1].firstRow) ++run;
    }
    return cellInRun(rowRuns[run], r, c);
  }
  // The index of (r, c), a cell of a row of `run` with c >= 0, or noIndex past the row's end.
  static std::uint64_t cellInRun(const RowRun& run, std::int32_t r, std::int32_t c) {
    if (c >= run.length) return noIndex;
    return run.firstCell + static_cast<std::uint64_t>(r - run.firstRow) * static_cast<std::uint64_t>(run.length) +
           static_cast<std::uint64_t>(c);
  }
  // A run to start cellIndexNear from: row r's, or the first for a row not stored.
  std::size_t runNear(std::int32_t r) const {
    return r >= 0 && r < storedRows ? static_cast<std::size_t>(&runOfRow(r) - rowRuns.data()) : 0;
  }
  // The cell whose index is i (which must be below storedCells).
  Cell cellOfIndex(std::uint64_t i) const;

  // The character at (r, c), which must lie inside rows x cols: ".", "#", "+",
  // or otherCell for any other character.
  char cellAt(std::int32_t r, std::int32_t c) const {
    const std::uint64_t i = cellIndex(r, c);
    if (i == noIndex || !testBit(openBits, i)) return '#';
    if (testBit(plusBits, i)) return '+';
    return testBit(startBits, i) ? '.' : otherCell;
  }

  bool insideGrid(std::int32_t r, std::int32_t c) const { return 0 <= c && c < cols && 0 <= r && r < rows; }
};

// Reads the row count, the column count and the row tokens.
Maze readMaze(std::FILE* fin);
// Sets exitCell: the first "+" in row-major order, or (0, 0) without one.
void chooseExit(Maze& maze);
// True when every free cell is connected to the designated exit, the first
// "+" in row-major order. Sets unreached and exitCell; the cells' bits are as
// they were (the fill marks in them while it goes).
bool buildReachability(Maze& maze);
// After buildReachability returned false: the first free cell in row-major
// order that the fill did not reach. For explaining a rejection.
inline Cell unreachedStart(const Maze& maze) { return maze.unreached; }
// The cells connected to (r, c) through cells that are not walls, a bit per
// stored cell as in openBits: the fill's marks, for comparing it with others.
std::vector<Word> reachableCells(Maze& maze, std::int32_t r, std::int32_t c);
//---- end of header: blindwalk/maze.h ----
//---- header: blindwalk/walk_all.h ----
// Walks every free cell at once: the positions still under way are one bit
// per cell, and each move shifts all of them together.

//---- header: blindwalk/layout.h ----
// The layout of the all-at-once walk: one bit per cell in lines, each line
// padded to whole words plus one zero word, with a zero line before the first
// and after the last, so that a walk can never leave its line sideways nor
// the grid across and no move needs an edge test. A grid narrower than it is
// tall is transposed (a line is a column), so that its long side runs along
// the words whatever its shape; the moves then swap N/S with W/E. Row-major
// order, the first start and the designated exit keep their meaning through
// cellOfBit/bitOfCell. A layout may also cover only a box of the grid, with
// the starts of a band of its rows: the cells that band's walks can reach.


#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Physical moves: along a line (to the next or the previous bit) or across
// lines (to the next or the previous line).
enum Way { alongForward, alongBack, acrossForward, acrossBack, noWay };

// A part of the grid: rows [r0, r1) and columns [c0, c1); its starts are
// those of rows [startRow0, startRow1) within columns [startColumn0, startColumn1).
struct GridBox {
  std::int32_t r0 = 0, r1 = 0, c0 = 0, c1 = 0;
  std::int32_t startRow0 = 0, startRow1 = 0;
  std::int32_t startColumn0 = 0, startColumn1 = INT32_MAX;
};

struct Layout {
  GridBox box;  // what is laid out; cells outside it are walls
  bool transposed = false;
  std::size_t lines = 0;      // rows, or columns when transposed
  std::size_t lineCells = 0;  // cells per line
  std::size_t stride = 0;     // words per line, the zero word included
  std::size_t firstWord = 0;  // words of the lines: [firstWord, endWord)
  std::size_t endWord = 0;
  std::vector<Word> open;   // cells a walk may enter
  std::vector<Word> walks;  // positions of the walks under way: at first, every start
  // Every "+" (a walk ends on entering one): when at most maxListedPlusWords
  // words hold one, as a list of those words, ascending, and the "+" cells
  // of each; otherwise as bits of every word of the lines, from firstWord on
  // (plusCells), and every word of a box is checked.
  struct PlusWord {
    std::size_t word;
    Word cells;
  };
  std::vector<PlusWord> plusWords;
  bool fewPlusWords = true;
  std::vector<Word> plusCells;
  std::uint64_t exitBit = noIndex;  // the designated exit's bit, when it is a stored cell
  std::array<Way, 256> wayOfLetter{};

  std::size_t words() const { return endWord + stride; }
  std::size_t wordAt(std::size_t line, std::size_t column) const { return firstWord + line * stride + column; }
  std::uint64_t bitOfCell(std::int32_t r, std::int32_t c) const;
  Cell cellOfBit(std::uint64_t bit) const;
};

// Beyond this many words holding a "+", checking each word of a box is
// cheaper than going through the list.
inline constexpr std::size_t maxListedPlusWords = 64;

// Zero words after the last, so that a kernel may read a few words past it.
inline constexpr std::size_t layoutSlackWords = 8;

// The cell index of row r's first cell; storedCells from the last stored row on.
std::uint64_t firstCellOfRow(const Maze& maze, std::int32_t r);

// Chooses the orientation and the size, for the whole grid...
void planLayout(const Maze& maze, Layout& layout);
// ...or for a box of it (rows past the stored ones and columns past a row's
// end hold nothing).
void planBoxLayout(Layout& layout, const GridBox& box);

// After planLayout: finds the words holding a "+"; false when the layout
// would cost much more memory than the stored maze (rows of very different
// lengths), and the starts are better walked a band at a time.
bool layoutFitsMemory(const Maze& maze, Layout& layout);

// The memory a planned layout takes at most, and what the rule above allows.
std::uint64_t layoutBytes(const Layout& layout, bool fewPlusWords);
std::uint64_t layoutMemoryAllowed(const Maze& maze);

// Lays out the stored cells as planned; false, with nothing held, when the
// memory for it cannot be had.
bool buildLayout(const Maze& maze, Layout& layout);
//---- end of header: blindwalk/layout.h ----

#include <cstdint>
#include <string>

// How the engine goes about it; the programs run with the defaults, tests
// and benchmarks set their own.
struct WalkOptions {
  // Before the all-at-once walk, a few starts are walked on their own (most
  // rejections end there, and a small maze is judged whole). Off, the
  // all-at-once walk runs on small mazes too.
  bool someStartsAlone = true;
  // The memory the layout may take, below what the engine's rule allows, so
  // that the walks by bands of rows run on small mazes too.
  std::uint64_t layoutMemory = ~std::uint64_t{0};
};

// What the walks of one answer note for explaining it: passed from judging
// to failingStart.
struct WalkNotes {
  // The last start a single walk saw fail: for the explanation, where memory
  // runs short for naming the first.
  Cell seenFailing = noCell;
  // How often failingStart found no failing start where it traced one back,
  // and searched by plain walks instead; tests expect none.
  int failingStartSearches = 0;
};

// Same result as walking each free cell with the walk rule and comparing
// with maze.exitCell; the maze needs its exit chosen (chooseExit or
// buildReachability).
bool everyWalkEndsOnExit(const Maze& maze, const std::string& moves, const WalkOptions& options = {},
                         WalkNotes* notes = nullptr);

// The two halves of everyWalkEndsOnExit, so that judging can walk a few
// starts before the fill: a few starts walked alone (most rejections end
// there, and a small maze is judged whole), which plans `layout`...
enum class FewWalks { rejected, accepted, undecided };
// Needs the maze's exit only, not the fill.
FewWalks walkFewStartsAlone(const Maze& maze, const std::string& moves, Layout& layout,
                            const WalkOptions& options = {}, WalkNotes* notes = nullptr);
// ...and, where they left it undecided, every start at once on that layout.
bool everyWalkAfterTheFewEndsOnExit(const Maze& maze, const std::string& moves, Layout& layout,
                                    const WalkOptions& options = {}, WalkNotes* notes = nullptr);

// After everyWalkEndsOnExit(moves) returned false: the first free cell in
// row-major order whose walk does not end on exitCell, the start the plain
// rule stops at. For explaining a rejection; judging never needs it. Walks
// bands of rows from the top, small ones first, as judging walks them, then
// halves the first band that fails, over its one layout, down to a part of
// one row that is walked again to trace it back: about one more judging of
// the starts up to that one and of its band. Where memory runs short for it: a start that judging
// saw fail (in `notes`), or noCell.
Cell failingStart(const Maze& maze, const std::string& moves, const WalkOptions& options = {},
                  WalkNotes* notes = nullptr);
//---- end of header: blindwalk/walk_all.h ----

#include <cstddef>
#include <cstdio>
#include <string>

// Longest move string that is judged; a longer one is rejected unread.
inline constexpr std::size_t maxAnswerLength = 10000;

// What judging found: accepted, or which rule the answer broke.
enum class MovesResult {
  accepted,
  tooLong,            // over maxAnswerLength characters
  noOnSolvable,       // "NO", but every free cell reaches the exit
  movesOnUnsolvable,  // not "NO", but some free cell cannot reach the exit
  walkFails,          // some free cell's walk does not end on the exit
};

// What judging looks at first once the answer is read. Both walk a few
// starts on their own before any fill (NO excepted): every walk ending on
// the exit accepts with no fill, since it shows every free cell reaching it.
enum class JudgeOrder {
  // A rejection names the first rule broken: after a few walks reject, the
  // fill still tells whether the maze is unsolvable, which comes first (a
  // move string on an unsolvable maze is that, whatever its walks do). Where
  // the memory for that fill cannot be had, the failing walk stands.
  rulesInOrder,
  // A failing walk rejects the answer whatever the fill says, so early
  // rejections skip the fill; a rejection may then come as walkFails where
  // the maze is unsolvable as well. For callers that only need accepted or not.
  walksFirst,
};

// One judging: what it found, and what explaining a rejection needs: the
// maze, the answer as read (cut after maxAnswerLength + 1 characters), the
// options the walks ran with and what they noted.
struct Judging {
  MovesResult result = MovesResult::accepted;
  Maze maze;
  std::string answer;
  WalkOptions options;
  WalkNotes notes;
};

// Reads the maze from `fin` and the answer from `user_out` and judges it.
Judging judgeMoves(std::FILE* fin, std::FILE* user_out, JudgeOrder order = JudgeOrder::rulesInOrder,
                   const WalkOptions& options = {});
//---- end of header: blindwalk/moves.h ----
//---- header: blindwalk/walk_picture.h ----
// A picture of a rejection for the jury: a window of the maze, bounded
// whatever the maze and the answer, around the walk that fails (its start,
// its way, its end) or around the one cell an explanation names, and that
// window as text. Built only when a rejection is explained.


#include <cstdint>
#include <string>
#include <vector>

// One rectangle of the maze: rows [top, top + height), columns [left, left + width).
struct PicturePanel {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::vector<std::string> cells;    // per row: '#', '.', '+' or otherCell, as the maze holds them
  std::vector<std::string> visited;  // per row: '*' where the walk stands after some move, else ' '

  bool holds(Cell cell) const {
    return cell.first >= top && cell.first < top + height && cell.second >= left && cell.second < left + width;
  }
};

struct WalkPicture {
  bool walk = false;      // a walk from `start` to `end`; else only the cell `start`
  Cell start = noCell;
  Cell end = noCell;
  Cell exit = noCell;     // the exit that counts; noCell when the grid has none
  // One panel, or two (around the start, around the end) with a gap between.
  std::vector<PicturePanel> panels;
  // The walk's way as lines through cell centres, each inside one panel; a
  // stroke ends where the way leaves its panel.
  std::vector<std::vector<Cell>> strokes;
  std::uint64_t movesOutside = 0;  // moves after which the walk stands outside every panel
};

// Most rows and columns a picture shows: one panel, or two of half the rows.
inline constexpr std::int32_t pictureRows = 40;
inline constexpr std::int32_t pictureColumns = 80;

// The walk of `moves` from `start` by the walk rule, over at most `count`
// characters over `maze`.
WalkPicture pictureOfWalk(const Maze& maze, Cell start, const char* moves, std::size_t count);
// The cell an explanation names, with the exit where the window holds it.
WalkPicture pictureOfCell(const Maze& maze, Cell cell);

// The picture as lines of text, each ending in a newline: a heading, the
// window with row and column numbers in the margin, a legend.
std::string pictureText(const WalkPicture& picture);
//---- end of header: blindwalk/walk_picture.h ----

#include <string>

// `judging.result` must be one of the rejections. A failing walk costs one
// failingStart and one walk.
std::string explainRejection(const Judging& judging);

// The words, and where the rejection concerns a walk or a cell, its
// picture (walk_picture.h): one more walk of the failing start.
struct RejectionShown {
  std::string explanation;
  bool pictured = false;
  WalkPicture picture;
};
RejectionShown showRejection(const Judging& judging);
//---- end of header: blindwalk/explain.h ----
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
  std::string score;        // the native line's points, as the program prints them ("10", " 0")
  std::string reason;       // the native line's text after " - "
  std::string explanation;  // why, for the jury; empty when the reason says it all
  // Where a rejection concerns a place, for protocols that carry more than a
  // line: text lines (each ending in a newline) and an SVG image of it.
  std::string picture{};
  std::string image{};
};

// The line the native protocol writes into "report", without its newline.
inline std::string nativeLine(const Verdict& verdict) { return verdict.score + " - " + verdict.reason; }
//---- end of header: protocols/verdict.h ----

#include <cstddef>
#include <cstdio>
#include <string>

// Messages stay well under the 2,000 bytes that DOMjudge displays.
constexpr std::size_t maxMessageLength = 1000;

// What the jury reads, as sentences on one line: the reason, then the
// explanation; for a contestant who beat the jury, `outperformedNote`, which
// says what the protocol did with such an answer.
std::string juryMessage(const Verdict& verdict, const char* outperformedNote);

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

// Why the jury's file `path` (its `role`: "the input file", "the answer file") could
// not be judged, for the jury's explanation: the path and the system's own
// reason, found by opening it again and reading a byte. For fault paths only.
std::string unreadableFile(const char* role, const char* path);

// After a failed write: the verdict on standard error, with what could not
// be written and why (`error`, the errno the failed call left).
void reportLostWrite(const char* program, const std::string& what, int error, const std::string& verdictText);
//---- end of header: protocols/message.h ----
//---- header: protocols/native.h ----
// The checkers' own protocol: one verdict line in the file "report" of the
// working directory, exit status 0.


#include <cstdio>

class NativeReport {
 public:
  // Creates or truncates "report" at once, so that it exists (empty) before
  // any file of the test is opened: a path naming "report" then reads empty.
  NativeReport();
  NativeReport(const NativeReport&) = delete;
  NativeReport& operator=(const NativeReport&) = delete;
  ~NativeReport();

  // Writes the verdict's line and closes "report". A line that does not
  // reach the file goes to standard error with the cause, "<program>: could
  // not write "report" (<cause>); verdict: <line>", so it is never lost
  // without a word.
  void write(const char* program, const Verdict& verdict);

 private:
  std::FILE* file_;
  int openError_;  // errno of a failed creation
};
//---- end of header: protocols/native.h ----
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
  const char* zeroScore;        // how the native line prints no points: "0", " 0"
  // Judges one test; `scoreText` is the native call's points argument, and
  // the explanation is filled in when `explain` is set. Never null.
  Verdict (*judge)(const char* scoreText, const TestFiles& files, bool explain);
  // The one line CMS shows the contestant for a verdict; null: the reason.
  std::string (*contestantLine)(const Verdict& verdict);
  // The program's own modes besides judging, for --help; null: none.
  const char* modes = nullptr;
  // Runs one of those modes when argv[1] names one, setting the exit status;
  // false when it names none. Null: none.
  bool (*ownMode)(int argc, char** argv, int& status) = nullptr;
};

// The program's judge, with a failed allocation turned into a jury-side
// fault that names it: a verdict is always there to write.
Verdict judgeTest(const CheckerProgram& program, const char* scoreText, const TestFiles& files, bool explain);

// True when argv[1] is "--protocol" or starts with "--protocol=" (a native
// call never does), and for every call of a program built with another
// protocol than native as its default (CHECKERS_DEFAULT_PROTOCOL).
bool isProtocolCall(int argc, char** argv);

// True for "--help" or "--version" as the only argument.
bool isInformationCall(int argc, char** argv);

// Prints the help or the version to standard output; the exit status.
int printInformation(const CheckerProgram& program, int argc, char** argv);

// Checks the arguments of the protocol that argv[1] names, or of the default
// protocol when argv[1] names none, judges and prints the verdict that
// protocol's way; the exit status.
int runProtocol(const CheckerProgram& program, int argc, char** argv);

// The start both checkers' main share: a closed standard input made empty,
// the standard streams made bytes, then a call for the help, the version or
// a protocol answered. True when the call is answered, with `status` its exit
// status; false for a native call, which main goes on with.
bool answeredUpFront(const CheckerProgram& program, int argc, char** argv, int& status);
//---- end of header: protocols/protocols.h ----
//---- header: platform/standard_streams.h ----
// The standard streams as bytes: on Windows they start in text mode, which
// writes "\r\n" for "\n" and takes byte 0x1A for the end of the input, so
// a verdict would differ from the other platforms'. Elsewhere there is no
// text mode and this does nothing.

#include <cstdio>

namespace platform {

// Puts standard input, output and error in binary mode; call before any use.
void binaryStandardStreams();

// Puts the null device on descriptor 0 when it is not open, so that a closed
// standard input reads as an empty answer: otherwise the first file opened
// would become descriptor 0, and the Kattis front-end would read the jury's
// input as the contestant's output. On Windows the same for a process
// started without an input handle. Call first thing in main.
void guardStandardInput();

// Standard input as a stream: stdin, or on Windows, for a process started
// without an input handle, the null device (stdin has no descriptor there).
std::FILE* standardInput();

// Makes a write to a pipe whose reader is gone fail with EPIPE instead of
// ending the program by a signal, so that a lost outcome line (CMS reads it
// on standard output) is reported and exits with the lost write's status.
// Nothing to do where the system has no such signal.
void keepRunningOnClosedPipes();

}  // namespace platform
//---- end of header: platform/standard_streams.h ----
//---- header: blindwalk/test_check.h ----
// What the checker makes of a jury's maze file, for organisers who check
// their tests before a contest: in words, off the judging path.

#include <cstdio>
#include <string>

// Reads the maze from `fin` as judging does and describes it: its size, the
// rows the file holds and their lengths, the exits and the one that counts,
// and whether every free cell reaches it (whether "NO" is the answer).
// Lines of text, each ending in a newline.
std::string describeMaze(std::FILE* fin);
//---- end of header: blindwalk/test_check.h ----
//---- header: blindwalk/walk_svg.h ----
// The picture of a rejection drawn as an SVG 1.1 image, for judges that show
// one: the window to scale, the walk as a line from its start to its end.


#include <string>

// Side of a cell in the image, in pixels, and where the first panel's top
// left cell begins; for finding a cell's pixels.
inline constexpr int svgCell = 12;
inline constexpr int svgLeft = 48;
inline constexpr int svgTitleHeight = 80;

// The whole image; `title` (printable ASCII) names the rejection. Its size
// is bounded by the picture's: a few hundred KiB at most.
std::string pictureSvg(const WalkPicture& picture, const std::string& title);
//---- end of header: blindwalk/walk_svg.h ----

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// A path that opens but cannot be read (a folder, say) counts as missing.
bool readable(std::FILE* file) {
  if (file == nullptr) return false;
  const int first = std::fgetc(file);
  if (first == EOF) return !std::ferror(file);
  std::ungetc(first, file);
  return true;
}

// The verdict on one test. The explanation is computed only when asked for,
// so the native call costs nothing more than judging.
Verdict judge(const char* scoreText, const TestFiles& files, bool explain) {
  std::FILE* fin = std::fopen(files.input, "rb");
  std::FILE* user_out = files.output != nullptr ? std::fopen(files.output, "rb") : platform::standardInput();
  const bool haveInput = readable(fin);
  const bool haveOutput = readable(user_out);
  Verdict verdict;
  if (!haveInput) {
    const std::string why = explain ? unreadableFile("the input file", files.input) : "";
    verdict = {Outcome::juryFault, "0", "Missing input file", why};
  } else if (!haveOutput) {
    verdict = {Outcome::wrongAnswer, "0", "Missing user's output file", ""};
  } else {
    // Without an explanation only accepted or not matters: a walk failing early
    // skips the fill; an explanation names the first rule broken.
    const Judging judging = judgeMoves(fin, user_out, explain ? JudgeOrder::rulesInOrder : JudgeOrder::walksFirst);
    if (judging.result == MovesResult::accepted) {
      verdict = {Outcome::accepted, scoreText, "AC", ""};
    } else {
      verdict = {Outcome::wrongAnswer, "0", "WA", ""};
      if (explain) {
        const RejectionShown shown = showRejection(judging);
        verdict.explanation = shown.explanation;
        if (shown.pictured) {
          verdict.picture = pictureText(shown.picture);
          verdict.image = pictureSvg(shown.picture, juryMessage(verdict, ""));
        }
      }
    }
  }
  if (fin != nullptr) std::fclose(fin);
  if (user_out != nullptr && user_out != platform::standardInput()) std::fclose(user_out);
  return verdict;
}

// CMS shows this line to contestants: its stock texts for the plain verdicts.
std::string contestantLine(const Verdict& verdict) {
  if (verdict.outcome == Outcome::accepted) return "translate:success";
  if (verdict.reason == "WA") return "translate:wrong";
  return verdict.reason;
}

bool ownMode(int argc, char** argv, int& status);

const CheckerProgram program{"blindwalk", "<score> <input> <output>", "0", judge, contestantLine,
                             "--explain <input> <output> [--svg <file>] | --check-tests <input>...", ownMode};

// For the organiser's terminal: a test judged as the native call judges it,
// the verdict, the words and the picture on standard output; with --svg the
// image into a file. Exit 0 accepted, 1 rejected, 2 a fault on the jury's side.
int explainCall(int argc, char** argv) {
  const char* svgFile = nullptr;
  if (argc == 6 && std::strcmp(argv[4], "--svg") == 0) svgFile = argv[5];
  if (argc != 4 && svgFile == nullptr) {
    std::fprintf(stderr, "Usage: blindwalk --explain <input> <output> [--svg <file>]\n");
    return 2;
  }
  TestFiles files;
  files.input = argv[2];
  files.output = argv[3];
  const Verdict verdict = judgeTest(program, "1", files, true);
  if (!writeAll(stdout, juryMessage(verdict, "") + "\n" + verdict.picture)) return 2;
  if (svgFile != nullptr && !verdict.image.empty() && !writeFile(svgFile, verdict.image)) {
    std::fprintf(stderr, "blindwalk: could not write %s\n", quoted(svgFile).c_str());
    return 2;
  }
  if (verdict.outcome == Outcome::accepted) return 0;
  return verdict.outcome == Outcome::juryFault ? 2 : 1;
}

// Each maze file described as judging reads it; exit 1 when one of them
// could not be judged at all (the jury-side fault "Missing input file").
int checkTestsCall(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Usage: blindwalk --check-tests <input>...\n");
    return 2;
  }
  bool faults = false;
  for (int i = 2; i < argc; ++i) {
    std::string text = std::string(argv[i]) + ":\n";
    std::FILE* fin = std::fopen(argv[i], "rb");
    if (!readable(fin)) {
      text += "  jury-side fault: Missing input file (it cannot be opened or read)\n";
      faults = true;
    } else {
      try {
        text += describeMaze(fin);
      } catch (const std::bad_alloc&) {
        text += "  jury-side fault: Checker out of memory (run it with a higher memory limit)\n";
        faults = true;
      }
    }
    if (fin != nullptr) std::fclose(fin);
    if (!writeAll(stdout, text)) return 2;
  }
  return faults ? 1 : 0;
}

// --explain and --check-tests, the organiser's own calls.
bool ownMode(int argc, char** argv, int& status) {
  if (argc < 2) return false;
  if (std::strcmp(argv[1], "--explain") == 0) {
    status = explainCall(argc, argv);
  } else if (std::strcmp(argv[1], "--check-tests") == 0) {
    status = checkTestsCall(argc, argv);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  if (answeredUpFront(program, argc, argv, status)) return status;
  NativeReport report;
  if (argc < 4) {
    const std::string usage = "Usage: blindwalk <score> <input> <output>";
    std::fprintf(stderr, "%s\n", usage.c_str());
    report.write(program.name, {Outcome::juryFault, "0", usage, ""});
    return 0;
  }
  TestFiles files;
  files.input = argv[2];
  files.output = argv[3];
  report.write(program.name, judgeTest(program, argv[1], files, false));
  return 0;
}

//==== source: blindwalk/moves.cpp ====

//---- header: blindwalk/text_input.h ----
// Reading of the maze checker's two files by the rules of stream extraction,
// over the checkers' reader (reading/source.h: mapped a window at a time, or
// read in chunks), but with the gaps of the standard library closed: a
// number outside the signed 32-bit range is a failed read, a failed read
// fails every later item, and no read ever takes more memory than its limit.

//---- header: reading/source.h ----
// The bytes of one open file, for both checkers' readers: a regular file big
// enough to be worth it is mapped where the system maps files (no copy);
// anything else, such as a pipe, a stream over memory or a small file, and
// every file where nothing is mapped, is read in chunks into the reader's own
// buffer.
//
// A reader whose scanners look past the bytes at hand asks for them framed
// by zero bytes, which are neither blank, sign nor digit: a scanning loop
// stops on them and only then asks whether the data has ended. Its file is
// then read in chunks, each framed: measured on Linux with pairmatch's files
// of 2 to 10 MB, whole runs took 2-6% less time than with the file mapped
// whole between zero pages (8-9% less than with its pages read in at once),
// and no more than a chunk is resident. Unframed, a file is mapped a window
// at a time, never more than one window resident.

//---- header: platform/mapping.h ----
// Read-only mappings of regular files, where the system maps files the POSIX
// way (Linux, macOS, the BSDs). Elsewhere (Windows too, where reading
// measured faster), or when turned off, every mapping fails and the readers
// take their other path: reading the file in chunks.
// That path is the same code on every platform, so turning mapping off in
// the tests runs it on this one too.

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

// Files larger than this are worth mapping; see worthMapping.
constexpr std::uint64_t smallestWorthMapping = 64 * 1024 + 1;

// What may be mapped. The programs never change it; tests narrow it
// (tests/support/mapping_guard.h) to reach the chunked reading where mapping
// exists, the mapped reading with small files, and mappings that fail after
// some windows, as under a tight address limit.
struct MappingLimits {
  bool allowed = true;
  std::uint64_t smallestMapped = smallestWorthMapping;
  std::size_t windowsLeft = ~std::size_t{0};  // each mapping of a window takes one
};
inline MappingLimits mappingLimits;

// Whether files can be mapped here, and mapping has not been turned off.
bool mappingAvailable();

// Whether `length` bytes of a file are better mapped than read: the reader
// of both checkers (reading/source.cpp) asks this before mapping. Files
// larger than 64 KiB, more than one chunk of that reader: measured as whole
// runs on Linux, a maze file of 16 to 64 KiB is read up to 1.5% faster than
// mapped, and pairmatch's files of that size are within 2% either way
// (reading wins at 16 KiB, mapping from 32 KiB).
bool worthMapping(std::uint64_t length);

// Mappings start at multiples of this.
std::size_t pageSize();

struct Mapping {
  void* area = nullptr;  // what unmap gives back
  std::size_t areaSize = 0;
  const char* data = nullptr;  // the file's bytes
};

// Maps `length` bytes of the regular file behind `file` from `offset` (a
// multiple of pageSize()) and reads them in at once. False when it cannot.
bool mapWindow(std::FILE* file, std::uint64_t offset, std::size_t length, Mapping& mapping);

// Gives the mapping back; an empty one is left alone.
void unmap(Mapping& mapping);

// Asks the system to give the whole pages inside [data, data + bytes) their
// memory now, for memory about to be written whole: one call instead of a
// page fault per page, which costs about 2 us in a virtual machine. Where
// the system cannot (other systems, Linux before 5.14), the pages fault in
// as they are written.
void populateForWriting(void* data, std::size_t bytes);

// Fresh memory for an array about to be written whole, its pages given at
// once: `data` is `bytes` long, at the start of a huge page where the system
// gives them (Linux, transparent huge pages), on the huge pages that the
// array fills but for at most a quarter of the last one, so that the pages
// cost one fault each and the memory beyond the array stays under 512 KiB;
// on Windows, pages of its own (VirtualAlloc), apart from the heap. False
// where the system gives none so; then the caller takes memory its own way.
struct Pages {
  void* area = nullptr;  // what release gives back
  std::size_t areaSize = 0;
  void* data = nullptr;
};
bool allocatePages(std::size_t bytes, Pages& pages);

// Gives the pages back; empty ones are left alone.
void release(Pages& pages);

}  // namespace platform
//---- end of header: platform/mapping.h ----

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace reading {

// Readable zero bytes before and after framed bytes at hand: scanners load
// whole 64-byte blocks and words past the end, and look at the byte before a
// number.
constexpr std::size_t padding = 128;  // at least 64 + 16

enum class Framing { none, zeroBytes };

// A file being read, one window or chunk at a time. Not copyable: it may own
// a mapping and owns its chunk.
struct Source {
  const char* data = nullptr;  // the bytes at hand: a mapped window, the chunk or a text
  std::size_t size = 0;        // of `data`
  std::size_t pos = 0;         // the next unread byte of `data`
  std::FILE* file = nullptr;   // read from in chunks; null once nothing more can be read
  // `padding` zero bytes on both sides of the bytes at hand, as asked for.
  bool framed = false;
  // Mapping: whether the file is read so, the file offset of the next window,
  // the file's size, the next window's length.
  bool mapping = false;
  std::uint64_t nextOffset = 0;
  std::uint64_t fileSize = 0;
  std::size_t windowSize = 0;
  platform::Mapping window;  // the window mapped now
  // The most bytes left to read from the start, mapped or not, where the
  // file says (a regular file); 0 where nothing is known.
  std::uint64_t mostLeft = 0;
  // The chunk with its padding, when the file is not mapped: allocated at the
  // first read and sized by what the file says it holds, so that a small file
  // touches no more memory than it fills.
  std::unique_ptr<char[]> chunkArea;
  std::size_t chunkCapacity = 0;

  Source() = default;
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;
  ~Source();
};

// Starts reading `file` from its current position. A null file reads as empty.
void startSource(Source& in, std::FILE* file, Framing framing);

// Starts reading a NUL-terminated text (it must outlive the source); unframed.
void startText(Source& in, const char* text);

// Makes sure at least one unread byte is at hand; false at the end of the data.
// A read error counts as the end: the file is judged as far as it can be read.
bool refillSlowly(Source& in);
inline bool refill(Source& in) { return in.pos < in.size || refillSlowly(in); }

// The blanks of stream extraction and of "%d": space, tab, line end,
// vertical tab, form feed, carriage return.
inline bool isSpace(char c) {
  constexpr std::uint64_t spaces = (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\v') | (1ull << '\f') |
                                   (1ull << '\r');
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' && ((spaces >> byte) & 1);
}

// Skips white space; false when nothing else is left.
bool skipSpaceSlowly(Source& in);
inline bool skipSpace(Source& in) {
  while (in.pos < in.size && isSpace(in.data[in.pos])) ++in.pos;
  return in.pos < in.size || skipSpaceSlowly(in);
}

// A bound on the bytes left to read: what is at hand and, for a file that
// can tell its size, the rest of it. For sizing arrays ahead.
std::size_t bytesLeft(const Source& in);

}  // namespace reading
//---- end of header: reading/source.h ----

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// A text being read from an open file; the maze rows are scanned straight
// from its bytes at hand (`data`, `pos`, `size`), with reading::refill and
// reading::skipSpace.
struct TextInput : reading::Source {
  bool failed = false;  // an item could not be read: every later one fails too
};

using reading::isSpace;
using reading::refill;
using reading::skipSpace;

// Starts reading `file` from its current position.
void startInput(TextInput& input, std::FILE* file);

// Skips white space, then reads an optionally signed decimal integer.
// On failure `value` is 0 and the input stays failed.
bool readInt(TextInput& input, std::int32_t& value);

// Skips white space, then reads the following run of non-white-space
// characters into `token`, but stops once it holds `limit` characters.
// On failure (nothing but white space left) `token` is empty and the input stays failed.
bool readToken(TextInput& input, std::string& token, std::size_t limit);

// Consumes what is left of the current token without storing it; returns
// the offset of the first `wanted` character in it, or std::string::npos.
std::size_t skipRestOfToken(TextInput& input, char wanted);
//---- end of header: blindwalk/text_input.h ----

#include <new>

namespace {

// After a walk failed: the rule that comes before it, a move string on an
// unsolvable maze, where the fill shows one. Only naming the rule needs this
// fill, so where its memory cannot be had the failing walk stands.
MovesResult ruleBeforeTheWalk(Maze& maze) {
  try {
    if (!buildReachability(maze)) return MovesResult::movesOnUnsolvable;
  } catch (const std::bad_alloc&) {
    maze.unreached = noCell;
  }
  return MovesResult::walkFails;
}

MovesResult judgeAnswer(Judging& judging, std::FILE* user_out, JudgeOrder order) {
  Maze& maze = judging.maze;
  std::string& answer = judging.answer;
  TextInput input;
  startInput(input, user_out);
  // One character past the limit is enough to know the answer is too long.
  readToken(input, answer, maxAnswerLength + 1);
  if (answer.size() > maxAnswerLength) return MovesResult::tooLong;

  // Every walk ending on the exit makes every free cell reach it, so an
  // accepted walk needs no fill either.
  Layout layout;
  if (answer != "NO") {
    chooseExit(maze);
    const FewWalks few = walkFewStartsAlone(maze, answer, layout, judging.options, &judging.notes);
    if (few == FewWalks::accepted) return MovesResult::accepted;
    if (few == FewWalks::rejected) {
      return order == JudgeOrder::walksFirst ? MovesResult::walkFails : ruleBeforeTheWalk(maze);
    }
  }
  const bool solvable = buildReachability(maze);
  if (!solvable) return answer == "NO" ? MovesResult::accepted : MovesResult::movesOnUnsolvable;
  if (answer == "NO") return MovesResult::noOnSolvable;
  return everyWalkAfterTheFewEndsOnExit(maze, answer, layout, judging.options, &judging.notes)
             ? MovesResult::accepted
             : MovesResult::walkFails;
}

}  // namespace

Judging judgeMoves(std::FILE* fin, std::FILE* user_out, JudgeOrder order, const WalkOptions& options) {
  Judging judging;
  judging.maze = readMaze(fin);
  judging.options = options;
  judging.result = judgeAnswer(judging, user_out, order);
  return judging;
}

//==== source: blindwalk/text_input.cpp ====

//---- header: reading/numbers.h ----
// Numbers by the "%d" rules, for both checkers: white space (blank, tab,
// line end, vertical tab, form feed, carriage return) skipped, an optional
// sign, then greedy digits; a value outside the signed 32-bit range is no
// number. scanNumber is the rule itself, a byte at a time, and the reference
// of the fast scan; scanNumbers takes long runs of numbers 64 bytes at a time
// (blocks.h) and leaves whatever is unusual to scanNumber.


#include <cstddef>
#include <string>

namespace reading {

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

inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Reads one number into `value`; on failure records in `fault` what it
// found, from as many bytes as its token needs, and leaves `value` alone.
bool scanNumber(Source& in, int& value, ReadFault& fault);

// Reads up to `count` numbers into `out`; returns how many it read (fewer
// only when a read failed, and then `fault` says why).
int scanNumbers(Source& in, int* out, int count, ReadFault& fault);

}  // namespace reading
//---- end of header: reading/numbers.h ----

#include <algorithm>

void startInput(TextInput& input, std::FILE* file) {
  reading::startSource(input, file, reading::Framing::none);
  input.failed = false;
}

bool readInt(TextInput& input, std::int32_t& value) {
  value = 0;
  reading::ReadFault fault;
  int read = 0;
  if (input.failed || !reading::scanNumber(input, read, fault)) {
    input.failed = true;
    return false;
  }
  value = read;
  return true;
}

bool readToken(TextInput& input, std::string& token, std::size_t limit) {
  token.clear();
  if (input.failed || !skipSpace(input)) {
    input.failed = true;
    return false;
  }
  while (token.size() < limit && refill(input)) {
    const std::size_t begin = input.pos;
    std::size_t end = begin;
    const std::size_t stop = begin + std::min(input.size - begin, limit - token.size());
    while (end < stop && !isSpace(input.data[end])) ++end;
    token.append(input.data + begin, end - begin);
    input.pos = end;
    if (end < stop) break;  // the token ended on white space
  }
  return true;
}

std::size_t skipRestOfToken(TextInput& input, char wanted) {
  std::size_t offset = 0;
  std::size_t found = std::string::npos;
  while (refill(input)) {
    while (input.pos < input.size) {
      const char c = input.data[input.pos];
      if (isSpace(c)) return found;
      if (c == wanted && found == std::string::npos) found = offset;
      ++offset;
      ++input.pos;
    }
  }
  return found;
}

//==== source: blindwalk/maze_reading.cpp ====
// Reading the maze's text into bits: the header, then each row token scanned
// into three bit arrays. The row scan is the one place with processor-specific
// code: the kinds of a block of bytes as masks, bit j for byte j.
//---- header: blindwalk/kernels.h ----
// blindwalk's one choice of vector code, for the row scans of the maze and
// the moves of the all-at-once walk alike: the widest the processor runs,
// asked at the first kernel that needs the answer.

//---- header: platform/processor.h ----
// Which vector instructions the code may use, at compile time and at run time.
//
// CHECKERS_X86_VECTORS: the target is x86 with SSE2 (every x86-64, and 32-bit
// x86 where the compiler was told it may use SSE2), so <emmintrin.h> code
// needs no check. Elsewhere (aarch64, ...) the plain code runs.
// CHECKERS_AVX2_FUNCTION: marks a function that the compiler may build with
// AVX2 instructions, which only run when avx2Supported() says so. On
// compilers other than GCC and clang the mark is empty and avx2Supported()
// is false, so the plain twin is always chosen. On Windows the stack is only
// 16-byte aligned and GCC does not realign it for 32-byte values, so an
// aligned spill of one would fault: the AVX2 functions keep their vectors in
// registers (tests/cross/avx2_stack_test.sh checks the Windows programs'
// code for aligned 32-byte stack accesses).
// CHECKERS_AVX512_FUNCTION: the same for AVX-512 F, BW and VL, which only run
// when avx512Supported() says so. GCC (from 8 on) is also told to prefer
// 512-bit vectors there, its default being 256 bits even with AVX-512; clang
// takes 512 bits untold. On Windows the same check covers their 64-byte
// values.

#if defined(__x86_64__) || defined(_M_X64) || defined(__SSE2__) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define CHECKERS_X86_VECTORS 1
#endif

#if defined(CHECKERS_X86_VECTORS) && defined(__GNUC__)
#define CHECKERS_AVX2_FUNCTION __attribute__((target("avx2")))
#if defined(__clang__) || __GNUC__ < 8
#define CHECKERS_AVX512_FUNCTION __attribute__((target("avx2,avx512f,avx512bw,avx512vl")))
#else
#define CHECKERS_AVX512_FUNCTION __attribute__((target("avx2,avx512f,avx512bw,avx512vl,prefer-vector-width=512")))
#endif
#define CHECKERS_AVX2_QUERY 1
#else
#define CHECKERS_AVX2_FUNCTION
#define CHECKERS_AVX512_FUNCTION
#endif

namespace platform {

// Whether this processor runs AVX2 (and the system saves its registers).
bool avx2Supported();

// Whether this processor runs AVX-512 F, BW and VL, and the system saves the
// 512-bit registers and the mask registers.
bool avx512Supported();

struct VectorFeatures {
  bool avx2 = false;
  bool avx512 = false;
};

// The same two answers from the processor itself (cpuid, and xgetbv for the
// registers the system saves): what the two functions above give where the
// system library does not tell. All false off x86 and on other compilers.
VectorFeatures askProcessor();

// The vector code a kernel may use, narrowest first: each includes the ones
// before it. A kernel without code of some width takes its widest below.
enum class Vectors : unsigned char { plain, sse2, avx2, avx512 };

// What this build runs without asking the processor.
#if defined(CHECKERS_X86_VECTORS)
constexpr Vectors vectorsUnasked = Vectors::sse2;
#else
constexpr Vectors vectorsUnasked = Vectors::plain;
#endif

// The widest this build has and this processor runs: the one question.
Vectors widestVectors();

// A checker's one choice of kernels, for the whole process: made at the first
// use that needs the processor's answer, never before main (a small test may
// never ask). Constant-initialized, so it is no start-up code either.
struct KernelChoice {
  Vectors vectors = Vectors::plain;  // once made
  bool made = false;

  // The choice, at most `most`; the processor is asked only where `most`
  // is wider than what runs without asking.
  Vectors upTo(Vectors most) {
    if (!made) {
      if (most <= vectorsUnasked) return most;
      vectors = widestVectors();
      made = true;
    }
    return vectors < most ? vectors : most;
  }
};

}  // namespace platform
//---- end of header: platform/processor.h ----

inline platform::KernelChoice blindwalkKernels;
//---- end of header: blindwalk/kernels.h ----

#include <algorithm>
#include <limits>
#include <string>

#if defined(CHECKERS_X86_VECTORS)
#include <emmintrin.h>
#endif
#if defined(CHECKERS_AVX2_QUERY)
#include <immintrin.h>
#endif

namespace {

// Where the cells go while the rows are read: the arrays' words and the
// count of cells, held in a local of the row loop, since the arrays' words
// could be the count as far as the compiler can tell and would make it load
// the count again after every store.
struct CellSink {
  Word* open;
  Word* plus;
  Word* start;
  std::size_t words;
  std::uint64_t cells;
};

CellSink openSink(Maze& maze) { return {maze.openBits.data(), maze.plusBits.data(), maze.startBits.data(), maze.openBits.size(), maze.storedCells}; }

// Room reserved from the file's size bounds the cells, so growth stays
// inside it, and the pages it grows over are asked for at once rather than
// faulted in one by one by the zeroing.
// Growing starts at this many words (512 KiB a bit array) where the room allows.
constexpr std::size_t leastGrowthWords = std::size_t{1} << 16;

[[gnu::cold]] CellSink growRoom(Maze& maze, std::uint64_t cells, std::size_t needed) {
  const std::size_t capacity = maze.openBits.capacity();
  std::size_t words = std::max({needed, maze.openBits.size() * 2, std::min(capacity, leastGrowthWords)});
  if (needed <= capacity) words = std::min(words, capacity);
  for (std::vector<Word>* bits : {&maze.openBits, &maze.plusBits, &maze.startBits}) {
    if (words <= bits->capacity()) platform::populateForWriting(bits->data() + bits->size(), (words - bits->size()) * sizeof(Word));
    bits->resize(words);
  }
  maze.storedCells = cells;
  return openSink(maze);
}

// Room for one more word past the cell about to be stored. The check runs
// for every block of cells, inline; the growth, rarely, out of line. The
// sink is passed to no call, so that compilers keep it in registers.
inline void makeRoom(Maze& maze, CellSink& sink) {
  const std::size_t needed = static_cast<std::size_t>(sink.cells >> 6) + 2;
  if (needed > sink.words) sink = growRoom(maze, sink.cells, needed);
}

// Appends `count` cells (at most 64, and room made): bit j of each mask is cell j.
inline void appendCells(CellSink& sink, Word open, Word plus, Word start, unsigned count) {
  const std::size_t w = static_cast<std::size_t>(sink.cells >> 6);
  const unsigned shift = static_cast<unsigned>(sink.cells & 63);
  sink.open[w] |= open << shift;
  sink.plus[w] |= plus << shift;
  sink.start[w] |= start << shift;
  if (shift != 0 && shift + count > 64) {
    sink.open[w + 1] |= open >> (64 - shift);
    sink.plus[w + 1] |= plus >> (64 - shift);
    sink.start[w + 1] |= start >> (64 - shift);
  }
  sink.cells += count;
}

// ---- The kinds of a block of bytes -------------------------------------------

struct BlockKinds {
  Word space;  // white space
  Word wall;   // "#"
  Word plus;   // "+"
  Word dot;    // "."
};

#if defined(CHECKERS_X86_VECTORS)
struct SixteenBytes {
  static constexpr unsigned size = 16;
  static BlockKinds kinds(const char* bytes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    // "\t" .. "\r" become 0 .. 4: white space is those or " ".
    const __m128i control = _mm_sub_epi8(v, _mm_set1_epi8('\t'));
    const __m128i space = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                                       _mm_cmpeq_epi8(_mm_min_epu8(control, _mm_set1_epi8(4)), control));
    return {static_cast<unsigned>(_mm_movemask_epi8(space)),
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('#')))),
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('+')))),
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('.'))))};
  }
};
#endif

#if defined(CHECKERS_AVX2_QUERY)
CHECKERS_AVX2_FUNCTION inline Word maskOfThirtyTwo(__m256i lanes) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes));
}
struct SixtyFourBytes {
  static constexpr unsigned size = 64;
  CHECKERS_AVX2_FUNCTION static BlockKinds kinds(const char* bytes) {
    BlockKinds k{0, 0, 0, 0};
    for (unsigned half = 0; half < 2; ++half) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32 * half));
      const __m256i control = _mm256_sub_epi8(v, _mm256_set1_epi8('\t'));
      const __m256i space = _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(' ')),
                                            _mm256_cmpeq_epi8(_mm256_min_epu8(control, _mm256_set1_epi8(4)), control));
      const unsigned at = 32 * half;
      k.space |= maskOfThirtyTwo(space) << at;
      k.wall |= maskOfThirtyTwo(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('#'))) << at;
      k.plus |= maskOfThirtyTwo(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('+'))) << at;
      k.dot |= maskOfThirtyTwo(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('.'))) << at;
    }
    return k;
  }
};
#endif

// ---- One row token --------------------------------------------------------------
//
// The scans are templates put inline into one function per scan, so that the
// AVX2 one is built for AVX2 as a whole and a million one-cell rows pay no
// call or choice per row.

// Stores the cells of a block up to its first white space, at most `room`
// of them, as the cells `length` on of the token; returns how many.
template <unsigned blockSize>
[[gnu::always_inline]] inline unsigned storeBlock(CellSink& sink, const BlockKinds& kinds, std::size_t room,
                                                  std::size_t length, std::size_t& plus) {
  // Callers leave room for at least one cell, so the shift is below 64.
  const auto most = static_cast<unsigned>(std::min<std::size_t>(room, blockSize));
  Word take = ~Word{0} >> (64 - most);
  unsigned count = most;
  // Most blocks are all cells, or end a row exactly where it should: a
  // branch rather than a select, so that the next position does not wait
  // for this block's bytes.
  if (__builtin_expect((kinds.space & take) != 0, 0)) {
    count = static_cast<unsigned>(__builtin_ctzll(kinds.space));
    take = (Word{1} << count) - 1;
  }
  const Word exits = kinds.plus & take;
  if (exits != 0 && plus == std::string::npos) plus = length + static_cast<std::size_t>(__builtin_ctzll(exits));
  appendCells(sink, ~kinds.wall & take, exits, kinds.dot & take, count);
  return count;
}

struct NoBlocks {
  static constexpr unsigned size = 0;
};

// Stores whole blocks from data[pos] on while they lie within the bytes at
// hand and more than `spare` cells are left to keep. True when the token ended.
template <class Block>
[[gnu::always_inline]] inline bool storeBlocks(Maze& maze, CellSink& sink, const char* data, std::size_t& pos, std::size_t size,
                                               std::size_t keep, std::size_t spare, std::size_t& length,
                                               std::size_t& plus) {
  while (pos + Block::size <= size && length + spare < keep) {
    makeRoom(maze, sink);
    const unsigned count = storeBlock<Block::size>(sink, Block::kinds(data + pos), keep - length, length, plus);
    length += count;
    pos += count;
    if (count < Block::size && length < keep) return true;
  }
  return false;
}

// Stores the cells of the token at hand, at most `keep` of them, and sets
// `plus` to the offset of the first "+" among them; returns how many. The
// input is left at the first byte not stored; `ended` is set where that is
// seen to be white space. Wide blocks go while more than a narrow block's
// worth of cells is left to keep, so that short rows cost no more than
// narrow blocks; the last bytes before the end of the data at hand go one
// at a time.
template <class Wide, class Narrow>
[[gnu::always_inline]] inline std::size_t storeToken(Maze& maze, CellSink& sink, TextInput& input, std::size_t keep, std::size_t& plus,
                                                     bool& ended) {
  std::size_t length = 0;
  while (length < keep && refill(input)) {
    const char* data = input.data;
    std::size_t pos = input.pos;
    const std::size_t size = input.size;
    if constexpr (Wide::size != 0) ended = storeBlocks<Wide>(maze, sink, data, pos, size, keep, Narrow::size, length, plus);
    if constexpr (Narrow::size != 0) {
      if (!ended) ended = storeBlocks<Narrow>(maze, sink, data, pos, size, keep, 0, length, plus);
    }
    while (!ended && pos < size && length < keep) {
      const char c = data[pos];
      if (isSpace(c)) {
        ended = true;
        break;
      }
      makeRoom(maze, sink);
      if (c == '+' && plus == std::string::npos) plus = length;
      appendCells(sink, c != '#', c == '+', c == '.', 1);
      ++length;
      ++pos;
    }
    input.pos = pos;
    if (ended) break;
  }
  return length;
}

// ---- Rows of one cell, 32 at a time ------------------------------------------------
//
// A one-column maze is mostly a cell and a line break, again and again: 64
// bytes that alternate so are 32 rows of one cell each, taken at once. Any
// other block (a longer token, more white space, "\r\n") goes a row at a time.

// Bits 0, 2, 4, ... 62 of `x`, as bits 0 to 31. Only the vector scans use
// it, and a build for another processor has none.
[[maybe_unused]] inline Word evenBits(Word x) {
  x &= 0x5555555555555555;
  x = (x | (x >> 1)) & 0x3333333333333333;
  x = (x | (x >> 2)) & 0x0F0F0F0F0F0F0F0F;
  x = (x | (x >> 4)) & 0x00FF00FF00FF00FF;
  x = (x | (x >> 8)) & 0x0000FFFF0000FFFF;
  return (x | (x >> 16)) & 0x00000000FFFFFFFF;
}

// The kinds of 64 bytes from blocks of `Block` bytes.
template <class Block>
[[gnu::always_inline]] inline BlockKinds kindsOfSixtyFour(const char* bytes) {
  if constexpr (Block::size == 64) {
    return Block::kinds(bytes);
  } else {
    BlockKinds k{0, 0, 0, 0};
    for (unsigned at = 0; at < 64; at += Block::size) {
      const BlockKinds part = Block::kinds(bytes + at);
      k.space |= part.space << at;
      k.wall |= part.wall << at;
      k.plus |= part.plus << at;
      k.dot |= part.dot << at;
    }
    return k;
  }
}

// Stores 32 rows of one cell from data[pos] on where the 64 bytes there are
// a cell and one white space byte 32 times; false, with nothing stored, where
// they are not. `r` is the first of the rows.
template <class Block>
[[gnu::always_inline]] inline bool storeThirtyTwoRows(Maze& maze, CellSink& sink, const char* bytes, std::int32_t r) {
  const BlockKinds k = kindsOfSixtyFour<Block>(bytes);
  if (k.space != 0xAAAAAAAAAAAAAAAA) return false;
  makeRoom(maze, sink);
  const Word plus = evenBits(k.plus);
  if (plus != 0 && maze.firstPlus == noCell) maze.firstPlus = {r + static_cast<std::int32_t>(__builtin_ctzll(plus)), 0};
  appendCells(sink, evenBits(~k.wall), plus, evenBits(k.dot), 32);
  return true;
}

// Stops at the first missing token: the rows after it are walls anyway, and
// a declared row count must not cost anything by itself. A failed header
// leaves no rows; nothing in the rows fails the input. `Column` is the block
// of the rows of one cell taken 32 at a time, or NoBlocks.
template <class Wide, class Narrow, class Column = NoBlocks>
[[gnu::always_inline]] inline void storeRows(Maze& maze, TextInput& input, std::size_t keep) {
  if (input.failed) return;
  CellSink sink = openSink(maze);
  std::int32_t runLength = -1;  // of the last row run, kept here rather than loaded for every row
  const std::int32_t rows = maze.rows;  // a local, like the run length: not loaded again for every row
  std::int32_t r = 0;
  for (; r < rows; ++r) {
    if (!skipSpace(input)) break;
    if constexpr (Column::size != 0) {
      // Every row of a one-column maze has one cell: its run starts at the first.
      if (runLength == 1) {
        while (rows - r >= 32 && input.size - input.pos >= 64 &&
               storeThirtyTwoRows<Column>(maze, sink, input.data + input.pos, r)) {
          input.pos += 64;
          r += 32;
          if (!skipSpace(input)) break;
        }
        if (r >= rows || input.pos >= input.size) break;
      }
    }
    std::size_t plus = std::string::npos;
    bool ended = false;
    const std::size_t length = storeToken<Wide, Narrow>(maze, sink, input, keep, plus, ended);
    if (!ended && length == keep && !(input.pos < input.size && isSpace(input.data[input.pos]))) {
      const std::size_t later = skipRestOfToken(input, '+');
      if (plus == std::string::npos && later != std::string::npos) plus = keep + later;
    }
    if (plus != std::string::npos && maze.firstPlus == noCell) {
      maze.firstPlus = {r, static_cast<std::int32_t>(std::min<std::size_t>(plus, std::numeric_limits<std::int32_t>::max()))};
    }
    const auto cells = static_cast<std::int32_t>(length);
    if (cells != runLength) {
      maze.rowRuns.push_back({r, cells, sink.cells - length});
      runLength = cells;
    }
  }
  maze.storedRows = r;
  maze.storedCells = sink.cells;
}

void storeRowsBytewise(Maze& maze, TextInput& input, std::size_t keep) { storeRows<NoBlocks, NoBlocks>(maze, input, keep); }

#if defined(CHECKERS_X86_VECTORS)
void storeRowsBySixteen(Maze& maze, TextInput& input, std::size_t keep) {
  storeRows<NoBlocks, SixteenBytes>(maze, input, keep);
}
void storeColumnBySixteen(Maze& maze, TextInput& input) { storeRows<NoBlocks, NoBlocks, SixteenBytes>(maze, input, 1); }
#endif

#if defined(CHECKERS_AVX2_QUERY)
CHECKERS_AVX2_FUNCTION void storeRowsBySixtyFour(Maze& maze, TextInput& input, std::size_t keep) {
  storeRows<SixtyFourBytes, SixteenBytes>(maze, input, keep);
}
CHECKERS_AVX2_FUNCTION void storeColumnBySixtyFour(Maze& maze, TextInput& input) {
  storeRows<NoBlocks, NoBlocks, SixtyFourBytes>(maze, input, 1);
}
#endif

}  // namespace

Maze readMaze(std::FILE* fin) {
  Maze maze;
  TextInput input;
  startInput(input, fin);
  readInt(input, maze.rows);
  readInt(input, maze.cols);
  // Past the last column only the position of a "+" can matter, so a long
  // row costs no more than the columns.
  const std::size_t keep = maze.cols > 0 ? static_cast<std::size_t>(maze.cols) : 0;
  // A regular file tells how many cells it can hold at most: room for them
  // at once spares the copies of growing.
  if (input.mostLeft != 0) {
    const std::uint64_t most = std::min<std::uint64_t>(input.mostLeft, static_cast<std::uint64_t>(std::max(maze.rows, 0)) * keep);
    const auto words = static_cast<std::size_t>(most / 64 + 2);
    maze.openBits.reserve(words);
    maze.plusBits.reserve(words);
    maze.startBits.reserve(words);
  }
  // Measured: a row of one cell goes fastest a byte at a time, but runs of
  // them faster 32 at a time; wide blocks pay from 32 columns on, and
  // narrower rows take narrower blocks, and do not ask the processor.
  using platform::Vectors;
  const bool column = keep == 1;
  const Vectors scan =
      keep == 0 ? Vectors::plain : blindwalkKernels.upTo(keep < 32 && !column ? Vectors::sse2 : Vectors::avx2);
  switch (scan) {
#if defined(CHECKERS_AVX2_QUERY)
    case Vectors::avx2:
      if (column) {
        storeColumnBySixtyFour(maze, input);
      } else {
        storeRowsBySixtyFour(maze, input, keep);
      }
      break;
#endif
#if defined(CHECKERS_X86_VECTORS)
    case Vectors::sse2:
      if (column) {
        storeColumnBySixteen(maze, input);
      } else {
        storeRowsBySixteen(maze, input, keep);
      }
      break;
#endif
    default:
      storeRowsBytewise(maze, input, keep);
      break;
  }
  const std::size_t words = static_cast<std::size_t>((maze.storedCells + 63) >> 6) + 1;
  maze.openBits.resize(words);
  maze.plusBits.resize(words);
  maze.startBits.resize(words);
  // Room reserved from the file's size is close to what its cells need:
  // only much more is given back, since each copy touches every page again.
  if (maze.openBits.capacity() - words > words / 4) {
    maze.openBits.shrink_to_fit();
    maze.plusBits.shrink_to_fit();
    maze.startBits.shrink_to_fit();
  }
  return maze;
}

//==== source: blindwalk/maze.cpp ====

//---- header: blindwalk/line_fill.h ----
// The fill from the exit over whole rows at a time, for mazes of several rows
// all of one length of at least a word: each row read as whole words where it
// lies in the stored cells and marked there in place, a row's runs filled by a
// multi-word add one way and by shifts the other, and the rows swept down and
// up, each only when a neighbour changed.


#include <cstdint>

// Marks every cell connected to stored cell `seed`, which must be passable,
// where buildReachability's fill keeps its marks, none set yet. False, with
// nothing marked, where the rows do not suit it, its memory cannot be had or
// the rows make it look at whole rows for a few cells again and again: the
// fill over words does it then.
bool fillByLines(Maze& maze, std::uint64_t seed);
//---- end of header: blindwalk/line_fill.h ----

#include <algorithm>
#include <deque>

Cell Maze::cellOfIndex(std::uint64_t i) const {
  const auto after = std::upper_bound(rowRuns.begin(), rowRuns.end(), i,
                                      [](std::uint64_t cell, const RowRun& run) { return cell < run.firstCell; });
  // Runs of empty rows hold no cell, so the run found is the last one starting at or before i with cells.
  auto run = after - 1;
  while (run->length == 0) --run;
  const std::uint64_t offset = i - run->firstCell;
  const auto length = static_cast<std::uint64_t>(run->length);
  return {run->firstRow + static_cast<std::int32_t>(offset / length), static_cast<std::int32_t>(offset % length)};
}

namespace {

// The fill of one maze, with what the fill over words keeps while it goes.
struct Fill {
  explicit Fill(Maze& m) : maze(m) {}
  Maze& maze;

// ---- The fill -------------------------------------------------------------------

// Cells a fill may still enter: passable and not yet reached (see markingCells).
inline Word enterable(std::size_t w) { return (maze.plusBits[w] | maze.startBits[w]) & ~maze.openBits[w]; }

// The first enterable cell in [from, to), or `to`.
std::uint64_t nextEnterable(std::uint64_t from, std::uint64_t to) {
  while (from < to) {
    const Word bits = enterable(static_cast<std::size_t>(from >> 6)) >> (from & 63);
    if (bits != 0) return std::min(to, from + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
    from = (from | 63) + 1;
  }
  return to;
}

// The first cell in [from, to) that is not enterable, or `to`.
std::uint64_t nextBlocked(std::uint64_t from, std::uint64_t to) {
  while (from < to) {
    const Word bits = ~enterable(static_cast<std::size_t>(from >> 6)) >> (from & 63);
    if (bits != 0) return std::min(to, from + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
    from = (from | 63) + 1;
  }
  return to;
}

// The first cell of the enterable stretch in [begin, to] that ends at `to`.
std::uint64_t stretchStart(std::uint64_t begin, std::uint64_t to) {
  std::uint64_t first = to;
  while (first > begin) {
    const std::uint64_t i = first - 1;
    const unsigned bit = static_cast<unsigned>(i & 63);
    // Bits 0 .. bit of the word, the ones below i's word position dropped.
    const Word blocked = ~enterable(static_cast<std::size_t>(i >> 6)) << (63 - bit);
    if (blocked != 0) return std::max(begin, i + 1 - static_cast<std::uint64_t>(__builtin_clzll(blocked)));
    first = i - bit;
  }
  return begin;
}

void markRange(std::uint64_t first, std::uint64_t end) {
  while (first < end) {
    const unsigned bit = static_cast<unsigned>(first & 63);
    const std::uint64_t stop = std::min(end, (first | 63) + 1);
    const unsigned count = static_cast<unsigned>(stop - first);
    const Word mask = (count == 64 ? ~Word{0} : ((Word{1} << count) - 1)) << bit;
    maze.openBits[static_cast<std::size_t>(first >> 6)] |= mask;
    first = stop;
  }
}

// One run of cells of a row, filled at once: columns [first, end).
struct Run {
  std::int32_t row;
  std::int32_t first;
  std::int32_t end;
};

std::uint64_t rowBase(std::int32_t r, std::int32_t& length) {
  const RowRun& run = maze.runOfRow(r);
  length = run.length;
  return run.firstCell + static_cast<std::uint64_t>(r - run.firstRow) * static_cast<std::uint64_t>(run.length);
}

// Marks the whole enterable stretch of row r around column c, which must be enterable.
Run fillRun(std::int32_t r, std::int32_t c, std::uint64_t base, std::int32_t length) {
  const std::uint64_t at = base + static_cast<std::uint64_t>(c);
  const std::uint64_t first = stretchStart(base, at);
  const std::uint64_t end = nextBlocked(at, base + static_cast<std::uint64_t>(length));
  markRange(first, end);
  return {r, static_cast<std::int32_t>(first - base), static_cast<std::int32_t>(end - base)};
}

// ---- The fill over words, when all rows have one length ----------------------------
//
// Cell i's neighbours are i - 1 and i + 1 within its row and i - width and
// i + width, so a word of cells fills within itself by shifts (stopping at
// row edges), and hands what it reached to the words that hold its
// neighbours; a word is queued again whenever it gains cells.

std::uint64_t fillWidth = 0;
std::vector<Word> rowStartTable;  // the first-column mask of word k is entry k % size, for narrow rows
// Each word is queued once at a time: the stack never holds more than the
// words, kept as 32 bits each and set aside in one piece, so that it costs
// no more than an eighth of the cells' bits whatever the fill's order.
std::vector<std::uint32_t> pendingWords;
std::vector<std::uint8_t> wordQueued;

// The cells of word k that begin a row.
Word firstColumns(std::size_t k) {
  if (!rowStartTable.empty()) return rowStartTable[k % rowStartTable.size()];
  const std::uint64_t begin = static_cast<std::uint64_t>(k) * 64;
  Word mask = 0;
  for (std::uint64_t s = (begin + fillWidth - 1) / fillWidth * fillWidth; s < begin + 64; s += fillWidth) {
    mask |= Word{1} << (s - begin);
  }
  return mask;
}

// The fill inside one word, as a parallel prefix (the way a chess engine
// slides pieces along a bitboard): `gen` holds the cells reached so far, and
// `pro` the cells a step of `shift` bits toward higher bits (spreadUp) may
// enter. Each round doubles the distance d: a reached cell reaches the cell d
// bits on when that cell may be entered, and `pro` keeps only cells whose
// whole run of d steps back may be entered, so after log2(64) rounds `gen`
// has spread along every unbroken run of enterable cells. spreadDown is the
// same toward lower bits. With shift 1 that is along a row (the first or the
// last column of each row left out of `pro`, so a run never wraps into the
// next row); with shift = the row width it is across rows that share a word.
static Word spreadUp(Word gen, Word pro, unsigned shift) {
  for (unsigned d = shift; d < 64; d *= 2) {
    gen |= pro & (gen << d);
    pro &= pro << d;
  }
  return gen;
}
static Word spreadDown(Word gen, Word pro, unsigned shift) {
  for (unsigned d = shift; d < 64; d *= 2) {
    gen |= pro & (gen >> d);
    pro &= pro >> d;
  }
  return gen;
}

void queueWord(std::size_t w) {
  if (wordQueued[w]) return;
  wordQueued[w] = 1;
  pendingWords.push_back(static_cast<std::uint32_t>(w));
}

// Adds cells `bits` placed at cell index `at` on (bit j is cell at + j) to
// what is reached, where they are enterable.
void offerCells(std::int64_t at, Word bits) {
  if (at < 0) {
    if (at <= -64) return;
    bits >>= static_cast<unsigned>(-at);
    at = 0;
  }
  const auto w = static_cast<std::size_t>(at >> 6);
  const unsigned shift = static_cast<unsigned>(at & 63);
  const Word parts[2] = {bits << shift, shift != 0 ? bits >> (64 - shift) : 0};
  for (std::size_t j = 0; j < 2; ++j) {
    if (parts[j] == 0 || w + j >= maze.openBits.size()) continue;
    const Word gained = parts[j] & enterable(w + j);
    if (gained == 0) continue;
    maze.openBits[w + j] |= gained;
    queueWord(w + j);
  }
}

void fillEqualRows(std::uint64_t seed) {
  fillWidth = static_cast<std::uint64_t>(maze.rowRuns[0].length);
  rowStartTable.clear();
  if (fillWidth <= 64) {
    // The pattern of row starts repeats every fillWidth words.
    const std::size_t period = static_cast<std::size_t>(fillWidth);
    for (std::size_t k = 0; k < period; ++k) {
      const std::uint64_t begin = static_cast<std::uint64_t>(k) * 64;
      Word mask = 0;
      for (std::uint64_t s = (begin + fillWidth - 1) / fillWidth * fillWidth; s < begin + 64; s += fillWidth) {
        mask |= Word{1} << (s - begin);
      }
      rowStartTable.push_back(mask);
    }
  }
  const unsigned inWord = fillWidth < 64 ? static_cast<unsigned>(fillWidth) : 0;
  const auto width = static_cast<std::int64_t>(fillWidth);
  wordQueued.assign(maze.openBits.size(), 0);
  pendingWords.clear();
  pendingWords.reserve(maze.openBits.size());
  maze.openBits[static_cast<std::size_t>(seed >> 6)] |= Word{1} << (seed & 63);
  queueWord(static_cast<std::size_t>(seed >> 6));
  while (!pendingWords.empty()) {
    const std::size_t k = pendingWords.back();
    pendingWords.pop_back();
    wordQueued[k] = 0;
    const Word open = maze.plusBits[k] | maze.startBits[k];
    const Word first = firstColumns(k);
    const bool nextStartsRow = k + 1 >= maze.openBits.size() || (firstColumns(k + 1) & 1);
    const Word last = (first >> 1) | (Word{nextStartsRow} << 63);
    Word reached = maze.openBits[k];
    for (Word before = 0; before != reached;) {
      before = reached;
      reached = spreadUp(reached, open & ~first, 1);
      reached = spreadDown(reached, open & ~last, 1);
      if (inWord != 0) {
        reached = spreadUp(reached, open, inWord);
        reached = spreadDown(reached, open, inWord);
      }
    }
    maze.openBits[k] = reached;
    const auto at = static_cast<std::int64_t>(k) * 64;
    if ((reached >> 63) && !nextStartsRow) offerCells(at + 64, 1);
    if ((reached & 1) && !(first & 1)) offerCells(at - 1, 1);
    offerCells(at - width, reached);
    offerCells(at + width, reached);
  }
}

void markFrom(std::int32_t r, std::int32_t c);
};

}  // namespace

void Fill::markFrom(std::int32_t r, std::int32_t c) {
  const std::uint64_t at = maze.insideGrid(r, c) ? maze.cellIndex(r, c) : noIndex;
  if (at == noIndex || !((enterable(static_cast<std::size_t>(at >> 6)) >> (at & 63)) & 1)) return;
  // The word fill numbers its words in 32 bits.
  if (maze.rowRuns.size() == 1 && maze.openBits.size() <= UINT32_MAX) {
    if (!fillByLines(maze, at)) fillEqualRows(at);
    return;
  }
  std::int32_t length = 0;
  const std::uint64_t base = rowBase(r, length);
  // Runs are filled when found, so each is queued once; breadth first keeps
  // the queue to a front of runs rather than a whole grid's worth.
  std::deque<Run> pending{fillRun(r, c, base, length)};
  while (!pending.empty()) {
    const Run run = pending.front();
    pending.pop_front();
    for (const std::int32_t next : {run.row - 1, run.row + 1}) {
      if (next < 0 || next >= maze.storedRows) continue;
      std::int32_t nextLength = 0;
      const std::uint64_t nextBase = rowBase(next, nextLength);
      const std::uint64_t to = nextBase + static_cast<std::uint64_t>(std::min(run.end, nextLength));
      std::uint64_t i = nextBase + static_cast<std::uint64_t>(run.first);
      while ((i = nextEnterable(i, to)) < to) {
        pending.push_back(fillRun(next, static_cast<std::int32_t>(i - nextBase), nextBase, nextLength));
        i = nextBase + static_cast<std::uint64_t>(pending.back().end);
      }
    }
  }
}

namespace {

// While the fill runs, the cells' bits keep what it has reached in place, in
// combinations the stored maze never has: openBits holds the reached cells,
// and plusBits | startBits the cells that are not walls (an other character
// has both set). The maze is as it was when this ends, also by an exception,
// and `unreached` gets the first free cell left unmarked.
struct MarkingCells {
  MarkingCells(Maze& m, Cell& u) : maze(m), unreached(u) {
    for (std::size_t w = 0; w < maze.openBits.size(); ++w) {
      const Word other = maze.openBits[w] & ~(maze.plusBits[w] | maze.startBits[w]);
      maze.plusBits[w] |= other;
      maze.startBits[w] |= other;
      maze.openBits[w] = 0;
    }
  }
  ~MarkingCells() {
    unreached = noCell;
    const std::size_t words = maze.openBits.size();
    std::size_t w = 0;
    for (; w < words; ++w) {
      const Word left = maze.startBits[w] & ~maze.plusBits[w] & ~maze.openBits[w];
      if (left != 0) {
        unreached = maze.cellOfIndex(w * 64 + static_cast<std::uint64_t>(__builtin_ctzll(left)));
        break;
      }
      restore(w);
    }
    // Past the first cell left, a loop with no branch.
    for (; w < words; ++w) restore(w);
  }
  void restore(std::size_t w) {
    const Word other = maze.plusBits[w] & maze.startBits[w];
    maze.openBits[w] = maze.plusBits[w] | maze.startBits[w];
    maze.plusBits[w] &= ~other;
    maze.startBits[w] &= ~other;
  }
  MarkingCells(const MarkingCells&) = delete;
  MarkingCells& operator=(const MarkingCells&) = delete;
  Maze& maze;
  Cell& unreached;
};

}  // namespace

// A "+" past the last column still becomes the exit; the fill then reaches nothing.
void chooseExit(Maze& maze) { maze.exitCell = maze.firstPlus != noCell ? maze.firstPlus : Cell{0, 0}; }

bool buildReachability(Maze& maze) {
  chooseExit(maze);
  {
    const MarkingCells marking(maze, maze.unreached);
    if (maze.firstPlus != noCell) Fill(maze).markFrom(maze.firstPlus.first, maze.firstPlus.second);
  }
  return maze.unreached == noCell;
}

std::vector<Word> reachableCells(Maze& maze, std::int32_t r, std::int32_t c) {
  // Leaves what buildReachability found as it was.
  Cell unreached = noCell;
  const MarkingCells marking(maze, unreached);
  Fill(maze).markFrom(r, c);
  return maze.openBits;
}

//==== source: blindwalk/line_fill.cpp ====

//---- header: blindwalk/memory_budget.h ----
// The memory the maze checker may take beyond five eighths of the stored
// cells' count in bytes, for the fill's lines and for the walks' layout
// (never held at the same time): a maze file holds at least a byte per stored
// cell, the stored maze keeps three bits of each, and the promise is the
// file's size plus a few MiB.

#include <cstdint>

constexpr std::uint64_t memorySlackBytes = std::uint64_t{4} << 20;
//---- end of header: blindwalk/memory_budget.h ----

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

namespace {

// Rows narrower than a word share words: the fill over words suits them.
constexpr std::int32_t narrowestLine = 64;
// Words [lo, hi) of a line; empty when lo >= hi. A line has fewer than 2^26
// words (its cells are counted in 31 bits).
struct Span {
  std::uint32_t lo = ~std::uint32_t{0};
  std::uint32_t hi = 0;
  bool empty() const { return lo >= hi; }
  void add(std::size_t j) {
    const auto word = static_cast<std::uint32_t>(j);
    lo = word < lo ? word : lo;
    hi = word + 1 > hi ? word + 1 : hi;
  }
  void add(const Span& other) {
    if (other.empty()) return;
    lo = other.lo < lo ? other.lo : lo;
    hi = other.hi > hi ? other.hi : hi;
  }
};

// Row k of the maze is line k + 1; lines 0 and count + 1 hold nothing and
// are never changed, so that no step needs an edge test. A line's words are
// read from the stored cells and written back to them in place, at the row's
// bit position: the fill takes no copy of the maze. While it runs, the
// cells' bits hold the reached cells in openBits and the passable ones in
// plusBits | startBits (see buildReachability).
struct Lines {
  explicit Lines(Maze& m) : maze(m) {}
  Maze& maze;
  std::uint64_t width = 0;
  std::size_t words = 0;  // words per line
  Word lastKeep = 0;      // the cells of a line's last word
  // The words of each line that gained cells since the line above, or the
  // line below, last took them in: a fill that winds up and down through
  // the rows then costs only the words it changes.
  std::vector<Span> newForAbove;
  std::vector<Span> newForBelow;
  // Words looked at so far. A line keeps one range of changed words, so a
  // maze that winds at both ends of its rows has every sweep look at whole
  // rows for a few cells each: past a few times the maze's words the fill
  // over words, whose cost follows the cells it reaches, does it instead.
  std::uint64_t looked = 0;

  // Where line k's cells begin: its first stored word and the bit in it.
  struct At {
    std::size_t word;
    unsigned shift;
  };
  At at(std::size_t k) const {
    const std::uint64_t i = static_cast<std::uint64_t>(k - 1) * width;
    return {static_cast<std::size_t>(i >> 6), static_cast<unsigned>(i & 63)};
  }
  Word keep(std::size_t j) const { return j + 1 == words ? lastKeep : ~Word{0}; }
  // 64 bits of `bits` from line word j on; the arrays keep a word past their
  // last cell, so the word after is there to read.
  static Word from(Word low, Word high, At a) { return (low >> a.shift) | ((high << 1) << (63 - a.shift)); }
  static Word from(const Word* bits, At a, std::size_t j) {
    const std::size_t w = a.word + j;
    return from(bits[w], bits[w + 1], a);
  }
  Word open(At a, std::size_t j) const {
    const Word* plus = maze.plusBits.data() + a.word + j;
    const Word* start = maze.startBits.data() + a.word + j;
    return from(plus[0] | start[0], plus[1] | start[1], a) & keep(j);
  }
  Word reached(At a, std::size_t j) const { return from(maze.openBits.data(), a, j) & keep(j); }
  // Adds `cells`, which lie within the line's word j, to what is reached.
  void reach(At a, std::size_t j, Word cells) {
    Word* bits = maze.openBits.data() + a.word + j;
    bits[0] |= cells << a.shift;
    bits[1] |= (cells >> 1) >> (63 - a.shift);
  }
};

// Fills each run of open cells of line k that holds a reached cell, where
// the reached cells of the line outside `seeds` fill whole runs already;
// returns the words that changed. The runs a seed bit lies in are filled
// toward higher bits by one add: the carry from the lowest seed runs to the
// run's end and clears the bits on its way, later seeds only set their own
// bit. Toward lower bits, from the last word changed down, by doubling
// shifts within each word. Past the seeds' words, each way stops at the
// first word that does not change: the runs beyond it were whole already.
Span fillLine(Lines& lines, std::size_t k, Span seeds) {
  const std::size_t words = lines.words;
  const Lines::At at = lines.at(k);
  Span changed;
  bool carry = false;
  for (std::size_t j = seeds.lo; j < words; ++j) {
    const Word open = lines.open(at, j);
    const Word reached = lines.reached(at, j);
    Word sum = 0;
    const bool first = __builtin_add_overflow(open, reached, &sum);
    const bool second = __builtin_add_overflow(sum, Word{carry}, &sum);
    carry = first || second;
    const Word filled = reached | (open & ~sum);
    if (filled != reached) {
      changed.add(j);
      lines.reach(at, j, filled);
    } else if (j >= seeds.hi) {
      break;
    }
  }
  Word from = 0;  // bit 63 when the word above begins with a reached cell
  for (std::size_t j = changed.hi > seeds.hi ? changed.hi : seeds.hi; j-- > 0;) {
    const Word open = lines.open(at, j);
    const Word reached = lines.reached(at, j);
    Word gen = reached | (from & open);
    // A word whose open cells are all reached spreads no further.
    if (gen != open) {
      Word pro = open;
      for (unsigned d = 1; d < 64; d *= 2) {
        gen |= pro & (gen >> d);
        pro &= pro >> d;
      }
    }
    if (gen != reached) {
      changed.add(j);
      lines.reach(at, j, gen);
    } else if (j < seeds.lo) {
      break;
    }
    from = gen << 63;
  }
  return changed;
}

// Takes in the words of `from` in `span` that line k may enter; adds the
// words that gained to `gained`. True when every word from the first to the
// last that gained did gain, and now holds all its open cells as reached.
bool takeIn(Lines& lines, std::size_t k, std::size_t from, Span span, Span& gained) {
  if (span.empty()) return true;
  const Lines::At at = lines.at(k);
  const Lines::At fromAt = lines.at(from);
  const Word* reachedFrom = lines.maze.openBits.data() + fromAt.word;
  const Word* reachedHere = lines.maze.openBits.data() + at.word;
  // Each stored word is read once: the upper one of a pair is the next lower.
  Word fromLow = reachedFrom[span.lo];
  Word hereLow = reachedHere[span.lo];
  constexpr std::uint32_t none = ~std::uint32_t{0};
  std::uint32_t gainedLo = none;
  std::uint32_t gainedHi = 0;
  std::uint32_t gainedWords = 0;
  bool whole = true;
  for (std::uint32_t j = span.lo; j < span.hi; ++j) {
    const Word fromHigh = reachedFrom[j + 1];
    const Word hereHigh = reachedHere[j + 1];
    const Word here = Lines::from(hereLow, hereHigh, at);
    // Mostly nothing is new: the open cells are read only where something is.
    Word fresh = Lines::from(fromLow, fromHigh, fromAt) & ~here;
    fromLow = fromHigh;
    hereLow = hereHigh;
    if (fresh != 0) {
      const Word open = lines.open(at, j);
      fresh &= open;
      if (fresh != 0) {
        lines.reach(at, j, fresh);
        // What reach added to the next stored word, kept without reading it back.
        hereLow |= (fresh >> 1) >> (63 - at.shift);
        gainedLo = gainedLo == none ? j : gainedLo;
        gainedHi = j + 1;
        ++gainedWords;
        whole &= (open & ~(here | fresh)) == 0;
      }
    }
  }
  if (gainedLo == none) return true;
  gained.add(gainedLo);
  gained.add(gainedHi - 1);
  return whole && gainedWords == gainedHi - gainedLo;
}

// Takes in what the lines above and below gained since line k last looked;
// true when line k changed. Cells taken in from a line are reached there
// already: only the others are offered back to it.
bool visit(Lines& lines, std::size_t k) {
  Span& fromAbove = lines.newForBelow[k - 1];
  Span& fromBelow = lines.newForAbove[k + 1];
  if (fromAbove.empty() && fromBelow.empty()) return false;
  lines.looked += std::uint64_t{fromAbove.hi - fromAbove.lo} * !fromAbove.empty() +
                  std::uint64_t{fromBelow.hi - fromBelow.lo} * !fromBelow.empty();
  Span gainedAbove;
  Span gainedBelow;
  const bool wholeAbove = takeIn(lines, k, k - 1, fromAbove, gainedAbove);
  const bool wholeBelow = takeIn(lines, k, k + 1, fromBelow, gainedBelow);
  fromAbove = Span{};
  fromBelow = Span{};
  Span gained = gainedAbove;
  gained.add(gainedBelow);
  if (gained.empty()) return false;
  // Where every word from the first to the last gained from a side holds all
  // its open cells, runs can go on only past those two: the fill starts there,
  // unless the words are so few that one fill over them costs less.
  Span changed;
  if (!wholeAbove || !wholeBelow || gained.hi - gained.lo <= 4) {
    changed = fillLine(lines, k, gained);
  } else {
    const std::uint32_t ends[4] = {gainedAbove.lo, gainedAbove.hi - 1, gainedBelow.lo, gainedBelow.hi - 1};
    for (std::size_t e = 0; e < 4; ++e) {
      const Span& from = e < 2 ? gainedAbove : gainedBelow;
      if (from.empty() || (e % 2 == 1 && ends[e] == ends[e - 1])) continue;
      Span end;
      end.add(ends[e]);
      changed.add(fillLine(lines, k, end));
    }
  }
  Span looked = changed;
  looked.add(gained);
  lines.looked += 2 * std::uint64_t{looked.hi - looked.lo};
  lines.newForBelow[k].add(gainedAbove);
  lines.newForBelow[k].add(changed);
  lines.newForAbove[k].add(gainedBelow);
  lines.newForAbove[k].add(changed);
  return true;
}

}  // namespace

bool fillByLines(Maze& maze, std::uint64_t seed) {
  // A single row gains nothing from the sweeps.
  if (maze.rowRuns.size() != 1 || maze.rowRuns[0].length < narrowestLine || maze.storedRows < 2) return false;
  const auto width = static_cast<std::uint64_t>(maze.rowRuns[0].length);
  const auto height = static_cast<std::size_t>(maze.storedRows);
  Lines lines(maze);
  lines.width = width;
  lines.words = static_cast<std::size_t>((width + 63) / 64);
  const unsigned tail = static_cast<unsigned>(width & 63);
  lines.lastKeep = tail == 0 ? ~Word{0} : (Word{1} << tail) - 1;
  const std::uint64_t bytes = 2 * (height + 2) * sizeof(Span);
  if (bytes > maze.storedCells / 8 * 5 + memorySlackBytes) return false;
  try {
    lines.newForAbove.assign(height + 2, Span{});
    lines.newForBelow.assign(height + 2, Span{});
  } catch (const std::bad_alloc&) {
    return false;
  }
  const std::size_t seedLine = static_cast<std::size_t>(seed / width) + 1;
  const auto seedWord = static_cast<std::size_t>((seed % width) >> 6);
  lines.reach(lines.at(seedLine), seedWord, Word{1} << (seed % width & 63));
  Span seedSpan;
  seedSpan.add(seedWord);
  Span filled = fillLine(lines, seedLine, seedSpan);
  filled.add(seedWord);
  lines.newForAbove[seedLine].add(filled);
  lines.newForBelow[seedLine].add(filled);
  // Down, then up, until a sweep changes nothing. An open room looks at
  // each word about four times.
  const std::uint64_t mostLooked = 8 * static_cast<std::uint64_t>(height) * lines.words;
  for (bool down = true, changed = true; changed; down = !down) {
    if (lines.looked > mostLooked) {
      std::fill(maze.openBits.begin(), maze.openBits.end(), Word{0});
      return false;
    }
    changed = false;
    if (down) {
      for (std::size_t k = 1; k <= height; ++k) changed |= visit(lines, k);
    } else {
      for (std::size_t k = height; k >= 1; --k) changed |= visit(lines, k);
    }
  }
  return true;
}

//==== source: blindwalk/walk_each.cpp ====
//---- header: blindwalk/walk_each.h ----
// Every free cell walked on its own by the walk rule: the reference build's
// engine, and the fast engine's way where there are too few starts to be
// worth a layout.


#include <string>

// True when the walk from every free cell ends on exitCell.
bool everyWalkEndsOnExitOneByOne(const Maze& maze, const std::string& moves);

// The first free cell in row-major order whose walk does not end on
// exitCell; noCell when there is none.
Cell firstFailingStartOneByOne(const Maze& maze, const std::string& moves);
//---- end of header: blindwalk/walk_each.h ----

//---- header: blindwalk/walk_rule.h ----
// The walk rule, written once: from one start, where the walk of the moves
// ends and why. The judging, the reference build and the explanations all
// walk single starts with it.


#include <cstddef>
#include <cstdint>

struct WalkEnd {
  enum class Why { movesRanOut, enteredPlus, notAMove };
  Why why = Why::movesRanOut;
  Cell position = noCell;  // where the walk stands when it ends
  std::size_t move = 0;    // the character that ended it, counted from 1; all of them when the moves ran out
};

// What a character does to a position: the change of row and column, and
// whether it is a move at all.
struct MoveStep {
  std::int8_t row = 0;
  std::int8_t column = 0;
  bool move = false;
};

// Indexed by the character's byte. A table rather than a switch: a switch
// on random letters compiled as a jump table (clang's way) mispredicts most
// steps of a walk.
struct MoveSteps {
  MoveStep step[256];
  constexpr MoveSteps() : step{} {
    step[static_cast<unsigned char>('N')] = {-1, 0, true};
    step[static_cast<unsigned char>('S')] = {1, 0, true};
    step[static_cast<unsigned char>('E')] = {0, 1, true};
    step[static_cast<unsigned char>('W')] = {0, -1, true};
  }
};
inline constexpr MoveSteps moveSteps{};

// Where a move letter leads from `at`; false for a character that is not a move.
inline bool moveTarget(Cell at, char letter, Cell& target) {
  const MoveStep& step = moveSteps.step[static_cast<unsigned char>(letter)];
  target = {at.first + step.row, at.second + step.column};
  return step.move;
}

// Walks `count` characters from `start`: a move into a wall, or past the
// grid, is skipped; entering any "+" ends the walk there; a character that is
// not a move ends it where it stands.
// The position is a local, the result made only at the end: compilers then
// keep it in registers rather than store it into the result at every step.
inline WalkEnd walkByRule(const Maze& maze, Cell start, const char* moves, std::size_t count) {
  Cell position = start;
  std::size_t run = maze.runNear(start.first);
  for (std::size_t i = 0; i < count; ++i) {
    Cell target;
    if (!moveTarget(position, moves[i], target)) return {WalkEnd::Why::notAMove, position, i + 1};
    if (!maze.insideGrid(target.first, target.second)) continue;
    const std::uint64_t at = maze.cellIndexNear(target.first, target.second, run);
    if (at == noIndex || !testBit(maze.openBits, at)) continue;
    position = target;
    if (testBit(maze.plusBits, at)) return {WalkEnd::Why::enteredPlus, position, i + 1};
  }
  return {WalkEnd::Why::movesRanOut, position, count};
}

// True when the walk from `start` ends on the designated exit.
inline bool walkEndsOnExit(const Maze& maze, Cell start, const char* moves, std::size_t count) {
  const WalkEnd end = walkByRule(maze, start, moves, count);
  return end.why == WalkEnd::Why::enteredPlus && end.position == maze.exitCell;
}
//---- end of header: blindwalk/walk_rule.h ----

bool everyWalkEndsOnExitOneByOne(const Maze& maze, const std::string& moves) { return firstFailingStartOneByOne(maze, moves) == noCell; }

Cell firstFailingStartOneByOne(const Maze& maze, const std::string& moves) {
  // Free cells exist only where a row token holds them, inside the columns;
  // their bits come in row-major order.
  for (std::size_t w = 0; w < maze.startBits.size(); ++w) {
    for (Word bits = maze.startBits[w]; bits != 0; bits &= bits - 1) {
      const Cell start = maze.cellOfIndex(w * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
      if (!walkEndsOnExit(maze, start, moves.data(), moves.size())) return start;
    }
  }
  return noCell;
}

//==== source: blindwalk/layout.cpp ====


#include <algorithm>
#include <new>

namespace {

void setLayoutBit(std::vector<Word>& bits, std::uint64_t i) { bits[i >> 6] |= Word{1} << (i & 63); }

// Bits [from, to) of a word, either end clamped to 0..64.
Word bitSpan(std::int64_t from, std::int64_t to) {
  from = std::clamp<std::int64_t>(from, 0, 64);
  to = std::clamp<std::int64_t>(to, 0, 64);
  if (from >= to) return 0;
  const Word below = to == 64 ? ~Word{0} : (Word{1} << to) - 1;
  return below & ~((Word{1} << from) - 1);
}

// One past the last open cell in [from, to), or `from` when there is none;
// a word at a time, from the end, since rows can be long walls.
std::uint64_t endOfLastOpen(const Maze& maze, std::uint64_t from, std::uint64_t to) {
  while (to > from) {
    const std::uint64_t i = to - 1;
    const unsigned bit = static_cast<unsigned>(i & 63);
    const std::uint64_t wordStart = i - bit;
    Word word = maze.openBits[static_cast<std::size_t>(i >> 6)] & (~Word{0} >> (63 - bit));
    if (wordStart < from) word &= ~Word{0} << (from - wordStart);
    if (word != 0) return wordStart + 64 - static_cast<std::uint64_t>(__builtin_clzll(word));
    to = wordStart;
  }
  return from;
}

// How far the open cells reach: every cell of a row from this column on is
// a wall or missing, so the layout need not hold it. Only rows of different
// lengths are looked at (a walk does not change how far equal rows reach).
std::int32_t openWidth(const Maze& maze) {
  std::int32_t widest = 0;
  for (const RowRun& run : maze.rowRuns) widest = std::max(widest, run.length);
  if (maze.rowRuns.size() <= 1) return widest;
  std::int32_t reach = 0;
  for (std::size_t k = 0; k < maze.rowRuns.size() && reach < widest; ++k) {
    const RowRun& run = maze.rowRuns[k];
    const std::int32_t runEnd = k + 1 < maze.rowRuns.size() ? maze.rowRuns[k + 1].firstRow : maze.storedRows;
    const auto length = static_cast<std::uint64_t>(run.length);
    for (std::int32_t r = run.firstRow; r < runEnd && reach < run.length; ++r) {
      const std::uint64_t base = run.firstCell + static_cast<std::uint64_t>(r - run.firstRow) * length;
      // From the row's end back to the last open cell beyond what is reached already.
      const std::uint64_t from = base + static_cast<std::uint64_t>(reach);
      const std::uint64_t end = endOfLastOpen(maze, from, base + length);
      if (end > from) reach = static_cast<std::int32_t>(end - base);
    }
  }
  return reach;
}

bool insideBox(const GridBox& box, Cell cell) {
  return box.r0 <= cell.first && cell.first < box.r1 && box.c0 <= cell.second && cell.second < box.c1;
}

// Finds the words of the layout that hold a "+", from the stored cells, as
// long as there are few of them.
void listPlusWords(const Maze& maze, Layout& layout) {
  layout.plusWords.clear();
  layout.fewPlusWords = true;
  // Only the words of the box's rows can hold one of its cells.
  const auto firstWord = static_cast<std::size_t>(firstCellOfRow(maze, std::max(0, layout.box.r0)) >> 6);
  const auto endWord = std::min(maze.plusBits.size(), static_cast<std::size_t>((firstCellOfRow(maze, layout.box.r1) + 63) >> 6));
  for (std::size_t w = firstWord; w < endWord; ++w) {
    for (Word bits = maze.plusBits[w]; bits != 0; bits &= bits - 1) {
      const Cell cell = maze.cellOfIndex(static_cast<std::uint64_t>(w) * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
      if (!insideBox(layout.box, cell)) continue;
      const std::uint64_t bit = layout.bitOfCell(cell.first, cell.second);
      const std::size_t word = static_cast<std::size_t>(bit >> 6);
      auto at = std::lower_bound(layout.plusWords.begin(), layout.plusWords.end(), word,
                                 [](const Layout::PlusWord& p, std::size_t k) { return p.word < k; });
      if (at == layout.plusWords.end() || at->word != word) {
        if (layout.plusWords.size() == maxListedPlusWords) {
          layout.plusWords.clear();
          layout.fewPlusWords = false;
          return;
        }
        at = layout.plusWords.insert(at, Layout::PlusWord{word, 0});
      }
      at->cells |= Word{1} << (bit & 63);
    }
  }
}

// Lines along the long side of the box.
void planShape(Layout& layout) {
  const auto height = static_cast<std::uint64_t>(std::max(0, layout.box.r1 - layout.box.r0));
  const auto width = static_cast<std::uint64_t>(std::max(0, layout.box.c1 - layout.box.c0));
  const std::uint64_t asRows = height * ((width + 63) / 64 + 1);
  const std::uint64_t asColumns = width * ((height + 63) / 64 + 1);
  layout.transposed = asColumns < asRows;
  layout.lines = static_cast<std::size_t>(layout.transposed ? width : height);
  layout.lineCells = static_cast<std::size_t>(layout.transposed ? height : width);
  layout.stride = (layout.lineCells + 63) / 64 + 1;
  layout.firstWord = layout.stride;
  layout.endWord = layout.firstWord + layout.lines * layout.stride;
}

}  // namespace

std::uint64_t firstCellOfRow(const Maze& maze, std::int32_t r) {
  if (r >= maze.storedRows) return maze.storedCells;
  const RowRun& run = maze.runOfRow(r);
  return run.firstCell + static_cast<std::uint64_t>(r - run.firstRow) * static_cast<std::uint64_t>(run.length);
}

std::uint64_t Layout::bitOfCell(std::int32_t r, std::int32_t c) const {
  const auto row = static_cast<std::size_t>(r - box.r0);
  const auto column = static_cast<std::size_t>(c - box.c0);
  const std::size_t line = transposed ? column : row;
  const std::size_t pos = transposed ? row : column;
  return static_cast<std::uint64_t>(firstWord + line * stride) * 64 + pos;
}

Cell Layout::cellOfBit(std::uint64_t bit) const {
  const std::uint64_t fromFirst = bit - static_cast<std::uint64_t>(firstWord) * 64;
  const auto line = static_cast<std::int32_t>(fromFirst / (stride * 64));
  const auto pos = static_cast<std::int32_t>(fromFirst % (stride * 64));
  return transposed ? Cell{box.r0 + pos, box.c0 + line} : Cell{box.r0 + line, box.c0 + pos};
}

void planLayout(const Maze& maze, Layout& layout) {
  layout.box = GridBox{0, maze.storedRows, 0, openWidth(maze), 0, maze.storedRows};
  planShape(layout);
}

void planBoxLayout(Layout& layout, const GridBox& box) {
  layout.box = box;
  planShape(layout);
}

std::uint64_t layoutBytes(const Layout& layout, bool fewPlusWords) {
  // The open cells and the walks with a zero line on either side; the "+"
  // cells, without, only when they are not listed.
  const std::uint64_t lineWords = static_cast<std::uint64_t>(layout.lines) * layout.stride;
  return ((fewPlusWords ? 2 : 3) * lineWords + 4 * layout.stride + 2 * layoutSlackWords) * sizeof(Word);
}

std::uint64_t layoutMemoryAllowed(const Maze& maze) { return maze.storedCells / 8 * 5 + memorySlackBytes; }

bool layoutFitsMemory(const Maze& maze, Layout& layout) {
  listPlusWords(maze, layout);
  return layoutBytes(layout, layout.fewPlusWords) <= layoutMemoryAllowed(maze);
}

bool buildLayout(const Maze& maze, Layout& layout) {
  const std::size_t total = layout.words();
  const std::size_t first = layout.firstWord;
  try {
    layout.open.assign(total + layoutSlackWords, 0);
    layout.walks.assign(total + layoutSlackWords, 0);
    if (!layout.fewPlusWords) layout.plusCells.assign(layout.endWord - first, 0);
  } catch (const std::bad_alloc&) {
    layout.open = {};
    layout.plusCells = {};
    layout.walks = {};
    return false;
  }
  layout.wayOfLetter.fill(noWay);
  layout.wayOfLetter['N'] = layout.transposed ? alongBack : acrossBack;
  layout.wayOfLetter['S'] = layout.transposed ? alongForward : acrossForward;
  layout.wayOfLetter['W'] = layout.transposed ? acrossBack : alongBack;
  layout.wayOfLetter['E'] = layout.transposed ? acrossForward : alongForward;
  // One pass from the stored cells of the box to the lines: open, "+", and
  // the starts of its band as the walks under way at time 0.
  const GridBox& box = layout.box;
  const std::uint64_t firstPlusBit = static_cast<std::uint64_t>(first) * 64;
  const std::int32_t firstRun = box.r0 < maze.storedRows ? static_cast<std::int32_t>(&maze.runOfRow(box.r0) - maze.rowRuns.data()) : 0;
  for (std::size_t k = static_cast<std::size_t>(firstRun); k < maze.rowRuns.size() && maze.rowRuns[k].firstRow < box.r1; ++k) {
    const RowRun& run = maze.rowRuns[k];
    const std::int32_t runEnd = std::min(k + 1 < maze.rowRuns.size() ? maze.rowRuns[k + 1].firstRow : maze.storedRows, box.r1);
    const auto length = static_cast<std::uint64_t>(run.length);
    const auto c0 = static_cast<std::uint64_t>(box.c0);
    const std::uint64_t end = std::min(length, static_cast<std::uint64_t>(box.c1));
    for (std::int32_t r = std::max(run.firstRow, box.r0); r < runEnd; ++r) {
      const std::uint64_t base = run.firstCell + static_cast<std::uint64_t>(r - run.firstRow) * length;
      const bool starts = box.startRow0 <= r && r < box.startRow1;
      for (std::uint64_t c = c0; c < end; c += 64) {
        const unsigned count = static_cast<unsigned>(std::min<std::uint64_t>(64, end - c));
        const Word keep = count == 64 ? ~Word{0} : (Word{1} << count) - 1;
        const Word o = storedCellsFrom(maze.openBits, base + c) & keep;
        const Word p = storedCellsFrom(maze.plusBits, base + c) & keep;
        const auto column = static_cast<std::int64_t>(c);
        const Word s = starts ? storedCellsFrom(maze.startBits, base + c) & keep &
                                    bitSpan(box.startColumn0 - column, std::int64_t{box.startColumn1} - column)
                              : 0;
        if (!layout.transposed) {
          const std::size_t w = static_cast<std::size_t>(layout.bitOfCell(r, static_cast<std::int32_t>(c)) >> 6);
          layout.open[w] = o;
          if (!layout.fewPlusWords) layout.plusCells[w - first] = p;
          layout.walks[w] = s;
          continue;
        }
        // A line per column: each cell goes to its own word.
        for (Word bits = o; bits != 0; bits &= bits - 1) {
          const unsigned j = static_cast<unsigned>(__builtin_ctzll(bits));
          const std::uint64_t at = layout.bitOfCell(r, static_cast<std::int32_t>(c + j));
          setLayoutBit(layout.open, at);
          if (((p >> j) & 1) && !layout.fewPlusWords) setLayoutBit(layout.plusCells, at - firstPlusBit);
          if ((s >> j) & 1) setLayoutBit(layout.walks, at);
        }
      }
    }
  }
  layout.exitBit = noIndex;
  if (maze.insideGrid(maze.exitCell.first, maze.exitCell.second) && insideBox(box, maze.exitCell) &&
      maze.cellIndex(maze.exitCell.first, maze.exitCell.second) != noIndex) {
    layout.exitBit = layout.bitOfCell(maze.exitCell.first, maze.exitCell.second);
  }
  return true;
}

//==== source: blindwalk/move_kernels.cpp ====
//---- header: blindwalk/move_kernels.h ----
// The moves of the all-at-once walk over the layout's words, and the choice
// between the plain x86-64 loops and the AVX2 ones.


#include <cstddef>

// One move of every walk in `lineCount` lines from word `base` on, `width`
// words each, lines `stride` words apart: `walks` is rewritten in place,
// `open` is read. A walk stays where the cell it would enter is not open.
using MoveKernel = void (*)(Word* walks, const Word* open, std::size_t stride, std::size_t base,
                            std::size_t lineCount, std::size_t width);

// The kernel of `way` (not noWay) on the path in use.
MoveKernel moveKernel(Way way);

// Two moves in one pass over a box: with the second across the lines the
// pass goes down the lines a strip of a few words at a time, with both along
// the lines it goes along each line; the first move's result stays in
// registers for the second, and each word of the walks is read and written
// once for both. Between the two moves the walks that entered a "+" end, as
// after a single move.
struct MovePair {
  Word* walks;
  const Word* open;
  std::size_t stride;
  std::size_t firstWord;
  std::size_t l0, l1;  // the box rewritten, grown by both moves: lines [l0, l1)...
  std::size_t w0, w1;  // ...and the words [w0, w1) of each, counted from the line's first
  std::size_t s0, s1;  // the kernel's own use: of the lines it reads, those it rewrites
  const Layout::PlusWord* plus;  // every "+" word, ascending (the layout lists them)
  const Layout::PlusWord* plusEnd;
  std::size_t exitWord;
  Word exitMask;  // the exit's bit in exitWord, or 0
};

// False when a walk entered a "+" other than the exit after the first move
// (the walks are then left half moved).
using PairKernel = bool (*)(const MovePair& pass);

// The kernel of `first` then `second` for a box of `lines` lines on the path
// in use; null where there is none (a move across then one along, the plain
// path, a second move across on too few lines, or two moves across opposite
// ways on very many lines), and the moves go one at a time.
//
// A box of many lines is taken in bands of at most this many lines: the pass
// goes down a strip's lines before the next strip, which reads the other half
// of the same cache lines. Over a band of 64 lines a strip touches 8 KiB of
// walks and open cells, which are still in the L1 cache for the next strip;
// measured on rooms of 1000 to 4000 lines, 64 beat 128 to 1024.
inline constexpr std::size_t defaultPairBandLines = 64;
// The band height the pass takes; tests make it smaller, so that small
// boxes cross band edges.
inline std::size_t pairBandLines = defaultPairBandLines;
PairKernel pairKernel(Way first, Way second, std::size_t lines);
//---- end of header: blindwalk/move_kernels.h ----


#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>

namespace {

// The single-move bodies are written once and compiled three times, for
// plain x86-64, with AVX2 and with AVX-512 enabled. Their vector speed comes
// only from the compiler vectorising the inner loop of each body (four or
// eight words per instruction); nothing here is written with vector
// intrinsics. The pair pass further down is written once for strips of four
// words (AVX2) and eight (AVX-512), and has no plain build.
#define MOVE_BODY static inline __attribute__((always_inline)) void

// The forward moves read words below the one they rewrite, so words go from
// the last to the first. A loop that counts down is vectorised with lane
// reversals; blocks of this many words, each read whole before any of it is
// stored and indexed forward inside, taken from the last block down, make
// plain vectors instead.
constexpr std::size_t blockWords = 8;

// Bit i + 1 of a line is the cell after bit i, so walks move forward by a
// left shift, word k taking the top bit of word k - 1. Words are rewritten
// from the last to the first, so word k - 1 is still the old one.
inline Word alongForwardWord(const Word* w, const Word* o, std::size_t k) {
  // The walks one cell further on: bit j is the walk that stood on bit j - 1.
  const Word arrive = (w[k] << 1) | (w[k - 1] >> 63);
  // Bit j: the cell after bit j is open, so the walk on bit j leaves it.
  const Word openAhead = (o[k] >> 1) | (o[k + 1] << 63);
  // Walks that cannot leave stay; arriving walks land on open cells only.
  return (w[k] & ~openAhead) | (arrive & o[k]);
}

MOVE_BODY alongForwardBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                           std::size_t width) {
  for (std::size_t i = 0; i < lineCount; ++i) {
    const std::size_t a = base + i * s;
    std::size_t k = a + width;
    for (; k - a >= blockWords; k -= blockWords) {
      const std::size_t b = k - blockWords;
      Word moved[blockWords];
      for (std::size_t j = 0; j < blockWords; ++j) moved[j] = alongForwardWord(w, o, b + j);
      for (std::size_t j = 0; j < blockWords; ++j) w[b + j] = moved[j];
    }
    while (k-- > a) w[k] = alongForwardWord(w, o, k);
  }
}

// The mirror image: walks move back by a right shift, words rewritten first to last.
MOVE_BODY alongBackBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                        std::size_t width) {
  for (std::size_t i = 0; i < lineCount; ++i) {
    const std::size_t a = base + i * s;
    for (std::size_t k = a; k < a + width; ++k) {
      // The walks one cell back: bit j is the walk that stood on bit j + 1.
      const Word arrive = (w[k] >> 1) | (w[k + 1] << 63);
      // Bit j: the cell before bit j is open.
      const Word openAhead = (o[k] << 1) | (o[k - 1] >> 63);
      w[k] = (w[k] & ~openAhead) | (arrive & o[k]);
    }
  }
}

// Across lines a cell's neighbour is the same bit one line (s words) away:
// the walks of word k - s arrive on the open cells of word k, and the walks
// of word k whose cell in the next line is open leave. Lines are rewritten
// from the last, so line k - s is still the old one.
// (A run of whole lines comes as one line, so words go from the last too.)
inline Word acrossForwardWord(const Word* w, const Word* o, std::size_t s, std::size_t k) {
  return (w[k] & ~o[k + s]) | (w[k - s] & o[k]);
}

MOVE_BODY acrossForwardBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                            std::size_t width) {
  for (std::size_t i = lineCount; i-- > 0;) {
    const std::size_t a = base + i * s;
    std::size_t k = a + width;
    for (; k - a >= blockWords; k -= blockWords) {
      const std::size_t b = k - blockWords;
      Word moved[blockWords];
      for (std::size_t j = 0; j < blockWords; ++j) moved[j] = acrossForwardWord(w, o, s, b + j);
      for (std::size_t j = 0; j < blockWords; ++j) w[b + j] = moved[j];
    }
    while (k-- > a) w[k] = acrossForwardWord(w, o, s, k);
  }
}

// The mirror image toward the previous line, lines rewritten from the first.
// In blocks too: a word-by-word loop that reads a line ahead of its store
// is vectorised by GCC behind a run-time overlap test, by clang not at all.
inline Word acrossBackWord(const Word* w, const Word* o, std::size_t s, std::size_t k) {
  return (w[k] & ~o[k - s]) | (w[k + s] & o[k]);
}

MOVE_BODY acrossBackBody(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t lineCount,
                         std::size_t width) {
  for (std::size_t i = 0; i < lineCount; ++i) {
    const std::size_t a = base + i * s;
    const std::size_t end = a + width;
    std::size_t k = a;
    for (; end - k >= blockWords; k += blockWords) {
      Word moved[blockWords];
      for (std::size_t j = 0; j < blockWords; ++j) moved[j] = acrossBackWord(w, o, s, k + j);
      for (std::size_t j = 0; j < blockWords; ++j) w[k + j] = moved[j];
    }
    for (; k < end; ++k) w[k] = acrossBackWord(w, o, s, k);
  }
}

// The pair pass works on strips of W words, one vector: four for AVX2,
// eight for AVX-512, written as GCC and clang vectors (GCC builds poor
// vectors from word-by-word loops here). Each width is its own typedef, so
// that its alignment of one word stays with it through the templates.
template <std::size_t W>
struct StripOf;
template <>
struct StripOf<4> {
  typedef Word type __attribute__((vector_size(32), aligned(8), may_alias));
};
template <>
struct StripOf<8> {
  typedef Word type __attribute__((vector_size(64), aligned(8), may_alias));
};
template <std::size_t W>
using Strip = typename StripOf<W>::type;

template <std::size_t W>
inline void loadStrip(Strip<W>& v, const Word* at) {
  v = *reinterpret_cast<const Strip<W>*>(at);
}
template <std::size_t W>
inline void storeStrip(Word* at, const Strip<W>& v) {
  *reinterpret_cast<Strip<W>*>(at) = v;
}

// A strip's word picked at run time, to be rewritten, goes through an array
// of words: otherwise the compiler keeps the vector in a stack slot aligned
// to its whole width, which the Windows stack and the sanitizers' frames do
// not give 64-byte vectors. (Words only read, for a strip's last words, are
// taken from the vector: that measured faster with clang.)
template <std::size_t W>
struct StripWords {
  Word word[W];
  explicit StripWords(const Strip<W>& v) { storeStrip<W>(word, v); }
};

// A "+" word inside the box of a pair pass, by line and word of the line.
struct PlusInBox {
  std::size_t line;
  std::size_t column;
  Word cells;
  Word allowed;  // the exit's bit, where this word holds it
};

// Ends the walks of strip `x` (line `line`, first word `c`) that entered a
// "+"; `next` goes through the "+" words in the order the lines are taken.
// False when a walk entered a "+" other than the exit. Inlined, so that `x`
// stays a value: left as a call, the address sanitizer's frames held it at
// a 32-byte boundary and the compiler stored it there with a move that
// needs 64.
template <std::size_t W>
static inline __attribute__((always_inline)) bool endStripOnPlus(Strip<W>& x, std::size_t line, std::size_t c, const PlusInBox*& next,
                           const PlusInBox* end) {
  bool noOtherPlus = true;
  for (; next != end && next->line == line; ++next) {
    if (next->column < c || next->column >= c + W) continue;
    StripWords<W> lanes(x);
    const std::size_t j = next->column - c;
    const Word entered = lanes.word[j] & next->cells;
    if (entered & ~next->allowed) noOtherPlus = false;
    lanes.word[j] &= ~entered;
    loadStrip<W>(x, lanes.word);
  }
  return noOtherPlus;
}

// The along move of the strip of words [q, q + W), into `x`, with the open
// cells of the strip in `open`.
template <std::size_t W, Way along>
inline void alongStrip(const Word* w, const Word* o, std::size_t q, const Strip<W>& open, Strip<W>& x) {
  constexpr bool forward = along == alongForward;
  Strip<W> here, beside, openBeside;
  loadStrip<W>(here, w + q);
  loadStrip<W>(beside, forward ? w + q - 1 : w + q + 1);
  loadStrip<W>(openBeside, forward ? o + q + 1 : o + q - 1);
  // Bit i: the cell the walk on bit i moves to is open; a walk arrives on bit i.
  const Strip<W> openAhead = forward ? (open >> 1) | (openBeside << 63) : (open << 1) | (openBeside >> 63);
  const Strip<W> arrive = forward ? (here << 1) | (beside >> 63) : (here >> 1) | (beside << 63);
  x = (here & ~openAhead) | (arrive & open);
}

// The along move reads the neighbouring word on one side: strips are taken
// from that side, so it is still the old one. It reads nothing of other
// lines, so the lines go from the first whichever way the walks cross, and a
// line is rewritten once the along move has read it. Crossing back, the
// walks come from the next line: the along move runs a line ahead. The along
// move beyond the box's lines leaves no walks. A strip reaching past a
// line's zero word stores only up to it.
template <std::size_t W, Way along, Way across, bool whole, bool banded>
static inline __attribute__((always_inline)) bool pairStrip(const MovePair& p, std::size_t c, std::size_t stored,
                                                             const PlusInBox* next, const PlusInBox* plusEnd) {
  const std::size_t s = p.stride;
  const std::size_t count = p.l1 - p.l0;
  // Copies, so that the stores into the walks make the compiler read none of `p` again.
  Word* const walks = p.walks;
  const Word* const open = p.open;
  const std::size_t firstLine = p.l0;
  const std::size_t storeFrom = p.s0 - p.l0, storeCount = p.s1 - p.s0;
  std::size_t at = p.firstWord + firstLine * s + c;
  bool noOtherPlus = true;
  auto store = [&](std::size_t n, const Strip<W>& y) {
    if (banded && n - storeFrom >= storeCount) return;
    if constexpr (whole) {
      storeStrip<W>(walks + at, y);
    } else {
      for (std::size_t j = 0; j < stored; ++j) walks[at + j] = y[j];
    }
  };
  if constexpr (across == acrossForward) {
    // The along move's walks on the line before; the open cells of this line.
    Strip<W> xBefore{}, oHere;
    loadStrip<W>(oHere, open + at);
    for (std::size_t n = 0; n < count; ++n) {
      Strip<W> x, oAfter;
      loadStrip<W>(oAfter, open + at + s);
      alongStrip<W, along>(walks, open, at, oHere, x);
      if (next != plusEnd) noOtherPlus &= endStripOnPlus<W>(x, firstLine + n, c, next, plusEnd);
      // Walks that cannot cross stay; walks from the line before land on open cells.
      store(n, (x & ~oAfter) | (xBefore & oHere));
      xBefore = x;
      oHere = oAfter;
      at += s;
    }
  } else {
    // The along move's walks on this line and on the next; the open cells
    // of the line before, of this line and of the next.
    Strip<W> x, xNext, oBefore, oHere, oNext;
    loadStrip<W>(oHere, open + at);
    loadStrip<W>(oBefore, open + at - s);
    alongStrip<W, along>(walks, open, at, oHere, x);
    noOtherPlus &= endStripOnPlus<W>(x, firstLine, c, next, plusEnd);
    // The last line has no next one: it goes after the loop, so that the
    // loop itself tests nothing but its count.
    for (std::size_t n = 0; n + 1 < count; ++n) {
      const std::size_t after = at + s;
      loadStrip<W>(oNext, open + after);
      alongStrip<W, along>(walks, open, after, oNext, xNext);
      if (next != plusEnd) noOtherPlus &= endStripOnPlus<W>(xNext, firstLine + n + 1, c, next, plusEnd);
      // Walks that cannot cross stay; walks from the next line land on open cells.
      store(n, (x & ~oBefore) | (xNext & oHere));
      x = xNext;
      oBefore = oHere;
      oHere = oNext;
      at = after;
    }
    if (count > 0) store(count - 1, x & ~oBefore);
  }
  return noOtherPlus;
}

// The move across of a strip into `x`, from the walks of the lines before, on
// and after it and their open cells.
template <std::size_t W, Way across>
inline void acrossStrip(const Strip<W>& wBefore, const Strip<W>& wHere, const Strip<W>& wAfter,
                        const Strip<W>& oBefore, const Strip<W>& oHere, const Strip<W>& oAfter, Strip<W>& x) {
  if constexpr (across == acrossForward) {
    x = (wHere & ~oAfter) | (wBefore & oHere);
  } else {
    x = (wHere & ~oBefore) | (wAfter & oHere);
  }
}

// Two moves across, down the lines: the first runs a line ahead of the
// second, from walks read before the line they lie on is rewritten. Walks
// beyond the box's lines are none, and are not read.
template <std::size_t W, Way first, Way second, bool whole, bool banded>
static inline __attribute__((always_inline)) bool crossStrip(const MovePair& p, std::size_t c, std::size_t stored,
                                                              const PlusInBox* next, const PlusInBox* plusEnd) {
  const std::size_t s = p.stride;
  const std::size_t count = p.l1 - p.l0;
  Word* const walks = p.walks;
  const Word* const open = p.open;
  const std::size_t storeFrom = p.s0 - p.l0, storeCount = p.s1 - p.s0;
  std::size_t at = p.firstWord + p.l0 * s + c;
  bool noOtherPlus = true;
  // Walks and open cells of the lines before, on and after this one; the
  // first move's walks on the line before, this line and the next.
  Strip<W> wBefore{}, wHere, wAfter{}, oBefore, oHere, oAfter;
  loadStrip<W>(wHere, walks + at);
  if (count > 1) loadStrip<W>(wAfter, walks + at + s);
  loadStrip<W>(oBefore, open + at - s);
  loadStrip<W>(oHere, open + at);
  loadStrip<W>(oAfter, open + at + s);
  Strip<W> xBefore{}, x, xNext;
  acrossStrip<W, first>(wBefore, wHere, wAfter, oBefore, oHere, oAfter, x);
  noOtherPlus &= endStripOnPlus<W>(x, p.l0, c, next, plusEnd);
  for (std::size_t n = 0; n < count; ++n) {
    Strip<W> wBeyond{}, oBeyond{};
    if (n + 1 < count) {
      if (n + 2 < count) loadStrip<W>(wBeyond, walks + at + 2 * s);
      loadStrip<W>(oBeyond, open + at + 2 * s);
      acrossStrip<W, first>(wHere, wAfter, wBeyond, oHere, oAfter, oBeyond, xNext);
      if (next != plusEnd) noOtherPlus &= endStripOnPlus<W>(xNext, p.l0 + n + 1, c, next, plusEnd);
    } else {
      xNext = Strip<W>{};
    }
    if (!banded || n - storeFrom < storeCount) {
      Strip<W> y;
      acrossStrip<W, second>(xBefore, x, xNext, oBefore, oHere, oAfter, y);
      if constexpr (whole) {
        storeStrip<W>(walks + at, y);
      } else {
        for (std::size_t j = 0; j < stored; ++j) walks[at + j] = y[j];
      }
    }
    xBefore = x;
    x = xNext;
    wHere = wAfter;
    wAfter = wBeyond;
    oBefore = oHere;
    oHere = oAfter;
    oAfter = oBeyond;
    at += s;
  }
  return noOtherPlus;
}

// The strips of a box, or of a band of it: `banded` where only some of the
// lines read are rewritten.
template <std::size_t W, Way first, Way second, bool banded>
static inline __attribute__((always_inline)) bool pairStrips(const MovePair& p, const PlusInBox* plus,
                                                              const PlusInBox* plusEnd) {
  const std::size_t s = p.stride;
  const std::size_t strips = (p.w1 - p.w0 + W - 1) / W;
  bool noOtherPlus = true;
  for (std::size_t i = 0; i < strips; ++i) {
    const std::size_t c = p.w0 + (first == alongForward ? strips - 1 - i : i) * W;
    const bool whole = c + W <= s;
    const std::size_t stored = whole ? W : s - c;
    if constexpr (first == alongForward || first == alongBack) {
      noOtherPlus &= whole ? pairStrip<W, first, second, true, banded>(p, c, stored, plus, plusEnd)
                           : pairStrip<W, first, second, false, banded>(p, c, stored, plus, plusEnd);
    } else {
      noOtherPlus &= whole ? crossStrip<W, first, second, true, banded>(p, c, stored, plus, plusEnd)
                           : crossStrip<W, first, second, false, banded>(p, c, stored, plus, plusEnd);
    }
  }
  return noOtherPlus;
}

// The lines of other bands a band's pass reads: the walks of the lines the
// moves bring into it. A move across forward reads the line before, so bands
// go from the last and each reads lines not yet rewritten; across back, the
// other way round. Two moves across opposite ways read both sides, and such
// a pair is never split.
template <Way first, Way second>
constexpr std::size_t linesReadBefore = first == acrossBack ? 0 : second == acrossForward ? (first == acrossForward ? 2 : 1) : 0;
template <Way first, Way second>
constexpr std::size_t linesReadAfter = first == acrossForward ? 0 : second == acrossBack ? (first == acrossBack ? 2 : 1) : 0;

template <std::size_t W, Way first, Way second>
static inline __attribute__((always_inline)) bool pairBody(const MovePair& box) {
  const std::size_t s = box.stride;
  PlusInBox plus[maxListedPlusWords];
  std::size_t plusCount = 0;
  for (const Layout::PlusWord* at = box.plus; at != box.plusEnd && plusCount < maxListedPlusWords; ++at) {
    const std::size_t line = (at->word - box.firstWord) / s;
    const std::size_t column = (at->word - box.firstWord) % s;
    if (line < box.l0 || line >= box.l1 || column < box.w0 || column >= box.w1) continue;
    plus[plusCount++] = {line, column, at->cells, at->word == box.exitWord ? box.exitMask : 0};
  }
  constexpr std::size_t before = linesReadBefore<first, second>;
  constexpr std::size_t after = linesReadAfter<first, second>;
  const std::size_t lines = box.l1 - box.l0;
  if (before + after == 0 || lines <= pairBandLines) return pairStrips<W, first, second, false>(box, plus, plus + plusCount);
  // Bands of equal height, so that a box just over the height makes two
  // halves rather than a band of a line or two.
  const std::size_t bands = (lines + pairBandLines - 1) / pairBandLines;
  bool noOtherPlus = true;
  for (std::size_t b = 0; b < bands; ++b) {
    const std::size_t band = before != 0 ? bands - 1 - b : b;
    MovePair p = box;
    p.s0 = box.l0 + lines * band / bands;
    p.s1 = box.l0 + lines * (band + 1) / bands;
    p.l0 = p.s0 - std::min(before, p.s0 - box.l0);
    p.l1 = std::min(box.l1, p.s1 + after);
    const PlusInBox* bandPlus = plus;
    while (bandPlus != plus + plusCount && bandPlus->line < p.l0) ++bandPlus;
    noOtherPlus &= pairStrips<W, first, second, true>(p, bandPlus, plus + plusCount);
  }
  return noOtherPlus;
}

// ---- Two moves along the lines ----------------------------------------------------
//
// A word's walks after both moves depend on the first move's walks one word
// towards where the second move's walks come from: the strips go from that
// side, and that strip's first move is carried over in registers. Where the
// first move's walks come from the same side, that strip's walks before the
// pass are carried over too, since it is already rewritten. Lines hold no
// walks in their zero word and no walk crosses it: a box of nearly whole
// lines goes as one run of words, as single moves do.

// The along move of registers: `here` moved `along`, `beside` the strip one
// word on the side the walks come from, `openBeside` the open cells of the
// strip one word on the side they go to.
template <std::size_t W, Way along>
inline void alongOfStrips(const Strip<W>& here, const Strip<W>& beside, const Strip<W>& open,
                          const Strip<W>& openBeside, Strip<W>& x) {
  if constexpr (along == alongForward) {
    x = (here & ~((open >> 1) | (openBeside << 63))) | (((here << 1) | (beside >> 63)) & open);
  } else {
    x = (here & ~((open << 1) | (openBeside >> 63))) | (((here >> 1) | (beside << 63)) & open);
  }
}

// The strip one word below `here`, its first word from `below`; and one above.
template <std::size_t W>
inline void wordBelow(const Strip<W>& below, const Strip<W>& here, Strip<W>& out) {
  if constexpr (W == 4) {
    out = Strip<W>{below[3], here[0], here[1], here[2]};
  } else {
    out = Strip<W>{below[7], here[0], here[1], here[2], here[3], here[4], here[5], here[6]};
  }
}
template <std::size_t W>
inline void wordAbove(const Strip<W>& here, const Strip<W>& above, Strip<W>& out) {
  if constexpr (W == 4) {
    out = Strip<W>{here[1], here[2], here[3], above[0]};
  } else {
    out = Strip<W>{here[1], here[2], here[3], here[4], here[5], here[6], here[7], above[0]};
  }
}

// A "+" word of an along pass, by its index among the layout's words.
struct PlusAlong {
  std::size_t word;
  Word cells;
  Word allowed;
};

// Ends the walks of `*x`, the strip from word `at` on, that entered the "+"
// of `plus`. False when one entered a "+" other than the exit.
[[gnu::noinline, gnu::cold]] bool endAlongOnPlus(Word* x, std::size_t at, const PlusAlong& plus) {
  const Word entered = x[plus.word - at] & plus.cells;
  x[plus.word - at] &= ~entered;
  return (entered & ~plus.allowed) == 0;
}

// Both moves over the run of words [from, from + count); `plus` lists the
// "+" words of the run, ascending.
template <std::size_t W, Way first, Way second>
static inline __attribute__((always_inline)) bool alongPairRun(Word* walks, const Word* open, std::size_t from,
                                                                std::size_t count, const PlusAlong* plus,
                                                                const PlusAlong* plusEnd) {
  constexpr bool up = second == alongForward;  // the second move's walks come from below
  constexpr std::ptrdiff_t from1 = first == alongForward ? -1 : 1;  // where the first move's walks come from
  const std::size_t end = from + count;
  bool noOtherPlus = true;
  // The strip taken before: its first move's walks, and its walks before the
  // pass; none beyond the run (the words there hold no walks that move in).
  Strip<W> xBefore{}, wBefore{};
  // The next "+" word the strips meet.
  const PlusAlong* nextPlus = up ? plus : plusEnd;
  auto step = [&](std::size_t at, auto whole) __attribute__((always_inline)) {
    Strip<W> wHere, wFrom, oHere, oTo;
    loadStrip<W>(wHere, walks + at);
    if constexpr (first == second) {
      if (up) {
        wordBelow<W>(wBefore, wHere, wFrom);
      } else {
        wordAbove<W>(wHere, wBefore, wFrom);
      }
      wBefore = wHere;
    } else {
      loadStrip<W>(wFrom, walks + at + from1);
    }
    loadStrip<W>(oHere, open + at);
    loadStrip<W>(oTo, open + at - from1);
    Strip<W> x;
    alongOfStrips<W, first>(wHere, wFrom, oHere, oTo, x);
    if (up ? nextPlus != plusEnd && nextPlus->word < at + W : nextPlus != plus && (nextPlus - 1)->word >= at) {
      Word lanes[W];
      storeStrip<W>(lanes, x);
      if constexpr (up) {
        for (; nextPlus != plusEnd && nextPlus->word < at + W; ++nextPlus) {
          if (nextPlus->word >= at) noOtherPlus &= endAlongOnPlus(lanes, at, *nextPlus);
        }
      } else {
        for (; nextPlus != plus && (nextPlus - 1)->word >= at; --nextPlus) {
          if ((nextPlus - 1)->word < at + W) noOtherPlus &= endAlongOnPlus(lanes, at, *(nextPlus - 1));
        }
      }
      loadStrip<W>(x, lanes);
    }
    // The first move's walks one word towards where the second's come from,
    // and the open cells one word the other way.
    Strip<W> beside, oAway;
    if (up) {
      wordBelow<W>(xBefore, x, beside);
    } else {
      wordAbove<W>(x, xBefore, beside);
    }
    if constexpr (second == first) {
      oAway = oTo;
    } else {
      loadStrip<W>(oAway, open + at + from1);
    }
    Strip<W> y;
    alongOfStrips<W, second>(x, beside, oHere, oAway, y);
    if constexpr (decltype(whole)::value) {
      storeStrip<W>(walks + at, y);
    } else {
      Word lanes[W];
      storeStrip<W>(lanes, y);
      for (std::size_t j = 0; j < end - at; ++j) walks[at + j] = lanes[j];
    }
    xBefore = x;
  };
  // Whole strips, and a last one that reaches past the run: the first taken
  // going down, the last going up.
  const std::size_t wholeStrips = count / W;
  const std::size_t tail = from + wholeStrips * W;
  if (!up && tail < end) step(tail, std::false_type{});
  for (std::size_t i = 0; i < wholeStrips; ++i) step(from + (up ? i : wholeStrips - 1 - i) * W, std::true_type{});
  if (up && tail < end) step(tail, std::false_type{});
  return noOtherPlus;
}

// A box within this many words of whole lines goes as one run of words.
constexpr std::size_t runSlackWords = 2;

template <std::size_t W, Way first, Way second>
static inline __attribute__((always_inline)) bool alongPairBody(const MovePair& p) {
  const std::size_t s = p.stride;
  PlusAlong plus[maxListedPlusWords];
  std::size_t plusCount = 0;
  for (const Layout::PlusWord* at = p.plus; at != p.plusEnd && plusCount < maxListedPlusWords; ++at) {
    const std::size_t line = (at->word - p.firstWord) / s;
    const std::size_t column = (at->word - p.firstWord) % s;
    if (line < p.l0 || line >= p.l1 || column < p.w0 || column >= p.w1) continue;
    plus[plusCount++] = {at->word, at->cells, at->word == p.exitWord ? p.exitMask : 0};
  }
  const PlusAlong* const plusEnd = plus + plusCount;
  const std::size_t lineStart = p.firstWord + p.l0 * s;
  if (p.w1 - p.w0 + runSlackWords >= s - 1) {
    return alongPairRun<W, first, second>(p.walks, p.open, lineStart, (p.l1 - p.l0) * s, plus, plusEnd);
  }
  bool noOtherPlus = true;
  const PlusAlong* linePlus = plus;
  for (std::size_t l = 0; l < p.l1 - p.l0; ++l) {
    // The "+" words of this line.
    const std::size_t at = lineStart + l * s;
    while (linePlus != plusEnd && linePlus->word < at) ++linePlus;
    const PlusAlong* linePlusEnd = linePlus;
    while (linePlusEnd != plusEnd && linePlusEnd->word < at + s) ++linePlusEnd;
    noOtherPlus &= alongPairRun<W, first, second>(p.walks, p.open, at + p.w0, p.w1 - p.w0, linePlus, linePlusEnd);
  }
  return noOtherPlus;
}

// Each kernel starts a 64-byte line, so that where its loop falls against the
// processor's fetch lines no longer moves with unrelated code (an unlucky
// place cost 7% on a tall room).
#define MOVE_KERNEL_START __attribute__((aligned(64)))

// Vector code comes from the platform layer; where it has none the "AVX2" and
// "AVX-512" kernels are the plain ones and never chosen.
#define MOVE_KERNEL_AVX2 CHECKERS_AVX2_FUNCTION
#define MOVE_KERNEL_AVX512 CHECKERS_AVX512_FUNCTION

#define MOVE_KERNEL_BUILDS(name)                                                                              \
  MOVE_KERNEL_START void name##Plain(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t n, std::size_t width) { \
    name##Body(w, o, s, base, n, width);                                                                      \
  }                                                                                                           \
  MOVE_KERNEL_START MOVE_KERNEL_AVX2 void name##Avx2(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t n,      \
                                   std::size_t width) {                                                       \
    name##Body(w, o, s, base, n, width);                                                                      \
  }                                                                                                           \
  MOVE_KERNEL_START MOVE_KERNEL_AVX512 void name##Avx512(Word* w, const Word* o, std::size_t s, std::size_t base, std::size_t n,  \
                                       std::size_t width) {                                                   \
    name##Body(w, o, s, base, n, width);                                                                      \
  }

MOVE_KERNEL_BUILDS(alongForward)
MOVE_KERNEL_BUILDS(alongBack)
MOVE_KERNEL_BUILDS(acrossForward)
MOVE_KERNEL_BUILDS(acrossBack)

template <Way first, Way second>
MOVE_KERNEL_START MOVE_KERNEL_AVX2 bool pairAvx2(const MovePair& p) {
  return pairBody<4, first, second>(p);
}

template <Way first, Way second>
MOVE_KERNEL_START MOVE_KERNEL_AVX2 bool alongPairAvx2(const MovePair& p) {
  return alongPairBody<4, first, second>(p);
}

// Down the lines, a box narrower than a strip of eight words goes in strips
// of four (as AVX2 code): there the wider strips stored word by word cost
// up to 1.7x the time on rooms of 100 to 300 cells a side. Along the lines
// strips of eight pay at any width.
constexpr std::size_t minWideBoxWords = 8;

template <Way first, Way second>
MOVE_KERNEL_START MOVE_KERNEL_AVX512 bool pairAvx512(const MovePair& p) {
  if (p.w1 - p.w0 < minWideBoxWords) return pairAvx2<first, second>(p);
  return pairBody<8, first, second>(p);
}

template <Way first, Way second>
MOVE_KERNEL_START MOVE_KERNEL_AVX512 bool alongPairAvx512(const MovePair& p) {
  return alongPairBody<8, first, second>(p);
}

// Indexed [first][second == acrossBack].
constexpr PairKernel avx2Pairs[4][2] = {{pairAvx2<alongForward, acrossForward>, pairAvx2<alongForward, acrossBack>},
                                        {pairAvx2<alongBack, acrossForward>, pairAvx2<alongBack, acrossBack>},
                                        {pairAvx2<acrossForward, acrossForward>, pairAvx2<acrossForward, acrossBack>},
                                        {pairAvx2<acrossBack, acrossForward>, pairAvx2<acrossBack, acrossBack>}};
constexpr PairKernel avx512Pairs[4][2] = {
    {pairAvx512<alongForward, acrossForward>, pairAvx512<alongForward, acrossBack>},
    {pairAvx512<alongBack, acrossForward>, pairAvx512<alongBack, acrossBack>},
    {pairAvx512<acrossForward, acrossForward>, pairAvx512<acrossForward, acrossBack>},
    {pairAvx512<acrossBack, acrossForward>, pairAvx512<acrossBack, acrossBack>}};

// Indexed [first][second == alongBack].
constexpr PairKernel avx2AlongPairs[2][2] = {
    {alongPairAvx2<alongForward, alongForward>, alongPairAvx2<alongForward, alongBack>},
    {alongPairAvx2<alongBack, alongForward>, alongPairAvx2<alongBack, alongBack>}};
constexpr PairKernel avx512AlongPairs[2][2] = {
    {alongPairAvx512<alongForward, alongForward>, alongPairAvx512<alongForward, alongBack>},
    {alongPairAvx512<alongBack, alongForward>, alongPairAvx512<alongBack, alongBack>}};

constexpr std::array<MoveKernel, 4> plainKernels{alongForwardPlain, alongBackPlain, acrossForwardPlain,
                                                 acrossBackPlain};
constexpr std::array<MoveKernel, 4> avx2Kernels{alongForwardAvx2, alongBackAvx2, acrossForwardAvx2, acrossBackAvx2};
constexpr std::array<MoveKernel, 4> avx512Kernels{alongForwardAvx512, alongBackAvx512, acrossForwardAvx512,
                                                  acrossBackAvx512};

platform::Vectors movesVectors() { return blindwalkKernels.upTo(platform::Vectors::avx512); }

}  // namespace

MoveKernel moveKernel(Way way) {
  const std::size_t w = static_cast<std::size_t>(way);
  switch (movesVectors()) {
    case platform::Vectors::avx512:
      return avx512Kernels[w];
    case platform::Vectors::avx2:
      return avx2Kernels[w];
    default:
      return plainKernels[w];
  }
}

PairKernel pairKernel(Way first, Way second, std::size_t lines) {
  const platform::Vectors vectors = movesVectors();
  // On the plain path two single moves are faster.
  if (vectors < platform::Vectors::avx2 || first == noWay || second == noWay) return nullptr;
  const bool wide = vectors == platform::Vectors::avx512;
  const bool alongFirst = first == alongForward || first == alongBack;
  if (second == alongForward || second == alongBack) {
    if (!alongFirst) return nullptr;
    return (wide ? avx512AlongPairs : avx2AlongPairs)[first == alongBack][second == alongBack];
  }
  // Below this many lines a strip costs more to set up than it saves.
  constexpr std::size_t minPairLines = 8;
  if (lines < minPairLines) return nullptr;
  // Two moves across opposite ways are never split into bands: with more
  // lines than this, the lines have left the L2 cache before the next strip
  // reads the other half of them, and two single moves are faster.
  constexpr std::size_t maxUnbandedLines = 1024;
  const bool opposite = (first == acrossForward && second == acrossBack) || (first == acrossBack && second == acrossForward);
  if (opposite && lines > maxUnbandedLines) return nullptr;
  return (wide ? avx512Pairs : avx2Pairs)[static_cast<std::size_t>(first)][second == acrossBack];
}

//==== source: blindwalk/run_kernels.cpp ====
//---- header: blindwalk/run_kernels.h ----
// Many moves the same way in one pass. After k moves back along a line a
// walk from cell j stands on max(j - k, the first cell of the open cells
// below it), so cell i holds a walk after them when the walk k cells ahead
// had cells i..i+k-1 open, or when cell i - 1 is closed and some walk within
// k cells ahead had the cells in between open. Both come by doubling (spans
// of 1, 2, 4, ... cells), in about 2 log2(k) passes over the words instead
// of k; forward is the mirror image, and across the lines the same holds
// with lines for cells.
//
// A walk ends on entering a "+": the pass is given the cell just beyond each
// "+" in the way of the moves as closed, so that walks gather on the "+" and
// stay there to the end of the pass, as if they had ended there. Walks left
// on a "+" are then ended as after a single move.


#include <cstddef>

struct MoveRun {
  Word* walks;
  const Word* open;
  std::size_t from, count;  // the words rewritten, [from, from + count); the walks outside are none
  std::size_t moves;        // 1 to maxRunMoves
  const Layout::PlusWord* closed;     // cells taken as closed for the pass, ascending words
  const Layout::PlusWord* closedEnd;
  Word* scratch;  // runScratchWords words
};

// Longer runs take several passes: the pass reads this many cells past each
// word it writes, in chunks of words that fit the L2 cache.
inline constexpr std::size_t maxRunMoves = 16384;
inline constexpr std::size_t runChunkWords = 1024;
// Eight arrays of a chunk with the words it reads on either side.
inline constexpr std::size_t runScratchWords = 8 * (runChunkWords + 1 + 2 * (maxRunMoves / 64 + 1));

using RunKernel = void (*)(const MoveRun& run);

// The kernel of `way` (alongForward or alongBack) on the path in use.
RunKernel runKernel(Way way);

// The same across the lines, over a box: lines [l0, l1) of the layout
// (those the walks stand on and those they may end on), words [w0, w1) of
// each. Walks and open cells are copied into the scratch a strip of words
// of every line at a time.
struct AcrossRun {
  Word* walks;
  const Word* open;
  std::size_t stride;
  std::size_t firstWord;
  std::size_t l0, l1;
  std::size_t w0, w1;
  std::size_t moves;  // 1 to the layout's lines
  const Layout::PlusWord* closed;  // cells taken as closed for the pass
  const Layout::PlusWord* closedEnd;
  Word* scratch;  // acrossScratchWords words
};

// Eight arrays of a strip of one word or more of the box's lines and the
// line behind them, in 384 KiB: boxes of more lines than acrossRunLines go a
// move or two at a time.
inline constexpr std::size_t acrossScratchWords = 49152;
inline constexpr std::size_t acrossRunLines = acrossScratchWords / 8 - 1;

using AcrossKernel = void (*)(const AcrossRun& run);

// The kernel of `way` (acrossForward or acrossBack) on the path in use.
AcrossKernel acrossKernel(Way way);

// The shortest run worth a pass on the path in use: below it the doubling
// costs more than the moves one or two at a time (measured: even at 12 to 24
// moves with AVX2 against two moves a pass, the most on boxes of few words
// and many lines, at 8 to 12 on the plain path).
std::size_t runMovesWorthAPass();
// Tests and fuzzing take shorter runs in a pass: when not 0, the shortest
// run taken in one pass on either path.
inline std::size_t leastRunMoves = 0;
//---- end of header: blindwalk/run_kernels.h ----


#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// The body is written once and compiled twice, for plain x86-64 and with
// AVX2 enabled; its AVX2 speed comes from GCC vectorising the word loops.
#define RUN_BODY static inline __attribute__((always_inline))
#define RUN_STEP inline __attribute__((always_inline))

// The eight arrays of a pass, `size` words each, side by side in the
// scratch: the walks, the open cells, the two spans of each and what the
// spans of the run's length gather.
inline std::array<Word*, 8> passArrays(Word* scratch, std::size_t size) {
  std::array<Word*, 8> arrays{};
  for (std::size_t i = 0; i < arrays.size(); ++i) arrays[i] = scratch + i * size;
  return arrays;
}

// Bit i: cell i + d of `a` (moving back; the walks come from above), or cell
// i - d (moving forward), d = 64 o + r cells. Two shifts on the far word
// keep r = 0 defined.
template <bool back>
RUN_BODY Word cellsAhead(const Word* a, std::size_t u, std::size_t o, unsigned r) {
  if constexpr (back) {
    return (a[u + o] >> r) | ((a[u + o + 1] << 1) << (63 - r));
  } else {
    return (a[u - o] << r) | ((a[u - o - 1] >> 1) >> (63 - r));
  }
}

// Along the lines: spans of cells within a run of words.
template <bool back>
struct AlongCells {
  // Spans of walks and of open cells: s[i] is whether a walk stands on some
  // cell j of the span's cells [i, i + m) (ahead, the way the walks come from)
  // with the cells between i and j open; w[i] whether all m cells are open.
  // Two spans side by side make one twice as long, or a span followed by
  // another `shift` cells further on one of their combined length.
  RUN_STEP void doubled(Word* __restrict sOut, Word* __restrict wOut, const Word* __restrict s, const Word* __restrict w,
                        std::size_t u0, std::size_t u1, std::size_t shift) const {
    const std::size_t o = shift / 64;
    const auto r = static_cast<unsigned>(shift % 64);
    for (std::size_t u = u0; u < u1; ++u) {
      sOut[u] = s[u] | (w[u] & ahead(s, u, o, r));
      wOut[u] = w[u] & ahead(w, u, o, r);
    }
  }

  RUN_STEP void appended(Word* __restrict sAcc, Word* __restrict wAcc, const Word* __restrict s, const Word* __restrict w,
                         std::size_t u0, std::size_t u1, std::size_t shift) const {
    const std::size_t o = shift / 64;
    const auto r = static_cast<unsigned>(shift % 64);
    for (std::size_t u = u0; u < u1; ++u) {
      sAcc[u] |= wAcc[u] & ahead(s, u, o, r);
      wAcc[u] &= ahead(w, u, o, r);
    }
  }

  // The walks after k moves, into walks[0, u1 - u0): the walk k cells
  // ahead where the k cells from here are open, or a walk within them where
  // the cell behind is closed.
  RUN_STEP void moved(Word* __restrict walks, const Word* __restrict x, const Word* __restrict open,
                      const Word* __restrict sAcc, const Word* __restrict wAcc, std::size_t u0, std::size_t u1,
                      std::size_t k) const {
    const std::size_t o = k / 64;
    const auto r = static_cast<unsigned>(k % 64);
    for (std::size_t u = u0; u < u1; ++u) {
      const Word openBehind = back ? (open[u] << 1) | (open[u - 1] >> 63) : (open[u] >> 1) | (open[u + 1] << 63);
      walks[u - u0] = (ahead(x, u, o, r) & wAcc[u]) | (~openBehind & sAcc[u]);
    }
  }

  RUN_STEP static Word ahead(const Word* a, std::size_t u, std::size_t o, unsigned r) {
    return cellsAhead<back>(a, u, o, r);
  }
};

// Across the lines: spans of lines, in a strip of q words of each line
// copied side by side (n words, line i at i q), so that d lines are d q
// words. Lines beyond the strip hold nothing: the loops read none of them.
template <bool back>
struct AcrossLines {
  std::size_t q, n;

  // [u0, u1) split where the lines d ahead leave the strip: before `split`
  // moving back, from it on moving forward, they are in it.
  RUN_STEP std::size_t split(std::size_t u0, std::size_t u1, std::size_t o) const {
    if constexpr (back) {
      return std::clamp(o < n ? n - o : 0, u0, u1);
    } else {
      return std::clamp(o, u0, u1);
    }
  }

  RUN_STEP void doubled(Word* __restrict sOut, Word* __restrict wOut, const Word* __restrict s, const Word* __restrict w,
                        std::size_t u0, std::size_t u1, std::size_t shift) const {
    const std::size_t o = shift * q;
    const std::size_t at = split(u0, u1, o);
    const std::size_t in0 = back ? u0 : at, in1 = back ? at : u1;
    for (std::size_t u = in0; u < in1; ++u) {
      sOut[u] = s[u] | (w[u] & s[back ? u + o : u - o]);
      wOut[u] = w[u] & w[back ? u + o : u - o];
    }
    for (std::size_t u = back ? at : u0; u < (back ? u1 : at); ++u) {
      sOut[u] = s[u];
      wOut[u] = 0;
    }
  }

  RUN_STEP void appended(Word* __restrict sAcc, Word* __restrict wAcc, const Word* __restrict s, const Word* __restrict w,
                         std::size_t u0, std::size_t u1, std::size_t shift) const {
    const std::size_t o = shift * q;
    const std::size_t at = split(u0, u1, o);
    const std::size_t in0 = back ? u0 : at, in1 = back ? at : u1;
    for (std::size_t u = in0; u < in1; ++u) {
      sAcc[u] |= wAcc[u] & s[back ? u + o : u - o];
      wAcc[u] &= w[back ? u + o : u - o];
    }
    for (std::size_t u = back ? at : u0; u < (back ? u1 : at); ++u) wAcc[u] = 0;
  }

  RUN_STEP void moved(Word* __restrict walks, const Word* __restrict x, const Word* __restrict open,
                      const Word* __restrict sAcc, const Word* __restrict wAcc, std::size_t u0, std::size_t u1,
                      std::size_t k) const {
    const std::size_t o = k * q;
    const std::size_t at = split(u0, u1, o);
    const std::size_t in0 = back ? u0 : at, in1 = back ? at : u1;
    for (std::size_t u = in0; u < in1; ++u) {
      walks[u - u0] = (x[back ? u + o : u - o] & wAcc[u]) | (~open[back ? u - q : u + q] & sAcc[u]);
    }
    for (std::size_t u = back ? at : u0; u < (back ? u1 : at); ++u) {
      walks[u - u0] = ~open[back ? u - q : u + q] & sAcc[u];
    }
  }
};

// The spans of k cells (or lines) at [out0, out1) into sAcc and wAcc, from
// the walks `x` and the open cells `o`: spans of 1, 2, 4, ... built over
// [span0, span1) in turn in s0/s1 and w0/w1, and those of the bits of k
// appended one after the other.
template <class Geometry>
RUN_BODY void spansOfMoves(const Geometry& geometry, std::size_t k, const Word* x, const Word* o, Word* s0, Word* s1,
                           Word* w0, Word* w1, Word* sAcc, Word* wAcc, std::size_t span0, std::size_t span1,
                           std::size_t out0, std::size_t out1) {
  const Word* s = x;
  const Word* w = o;
  std::size_t spanned = 0;
  for (std::size_t m = 1; m <= k; m *= 2) {
    if (k & m) {
      if (spanned == 0) {
        std::copy(s + out0, s + out1, sAcc + out0);
        std::copy(w + out0, w + out1, wAcc + out0);
      } else {
        geometry.appended(sAcc, wAcc, s, w, out0, out1, spanned);
      }
      spanned += m;
    }
    if (2 * m > k) break;
    Word* const sNext = s == s0 ? s1 : s0;
    Word* const wNext = w == w0 ? w1 : w0;
    geometry.doubled(sNext, wNext, s, w, span0, span1, m);
    s = sNext;
    w = wNext;
  }
}

// A chunk's words [a, b) are written, in the order that leaves the words a
// later chunk reads unwritten (from the first moving back, from the last
// moving forward). Its arrays are indexed from word `origin`: the chunk, the
// word behind it (whose open cells tell whether the chunk's edge cell is a
// run's first), and `reach` words ahead twice over: spans are built up to
// `reach` words ahead of the chunk, and read `reach` words further, where
// the arrays hold nothing (no walk, no open cell) and the spans are cut
// short only where no answer reads them.
template <bool back>
RUN_BODY void runBody(const MoveRun& run) {
  const std::size_t k = run.moves;
  const std::size_t reach = k / 64 + 1;
  const std::size_t end = run.from + run.count;
  Word* const walks = run.walks;
  const Word* const open = run.open;
  for (std::size_t done = 0; done < run.count;) {
    const std::size_t n = std::min(runChunkWords, run.count - done);
    const std::size_t a = back ? run.from + done : end - done - n;
    const std::size_t b = a + n;
    done += n;
    const std::size_t len = n + 1 + 2 * reach;
    const auto origin = static_cast<std::ptrdiff_t>(back ? a - 1 : a) - (back ? 0 : static_cast<std::ptrdiff_t>(2 * reach));
    const auto [x, o, s0, s1, w0, w1, sAcc, wAcc] = passArrays(run.scratch, len);
    // The walks not yet moved, and the open cells of the run and the words
    // on either side of it.
    const auto walksFrom = static_cast<std::ptrdiff_t>(back ? a : run.from);
    const auto walksEnd = static_cast<std::ptrdiff_t>(back ? end : b);
    const auto openFrom = static_cast<std::ptrdiff_t>(run.from) - 1;
    const auto openEnd = static_cast<std::ptrdiff_t>(end) + 1;
    for (std::size_t u = 0; u < len; ++u) {
      const std::ptrdiff_t word = origin + static_cast<std::ptrdiff_t>(u);
      x[u] = word >= walksFrom && word < walksEnd ? walks[word] : 0;
      o[u] = word >= openFrom && word < openEnd ? open[word] : 0;
    }
    for (const Layout::PlusWord* c = run.closed; c != run.closedEnd; ++c) {
      const std::ptrdiff_t u = static_cast<std::ptrdiff_t>(c->word) - origin;
      if (u >= 0 && u < static_cast<std::ptrdiff_t>(len)) o[u] &= ~c->cells;
    }
    // The spans are built over [span0, span1), read up to `reach` words
    // further, where the arrays they go into hold nothing; the answer is
    // [out0, out1).
    const std::size_t span0 = back ? 1 : reach;
    const std::size_t span1 = back ? 1 + n + reach : len - 1;
    const std::size_t out0 = back ? 1 : 2 * reach;
    const std::size_t out1 = out0 + n;
    const std::size_t guard0 = back ? span1 : 0;
    for (Word* array : {s0, s1, w0, w1}) std::fill(array + guard0, array + guard0 + reach, Word{0});
    spansOfMoves(AlongCells<back>{}, k, x, o, s0, s1, w0, w1, sAcc, wAcc, span0, span1, out0, out1);
    AlongCells<back>{}.moved(walks + a, x, o, sAcc, wAcc, out0, out1, k);
  }
}

// A strip of q words of each line at a time, of all the lines the walks may
// end on and the line behind them (whose open cells tell whether the first
// line's cells are a run's first): the lines are copied side by side, moved,
// and the lines the walks may end on copied back.
template <bool back>
RUN_BODY void acrossBody(const AcrossRun& run) {
  const std::size_t lines = run.l1 - run.l0 + 1;
  const std::size_t q = std::min(run.w1 - run.w0, acrossScratchWords / (8 * lines));
  // The strip's first line, the one behind them moving back.
  const auto first = static_cast<std::ptrdiff_t>(run.l0) - (back ? 1 : 0);
  const auto lineZero = static_cast<std::ptrdiff_t>(run.firstWord) + first * static_cast<std::ptrdiff_t>(run.stride);
  for (std::size_t c = run.w0; c < run.w1; c += q) {
    const std::size_t width = std::min(q, run.w1 - c);
    const std::size_t n = lines * width;
    const auto [x, o, s0, s1, w0, w1, sAcc, wAcc] = passArrays(run.scratch, n);
    for (std::size_t i = 0; i < lines; ++i) {
      const std::size_t at = static_cast<std::size_t>(lineZero) + i * run.stride + c;
      const bool walksHere = back ? i > 0 : i + 1 < lines;
      for (std::size_t j = 0; j < width; ++j) {
        x[i * width + j] = walksHere ? run.walks[at + j] : 0;
        o[i * width + j] = run.open[at + j];
      }
    }
    for (const Layout::PlusWord* closed = run.closed; closed != run.closedEnd; ++closed) {
      const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(closed->word) - lineZero;
      if (from < 0) continue;
      const std::size_t i = static_cast<std::size_t>(from) / run.stride;
      const std::size_t j = static_cast<std::size_t>(from) % run.stride;
      if (i < lines && j >= c && j < c + width) o[i * width + j - c] &= ~closed->cells;
    }
    const AcrossLines<back> geometry{width, n};
    const std::size_t out0 = back ? width : 0;
    const std::size_t out1 = back ? n : n - width;
    spansOfMoves(geometry, run.moves, x, o, s0, s1, w0, w1, sAcc, wAcc, out0, out1, out0, out1);
    // The spans are no longer read: the walks go through s0.
    geometry.moved(s0, x, o, sAcc, wAcc, out0, out1, run.moves);
    for (std::size_t i = 0; i + 1 < lines; ++i) {
      const std::size_t at = static_cast<std::size_t>(lineZero) + (back ? i + 1 : i) * run.stride + c;
      for (std::size_t j = 0; j < width; ++j) run.walks[at + j] = s0[i * width + j];
    }
  }
}

// Each kernel starts a 64-byte line, as the single moves do.
#define RUN_KERNEL_START __attribute__((aligned(64)))

RUN_KERNEL_START void runBackPlain(const MoveRun& run) { runBody<true>(run); }
RUN_KERNEL_START void runForwardPlain(const MoveRun& run) { runBody<false>(run); }
// AVX2 code comes from the platform layer; where it has none the "AVX2"
// kernels are the plain ones and never chosen.
RUN_KERNEL_START CHECKERS_AVX2_FUNCTION void runBackAvx2(const MoveRun& run) { runBody<true>(run); }
RUN_KERNEL_START CHECKERS_AVX2_FUNCTION void runForwardAvx2(const MoveRun& run) { runBody<false>(run); }
RUN_KERNEL_START void runAcrossBackPlain(const AcrossRun& run) { acrossBody<true>(run); }
RUN_KERNEL_START void runAcrossForwardPlain(const AcrossRun& run) { acrossBody<false>(run); }
RUN_KERNEL_START CHECKERS_AVX2_FUNCTION void runAcrossBackAvx2(const AcrossRun& run) { acrossBody<true>(run); }
RUN_KERNEL_START CHECKERS_AVX2_FUNCTION void runAcrossForwardAvx2(const AcrossRun& run) { acrossBody<false>(run); }

bool avx2Runs() { return blindwalkKernels.upTo(platform::Vectors::avx2) == platform::Vectors::avx2; }

}  // namespace

RunKernel runKernel(Way way) {
  if (way == alongBack) return avx2Runs() ? runBackAvx2 : runBackPlain;
  return avx2Runs() ? runForwardAvx2 : runForwardPlain;
}

AcrossKernel acrossKernel(Way way) {
  if (way == acrossBack) return avx2Runs() ? runAcrossBackAvx2 : runAcrossBackPlain;
  return avx2Runs() ? runAcrossForwardAvx2 : runAcrossForwardPlain;
}

std::size_t runMovesWorthAPass() {
  if (leastRunMoves != 0) return leastRunMoves;
  return avx2Runs() ? 24 : 12;
}

//==== source: blindwalk/box_walk.cpp ====
//---- header: blindwalk/box_walk.h ----
// All walks at once over the layout, with the work following the walks:
// each move rewrites only a box of the layout, the lines [l0, l1) and within
// each the words [w0, w1) that hold walks, grown by what one move can reach,
// and the box shrinks to the walks again after the move. Walks gathering
// towards an exit leave a box that shrinks on both sides.


#include <cstddef>
#include <string>
#include <vector>

struct Box {
  std::size_t l0 = 0;  // lines [l0, l1)
  std::size_t l1 = 0;
  std::size_t w0 = 0;  // words of each line [w0, w1), counted from the line's first word
  std::size_t w1 = 0;
  bool empty() const { return l0 >= l1 || w0 >= w1; }
};

// How the walks of the layout end together.
enum class WalksEnd {
  allOnExit,    // every walk has ended on the exit
  notAMove,     // walks under way meet a character that is not a move
  otherPlus,    // some walk entered a "+" that is not the exit
  movesRanOut,  // walks are still under way after the last move
};

struct BoxWalk {
  WalksEnd end = WalksEnd::allOnExit;
  std::size_t time = 0;  // moves made when the walk stopped (judging: at the end of the run of moves taken in one pass)
};

// Judging: walks every start of layout.walks through `moves` and stops at
// the first failure.
BoxWalk walkAllStarts(Layout& layout, const std::string& moves);

// For naming the failing start: walks on past walks that enter another "+"
// (they are dropped like those on the exit), until the moves run out, a
// character that is not a move is met, or no walk is left; `time` is then
// the moves made, and layout.walks holds the walks still under way, each of
// which fails. `boxes` gets the box of the walks after each move (entry t:
// after t moves, up to and including `time`); `anyFailed` tells whether any
// walk failed at all.
BoxWalk walkAllStartsRecording(Layout& layout, const std::string& moves, std::vector<Box>& boxes, bool& anyFailed);
//---- end of header: blindwalk/box_walk.h ----


#include <algorithm>
#include <array>
#include <memory>
#include <new>

namespace {

// A box within this many words of whole lines is widened to whole lines:
// they make one run of words for the kernel (the zero word at the end of
// each line stays zero whatever the move), which beats a loop per line.
constexpr std::size_t wholeLineSlackWords = 2;

// Whether the box is taken as whole lines, one run of words.
bool takenAsWholeLines(const Layout& layout, const Box& box) {
  return box.w1 - box.w0 + wholeLineSlackWords >= layout.stride - 1;
}

// The box's word range is shrunk after every this many moves only: its
// words lie a line apart, so looking at them costs more than at lines.
constexpr std::size_t shrinkWordsEvery = 4;

// The box a move may rewrite, given the box of the walks before it.
Box grownByMove(const Layout& layout, Way way, Box box) {
  switch (way) {
    case alongForward:
    case alongBack:
      box.w0 = box.w0 > 0 ? box.w0 - 1 : 0;
      box.w1 = std::min(box.w1 + 1, layout.stride - 1);  // the zero word ends every line
      break;
    case acrossForward: box.l1 = std::min(box.l1 + 1, layout.lines); break;
    case acrossBack: box.l0 = box.l0 > 0 ? box.l0 - 1 : 0; break;
    case noWay: break;
  }
  return box;
}

// Shrinks the box to the words that hold walks; the word range only when asked.
Box shrunkToWalks(const Layout& layout, Box box, bool words) {
  const std::vector<Word>& walks = layout.walks;
  auto lineEmpty = [&](std::size_t l) {
    for (std::size_t c = box.w0; c < box.w1; ++c) {
      if (walks[layout.wordAt(l, c)] != 0) return false;
    }
    return true;
  };
  auto columnEmpty = [&](std::size_t c) {
    for (std::size_t l = box.l0; l < box.l1; ++l) {
      if (walks[layout.wordAt(l, c)] != 0) return false;
    }
    return true;
  };
  while (box.l0 < box.l1 && lineEmpty(box.l0)) ++box.l0;
  while (box.l1 > box.l0 && lineEmpty(box.l1 - 1)) --box.l1;
  if (box.l0 >= box.l1) return Box{};
  if (!words) return box;
  while (box.w0 < box.w1 && columnEmpty(box.w0)) ++box.w0;
  while (box.w1 > box.w0 && columnEmpty(box.w1 - 1)) --box.w1;
  return box;
}

bool boxHoldsWord(const Layout& layout, const Box& box, std::size_t word) {
  const std::size_t line = (word - layout.firstWord) / layout.stride;
  const std::size_t column = (word - layout.firstWord) % layout.stride;
  return box.l0 <= line && line < box.l1 && box.w0 <= column && column < box.w1;
}

// Ends the walks in the box that have just entered a "+". A walk on a "+"
// other than the exit fails: with `stopAtFailure`, false is returned with
// those walks left in place; otherwise they end too and `failed` is set.
bool endWalksOnPlus(Layout& layout, const Box& box, bool stopAtFailure, bool& failed) {
  const std::size_t exitWord = layout.exitBit == noIndex ? 0 : static_cast<std::size_t>(layout.exitBit >> 6);
  const Word exitMask = layout.exitBit == noIndex ? 0 : Word{1} << (layout.exitBit & 63);
  Word* walks = layout.walks.data();
  auto settle = [&](std::size_t k, Word plus) {
    const Word entered = walks[k] & plus;
    if (entered == 0) return true;
    if (entered & ~(k == exitWord ? exitMask : 0)) {
      if (stopAtFailure) return false;
      failed = true;
    }
    walks[k] &= ~entered;
    return true;
  };
  if (layout.fewPlusWords) {
    for (const Layout::PlusWord& plus : layout.plusWords) {
      if (boxHoldsWord(layout, box, plus.word) && !settle(plus.word, plus.cells)) return false;
    }
    return true;
  }
  const Word* plus = layout.plusCells.data();
  for (std::size_t l = box.l0; l < box.l1; ++l) {
    for (std::size_t c = box.w0; c < box.w1; ++c) {
      const std::size_t k = layout.wordAt(l, c);
      if (!settle(k, plus[k - layout.firstWord])) return false;
    }
  }
  return true;
}

// Moves the walks in the box; returns the box rewritten.
Box moveWalks(Layout& layout, Way way, Box box) {
  const MoveKernel kernel = moveKernel(way);
  const std::size_t stride = layout.stride;
  if (takenAsWholeLines(layout, box)) {
    box.w0 = 0;
    box.w1 = stride - 1;
    kernel(layout.walks.data(), layout.open.data(), stride, layout.wordAt(box.l0, 0), 1, (box.l1 - box.l0) * stride);
    return box;
  }
  kernel(layout.walks.data(), layout.open.data(), stride, layout.wordAt(box.l0, box.w0), box.l1 - box.l0,
         box.w1 - box.w0);
  return box;
}

// Moves the walks by the kernel's two moves over `box` (grown by both); false
// when a walk entered a "+" other than the exit in between.
bool moveWalksTwice(Layout& layout, PairKernel kernel, const Box& box) {
  MovePair pass{};
  pass.walks = layout.walks.data();
  pass.open = layout.open.data();
  pass.stride = layout.stride;
  pass.firstWord = layout.firstWord;
  pass.l0 = box.l0;
  pass.l1 = box.l1;
  pass.w0 = box.w0;
  pass.w1 = box.w1;
  pass.plus = layout.plusWords.data();
  pass.plusEnd = layout.plusWords.data() + layout.plusWords.size();
  pass.exitWord = layout.exitBit == noIndex ? 0 : static_cast<std::size_t>(layout.exitBit >> 6);
  pass.exitMask = layout.exitBit == noIndex ? 0 : Word{1} << (layout.exitBit & 63);
  return kernel(pass);
}

// The cells just beyond each "+" moving `way`, ascending words: closed for
// a run of moves, they make walks gather on the "+".
std::vector<Layout::PlusWord> beyondPlus(const Layout& layout, Way way) {
  std::vector<Layout::PlusWord> closed;
  for (const Layout::PlusWord& plus : layout.plusWords) {
    switch (way) {
      case alongBack:
        if (plus.cells << 63) closed.push_back({plus.word - 1, plus.cells << 63});
        closed.push_back({plus.word, plus.cells >> 1});
        break;
      case alongForward:
        closed.push_back({plus.word, plus.cells << 1});
        if (plus.cells >> 63) closed.push_back({plus.word + 1, plus.cells >> 63});
        break;
      case acrossBack: closed.push_back({plus.word - layout.stride, plus.cells}); break;
      case acrossForward: closed.push_back({plus.word + layout.stride, plus.cells}); break;
      case noWay: break;
    }
  }
  return closed;
}

// What a run of moves in one pass needs, made at the first run.
struct RunPasses {
  std::array<std::vector<Layout::PlusWord>, 4> closed;  // by way
  std::unique_ptr<Word[]> scratch;
  bool tried = false;

  // False when the memory for it cannot be had: the moves then go one or two at a time.
  bool ready(const Layout& layout) {
    if (!tried) {
      tried = true;
      // Each pass writes each word of its scratch before reading it.
      scratch.reset(new (std::nothrow) Word[std::max(runScratchWords, acrossScratchWords)]);
      for (const Way way : {alongForward, alongBack, acrossForward, acrossBack}) {
        closed[static_cast<std::size_t>(way)] = beyondPlus(layout, way);
      }
    }
    return scratch != nullptr;
  }
};

// Moves the walks `count` moves `way` along the lines, in passes of at most
// maxRunMoves; returns the box rewritten.
Box moveWalksAlongRun(Layout& layout, Way way, Box box, std::size_t count, RunPasses& passes) {
  const std::size_t stride = layout.stride;
  // A walk moves within its line: more moves than its cells change nothing.
  const std::size_t moves = std::min(count, stride * 64);
  const std::size_t reach = (moves + 63) / 64;
  if (way == alongBack) {
    box.w0 = box.w0 > reach ? box.w0 - reach : 0;
  } else {
    box.w1 = std::min(box.w1 + reach, stride - 1);
  }
  const std::vector<Layout::PlusWord>& closed = passes.closed[static_cast<std::size_t>(way)];
  MoveRun run{};
  run.walks = layout.walks.data();
  run.open = layout.open.data();
  run.closed = closed.data();
  run.closedEnd = closed.data() + closed.size();
  run.scratch = passes.scratch.get();
  const RunKernel kernel = runKernel(way);
  const bool whole = takenAsWholeLines(layout, box);
  if (whole) {
    box.w0 = 0;
    box.w1 = stride - 1;
  }
  for (std::size_t left = moves; left > 0;) {
    run.moves = std::min(left, maxRunMoves);
    left -= run.moves;
    if (whole) {
      run.from = layout.wordAt(box.l0, 0);
      run.count = (box.l1 - box.l0) * stride;
      kernel(run);
      continue;
    }
    for (std::size_t l = box.l0; l < box.l1; ++l) {
      run.from = layout.wordAt(l, box.w0);
      run.count = box.w1 - box.w0;
      kernel(run);
    }
  }
  return box;
}

// The box `count` moves across may rewrite.
Box grownAcross(const Layout& layout, Way way, Box box, std::size_t count) {
  if (way == acrossBack) {
    box.l0 -= std::min(count, box.l0);
  } else {
    box.l1 = std::min(box.l1 + std::min(count, layout.lines), layout.lines);
  }
  return box;
}

// Whether the pass across takes the box: it holds a strip of every line the
// walks may end on at a time.
bool acrossRunFits(const Layout& layout, Way way, const Box& box, std::size_t count) {
  const Box grown = grownAcross(layout, way, box, count);
  return grown.l1 - grown.l0 <= acrossRunLines;
}

// The same across the lines, in one pass.
Box moveWalksAcrossRun(Layout& layout, Way way, Box box, std::size_t count, RunPasses& passes) {
  // More moves than lines change nothing.
  const std::size_t moves = std::min(count, layout.lines);
  box = grownAcross(layout, way, box, moves);
  const std::vector<Layout::PlusWord>& closed = passes.closed[static_cast<std::size_t>(way)];
  AcrossRun run{};
  run.walks = layout.walks.data();
  run.open = layout.open.data();
  run.stride = layout.stride;
  run.firstWord = layout.firstWord;
  run.l0 = box.l0;
  run.l1 = box.l1;
  run.w0 = box.w0;
  run.w1 = box.w1;
  run.moves = moves;
  run.closed = closed.data();
  run.closedEnd = closed.data() + closed.size();
  run.scratch = passes.scratch.get();
  acrossKernel(way)(run);
  return box;
}

// The moves from `t` on that go the same way as move t.
std::size_t sameWayFrom(const Layout& layout, const std::string& moves, std::size_t t, Way way) {
  std::size_t end = t + 1;
  while (end < moves.size() && layout.wayOfLetter[static_cast<unsigned char>(moves[end])] == way) ++end;
  return end - t;
}

BoxWalk walkStarts(Layout& layout, const std::string& moves, std::vector<Box>* boxes, bool& anyFailed) {
  const bool stopAtFailure = boxes == nullptr;
  // Two moves at a time, or runs of moves the same way in one pass, where
  // the "+" cells are listed; recording keeps the box after every move, for
  // tracing back.
  const bool byPairs = stopAtFailure && layout.fewPlusWords;
  RunPasses passes;
  const std::size_t leastRun = runMovesWorthAPass();
  std::size_t runEnd = 0;
  Box box = shrunkToWalks(layout, Box{0, layout.lines, 0, layout.stride - 1}, true);
  if (boxes != nullptr) boxes->assign(1, box);
  for (std::size_t t = 0; t < moves.size(); ++t) {
    if (box.empty()) return {WalksEnd::allOnExit, t};
    const Way way = layout.wayOfLetter[static_cast<unsigned char>(moves[t])];
    if (way == noWay) return {WalksEnd::notAMove, t};
    const Way next = t + 1 < moves.size() ? layout.wayOfLetter[static_cast<unsigned char>(moves[t + 1])] : noWay;
    if (byPairs && next == way) {
      // Moves [t, runEnd) go the same way as move t.
      if (t >= runEnd) runEnd = t + sameWayFrom(layout, moves, t, way);
      const std::size_t count = runEnd - t;
      const bool along = way == alongBack || way == alongForward;
      if (count >= leastRun && (along || acrossRunFits(layout, way, box, count)) && passes.ready(layout)) {
        const Box moved = along ? moveWalksAlongRun(layout, way, box, count, passes)
                                : moveWalksAcrossRun(layout, way, box, count, passes);
        // Walks that entered a "+" have stood on it since.
        if (!endWalksOnPlus(layout, moved, true, anyFailed)) return {WalksEnd::otherPlus, t + count};
        box = shrunkToWalks(layout, moved, true);
        t += count - 1;
        continue;
      }
    }
    const PairKernel pair = byPairs ? pairKernel(way, next, box.l1 - box.l0) : nullptr;
    if (pair != nullptr) {
      const Box moved = grownByMove(layout, next, grownByMove(layout, way, box));
      if (!moveWalksTwice(layout, pair, moved)) return {WalksEnd::otherPlus, t + 1};
      if (!endWalksOnPlus(layout, moved, true, anyFailed)) return {WalksEnd::otherPlus, t + 2};
      box = shrunkToWalks(layout, moved, t % shrinkWordsEvery < 2);
      ++t;
      continue;
    }
    const Box moved = moveWalks(layout, way, grownByMove(layout, way, box));
    if (!endWalksOnPlus(layout, moved, stopAtFailure, anyFailed)) return {WalksEnd::otherPlus, t + 1};
    box = shrunkToWalks(layout, moved, t % shrinkWordsEvery == 0);
    if (boxes != nullptr) boxes->push_back(box);
  }
  if (box.empty()) return {WalksEnd::allOnExit, moves.size()};
  return {WalksEnd::movesRanOut, moves.size()};
}

}  // namespace

BoxWalk walkAllStarts(Layout& layout, const std::string& moves) {
  bool anyFailed = false;
  return walkStarts(layout, moves, nullptr, anyFailed);
}

BoxWalk walkAllStartsRecording(Layout& layout, const std::string& moves, std::vector<Box>& boxes, bool& anyFailed) {
  anyFailed = false;
  const BoxWalk walked = walkStarts(layout, moves, &boxes, anyFailed);
  if (walked.end != WalksEnd::allOnExit) anyFailed = true;
  return walked;
}

//==== source: blindwalk/trace_back.cpp ====
//---- header: blindwalk/trace_back.h ----
// Back from the failing walks to their starts: which starts fail, found by
// walking the set of failing positions backwards through the answer.


#include <string>
#include <vector>

// After walkAllStartsRecording(layout, moves, boxes, anyFailed) gave
// `walked` with anyFailed: the first start of the layout's band in row-major
// order whose walk fails, or noCell should none be found. Rewrites layout.walks.
Cell firstFailingStartTracedBack(const Maze& maze, Layout& layout, const std::string& moves, const BoxWalk& walked,
                                 const std::vector<Box>& boxes);
//---- end of header: blindwalk/trace_back.h ----

#include <algorithm>

namespace {

// The failing set X at time t is the cells from which the rest of the walk
// fails. It is kept in layout.walks together with every "+" other than the
// exit (entering one fails), so one move back is: cell k is in X before the
// move when the cell the move leads to is open and in X, or is not open and k
// itself is in X. A walk under way never stands on a "+", so the "+" cells
// are then set apart again: by the bits of plusCells inside the kernel, or,
// when the "+" words are listed, word by word after it. Each kernel reads a
// neighbour word before rewriting it.

// What one move back leaves on word k: the open cells of k whose move leads
// into X or which stay in X; with the "+" bits `p`, set to the "+" cells.
inline Word fromPlus(Word moved, Word open, const Word* p, std::size_t i) {
  return p == nullptr ? moved & open : (moved & open & ~p[i]) | p[i];
}

// `p` is indexed from the first word of the lines (`first`), or null.
void alongForwardTrace(Word* x, const Word* o, const Word* p, std::size_t first, std::size_t a, std::size_t width) {
  for (std::size_t k = a; k < a + width; ++k) {
    // Bit j: the cell after bit j is open, so a move forward leaves bit j.
    const Word openAhead = (o[k] >> 1) | (o[k + 1] << 63);
    // Bit j: the cell after bit j is in X.
    const Word ahead = (x[k] >> 1) | (x[k + 1] << 63);
    // Leaving into X, or staying in X.
    x[k] = fromPlus((openAhead & ahead) | (~openAhead & x[k]), o[k], p, k - first);
  }
}

void alongBackTrace(Word* x, const Word* o, const Word* p, std::size_t first, std::size_t a, std::size_t width) {
  for (std::size_t k = a + width; k-- > a;) {
    // Bit j: the cell before bit j is open, and is in X.
    const Word openAhead = (o[k] << 1) | (o[k - 1] >> 63);
    const Word ahead = (x[k] << 1) | (x[k - 1] >> 63);
    x[k] = fromPlus((openAhead & ahead) | (~openAhead & x[k]), o[k], p, k - first);
  }
}

// Across lines the cell a move leads to is the same bit one line on or back (`toward` words).
void acrossTrace(Word* x, const Word* o, const Word* p, std::size_t first, std::size_t a, std::size_t width,
                 std::ptrdiff_t toward) {
  for (std::size_t k = a; k < a + width; ++k) {
    const std::size_t to = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(k) + toward);
    x[k] = fromPlus((o[to] & x[to]) | (~o[to] & x[k]), o[k], p, k - first);
  }
}

// One move back over the box `from`, lines in the order that reads a
// neighbouring line before it is rewritten.
void traceOneMoveBack(Layout& layout, Way way, const Box& from) {
  Word* x = layout.walks.data();
  const Word* o = layout.open.data();
  const Word* p = layout.fewPlusWords ? nullptr : layout.plusCells.data();
  const std::size_t first = layout.firstWord;
  const std::size_t width = from.w1 - from.w0;
  const auto s = static_cast<std::ptrdiff_t>(layout.stride);
  for (std::size_t i = 0; i < from.l1 - from.l0; ++i) {
    // Moving forward across, a line reads the next one: lines from the first.
    const std::size_t l = way == acrossBack ? from.l1 - 1 - i : from.l0 + i;
    const std::size_t a = layout.wordAt(l, from.w0);
    switch (way) {
      case alongForward: alongForwardTrace(x, o, p, first, a, width); break;
      case alongBack: alongBackTrace(x, o, p, first, a, width); break;
      case acrossForward: acrossTrace(x, o, p, first, a, width, s); break;
      case acrossBack: acrossTrace(x, o, p, first, a, width, -s); break;
      case noWay: break;
    }
  }
  if (p != nullptr) return;
  for (const Layout::PlusWord& plus : layout.plusWords) x[plus.word] = (x[plus.word] & ~plus.cells) | plus.cells;
}

void clearExitBit(Layout& layout) {
  if (layout.exitBit != noIndex) layout.walks[layout.exitBit >> 6] &= ~(Word{1} << (layout.exitBit & 63));
}

// The first start of the layout's band in row-major order among the bits of
// layout.walks in `box`.
Cell firstStartIn(const Maze& maze, const Layout& layout, const Box& box) {
  Cell best = noCell;
  for (std::size_t l = box.l0; l < box.l1; ++l) {
    for (std::size_t c = box.w0; c < box.w1; ++c) {
      const std::size_t k = layout.wordAt(l, c);
      bool found = false;
      for (Word bits = layout.walks[k]; bits != 0; bits &= bits - 1) {
        const Cell cell =
            layout.cellOfBit(static_cast<std::uint64_t>(k) * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits)));
        // Only the starts of the layout's band were walked.
        const GridBox& band = layout.box;
        if (cell.first < band.startRow0 || cell.first >= band.startRow1) continue;
        if (cell.second < band.startColumn0 || cell.second >= band.startColumn1) continue;
        if (maze.cellAt(cell.first, cell.second) != '.') continue;
        if (best == noCell || cell < best) best = cell;
        found = true;
        break;
      }
      // Along a line the cells come in row-major order (a row, or the rows
      // of one column): the first start found is the line's first.
      if (found) break;
    }
    // Untransposed, lines are rows: the first line with a start holds the answer.
    if (best != noCell && !layout.transposed) return best;
  }
  return best;
}

}  // namespace

Cell firstFailingStartTracedBack(const Maze& maze, Layout& layout, const std::string& moves, const BoxWalk& walked,
                                 const std::vector<Box>& boxes) {
  // At the end, the walks still under way fail; so does entering another "+".
  if (layout.fewPlusWords) {
    for (const Layout::PlusWord& plus : layout.plusWords) layout.walks[plus.word] |= plus.cells;
  } else {
    const std::size_t first = layout.firstWord;
    for (std::size_t k = first; k < layout.endWord; ++k) layout.walks[k] |= layout.plusCells[k - first];
  }
  clearExitBit(layout);
  for (std::size_t t = walked.time; t-- > 0;) {
    const Way way = layout.wayOfLetter[static_cast<unsigned char>(moves[t])];
    // Every walk under way before the move stands in that move's box; what
    // the set holds elsewhere is never read for a walk.
    const Box& from = boxes[t];
    if (from.empty()) return noCell;
    traceOneMoveBack(layout, way, from);
    clearExitBit(layout);
  }
  return firstStartIn(maze, layout, boxes[0]);
}

//==== source: blindwalk/walk_all.cpp ====


#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// Starts walked alone before the layout is built: the first, the last and
// this many spread evenly over the stored cells (a rejection is often near
// an edge or spread over the grid)...
constexpr std::uint64_t spreadStarts = 16;
// ...then the next ones in row-major order, for at least this many answers'
// worth of single moves...
constexpr std::uint64_t leastSingleWalks = 8;
// ...or for one word of layout in this many, per move: a small share of
// what the all-at-once walk would cost.
constexpr std::uint64_t layoutWordsPerSingleMove = 256;

// A single walk's move costs about as much as moving this many words of
// the layout: with fewer starts than the layout's words over this, walking
// them one by one is the faster way.
constexpr std::uint64_t wordsPerSingleMove = 4;

// A failing band's part that is walked recording, for the trace back: at
// most this many columns of one row.
constexpr std::int32_t tracedColumns = 4096;

// The walk from stored cell `start`; true when it ends on the exit. Adds
// the characters it examined to `steps`; `failing` gets the start where it
// fails. The maze comes as a parameter, not as a member: the walk's loop
// then reads it with no load of the reference after each call in it.
[[gnu::noinline]] bool singleWalkEndsOnExit(const Maze& maze, std::uint64_t start, const std::string& moves,
                                            std::uint64_t& steps, Cell& failing) {
  const Cell cell = maze.cellOfIndex(start);
  const WalkEnd end = walkByRule(maze, cell, moves.data(), moves.size());
  steps += end.move;
  if (end.why == WalkEnd::Why::enteredPlus && end.position == maze.exitCell) return true;
  failing = cell;
  return false;
}

// One judging's walks over one maze, with the options they run with and
// what they note for an explanation.
struct Walks {
  const Maze& maze;
  const WalkOptions& options;
  WalkNotes& notes;

  // The walk from stored cell `start`; true when it ends on the exit. Adds
  // the characters it examined to `steps`.
  bool startEndsOnExit(std::uint64_t start, const std::string& moves, std::uint64_t& steps) {
    return singleWalkEndsOnExit(maze, start, moves, steps, notes.seenFailing);
  }

  // The first start at cell index `from` or later, or noIndex.
  std::uint64_t nextStart(std::uint64_t from) {
    std::size_t w = static_cast<std::size_t>(from >> 6);
    if (w >= maze.startBits.size()) return noIndex;
    Word bits = maze.startBits[w] & (~Word{0} << (from & 63));
    while (bits == 0) {
      if (++w >= maze.startBits.size()) return noIndex;
      bits = maze.startBits[w];
    }
    return static_cast<std::uint64_t>(w) * 64 + static_cast<std::uint64_t>(__builtin_ctzll(bits));
  }

  std::uint64_t lastStart() {
    for (std::size_t w = maze.startBits.size(); w-- > 0;) {
      if (maze.startBits[w] != 0) {
        return static_cast<std::uint64_t>(w) * 64 + 63 - static_cast<std::uint64_t>(__builtin_clzll(maze.startBits[w]));
      }
    }
    return noIndex;
  }

  std::uint64_t singleMoveBudget(const std::string& moves, std::uint64_t layoutWords) {
    return std::max<std::uint64_t>(leastSingleWalks * moves.size(), moves.size() * layoutWords / layoutWordsPerSingleMove);
  }

  // Walks a few starts on their own: most rejections end here at the price of
  // a few walks, and a small maze is judged whole.
  FewWalks walkSomeAlone(const std::string& moves, std::uint64_t layoutWords) {
    const std::uint64_t first = nextStart(0);
    if (first == noIndex) return FewWalks::accepted;
    if (!options.someStartsAlone) return FewWalks::undecided;
    std::uint64_t steps = 0;
    if (!startEndsOnExit(first, moves, steps)) return FewWalks::rejected;
    const std::uint64_t last = lastStart();
    if (last != first && !startEndsOnExit(last, moves, steps)) return FewWalks::rejected;
    for (std::uint64_t k = 1; k < spreadStarts; ++k) {
      const std::uint64_t start = nextStart(maze.storedCells / spreadStarts * k);
      if (start != noIndex && start != last && !startEndsOnExit(start, moves, steps)) return FewWalks::rejected;
    }
    const std::uint64_t budget = singleMoveBudget(moves, layoutWords);
    for (std::uint64_t start = nextStart(first + 1); start != noIndex; start = nextStart(start + 1)) {
      if (steps >= budget) return FewWalks::undecided;
      if (!startEndsOnExit(start, moves, steps)) return FewWalks::rejected;
    }
    return FewWalks::accepted;  // every start walked
  }

  // The first starts in row-major order, alone, for a few answers' worth of
  // moves: the first that fails is the answer. `failing` gets it, or noCell
  // when all end on the exit; `next` the first start not walked.
  bool firstStartsAlone(const std::string& moves, Cell& failing, std::uint64_t& next) {
    failing = noCell;
    next = nextStart(0);
    if (!options.someStartsAlone) return next == noIndex;
    const std::uint64_t budget = leastSingleWalks * moves.size();
    std::uint64_t steps = 0;
    for (std::uint64_t start = next; start != noIndex; start = nextStart(start + 1)) {
      next = start;
      if (steps >= budget) return false;
      if (!startEndsOnExit(start, moves, steps)) {
        failing = maze.cellOfIndex(start);
        return true;
      }
    }
    return true;
  }

  // True when there are at least `wanted` starts.
  bool startsReach(std::uint64_t wanted) {
    std::uint64_t count = 0;
    for (std::size_t w = 0; w < maze.startBits.size() && count < wanted; ++w) {
      count += static_cast<std::uint64_t>(__builtin_popcountll(maze.startBits[w]));
    }
    return count >= wanted;
  }

  // After planLayout: false when walking the starts one by one costs less
  // time than the layout.
  bool layoutWorthIt(const Layout& layout) {
    const std::uint64_t lineWords = static_cast<std::uint64_t>(layout.lines) * layout.stride;
    return startsReach((lineWords + wordsPerSingleMove - 1) / wordsPerSingleMove);
  }

  // ---- Bands of rows --------------------------------------------------------------
  //
  // Where the layout of the whole grid costs too much memory, the starts are
  // walked a band of rows at a time, each band all at once over a layout of
  // only the box its walks can reach: a walk moves one cell per letter at
  // most, so it stays within as many rows north of its start as the answer
  // has N, and so on. The explanation walks bands too, the first ones small,
  // so that a failing start near the top is found at the price of a few rows.

  // How far a walk can get from its start: one cell per letter, and no
  // further than the first character that is not a move.
  struct Reach {
    std::int32_t north = 0, south = 0, west = 0, east = 0;
};

static Reach reachOf(const std::string& moves) {
  Reach reach;
  for (const char move : moves) {
    switch (move) {
      case 'N': ++reach.north; break;
      case 'S': ++reach.south; break;
      case 'W': ++reach.west; break;
      case 'E': ++reach.east; break;
      default: return reach;
    }
  }
  return reach;
}

// The longest of the rows [from, to).
std::int32_t widestRow(std::int32_t from, std::int32_t to) {
  if (from >= to) return 0;
  std::int32_t widest = 0;
  for (auto k = static_cast<std::size_t>(&maze.runOfRow(from) - maze.rowRuns.data()); k < maze.rowRuns.size() && maze.rowRuns[k].firstRow < to;
       ++k) {
    widest = std::max(widest, maze.rowRuns[k].length);
  }
  return widest;
}

// The box the walks from the starts of rows [from, to), columns [column,
// columnEnd), can reach.
GridBox bandBox(std::int32_t from, std::int32_t to, const Reach& reach, std::int32_t column = 0,
                std::int32_t columnEnd = INT32_MAX) {
  GridBox box;
  box.startRow0 = from;
  box.startRow1 = to;
  box.startColumn0 = column;
  box.startColumn1 = columnEnd;
  box.r0 = std::max(0, from - reach.north);
  box.r1 = static_cast<std::int32_t>(std::min<std::int64_t>(maze.storedRows, std::int64_t{to} + reach.south));
  box.c0 = std::max(0, column - reach.west);
  const std::int64_t startsEnd = std::min(widestRow(from, to), columnEnd);
  box.c1 = static_cast<std::int32_t>(std::min<std::int64_t>(widestRow(box.r0, box.r1), startsEnd + reach.east));
  return box;
}

std::uint64_t memoryAllowed() { return std::min(layoutMemoryAllowed(maze), options.layoutMemory); }

bool bandFits(std::int32_t from, std::int32_t to, const Reach& reach, bool fewPlusWords) {
  Layout layout;
  planBoxLayout(layout, bandBox(from, to, reach));
  return layoutBytes(layout, fewPlusWords) <= memoryAllowed();
}

// The end of the widest band from row `from` whose layout the memory rule
// allows, one row at least, and no further than `limit`.
std::int32_t widestBandEnd(std::int32_t from, std::int32_t limit, const Reach& reach, bool fewPlusWords) {
  std::int32_t fits = from + 1;  // bands only grow with their rows
  std::int64_t step = 1;
  while (fits < limit && bandFits(from, static_cast<std::int32_t>(std::min<std::int64_t>(limit, fits + step)), reach,
                                  fewPlusWords)) {
    fits = static_cast<std::int32_t>(std::min<std::int64_t>(limit, fits + step));
    step *= 2;
  }
  for (step /= 2; step > 0; step /= 2) {
    const auto to = static_cast<std::int32_t>(std::min<std::int64_t>(limit, fits + step));
    if (to > fits && bandFits(from, to, reach, fewPlusWords)) fits = to;
  }
  return fits;
}

// The end of the first band from row `from` holding at least `wanted` starts, or `limit`.
std::int32_t bandEndHolding(std::int32_t from, std::int32_t limit, std::uint64_t wanted) {
  std::uint64_t held = 0;
  std::int32_t to = from;
  while (to < limit && held < wanted) {
    const std::uint64_t begin = firstCellOfRow(maze, to);
    const std::uint64_t end = firstCellOfRow(maze, to + 1);
    for (std::uint64_t i = begin; i < end; i = (i | 63) + 1) {
      const Word bits = maze.startBits[static_cast<std::size_t>(i >> 6)] >> (i & 63);
      const std::uint64_t span = std::min<std::uint64_t>(64 - (i & 63), end - i);
      held += static_cast<std::uint64_t>(__builtin_popcountll(span == 64 ? bits : bits & ((Word{1} << span) - 1)));
    }
    ++to;
  }
  return to;
}

// The row of the first start in row `from` or later, or storedRows.
std::int32_t nextStartRow(std::int32_t from) {
  if (from >= maze.storedRows) return maze.storedRows;
  const std::uint64_t start = nextStart(firstCellOfRow(maze, from));
  return start == noIndex ? maze.storedRows : maze.cellOfIndex(start).first;
}

// Lays out the band of rows [from, to); where its memory cannot be had,
// narrower bands down to one row. False when not even one row's can.
bool layOutBand(Layout& layout, std::int32_t from, std::int32_t& to, const Reach& reach, std::int32_t column = 0,
                std::int32_t columnEnd = INT32_MAX) {
  for (;;) {
    planBoxLayout(layout, bandBox(from, to, reach, column, columnEnd));
    layoutFitsMemory(maze, layout);  // lists the "+" words of the box
    if (buildLayout(maze, layout)) return true;
    if (to == from + 1) return false;
    to = from + (to - from) / 2;
  }
}

// The column after the `wanted`-th start of row r from column `from` on, or
// the row's length when it holds no more.
std::int32_t columnAfterStarts(std::int32_t r, std::int32_t from, std::uint64_t wanted) {
  const std::uint64_t base = firstCellOfRow(maze, r);
  const std::uint64_t end = firstCellOfRow(maze, r + 1);
  std::uint64_t held = 0;
  for (std::uint64_t i = base + static_cast<std::uint64_t>(from); i < end; i = (i | 63) + 1) {
    Word bits = maze.startBits[static_cast<std::size_t>(i >> 6)] >> (i & 63);
    const std::uint64_t span = std::min<std::uint64_t>(64 - (i & 63), end - i);
    if (span < 64) bits &= (Word{1} << span) - 1;
    const auto count = static_cast<std::uint64_t>(__builtin_popcountll(bits));
    if (held + count >= wanted) {
      for (; held + 1 < wanted; ++held) bits &= bits - 1;
      return static_cast<std::int32_t>(i + static_cast<std::uint64_t>(__builtin_ctzll(bits)) + 1 - base);
    }
    held += count;
  }
  return static_cast<std::int32_t>(end - base);
}

bool everyWalkEndsOnExitByBands(const std::string& moves, bool fewPlusWords) {
  const Reach reach = reachOf(moves);
  for (std::int32_t from = nextStartRow(0); from < maze.storedRows; from = nextStartRow(from)) {
    std::int32_t to = widestBandEnd(from, maze.storedRows, reach, fewPlusWords);
    Layout layout;
    if (!layOutBand(layout, from, to, reach)) throw std::bad_alloc();
    if (walkAllStarts(layout, moves).end != WalksEnd::allOnExit) return false;
    from = to;
  }
  return true;
}

Cell startSeenFailing(const std::string& moves) {
  const Cell cell = notes.seenFailing;
  if (cell == noCell || !maze.insideGrid(cell.first, cell.second) || maze.cellAt(cell.first, cell.second) != '.') return noCell;
  return walkEndsOnExit(maze, cell, moves.data(), moves.size()) ? noCell : cell;
}

// The first failing start of the cells [from, end), walked one by one.
Cell firstFailingAmong(const std::string& moves, std::uint64_t from, std::uint64_t end) {
  for (std::uint64_t start = nextStart(from); start != noIndex && start < end; start = nextStart(start + 1)) {
    const Cell cell = maze.cellOfIndex(start);
    if (!walkEndsOnExit(maze, cell, moves.data(), moves.size())) return cell;
  }
  return noCell;
}

// True when every walk from the starts of rows [from, to), columns [column,
// columnEnd), ends on the exit, by judging's walk (pairs of moves, no
// record); `to` may come back smaller where memory runs short for the band.
// False with `laidOut` false when not even one row can be laid out.
bool bandPasses(const std::string& moves, const Reach& reach, std::int32_t from, std::int32_t& to,
                std::int32_t column, std::int32_t columnEnd, bool& laidOut) {
  Layout layout;
  laidOut = layOutBand(layout, from, to, reach, column, columnEnd);
  return laidOut && walkAllStarts(layout, moves).end == WalksEnd::allOnExit;
}

// The words of the layout of the band of rows [from, to), columns [column, columnEnd).
std::uint64_t bandWords(const Reach& reach, std::int32_t from, std::int32_t to, std::int32_t column,
                        std::int32_t columnEnd) {
  Layout planned;
  planBoxLayout(planned, bandBox(from, to, reach, column, columnEnd));
  return static_cast<std::uint64_t>(planned.lines) * planned.stride;
}

// Makes the walks under way of a layout laid out for a band the starts of
// rows [from, to), columns [column, columnEnd), within that band, as
// buildLayout lays them out: a part of the band is walked again over the
// band's layout, which costs no second layout of about the same box.
void startPartAgain(Layout& layout, std::int32_t from, std::int32_t to, std::int32_t column,
                    std::int32_t columnEnd) {
  std::fill(layout.walks.begin(), layout.walks.end(), Word{0});
  GridBox& box = layout.box;
  box.startRow0 = from;
  box.startRow1 = to;
  box.startColumn0 = column;
  box.startColumn1 = columnEnd;
  for (std::int32_t r = from; r < to; ++r) {
    const std::uint64_t base = firstCellOfRow(maze, r);
    const std::uint64_t length = firstCellOfRow(maze, r + 1) - base;
    const auto end = std::min<std::uint64_t>({length, static_cast<std::uint64_t>(box.c1),
                                              static_cast<std::uint64_t>(columnEnd)});
    for (auto c = static_cast<std::uint64_t>(box.c0); c < end; c += 64) {
      Word s = storedCellsFrom(maze.startBits, base + c);
      const std::uint64_t count = std::min<std::uint64_t>(64, end - c);
      if (count < 64) s &= (Word{1} << count) - 1;
      if (static_cast<std::uint64_t>(column) > c) {
        const std::uint64_t skip = static_cast<std::uint64_t>(column) - c;
        s &= skip >= 64 ? 0 : ~Word{0} << skip;
      }
      if (s == 0) continue;
      if (!layout.transposed) {
        layout.walks[static_cast<std::size_t>(layout.bitOfCell(r, static_cast<std::int32_t>(c)) >> 6)] = s;
        continue;
      }
      for (; s != 0; s &= s - 1) {
        const auto at = layout.bitOfCell(r, static_cast<std::int32_t>(c) + __builtin_ctzll(s));
        layout.walks[static_cast<std::size_t>(at >> 6)] |= Word{1} << (at & 63);
      }
    }
  }
}

// The first failing start of a band where some walk fails: halved while it
// holds several rows, then, within its row, while it holds many columns,
// each first half judged; the part left is walked again recording its boxes
// and traced back. Every part is walked over the band's one layout. That
// costs about one more judging of the band.
Cell firstFailingInBand(const std::string& moves, const Reach& reach, std::vector<Box>& boxes, std::int32_t from,
                        std::int32_t to, std::int32_t column, std::int32_t columnEnd) {
  Layout layout;
  std::int32_t laidTo = to;
  if (!layOutBand(layout, from, laidTo, reach, column, columnEnd) || laidTo != to) {
    // The band's walks were judged over this layout a moment ago, or it
    // holds the start judging saw fail; where its memory is not there, that
    // start stands.
    return startSeenFailing(moves);
  }
  const auto passes = [&](std::int32_t r0, std::int32_t r1, std::int32_t c0, std::int32_t c1) {
    startPartAgain(layout, r0, r1, c0, c1);
    return walkAllStarts(layout, moves).end == WalksEnd::allOnExit;
  };
  while (to - from > 1) {
    const std::int32_t mid = from + (to - from) / 2;
    if (passes(from, mid, 0, INT32_MAX)) {
      from = mid;
    } else {
      to = mid;
    }
  }
  const auto length = static_cast<std::int32_t>(firstCellOfRow(maze, from + 1) - firstCellOfRow(maze, from));
  columnEnd = std::min(columnEnd, length);
  while (columnEnd - column > tracedColumns) {
    const std::int32_t mid = column + (columnEnd - column) / 2;
    if (passes(from, from + 1, column, mid)) {
      column = mid;
    } else {
      columnEnd = mid;
    }
  }
  startPartAgain(layout, from, from + 1, column, columnEnd);
  bool anyFailed = false;
  const BoxWalk walked = walkAllStartsRecording(layout, moves, boxes, anyFailed);
  if (anyFailed) {
    const Cell start = firstFailingStartTracedBack(maze, layout, moves, walked, boxes);
    // Exact by construction; the walk rule confirms that it fails, and the
    // plain search of the part stands in should it ever not.
    if (start != noCell && !walkEndsOnExit(maze, start, moves.data(), moves.size())) return start;
  }
  ++notes.failingStartSearches;
  const std::uint64_t base = firstCellOfRow(maze, from);
  return firstFailingAmong(moves, base + static_cast<std::uint64_t>(column), base + static_cast<std::uint64_t>(columnEnd));
}

// Bands in row-major order from cell `first` on, each walked all at once by
// judging's walk; the first band where a walk fails is searched for its first
// failing start (firstFailingInBand). Bands start at a few starts and double
// (a band within one row where a row holds more), until they have cost half
// the layout of the whole grid: the next band then takes all the memory rule
// allows. The start judging saw fail ends the search: its band fails.
Cell firstFailingStartByBands(const std::string& moves, Layout& whole, Cell first) {
  layoutFitsMemory(maze, whole);
  const std::uint64_t wholeWords = static_cast<std::uint64_t>(whole.lines) * whole.stride;
  const Reach reach = reachOf(moves);
  const Cell seen = startSeenFailing(moves);
  std::uint64_t spent = 0;
  std::uint64_t wanted = 64;
  std::vector<Box> boxes;
  try {
    boxes.reserve(moves.size() + 1);
  } catch (const std::bad_alloc&) {
    return seen;
  }
  std::int32_t from = first.first;
  std::int32_t column = first.second;  // the first column of row `from` not walked yet
  while (from < maze.storedRows) {
    std::int32_t to = widestBandEnd(from, maze.storedRows, reach, whole.fewPlusWords);
    const bool small = spent < wholeWords / 2;
    if (small) to = bandEndHolding(from, to, wanted);
    if (seen != noCell && seen.first < to) to = seen.first + 1;
    const auto length = static_cast<std::int32_t>(firstCellOfRow(maze, from + 1) - firstCellOfRow(maze, from));
    std::int32_t columnEnd = INT32_MAX;
    if (column > 0 || (small && to == from + 1)) {
      to = from + 1;
      columnEnd = small ? columnAfterStarts(from, column, wanted) : length;
      if (columnEnd >= length && column == 0) columnEnd = INT32_MAX;
    }
    const bool holdsSeen = seen != noCell && seen.first >= from && seen.first < to &&
                           (columnEnd == INT32_MAX || (seen.first == from && seen.second >= column && seen.second < columnEnd));
    bool laidOut = true;
    if (holdsSeen || !bandPasses(moves, reach, from, to, column, columnEnd, laidOut)) {
      if (!laidOut) return seen;
      return firstFailingInBand(moves, reach, boxes, from, to, column, columnEnd);
    }
    spent += bandWords(reach, from, to, column, columnEnd);
    wanted *= 2;
    if (columnEnd < length) {
      column = columnEnd;
    } else {
      column = 0;
      from = nextStartRow(to);
    }
  }
  return seen;
}

};

}  // namespace

FewWalks walkFewStartsAlone(const Maze& maze, const std::string& moves, Layout& layout, const WalkOptions& options,
                            WalkNotes* notes) {
  WalkNotes unread;
  Walks walks{maze, options, notes != nullptr ? *notes : unread};
  planLayout(maze, layout);
  return walks.walkSomeAlone(moves, layout.words());
}

bool everyWalkAfterTheFewEndsOnExit(const Maze& maze, const std::string& moves, Layout& layout,
                                    const WalkOptions& options, WalkNotes* notes) {
  WalkNotes unread;
  Walks walks{maze, options, notes != nullptr ? *notes : unread};
  // Where there are few starts, each is walked on its own; where the layout
  // of the whole grid would cost too much, or its memory is not there, the
  // starts are walked a band of rows at a time.
  if (!walks.layoutWorthIt(layout)) return everyWalkEndsOnExitOneByOne(maze, moves);
  const bool fits = layoutFitsMemory(maze, layout) && layoutBytes(layout, layout.fewPlusWords) <= walks.memoryAllowed();
  if (!fits || !buildLayout(maze, layout)) return walks.everyWalkEndsOnExitByBands(moves, layout.fewPlusWords);
  return walkAllStarts(layout, moves).end == WalksEnd::allOnExit;
}

bool everyWalkEndsOnExit(const Maze& maze, const std::string& moves, const WalkOptions& options, WalkNotes* notes) {
  Layout layout;
  const FewWalks few = walkFewStartsAlone(maze, moves, layout, options, notes);
  if (few != FewWalks::undecided) return few == FewWalks::accepted;
  return everyWalkAfterTheFewEndsOnExit(maze, moves, layout, options, notes);
}

Cell failingStart(const Maze& maze, const std::string& moves, const WalkOptions& options, WalkNotes* notes) {
  WalkNotes unread;
  Walks walks{maze, options, notes != nullptr ? *notes : unread};
  Cell failing = noCell;
  std::uint64_t next = noIndex;
  if (walks.firstStartsAlone(moves, failing, next)) return failing;
  Layout whole;
  planLayout(maze, whole);
  if (!walks.layoutWorthIt(whole)) return firstFailingStartOneByOne(maze, moves);
  return walks.firstFailingStartByBands(moves, whole, maze.cellOfIndex(next));
}

//==== source: blindwalk/explain.cpp ====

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

#include <algorithm>
#include <cstddef>

namespace {

// What the words are about, for the picture: the start of the failing walk,
// or the one cell they name.
struct Focus {
  Cell cell = noCell;
  bool walk = false;
};

std::string place(Cell cell) {
  return "row " + std::to_string(static_cast<long long>(cell.first) + 1) + ", column " +
         std::to_string(static_cast<long long>(cell.second) + 1);
}

// The exit that counts lies inside the grid; a "+" past the last column does not.
bool hasExit(const Maze& maze) {
  return maze.insideGrid(maze.exitCell.first, maze.exitCell.second) &&
         maze.cellAt(maze.exitCell.first, maze.exitCell.second) == '+';
}

std::string explainWalk(const Judging& judging, Focus& focus) {
  const Maze& maze = judging.maze;
  const std::string& moves = judging.answer;
  WalkNotes notes = judging.notes;
  const Cell start = failingStart(maze, moves, judging.options, &notes);
  if (start == noCell) return "some walk does not end on the exit";
  focus = {start, true};
  const std::string from = "the walk from " + place(start);
  const std::string theExit = "the exit at " + place(maze.exitCell);
  // Replayed by the walk rule over no more characters than a judged answer holds.
  const WalkEnd walked = walkByRule(maze, start, moves.data(), std::min(moves.size(), maxAnswerLength));
  switch (walked.why) {
    case WalkEnd::Why::notAMove:
      return from + " reaches character " + std::to_string(walked.move) + " of the answer, \"" +
             printable(std::string_view(moves).substr(walked.move - 1, 1)) + "\", which is not one of N, E, S, W";
    case WalkEnd::Why::enteredPlus:
      if (walked.position == maze.exitCell) break;  // failingStart disagrees with the walk rule
      return from + " enters the + at " + place(walked.position) + " at move " + std::to_string(walked.move) +
             " and stops there, but " + theExit + " is the one that counts";
    case WalkEnd::Why::movesRanOut:
      if (moves.empty()) return "the answer is empty, so " + from + " stays there, away from " + theExit;
      return from + " ends on " + place(walked.position) + " after the last move, not on " + theExit;
  }
  return "some walk does not end on the exit";
}

std::string explainWhy(const Judging& judging, Focus& focus) {
  const Maze& maze = judging.maze;
  const Cell exitCell = maze.exitCell;
  switch (judging.result) {
    case MovesResult::tooLong:
      return "the answer is longer than " + std::to_string(maxAnswerLength) + " characters";
    case MovesResult::noOnSolvable:
      // Every walk of no moves ends on the exit only when there is no walk at all.
      if (everyWalkEndsOnExit(maze, "", judging.options)) {
        return "the answer is NO, but the maze has no free cell, so any move string is accepted";
      }
      focus.cell = exitCell;
      return "the answer is NO, but every free cell can reach the exit at " + place(exitCell);
    case MovesResult::movesOnUnsolvable: {
      if (!hasExit(maze)) return "the answer is not NO, but the maze has no exit inside its grid";
      const Cell cutOff = unreachedStart(maze);
      if (cutOff == noCell) return "the answer is not NO, but some free cell cannot reach the exit";
      focus.cell = cutOff;
      return "the answer is not NO, but the free cell at " + place(cutOff) + " cannot reach the exit at " +
             place(exitCell);
    }
    case MovesResult::walkFails: return explainWalk(judging, focus);
    case MovesResult::accepted: break;
  }
  return "";
}

}  // namespace

std::string explainRejection(const Judging& judging) {
  Focus focus;
  return explainWhy(judging, focus);
}

RejectionShown showRejection(const Judging& judging) {
  const std::string& answer = judging.answer;
  Focus focus;
  RejectionShown shown;
  shown.explanation = explainWhy(judging, focus);
  if (focus.cell == noCell) return shown;
  shown.pictured = true;
  const Maze& maze = judging.maze;
  shown.picture = focus.walk ? pictureOfWalk(maze, focus.cell, answer.data(), std::min(answer.size(), maxAnswerLength))
                             : pictureOfCell(maze, focus.cell);
  return shown;
}

//==== source: blindwalk/walk_picture.cpp ====


#include <algorithm>
#include <set>

namespace {

// ---- The maze, read in these two places only -------------------------------------

// The cell (r, c) of the grid as the maze holds it.
char mazeCell(const Maze& maze, Cell cell) { return maze.cellAt(cell.first, cell.second); }

// The exit that counts, when the grid holds it (a "+" past the last column does not count).
Cell countingExit(const Maze& maze) {
  const Cell exit = maze.exitCell;
  if (!maze.insideGrid(exit.first, exit.second) || maze.cellAt(exit.first, exit.second) != '+') return noCell;
  return exit;
}

// ---- The window ----------------------------------------------------------------

// Cells [top, bottom] x [left, right].
struct WindowBox {
  std::int32_t top, left, bottom, right;
};

WindowBox boxOf(Cell cell) { return {cell.first, cell.second, cell.first, cell.second}; }

WindowBox widened(WindowBox box, Cell cell) {
  if (cell == noCell) return box;
  return {std::min(box.top, cell.first), std::min(box.left, cell.second), std::max(box.bottom, cell.first),
          std::max(box.right, cell.second)};
}

bool fits(const WindowBox& box, std::int32_t most, std::int32_t mostColumns) {
  return static_cast<std::int64_t>(box.bottom) - box.top < most &&
         static_cast<std::int64_t>(box.right) - box.left < mostColumns;
}

// The box with up to `margin` cells around it, at most `span` cells long,
// inside [0, size): the box itself, which lies inside, always stays in.
void spread(std::int32_t first, std::int32_t last, std::int32_t span, std::int32_t margin, std::int32_t size,
            std::int32_t& start, std::int32_t& length) {
  const std::int32_t own = last - first + 1;
  const std::int32_t extra = std::min(2 * margin, span - own);
  length = std::min(own + std::max(extra, 0), size);
  start = std::clamp(first - std::max(extra, 0) / 2, 0, size - length);
}

// The margin, in rows and columns: a walk that fits shows little more than
// itself; a cell alone, or each of two parts, some of the maze around.
struct Margin {
  std::int32_t rows, columns;
};
constexpr Margin aroundWalk{3, 3};
constexpr Margin aroundCells{5, 20};

PicturePanel panelOf(const Maze& maze, const WindowBox& box, std::int32_t most, std::int32_t mostColumns, Margin margin) {
  PicturePanel panel;
  spread(box.top, box.bottom, most, margin.rows, maze.rows, panel.top, panel.height);
  spread(box.left, box.right, mostColumns, margin.columns, maze.cols, panel.left, panel.width);
  for (std::int32_t r = panel.top; r < panel.top + panel.height; ++r) {
    std::string line(static_cast<std::size_t>(panel.width), '#');
    for (std::int32_t c = 0; c < panel.width; ++c) line[static_cast<std::size_t>(c)] = mazeCell(maze, {r, panel.left + c});
    panel.cells.push_back(line);
    panel.visited.emplace_back(static_cast<std::size_t>(panel.width), ' ');
  }
  return panel;
}

// One panel over the first box of `tries` that fits; none when none does.
bool onePanel(const Maze& maze, WalkPicture& picture, std::initializer_list<WindowBox> tries, Margin margin) {
  for (const WindowBox& box : tries) {
    if (fits(box, pictureRows, pictureColumns)) {
      picture.panels.push_back(panelOf(maze, box, pictureRows, pictureColumns, margin));
      return true;
    }
  }
  return false;
}

// A panel of half the rows around each of two cells; the exit goes with
// the second where it fits there.
void twoPanels(const Maze& maze, WalkPicture& picture, Cell first, Cell second) {
  const std::int32_t half = pictureRows / 2;
  picture.panels.push_back(panelOf(maze, boxOf(first), half, pictureColumns, aroundCells));
  const WindowBox withExit = widened(boxOf(second), picture.exit);
  const bool exitShown = picture.exit == noCell || picture.panels[0].holds(picture.exit);
  picture.panels.push_back(
      panelOf(maze, !exitShown && fits(withExit, half, pictureColumns) ? withExit : boxOf(second), half, pictureColumns,
              aroundCells));
}

// ---- The walk ------------------------------------------------------------------

// Calls `atCell` with the start and with where the walk stands after each
// move, a move at a time by the walk rule; returns where it ends.
template <typename AtCell>
Cell followWalk(const Maze& maze, Cell start, const char* moves, std::size_t count, AtCell atCell) {
  Cell at = start;
  atCell(at);
  for (std::size_t i = 0; i < count; ++i) {
    const WalkEnd step = walkByRule(maze, at, moves + i, 1);
    if (step.why == WalkEnd::Why::notAMove) break;
    at = step.position;
    atCell(at);
    if (step.why == WalkEnd::Why::enteredPlus) break;
  }
  return at;
}

int panelHolding(const WalkPicture& picture, Cell cell) {
  for (std::size_t p = 0; p < picture.panels.size(); ++p) {
    if (picture.panels[p].holds(cell)) return static_cast<int>(p);
  }
  return -1;
}

void drawWay(const Maze& maze, WalkPicture& picture, Cell start, const char* moves, std::size_t count) {
  int strokePanel = -1;
  followWalk(maze, start, moves, count, [&](Cell at) {
    const int p = panelHolding(picture, at);
    if (p < 0) {
      ++picture.movesOutside;
      strokePanel = -1;
      return;
    }
    PicturePanel& panel = picture.panels[static_cast<std::size_t>(p)];
    panel.visited[static_cast<std::size_t>(at.first - panel.top)][static_cast<std::size_t>(at.second - panel.left)] =
        '*';
    if (p != strokePanel) {
      picture.strokes.emplace_back();
      strokePanel = p;
    }
    std::vector<Cell>& stroke = picture.strokes.back();
    if (stroke.empty() || stroke.back() != at) stroke.push_back(at);
  });
  // The start counts as a position, not as a move.
  if (panelHolding(picture, start) < 0) --picture.movesOutside;
}

// ---- Text ----------------------------------------------------------------------

std::string decimal(std::int64_t value) { return std::to_string(value); }

// The labels above a panel: its first column and every tenth, as far as they
// do not run into one another, and a tick under each.
void columnRuler(const PicturePanel& panel, std::size_t margin, std::string& text) {
  std::string labels(margin, ' ');
  std::string ticks(margin, ' ');
  for (std::int32_t c = 0; c < panel.width; ++c) {
    const std::int64_t column = static_cast<std::int64_t>(panel.left) + c + 1;
    const std::size_t at = margin + static_cast<std::size_t>(c);
    const bool wanted = c == 0 || column % 10 == 0 || c + 1 == panel.width;
    // One blank at least between two labels.
    if (!wanted || (c != 0 && labels.size() >= at)) continue;
    labels.resize(at, ' ');
    labels += decimal(column) + " ";
    ticks.resize(at, ' ');
    ticks += '|';
  }
  while (!labels.empty() && labels.back() == ' ') labels.pop_back();
  text += labels + "\n" + ticks + "\n";
}

}  // namespace

WalkPicture pictureOfWalk(const Maze& maze, Cell start, const char* moves, std::size_t count) {
  WalkPicture picture;
  picture.walk = true;
  picture.start = start;
  picture.exit = countingExit(maze);
  WindowBox way = boxOf(start);
  picture.end = followWalk(maze, start, moves, count, [&](Cell at) { way = widened(way, at); });
  const WindowBox ends = widened(boxOf(start), picture.end);
  if (!onePanel(maze, picture, {widened(way, picture.exit), way, widened(ends, picture.exit), ends}, aroundWalk)) {
    twoPanels(maze, picture, start, picture.end);
  }
  drawWay(maze, picture, start, moves, count);
  return picture;
}

WalkPicture pictureOfCell(const Maze& maze, Cell cell) {
  WalkPicture picture;
  picture.start = picture.end = cell;
  picture.exit = countingExit(maze);
  if (!onePanel(maze, picture, {widened(boxOf(cell), picture.exit)}, aroundCells)) {
    twoPanels(maze, picture, cell, picture.exit);
  }
  return picture;
}

std::string pictureText(const WalkPicture& picture) {
  std::int64_t lastRow = 0;
  for (const PicturePanel& panel : picture.panels) lastRow = std::max<std::int64_t>(lastRow, panel.top + panel.height);
  const std::size_t margin = decimal(lastRow).size() + 1;
  std::set<char> shown;
  std::string text;
  for (std::size_t p = 0; p < picture.panels.size(); ++p) {
    const PicturePanel& panel = picture.panels[p];
    if (p > 0) text += std::string(margin, ' ') + "~~~ the maze between the two parts is not shown ~~~\n";
    text += "Rows " + decimal(panel.top + 1) + " to " + decimal(static_cast<std::int64_t>(panel.top) + panel.height) +
            ", columns " + decimal(panel.left + 1) + " to " +
            decimal(static_cast<std::int64_t>(panel.left) + panel.width) + ":\n";
    columnRuler(panel, margin, text);
    for (std::int32_t r = 0; r < panel.height; ++r) {
      const std::string label = decimal(static_cast<std::int64_t>(panel.top) + r + 1);
      std::string line = std::string(margin - 1 - label.size(), ' ') + label + " ";
      for (std::int32_t c = 0; c < panel.width; ++c) {
        const Cell cell{panel.top + r, panel.left + c};
        char mark = panel.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (panel.visited[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '*') mark = '*';
        if (cell == picture.exit) mark = 'X';
        if (picture.walk) {
          if (cell == picture.start) mark = 'S';
          if (cell == picture.end) mark = cell == picture.start ? '@' : 'E';
        } else if (cell == picture.start && cell != picture.exit) {
          mark = 'C';
        }
        shown.insert(mark);
        line += mark;
      }
      text += line + "\n";
    }
  }
  // The legend names the marks the picture holds, in this order.
  const std::pair<char, const char*> meanings[] = {
      {'S', "start"},        {'E', "end"},          {'@', "start and end"},      {'C', "the cell named"},
      {'*', "a cell the walk visits"},       {'X', "the exit that counts"}, {'+', "another exit"}, {'#', "wall"},
      {'.', "free"},         {otherCell, "other passable character"}};
  std::string legend;
  for (const auto& [mark, meaning] : meanings) {
    if (shown.count(mark) == 0) continue;
    legend += std::string(legend.empty() ? "" : ", ") + mark + " " + meaning;
  }
  text += "Legend: " + legend + "\n";
  if (picture.movesOutside > 0) {
    text += "After " + decimal(static_cast<std::int64_t>(picture.movesOutside)) +
            " of its moves the walk stands outside the picture.\n";
  }
  return text;
}

//==== source: blindwalk/walk_svg.cpp ====

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Start blue, end red, way orange, cells walked pale blue: apart from one
// another and from walls, floor and exits in any renderer.
constexpr const char* wallColour = "#404040";
constexpr const char* floorColour = "#ffffff";
constexpr const char* exitColour = "#00a000";
constexpr const char* otherExitColour = "#a0e0a0";
constexpr const char* walkedColour = "#c8dcff";
constexpr const char* wayColour = "#ff9900";
constexpr const char* startColour = "#0000ff";
constexpr const char* endColour = "#ff0000";

constexpr int gap = 28;  // between two panels, and the panel's own heading

std::string svgNumber(std::int64_t value) { return std::to_string(value); }

// Text as XML character data and attribute values.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) ? '?' : c;
    }
  }
  return out;
}

void rect(std::string& svg, std::int64_t x, std::int64_t y, std::int64_t width, const char* colour) {
  svg += "<rect x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y) + "\" width=\"" + svgNumber(width) + "\" height=\"" +
         svgNumber(svgCell) + "\" fill=\"" + colour + "\"/>\n";
}

// Where each panel's top left cell is drawn.
struct Placed {
  const PicturePanel* panel;
  std::int64_t y;
};

std::int64_t centreX(const Placed& at, Cell cell) {
  return svgLeft + static_cast<std::int64_t>(cell.second - at.panel->left) * svgCell + svgCell / 2;
}
std::int64_t centreY(const Placed& at, Cell cell) {
  return at.y + static_cast<std::int64_t>(cell.first - at.panel->top) * svgCell + svgCell / 2;
}

const char* fillOf(char cell, bool walked, bool countingExit) {
  if (countingExit) return exitColour;
  if (cell == '#') return wallColour;
  if (cell == '+') return otherExitColour;
  return walked ? walkedColour : floorColour;
}

void drawPanel(std::string& svg, const Placed& at, Cell exit) {
  const PicturePanel& panel = *at.panel;
  svg += "<text x=\"" + svgNumber(svgLeft) + "\" y=\"" + svgNumber(at.y - 8) + "\">rows " + svgNumber(panel.top + 1) + " to " +
         svgNumber(static_cast<std::int64_t>(panel.top) + panel.height) + ", columns " + svgNumber(panel.left + 1) + " to " +
         svgNumber(static_cast<std::int64_t>(panel.left) + panel.width) + "</text>\n";
  for (std::int32_t r = 0; r < panel.height; ++r) {
    const std::int64_t y = at.y + static_cast<std::int64_t>(r) * svgCell;
    if (r % 5 == 0 || r + 1 == panel.height) {
      svg += "<text x=\"" + svgNumber(svgLeft - 4) + "\" y=\"" + svgNumber(y + svgCell - 2) +
             "\" text-anchor=\"end\">" + svgNumber(static_cast<std::int64_t>(panel.top) + r + 1) + "</text>\n";
    }
    // A run of cells of one colour is one rectangle.
    for (std::int32_t c = 0; c < panel.width;) {
      const auto colour = [&](std::int32_t k) {
        return fillOf(panel.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)],
                      panel.visited[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] == '*',
                      Cell{panel.top + r, panel.left + k} == exit);
      };
      const char* fill = colour(c);
      std::int32_t runEnd = c + 1;
      while (runEnd < panel.width && colour(runEnd) == fill) ++runEnd;
      rect(svg, svgLeft + static_cast<std::int64_t>(c) * svgCell, y, static_cast<std::int64_t>(runEnd - c) * svgCell,
           fill);
      c = runEnd;
    }
  }
}

}  // namespace

std::string pictureSvg(const WalkPicture& picture, const std::string& title) {
  std::vector<Placed> placed;
  std::int64_t y = svgTitleHeight;
  std::int64_t width = 0;
  for (const PicturePanel& panel : picture.panels) {
    placed.push_back({&panel, y});
    y += static_cast<std::int64_t>(panel.height) * svgCell + gap;
    width = std::max<std::int64_t>(width, static_cast<std::int64_t>(panel.width) * svgCell);
  }
  const std::int64_t imageWidth = std::max<std::int64_t>(svgLeft + width + 16, 560);
  const std::int64_t imageHeight = y;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                    svgNumber(imageWidth) + "\" height=\"" + svgNumber(imageHeight) + "\" viewBox=\"0 0 " +
                    svgNumber(imageWidth) + " " + svgNumber(imageHeight) +
                    "\" font-family=\"monospace\" font-size=\"11\">\n<title>" + escaped(title) + "</title>\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + svgNumber(imageWidth) + "\" height=\"" + svgNumber(imageHeight) +
         "\" fill=\"#f4f4f4\"/>\n";
  // The title in at most three lines of 80 characters, cut where a blank falls.
  std::string rest = title;
  for (int line = 0; line < 3 && !rest.empty(); ++line) {
    std::size_t cut = rest.size();
    if (cut > 80) {
      cut = rest.rfind(' ', 80);
      if (cut == std::string::npos || cut == 0) cut = 80;
    }
    std::string shown = rest.substr(0, cut);
    rest = rest.substr(std::min(rest.size(), cut + 1));
    if (line == 2 && !rest.empty()) shown += " ...";
    svg += "<text x=\"8\" y=\"" + svgNumber(16 + 14 * line) + "\">" + escaped(shown) + "</text>\n";
  }
  for (const Placed& at : placed) drawPanel(svg, at, picture.exit);
  for (const std::vector<Cell>& stroke : picture.strokes) {
    if (stroke.size() < 2) continue;
    const Placed* at = nullptr;
    for (const Placed& p : placed) {
      if (p.panel->holds(stroke.front())) {
        at = &p;
        break;
      }
    }
    svg += "<polyline fill=\"none\" stroke=\"" + std::string(wayColour) +
           "\" stroke-width=\"3\" stroke-linejoin=\"round\" points=\"";
    for (const Cell& cell : stroke) svg += svgNumber(centreX(*at, cell)) + "," + svgNumber(centreY(*at, cell)) + " ";
    svg.back() = '"';
    svg += "/>\n";
  }
  // The marks last, above the way.
  for (const Placed& at : placed) {
    if (picture.walk && at.panel->holds(picture.start)) {
      svg += "<circle cx=\"" + svgNumber(centreX(at, picture.start)) + "\" cy=\"" + svgNumber(centreY(at, picture.start)) +
             "\" r=\"" + svgNumber(svgCell / 2 - 1) + "\" fill=\"" + startColour + "\"/>\n";
    }
    const Cell endMark = picture.walk ? picture.end : picture.start;
    if (at.panel->holds(endMark) && !(picture.walk && endMark == picture.start)) {
      svg += "<rect x=\"" + svgNumber(centreX(at, endMark) - svgCell / 2 + 2) + "\" y=\"" +
             svgNumber(centreY(at, endMark) - svgCell / 2 + 2) + "\" width=\"" + svgNumber(svgCell - 4) + "\" height=\"" +
             svgNumber(svgCell - 4) + "\" fill=\"" + endColour + "\"/>\n";
    }
  }
  svg += "</svg>\n";
  return svg;
}

//==== source: blindwalk/test_check.cpp ====


#include <algorithm>
#include <cstdint>

namespace {

std::string cellName(Cell cell) {
  return "row " + std::to_string(static_cast<long long>(cell.first) + 1) + ", column " +
         std::to_string(static_cast<long long>(cell.second) + 1);
}

std::string count(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// ---- The maze, read in these two places only -------------------------------------

std::uint64_t cellsIn(const std::vector<Word>& bits) {
  std::uint64_t n = 0;
  for (const Word word : bits) n += static_cast<std::uint64_t>(__builtin_popcountll(word));
  return n;
}

// The rows the file holds that are shorter than the grid: how many, and the first.
void shortRows(const Maze& maze, std::uint64_t& many, std::int32_t& first, std::int32_t& firstLength) {
  many = 0;
  first = -1;
  for (std::size_t k = 0; k < maze.rowRuns.size(); ++k) {
    const std::int32_t end = k + 1 < maze.rowRuns.size() ? maze.rowRuns[k + 1].firstRow : maze.storedRows;
    if (maze.rowRuns[k].length >= maze.cols || end <= maze.rowRuns[k].firstRow) continue;
    many += static_cast<std::uint64_t>(end - maze.rowRuns[k].firstRow);
    if (first < 0) {
      first = maze.rowRuns[k].firstRow;
      firstLength = maze.rowRuns[k].length;
    }
  }
}

}  // namespace

std::string describeMaze(std::FILE* fin) {
  Maze maze = readMaze(fin);
  std::string text = "  size: " + count(static_cast<std::uint64_t>(std::max(maze.rows, 0)), "row", "rows") + ", " +
                     count(static_cast<std::uint64_t>(std::max(maze.cols, 0)), "column", "columns");
  if (maze.rows <= 0 || maze.cols <= 0) text += " (no cell at all)";
  text += "\n  rows in the file: " + std::to_string(maze.storedRows);
  if (maze.storedRows < maze.rows) text += "; the " + std::to_string(maze.rows - maze.storedRows) + " missing count as walls";
  text += "\n";
  std::uint64_t shorter = 0;
  std::int32_t firstShort = -1;
  std::int32_t firstLength = 0;
  shortRows(maze, shorter, firstShort, firstLength);
  if (shorter > 0) {
    text += "  rows of different lengths: " + count(shorter, "row is", "rows are") + " shorter than " +
            std::to_string(maze.cols) + " columns (the first, row " + std::to_string(firstShort + 1) + ", holds " +
            count(static_cast<std::uint64_t>(firstLength), "cell", "cells") + "); their missing cells count as walls\n";
  }
  const std::uint64_t starts = cellsIn(maze.startBits);
  const std::uint64_t exits = cellsIn(maze.plusBits);
  text += "  free cells: " + std::to_string(starts) + "\n";
  const bool solvable = buildReachability(maze);
  const bool exitInside = maze.insideGrid(maze.exitCell.first, maze.exitCell.second) && maze.cellAt(maze.exitCell.first, maze.exitCell.second) == '+';
  text += "  exits inside the grid: " + std::to_string(exits);
  if (exitInside) text += "; the one that counts is the first, at " + cellName(maze.exitCell);
  // The first "+" lies past the last column of its row: then none counts.
  if (!exitInside && maze.firstPlus != noCell && !maze.insideGrid(maze.exitCell.first, maze.exitCell.second)) {
    text += "; the first + of the file, on row " + std::to_string(maze.exitCell.first + 1) +
            ", lies past the last column, so none counts";
  }
  text += "\n";
  if (solvable && starts == 0) {
    text += "  answer: there is no free cell, so any move string is accepted and NO is wrong\n";
  } else if (solvable) {
    text += "  answer: every free cell reaches the exit, so NO is wrong and a move string is needed\n";
  } else if (!exitInside) {
    text += "  answer: NO, as there is no exit inside the grid\n";
  } else {
    const Cell cutOff = unreachedStart(maze);
    text += "  answer: NO, as " + (cutOff == noCell ? std::string("some free cell") : "the free cell at " + cellName(cutOff)) +
            " cannot reach the exit\n";
  }
  return text;
}

//==== source: reading/source.cpp ====

//---- header: platform/files.h ----
// What the checkers ask of an open file beyond the C streams: whether it is
// a regular file and how big, positions past 2 GiB (a `long` has 32 bits on
// Windows, so std::ftell and std::fseek stop there), and whether what was
// written reached the file.

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// The size of the regular file behind `file`; false for a pipe, a terminal,
// a device or anything else whose size says nothing.
bool regularFileSize(std::FILE* file, std::uint64_t& size);

// The stream's position, counting what it has buffered; -1 when it has none.
std::int64_t tellFile(std::FILE* file);

// Moves the stream to `offset` bytes from the start; false when it cannot.
bool seekFile(std::FILE* file, std::int64_t offset);

// Creates or truncates `path` for writing bytes. On failure errno says why
// in the same words everywhere: Windows says EACCES for a folder, which is
// EISDIR here as on the other systems.
std::FILE* openForWriting(const char* path);

// Flushes and closes a file written to; false when any of its bytes may be
// lost. Windows' C library does not report a failed flush from fclose.
bool closeWrittenFile(std::FILE* file);

// The words for an errno value, the same on every system for the errors
// files give (the C libraries' own differ: "Not enough space" on Windows).
std::string errorText(int error);

}  // namespace platform
//---- end of header: platform/files.h ----

#include <algorithm>
#include <cstring>

namespace reading {

namespace {

// The usual chunk; a file that says it is smaller gets a chunk of its size
// and a byte more (so that one read sees its end), but never below a page.
constexpr std::size_t chunkSize = std::size_t{1} << 16;
constexpr std::size_t smallestChunk = 4096;

// Windows grow from a small first one (an answer is short, a maze's header
// tells little) to a cap that bounds the resident part of a huge file.
constexpr std::size_t firstWindow = std::size_t{1} << 16;
constexpr std::size_t largestWindow = std::size_t{1} << 22;

// The bytes at hand before the first read and after a failed mapping: none,
// framed by zero bytes.
alignas(64) const char nothingFramed[2 * padding] = {};

void atNothing(Source& in) {
  in.data = nothingFramed + padding;
  in.size = 0;
  in.pos = 0;
}

// Maps the next window of the file; false at its end, where the last window
// stays, or when mapping fails (then the rest is read in chunks).
bool mapNextWindow(Source& in) {
  if (in.nextOffset >= in.fileSize) return false;
  platform::unmap(in.window);
  atNothing(in);
  // A window starts at the page the data starts in.
  const std::uint64_t page = platform::pageSize();
  const std::uint64_t base = in.nextOffset / page * page;
  const std::uint64_t length = std::min<std::uint64_t>(in.windowSize, in.fileSize - base);
  if (!platform::mapWindow(in.file, base, static_cast<std::size_t>(length), in.window)) {
    // Go on by reading, from where the mapping stopped.
    in.mapping = false;
    if (!platform::seekFile(in.file, static_cast<std::int64_t>(in.nextOffset))) in.file = nullptr;
    return false;
  }
  in.data = in.window.data;
  in.pos = static_cast<std::size_t>(in.nextOffset - base);
  in.size = static_cast<std::size_t>(length);
  in.nextOffset = base + length;
  in.windowSize = std::min(in.windowSize * 4, largestWindow);
  return in.pos < in.size;
}

bool readChunk(Source& in) {
  if (!in.chunkArea) {
    const std::uint64_t wanted =
        in.mostLeft != 0 ? std::max<std::uint64_t>(in.mostLeft + 1, smallestChunk) : chunkSize;
    in.chunkCapacity = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, chunkSize));
    in.chunkArea.reset(new char[padding + in.chunkCapacity + padding]);
    std::memset(in.chunkArea.get(), 0, padding);
  }
  char* const chunk = in.chunkArea.get() + padding;
  const std::size_t length = std::fread(chunk, 1, in.chunkCapacity, in.file);
  std::memset(chunk + length, 0, padding);
  in.data = chunk;
  in.pos = 0;
  in.size = length;
  if (length < in.chunkCapacity) in.file = nullptr;  // the end, or an error: nothing more to read
  return length > 0;
}

}  // namespace

Source::~Source() { platform::unmap(window); }

void startSource(Source& in, std::FILE* file, Framing framing) {
  platform::unmap(in.window);
  atNothing(in);
  in.file = file;
  in.framed = framing == Framing::zeroBytes;
  in.mapping = false;
  in.mostLeft = 0;
  in.chunkArea.reset();
  in.chunkCapacity = 0;
  std::uint64_t size = 0;
  if (file == nullptr || !platform::regularFileSize(file, size)) return;
  // A size of 0 says nothing for files made up when read (as in /proc):
  // those are read in chunks to their end.
  if (size == 0) return;
  in.mostLeft = size;
  // A small file is read without asking where the stream stands; a framed
  // one is read in chunks whatever its size.
  if (in.framed || !platform::mappingAvailable() || !platform::worthMapping(size)) return;
  // A regular file is mapped from the stream's position, which counts what
  // the stream has buffered already.
  const std::int64_t at = platform::tellFile(file);
  if (at < 0 || static_cast<std::uint64_t>(at) > size) return;
  const auto here = static_cast<std::uint64_t>(at);
  in.windowSize = firstWindow;
  in.mapping = true;
  in.nextOffset = here;
  in.fileSize = size;
}

void startText(Source& in, const char* text) {
  startSource(in, nullptr, Framing::none);
  in.data = text;
  in.size = std::strlen(text);
}

bool refillSlowly(Source& in) {
  if (in.pos < in.size) return true;
  if (in.mapping) {
    if (mapNextWindow(in)) return true;
    if (in.mapping) return false;  // the end
  }
  if (in.file == nullptr) return false;
  return readChunk(in);
}

bool skipSpaceSlowly(Source& in) {
  while (refill(in)) {
    while (in.pos < in.size) {
      if (!isSpace(in.data[in.pos])) return true;
      ++in.pos;
    }
  }
  return false;
}

std::size_t bytesLeft(const Source& in) {
  const std::size_t buffered = in.size - in.pos;
  if (in.mapping) return buffered + static_cast<std::size_t>(in.fileSize - in.nextOffset);
  if (in.file == nullptr) return buffered;
  const std::int64_t here = platform::tellFile(in.file);
  std::uint64_t size = 0;
  if (here < 0 || !platform::regularFileSize(in.file, size)) return buffered;
  const auto at = static_cast<std::uint64_t>(here);
  return size > at ? buffered + static_cast<std::size_t>(size - at) : buffered;
}

}  // namespace reading

//==== source: reading/number_rule.cpp ====
// The number rule a byte at a time, across windows and chunks. A token that
// fails is kept up to its limit however the file is read, so that a message
// shows the same bytes whether a chunk edge cuts it or not.


#include <cstdint>
#include <utility>

namespace reading {

namespace {

// Moves on once the bytes at hand are all read; false at the end of the data,
// where the bytes at hand are none.
inline bool nextBytes(Source& in) {
  in.pos = in.size;
  return refillSlowly(in);
}

inline const char* here(const Source& in) { return in.data + in.pos; }
inline const char* atEnd(const Source& in) { return in.data + in.size; }

[[gnu::cold]] bool failEnded(ReadFault& fault) {
  fault.kind = ReadFault::Kind::ended;
  return false;
}

// `carried` holds the token's bytes from before a chunk edge; the rest are
// taken from `from` on, while `keep` holds, across chunk edges too. The
// reading is over, so the bytes taken here are never wanted again.
template <typename Keep>
[[gnu::cold]] bool failWith(Source& in, ReadFault& fault, ReadFault::Kind kind, std::string carried, const char* from,
                            Keep keep) {
  fault.kind = kind;
  const char* p = from;
  while (carried.size() < ReadFault::tokenLimit) {
    if (p == atEnd(in)) {
      if (!nextBytes(in)) break;
      p = here(in);
    }
    if (!keep(*p)) break;
    carried += *p++;
  }
  fault.token = std::move(carried);
  return false;
}

[[gnu::cold]] bool failNotANumber(Source& in, ReadFault& fault, std::string carried, const char* from) {
  return failWith(in, fault, ReadFault::Kind::notANumber, std::move(carried), from, [](char c) { return !isSpace(c); });
}

// `from` is the number's sign or first digit.
[[gnu::cold]] bool failOutOfRange(Source& in, ReadFault& fault, std::string carried, const char* from) {
  if (carried.empty() && (*from == '-' || *from == '+')) carried += *from++;
  return failWith(in, fault, ReadFault::Kind::outOfRange, std::move(carried), from, isDigit);
}

// Keeps the bytes of a token that a chunk edge cuts, for a failure message.
[[gnu::cold]] void carry(std::string& carried, const char* from, const char* to) {
  for (const char* p = from; p < to && carried.size() < ReadFault::tokenLimit; ++p) carried += *p;
}

}  // namespace

// Framed or not, the bytes at hand end where they end: nothing after them is
// looked at.
bool scanNumber(Source& in, int& value, ReadFault& fault) {
  const char* p = here(in);
  const char* end = atEnd(in);
  for (;;) {
    while (p != end && isSpace(*p)) ++p;
    if (p != end) break;
    if (!nextBytes(in)) return failEnded(fault);
    p = here(in);
    end = atEnd(in);
  }
  std::string carried;  // only filled when a chunk edge cuts a token that then fails
  const char* token = p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    if (++p == end) {
      carry(carried, token, p);
      if (!nextBytes(in)) return failNotANumber(in, fault, std::move(carried), atEnd(in));
      p = token = here(in);
      end = atEnd(in);
    }
  }
  if (!isDigit(*p)) return failNotANumber(in, fault, std::move(carried), token);
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (;;) {
    while (p != end && isDigit(*p)) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
      if (magnitude > limit) return failOutOfRange(in, fault, std::move(carried), token);
      ++p;
    }
    if (p != end) break;
    carry(carried, token, p);
    if (!nextBytes(in)) {
      p = atEnd(in);  // the number ends with the data, and nothing is left after it
      break;
    }
    p = token = here(in);
    end = atEnd(in);
  }
  in.pos = static_cast<std::size_t>(p - in.data);
  value = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
  return true;
}

}  // namespace reading

//==== source: protocols/printable.cpp ====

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


#include <cerrno>
#include <cstring>

namespace {

// An explanation is built as a clause ("game 3: ..."); in a message it is a sentence.
std::string asSentence(std::string clause) {
  if (clause.empty()) return clause;
  if (clause[0] >= 'a' && clause[0] <= 'z') clause[0] = static_cast<char>(clause[0] - 'a' + 'A');
  const char last = clause.back();
  if (last != '.' && last != '!' && last != '?') clause += '.';
  return clause;
}

}  // namespace

std::string juryMessage(const Verdict& verdict, const char* outperformedNote) {
  std::string message = verdict.reason;
  if (!verdict.explanation.empty()) {
    // "WA: The walk ..." but "Wrong output format! Game 3 ...".
    const char last = message.empty() ? ' ' : message.back();
    message += (last == '!' || last == '.') ? " " : ": ";
    message += asSentence(verdict.explanation);
  }
  if (verdict.outcome == Outcome::outperformed) {
    message += ' ';
    message += outperformedNote;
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
  std::FILE* file = platform::openForWriting(path.c_str());
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // On a full disk it is the flush at closing that fails.
  const bool closed = platform::closeWrittenFile(file);
  return written && closed;
}

std::string quoted(const std::string& path) {
  std::string text(1, '"');
  text += path;
  text += '"';
  return text;
}

std::string unreadableFile(const char* role, const char* path) {
  errno = 0;
  int error = 0;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    error = errno;
  } else {
    if (std::fgetc(file) == EOF && std::ferror(file)) error = errno;
    std::fclose(file);
  }
  // A path is the judge's own, but may hold any byte.
  std::string why = std::string(role) + " " + quoted(printable(path, 200)) + " cannot be read";
  if (error != 0) why += " (" + platform::errorText(error) + ")";
  return why;
}

void reportLostWrite(const char* program, const std::string& what, int error, const std::string& verdictText) {
  std::fprintf(stderr, "%s: could not write %s (%s); verdict: %s\n", program, what.c_str(),
               platform::errorText(error).c_str(), verdictText.c_str());
  std::fflush(stderr);
}

//==== source: protocols/native.cpp ====


#include <cerrno>
#include <string>

NativeReport::NativeReport() : file_(platform::openForWriting("report")), openError_(file_ == nullptr ? errno : 0) {}

NativeReport::~NativeReport() {
  if (file_ != nullptr) std::fclose(file_);
}

void NativeReport::write(const char* program, const Verdict& verdict) {
  const std::string line = nativeLine(verdict);
  int error = openError_;
  if (file_ != nullptr) {
    errno = 0;
    const bool written = std::fputs((line + "\n").c_str(), file_) >= 0 && std::fflush(file_) == 0;
    if (!written) error = errno;
    // On a full disk the line may fail only when the file is closed.
    const bool closed = std::fclose(file_) == 0;
    if (!closed && error == 0) error = errno;
    file_ = nullptr;
    if (written && closed) return;
  }
  reportLostWrite(program, quoted("report"), error, line);
}

//==== source: protocols/protocols.cpp ====
// Which judging system a command line asks for, and its arguments.

//---- header: protocols/frontends.h ----
// One front-end per judging system: each turns a verdict into that system's
// files, streams and exit status, and returns the status. The native one is
// NativeReport (native.h).


#include <string>

struct CheckerProgram;

// Kattis problem format (DOMjudge, Kattis, problemtools, BAPCtools): exit 42
// or 43, the message in judgemessage.txt of `feedbackDir`; a jury-side fault
// exits 1. With an empty `feedbackDir` (a wrong call) the message goes to
// standard error only. The verdict's picture follows the message; its image
// becomes judgeimage.svg when `image` is set.
int kattisReport(const CheckerProgram& program, const Verdict& verdict, const std::string& feedbackDir, bool image);

// testlib: exit 0, 1, 2 or 3; the message on standard error, or in
// `resultFile` when one is named, as testlib's XML when `xml` is set.
int testlibReport(const CheckerProgram& program, const Verdict& verdict, const char* resultFile, bool xml);

// CMS: the outcome on the first line of standard output, one line for the
// contestant on standard error, then the jury's message as an ADMIN_MESSAGE
// line; a jury-side fault exits 1 with no outcome.
int cmsReport(const CheckerProgram& program, const Verdict& verdict);
//---- end of header: protocols/frontends.h ----

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#ifndef CHECKERS_VERSION
#define CHECKERS_VERSION "unknown"
#endif

// The protocol of a call without --protocol=: native unless the program is
// built for one judge (the single source's first lines, or -D).
#ifndef CHECKERS_DEFAULT_PROTOCOL
#define CHECKERS_DEFAULT_PROTOCOL native
#endif
#define CHECKERS_WORD_TEXT(word) #word
#define CHECKERS_MACRO_TEXT(macro) CHECKERS_WORD_TEXT(macro)

namespace {

constexpr const char* protocolOption = "--protocol";

// A wrong protocol name: an exit status that is a judge error in every
// protocol (not 42 or 43, not testlib's 0 to 2, not CMS's 0).
constexpr int unknownProtocolStatus = 3;

// What each protocol's call looks like after the protocol argument.
constexpr const char* kattisArguments = "<input> <answer> <feedback dir> [extra...] < contestant output";
constexpr const char* testlibArguments = "<input> <output> <answer> [<result file> [-appes]]";
constexpr const char* cmsArguments = "<input> <correct output> <contestant output> [batch | outputonly]";

TestFiles testFiles(const char* input, const char* answer, const char* output) {
  TestFiles files;
  files.input = input;
  files.answer = answer;
  files.output = output;
  return files;
}

Verdict usageFault(const CheckerProgram& program, const char* protocol, const char* arguments) {
  return {Outcome::juryFault, program.zeroScore,
          std::string("Usage: ") + program.name + " --protocol=" + protocol + " " + arguments, ""};
}

// Each runner gets the protocol's own arguments, arg[0] to arg[count - 1]:
// those after --protocol=<name>, or all of them for the default protocol.

// Kattis: input, answer, feedback folder, then any extra arguments, which are
// ignored but for "no_image": no judgeimage.svg.
int runKattis(const CheckerProgram& program, int count, char** arg) {
  if (count < 3) return kattisReport(program, usageFault(program, "kattis", kattisArguments), "", false);
  bool image = true;
  for (int i = 3; i < count; ++i) {
    if (std::strcmp(arg[i], "no_image") == 0) image = false;
  }
  return kattisReport(program, judgeTest(program, "1", testFiles(arg[0], arg[1], nullptr), true), arg[2], image);
}

int runTestlib(const CheckerProgram& program, int count, char** arg) {
  const bool xml = count == 5 && std::strcmp(arg[4], "-appes") == 0;
  if (count < 3 || count > 5 || (count == 5 && !xml)) {
    return testlibReport(program, usageFault(program, "testlib", testlibArguments), nullptr, false);
  }
  const char* resultFile = count >= 4 ? arg[3] : nullptr;
  return testlibReport(program, judgeTest(program, "1", testFiles(arg[0], arg[2], arg[1]), true), resultFile, xml);
}

// CMS's BatchAndOutput task type adds the kind of the test case; both kinds
// hand over the same files and are judged alike.
bool isCmsTestKind(const char* kind) { return std::strcmp(kind, "batch") == 0 || std::strcmp(kind, "outputonly") == 0; }

int runCms(const CheckerProgram& program, int count, char** arg) {
  if (count != 3 && !(count == 4 && isCmsTestKind(arg[3]))) {
    return cmsReport(program, usageFault(program, "cms", cmsArguments));
  }
  return cmsReport(program, judgeTest(program, "1", testFiles(arg[0], arg[1], arg[2]), true));
}

// `name` is one of the three protocols.
int runNamed(const std::string& name, const CheckerProgram& program, int count, char** arg) {
  if (name == "kattis") return runKattis(program, count, arg);
  if (name == "testlib") return runTestlib(program, count, arg);
  return runCms(program, count, arg);
}

bool startsWith(const char* text, const char* start) { return std::strncmp(text, start, std::strlen(start)) == 0; }

bool isProtocolName(const std::string& name) { return name == "kattis" || name == "testlib" || name == "cms"; }

constexpr bool sameText(const char* a, const char* b) { return *a == *b && (*a == '\0' || sameText(a + 1, b + 1)); }

constexpr const char* defaultProtocol = CHECKERS_MACRO_TEXT(CHECKERS_DEFAULT_PROTOCOL);
static_assert(sameText(defaultProtocol, "native") || sameText(defaultProtocol, "kattis") ||
                  sameText(defaultProtocol, "testlib") || sameText(defaultProtocol, "cms"),
              "CHECKERS_DEFAULT_PROTOCOL must be native, kattis, testlib or cms");
constexpr bool nativeByDefault = sameText(defaultProtocol, "native");

// The arguments of a call of `name`, one of the three protocols.
const char* argumentsOf(const std::string& name) {
  if (name == "kattis") return kattisArguments;
  if (name == "testlib") return testlibArguments;
  return cmsArguments;
}

bool hasProtocolOption(int argc, char** argv) {
  return argc >= 2 && (std::strcmp(argv[1], protocolOption) == 0 ||
                       (startsWith(argv[1], protocolOption) && argv[1][std::strlen(protocolOption)] == '='));
}

// A protocol call that names no protocol the "--protocol=<name>" way.
int wrongProtocolCall(const CheckerProgram& program, const std::string& name, int argc, char** argv) {
  std::string message;
  if (std::strcmp(argv[1], protocolOption) == 0 && argc >= 3 && isProtocolName(argv[2])) {
    message = std::string("the protocol must follow \"=\": --protocol=") + argv[2] + ", not --protocol " + argv[2];
  } else if (name.empty()) {
    message = "no protocol named";
  } else {
    message = "unknown protocol \"" + printable(name) + "\"";
  }
  std::fprintf(stderr, "%s: %s; expected --protocol=kattis, --protocol=testlib or --protocol=cms\n", program.name,
               message.c_str());
  return unknownProtocolStatus;
}

}  // namespace

Verdict judgeTest(const CheckerProgram& program, const char* scoreText, const TestFiles& files, bool explain) {
  try {
    return program.judge(scoreText, files, explain);
  } catch (const std::bad_alloc&) {
    // Unwinding has freed what judging held, so these few bytes can be had.
    return {Outcome::juryFault, program.zeroScore, "Checker out of memory",
            "the memory the checker may use was not enough to judge this test; run it with a higher memory limit"};
  }
}

bool isProtocolCall(int argc, char** argv) { return !nativeByDefault || hasProtocolOption(argc, argv); }

bool isInformationCall(int argc, char** argv) {
  return argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0);
}

int printInformation(const CheckerProgram& program, int, char** argv) {
  std::string text;
  if (std::strcmp(argv[1], "--version") == 0) {
    text = std::string(program.name) + " " + CHECKERS_VERSION + "\n";
  } else {
    // A judge's build lists its own call first, in place of the native one it does not have.
    const std::string name = program.name;
    const std::string own = nativeByDefault ? program.nativeArguments : argumentsOf(defaultProtocol);
    text = "Usage: " + name + " " + own + "\n" +
           "       " + name + " --protocol=kattis " + kattisArguments + "\n" +
           "       " + name + " --protocol=testlib " + testlibArguments + "\n" +
           "       " + name + " --protocol=cms " + cmsArguments + "\n" +
           (program.modes != nullptr ? "       " + name + " " + program.modes + "\n" : std::string()) +
           "       " + name + " --help | --version\n";
    if (nativeByDefault) {
      text += "Judges one test. The native call writes one verdict line into ./report and\n"
              "exits 0; the others follow their judging system's conventions. See " + name + "(1).\n";
    } else {
      text += std::string("Judges one test. This build speaks ") + defaultProtocol +
              " when called without --protocol= (the first\n"
              "line) and has no native call; --protocol= selects another judging system's\n"
              "conventions. See " + name + "(1).\n";
    }
  }
  return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

int runProtocol(const CheckerProgram& program, int argc, char** argv) {
  if (!hasProtocolOption(argc, argv)) return runNamed(defaultProtocol, program, argc - 1, argv + 1);
  // "--protocol=<name>", or "--protocol" alone, which names none.
  const char* afterOption = argv[1] + std::strlen(protocolOption);
  const std::string name = *afterOption == '=' ? afterOption + 1 : "";
  if (!isProtocolName(name)) return wrongProtocolCall(program, name, argc, argv);
  return runNamed(name, program, argc - 2, argv + 2);
}

bool answeredUpFront(const CheckerProgram& program, int argc, char** argv, int& status) {
  platform::guardStandardInput();
  platform::keepRunningOnClosedPipes();
  platform::binaryStandardStreams();
  if (isInformationCall(argc, argv)) {
    status = printInformation(program, argc, argv);
    return true;
  }
  // Checked before the protocol, so that a judge's build has them too.
  if (program.ownMode != nullptr && program.ownMode(argc, argv, status)) return true;
  if (isProtocolCall(argc, argv)) {
    status = runProtocol(program, argc, argv);
    return true;
  }
  return false;
}

//==== source: protocols/kattis.cpp ====
// Kattis problem format, as DOMjudge, Kattis, problemtools and BAPCtools run
// it. Standard output has no meaning there (in interactive problems it goes
// to the submission), so nothing is ever written to it.

#include <cerrno>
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

constexpr const char* kattisOutperformedNote =
    "The answer is accepted (exit 42), but the jury's answer is not optimal: the test needs fixing.";

}  // namespace

int kattisReport(const CheckerProgram& program, const Verdict& verdict, const std::string& feedbackDir, bool image) {
  const std::string message = juryMessage(verdict, kattisOutperformedNote);
  // The message is for the jury only: never teammessage.txt, never a score file.
  // A jury-side fault also goes to standard error, which the jury sees too.
  bool toStandardError = verdict.outcome == Outcome::juryFault;
  if (feedbackDir.empty()) {
    toStandardError = true;
  } else {
    const std::string folder = feedbackDir + (feedbackDir.back() == '/' ? "" : "/");
    const std::string path = folder + "judgemessage.txt";
    // The message's first line stands alone, as judges show a message's start.
    if (!writeFile(path, message + "\n" + verdict.picture)) {
      reportLostWrite(program.name, quoted(path), errno, message);
      toStandardError = false;  // it is there already
    }
    // Graphical feedback for the judges; the verdict does not depend on it.
    const std::string imagePath = folder + "judgeimage.svg";
    if (image && !verdict.image.empty() && !writeFile(imagePath, verdict.image)) {
      reportLostWrite(program.name, quoted(imagePath), errno, message);
    }
  }
  if (toStandardError) std::fprintf(stderr, "%s: %s\n", program.name, message.c_str());
  return exitStatus(verdict.outcome);
}

//==== source: protocols/testlib.cpp ====
// testlib's conventions (Polygon, Codeforces and the many judges built on
// them): the verdict is the exit status, the message goes to standard error
// or, when the judge names one, into a result file, byte for byte as a
// testlib checker writes it.

#include <cerrno>
#include <cstdio>

// DMOJ's testlib bridge shows the checker's standard output, where a testlib
// checker writes nothing: built with this defined (init.yml's flags), the
// message goes to standard output as well.
#ifdef CHECKERS_TESTLIB_MESSAGE_ON_STDOUT
#define CHECKERS_TESTLIB_STDOUT_COPY true
#else
#define CHECKERS_TESTLIB_STDOUT_COPY false
#endif

namespace {

constexpr bool messageOnStandardOutput = CHECKERS_TESTLIB_STDOUT_COPY;

struct TestlibOutcome {
  int exitStatus;
  const char* prefix;     // how testlib opens a message on standard error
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

constexpr const char* testlibOutperformedNote =
    "Reported as a checker failure (exit 3): the jury's answer is not optimal, so the test needs fixing.";

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// What testlib puts in a result file: the bare message with no line end, or
// with -appes its XML, ending in one. The message is ASCII, so windows-1251
// holds it.
std::string resultFileContent(const TestlibOutcome& outcome, const std::string& message, bool xml) {
  if (!xml) return message;
  return std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"") + outcome.xmlName +
         "\">" + xmlEscaped(message) + "</result>\n";
}

}  // namespace

int testlibReport(const CheckerProgram& program, const Verdict& verdict, const char* resultFile, bool xml) {
  const TestlibOutcome outcome = testlibOutcome(verdict.outcome);
  const std::string message = juryMessage(verdict, testlibOutperformedNote);
  const std::string plain = std::string(outcome.prefix) + " " + message;
  if (messageOnStandardOutput) writeAll(stdout, message + "\n");
  if (resultFile == nullptr) {
    std::fprintf(stderr, "%s\n", plain.c_str());
  } else if (writeFile(resultFile, resultFileContent(outcome, message, xml))) {
    std::fputs("\nSee file to check exit message\n", stderr);
  } else {
    reportLostWrite(program.name, quoted(resultFile), errno, plain);
  }
  return outcome.exitStatus;
}

//==== source: protocols/cms.cpp ====
// CMS's checker manager of a Batch (or BatchAndOutput) task. CMS reads the
// first line of standard output as the outcome and shows the first line of
// standard error to contestants; of the later stderr lines it takes those
// starting "ADMIN_MESSAGE:" as a message for admins and logs any other as an
// unknown command. A non-zero exit is an evaluation failure that it retries
// rather than scoring: the right end for a jury-side fault.

#include <cerrno>
#include <cstdio>

namespace {

constexpr const char* cmsOutperformedNote =
    "The answer scores in full (1.0), but the jury's answer is not optimal: the test needs fixing.";

}  // namespace

int cmsReport(const CheckerProgram& program, const Verdict& verdict) {
  constexpr int evaluationFailure = 1;
  const std::string jury = juryMessage(verdict, cmsOutperformedNote);
  if (verdict.outcome == Outcome::juryFault) {
    // CMS reads no stream of a failed evaluation: this is for the worker's logs.
    std::fprintf(stderr, "%s\n", jury.c_str());
    return evaluationFailure;
  }
  const bool full = verdict.outcome == Outcome::accepted || verdict.outcome == Outcome::outperformed;
  const std::string contestant =
      oneLine(program.contestantLine != nullptr ? program.contestantLine(verdict) : verdict.reason);
  if (!writeAll(stdout, full ? "1.0\n" : "0.0\n")) {
    // An outcome that CMS cannot read must not become a score: fail the evaluation.
    reportLostWrite(program.name, "the outcome on standard output", errno, jury);
    return evaluationFailure;
  }
  std::fprintf(stderr, "%s\nADMIN_MESSAGE: %s\n", contestant.c_str(), jury.c_str());
  return 0;
}

//==== source: platform/files.cpp ====

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#include <stdio.h>
#endif

namespace platform {

#if defined(_WIN32)

bool regularFileSize(std::FILE* file, std::uint64_t& size) {
  const int fd = file != nullptr ? _fileno(file) : -1;
  struct _stat64 info {};
  if (fd < 0 || _fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) return false;
  size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

std::int64_t tellFile(std::FILE* file) { return _ftelli64(file); }

bool seekFile(std::FILE* file, std::int64_t offset) { return _fseeki64(file, offset, SEEK_SET) == 0; }

#else

bool regularFileSize(std::FILE* file, std::uint64_t& size) {
  const int fd = file != nullptr ? fileno(file) : -1;
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

std::int64_t tellFile(std::FILE* file) { return static_cast<std::int64_t>(ftello(file)); }

bool seekFile(std::FILE* file, std::int64_t offset) { return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0; }

#endif

std::FILE* openForWriting(const char* path) {
  std::FILE* file = std::fopen(path, "wb");
#if defined(_WIN32)
  if (file == nullptr && errno == EACCES) {
    struct _stat64 info {};
    if (_stat64(path, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFDIR) errno = EISDIR;
  }
#endif
  return file;
}

bool closeWrittenFile(std::FILE* file) {
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  return std::fclose(file) == 0 && flushed;
}

std::string errorText(int error) {
  struct Known {
    int error;
    const char* text;
  };
  static const Known known[] = {
      {EPERM, "Operation not permitted"},
      {ENOENT, "No such file or directory"},
      {EIO, "Input/output error"},
      {EBADF, "Bad file descriptor"},
      {ENOMEM, "Cannot allocate memory"},
      {EACCES, "Permission denied"},
      {EEXIST, "File exists"},
      {ENOTDIR, "Not a directory"},
      {EISDIR, "Is a directory"},
      {EINVAL, "Invalid argument"},
      {EMFILE, "Too many open files"},
      {EFBIG, "File too large"},
      {ENOSPC, "No space left on device"},
      {EROFS, "Read-only file system"},
      {ENAMETOOLONG, "File name too long"},
#if defined(EDQUOT)
      {EDQUOT, "Disk quota exceeded"},
#endif
  };
  for (const Known& k : known) {
    if (k.error == error) return k.text;
  }
  return std::strerror(error);
}

}  // namespace platform

//==== source: platform/mapping.cpp ====

//---- header: platform/windows_headers.h ----
// windows.h for the files that call Windows directly, without its min and max
// macros (std::min and std::max would not compile after them) and its rarely
// used parts; nothing elsewhere. One place, since a single source holds it once.

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif
//---- end of header: platform/windows_headers.h ----

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#define CHECKERS_POSIX_MAPPING 1
#endif

namespace platform {

bool worthMapping(std::uint64_t length) { return length >= mappingLimits.smallestMapped; }

#if defined(CHECKERS_POSIX_MAPPING)

namespace {

#if defined(MAP_POPULATE)
constexpr int readAtOnce = MAP_POPULATE;  // Linux: one fault-free pass instead of a fault per page
#else
constexpr int readAtOnce = 0;
#endif

// Whether one more window may be mapped; it is then counted.
bool windowAllowed() {
  if (!mappingLimits.allowed || mappingLimits.windowsLeft == 0) return false;
  --mappingLimits.windowsLeft;
  return true;
}

}  // namespace

bool mappingAvailable() { return mappingLimits.allowed; }

std::size_t pageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

bool mapWindow(std::FILE* file, std::uint64_t offset, std::size_t length, Mapping& mapping) {
  const int fd = file != nullptr ? fileno(file) : -1;
  if (fd < 0 || length == 0 || !windowAllowed()) return false;
  void* area = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | readAtOnce, fd, static_cast<off_t>(offset));
  if (area == MAP_FAILED) return false;
  mapping.area = area;
  mapping.areaSize = length;
  mapping.data = static_cast<const char*>(area);
  return true;
}

void unmap(Mapping& mapping) {
  if (mapping.area != nullptr) munmap(mapping.area, mapping.areaSize);
  mapping = Mapping{};
}

void populateForWriting(void* data, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  const std::uintptr_t page = pageSize();
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
  // A refusal leaves the pages to fault in.
  if (begin < end) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)bytes;
#endif
}

bool allocatePages(std::size_t bytes, Pages& pages) {
  if (bytes == 0 || !mappingLimits.allowed) return false;
  // The huge part: the whole huge pages the array fills, and the last one
  // too where it would stay at most a quarter empty.
  std::size_t huge = 0;
#if defined(MADV_HUGEPAGE)
  constexpr std::size_t hugePage = std::size_t{2} << 20;
  huge = bytes / hugePage * hugePage;
  if (bytes - huge >= hugePage / 4 * 3) huge += hugePage;
#endif
  // Room to start the data on a huge page; the unused address space costs nothing.
  const std::size_t total = huge != 0 ? std::max(bytes, huge) + (std::size_t{2} << 20) : bytes;
  void* area = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANON, -1, 0);
  if (area == MAP_FAILED) return false;
  char* data = static_cast<char*>(area);
#if defined(MADV_HUGEPAGE)
  if (huge != 0) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(data);
    data += (hugePage - at % hugePage) % hugePage;
    // A refusal leaves small pages, which the populating below still gives at once.
    madvise(data, huge, MADV_HUGEPAGE);
  }
#endif
  populateForWriting(data, std::max(bytes, huge));
  pages.area = area;
  pages.areaSize = total;
  pages.data = data;
  return true;
}

void release(Pages& pages) {
  if (pages.area != nullptr) munmap(pages.area, pages.areaSize);
  pages = Pages{};
}

#else  // no mapping: the readers read in chunks

// Windows too: measured under wine, a view cost a page fault per 64 KiB read
// that nothing there took in at once (PrefetchVirtualMemory did not), and
// mapped mazes ran no faster than read ones, up to 1.16x slower on the largest.
bool mappingAvailable() { return false; }

std::size_t pageSize() { return 4096; }

bool mapWindow(std::FILE*, std::uint64_t, std::size_t, Mapping&) { return false; }

void unmap(Mapping& mapping) { mapping = Mapping{}; }

// Neither PrefetchVirtualMemory nor VirtualLock made fresh pages cheaper
// under wine; they fault in as they are written.
void populateForWriting(void*, std::size_t) {}

#if defined(_WIN32)

bool allocatePages(std::size_t bytes, Pages& pages) {
  if (bytes == 0 || !mappingLimits.allowed) return false;
  void* area = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (area == nullptr) return false;
  pages.area = area;
  pages.areaSize = bytes;
  pages.data = area;
  return true;
}

void release(Pages& pages) {
  if (pages.area != nullptr) VirtualFree(pages.area, 0, MEM_RELEASE);
  pages = Pages{};
}

#else

bool allocatePages(std::size_t, Pages&) { return false; }

void release(Pages& pages) { pages = Pages{}; }

#endif

#endif

}  // namespace platform

//==== source: platform/processor.cpp ====

// glibc (2.33 on) tells from what it gathered at start-up. Elsewhere the
// processor is asked directly (cpuid, and xgetbv for what the system saves):
// the compiler's own query, __builtin_cpu_supports, needs a runtime library
// that some toolchains (for macOS on x86-64) do not link, and runs about a
// dozen cpuid instructions, each a trap in a virtual machine.
#if defined(CHECKERS_AVX2_QUERY) && defined(__has_include)
#if __has_include(<sys/platform/x86.h>)
// The header is written for C, whose _Bool clang's C++ does not know.
#if defined(__clang__)
#define _Bool bool
#endif
#include <sys/platform/x86.h>
#if defined(__clang__)
#undef _Bool
#endif
#define CHECKERS_GLIBC_CPU_FEATURES 1
#endif
#endif

#if defined(CHECKERS_AVX2_QUERY)
#include <cpuid.h>

#include <cstdint>
#endif

namespace platform {

#if defined(CHECKERS_AVX2_QUERY)

namespace {

// The register states the system saves (XCR0); only asked once cpuid says
// the system has turned xgetbv on (OSXSAVE).
std::uint64_t savedStates() {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace

VectorFeatures askProcessor() {
  VectorFeatures features;
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid_max(0, nullptr) < 7 || !__get_cpuid(1, &a, &b, &c, &d)) return features;
  constexpr unsigned osxsave = 1u << 27;
  constexpr unsigned avx = 1u << 28;
  if ((c & osxsave) == 0 || (c & avx) == 0) return features;
  const std::uint64_t states = savedStates();
  constexpr std::uint64_t ymmStates = 0x6;     // SSE and AVX
  constexpr std::uint64_t zmmStates = 0xe6;    // those, the mask registers and both halves of ZMM
  __cpuid_count(7, 0, a, b, c, d);
  constexpr unsigned avx2 = 1u << 5;
  constexpr unsigned avx512 = (1u << 16) | (1u << 30) | (1u << 31);  // F, BW, VL
  features.avx2 = (states & ymmStates) == ymmStates && (b & avx2) != 0;
  features.avx512 = (states & zmmStates) == zmmStates && (b & avx512) == avx512;
  return features;
}

#if defined(CHECKERS_GLIBC_CPU_FEATURES)

// "Active" means the processor has it and the system saves its registers.
bool avx2Supported() { return CPU_FEATURE_ACTIVE(AVX2); }

bool avx512Supported() {
  return CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512BW) && CPU_FEATURE_ACTIVE(AVX512VL);
}

#else

namespace {

const VectorFeatures& features() {
  static const VectorFeatures answer = askProcessor();
  return answer;
}

}  // namespace

bool avx2Supported() { return features().avx2; }

bool avx512Supported() { return features().avx512; }

#endif

#else

VectorFeatures askProcessor() { return {}; }

bool avx2Supported() { return false; }

bool avx512Supported() { return false; }

#endif

Vectors widestVectors() {
#if defined(CHECKERS_AVX2_QUERY)
  if (avx2Supported()) return avx512Supported() ? Vectors::avx512 : Vectors::avx2;
#endif
  return vectorsUnasked;
}

}  // namespace platform

//==== source: platform/standard_streams.cpp ====


#include <fcntl.h>
#include <stdio.h>

#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace platform {

void binaryStandardStreams() {
#if defined(_WIN32)
  // No descriptor (-2) when the process has no input; see standardInput.
  if (_fileno(stdin) >= 0) _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

#if defined(_WIN32)
namespace {

// Whether descriptor 0 holds a handle. The runtime gives -2 for a process
// started without an input handle (and -1 for a descriptor not open).
bool inputHandleGiven() {
  const intptr_t handle = _get_osfhandle(0);
  if (handle == -1 || handle == -2) return false;
  SetLastError(NO_ERROR);
  return GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

std::FILE* nullInput = nullptr;  // standard input, when the process has none

}  // namespace
#endif

void guardStandardInput() {
#if defined(_WIN32)
  if (inputHandleGiven()) return;
  const int null = _open("NUL", _O_RDONLY);
  // The lowest free descriptor is 0 itself when nothing is open there.
  if (null > 0) {
    _dup2(null, 0);
    _close(null);
  }
  // Without an input handle the runtime's stdin has no descriptor, and it
  // cannot be reopened: standardInput gives this stream instead.
  nullInput = std::fopen("NUL", "rb");
#else
  if (fcntl(0, F_GETFD) != -1) return;
  const int null = open("/dev/null", O_RDONLY);
  // The lowest free descriptor is 0 itself when nothing is open there.
  if (null > 0) {
    dup2(null, 0);
    close(null);
  }
#endif
}

std::FILE* standardInput() {
#if defined(_WIN32)
  if (nullInput != nullptr) return nullInput;
#endif
  return stdin;
}

void keepRunningOnClosedPipes() {
#if defined(SIGPIPE)
  signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace platform
