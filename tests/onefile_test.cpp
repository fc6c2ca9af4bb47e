// The one-file generator: what it writes, and what it finds standing in the
// way when a program's files become one translation unit.
#include "run_checker.h"
#include "scan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The name goes to scanNames beside the text and is only a label: no file is opened, so a case can
// call its texts whatever suits it.
struct File {
  const char* name;
  const char* text;
};

// An empty clashing list is a negative case: the test then demands that findClashes reports
// nothing at all.
struct ClashCase {
  const char* what;
  std::vector<File> files;  // in concatenation order
  std::vector<std::string> clashing;  // the names or macros reported, in order
};

// googletest finds this overload by argument-dependent lookup and prints the label of a failing
// case instead of the raw bytes of the struct.
void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.what; }

class Clashes : public testing::TestWithParam<ClashCase> {};

TEST_P(Clashes, AreFoundByName) {
  const ClashCase& c = GetParam();
  std::vector<SourceNames> scanned;
  // The scans keep the order of the case's files, which matters where a macro or a using-directive
  // affects only what comes after it.
  for (const File& f : c.files) scanned.push_back(scanNames(f.name, f.text));
  const std::vector<std::string> found = findClashes(scanned);
  // This has to stop the test, because the loop below indexes c.clashing with positions taken from
  // found.
  ASSERT_EQ(found.size(), c.clashing.size()) << testing::PrintToString(found);
  // Only a part of each report is compared, so its wording may change. The quotes inside
  // expectations such as "\"n\"" belong to the searched text; without them a bare n would match
  // nearly any sentence.
  for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NE(found[i].find(c.clashing[i]), std::string::npos) << found[i];
}

// The first seven cases each expect a report and the last four expect none. The negative ones hold
// near misses, such as the same name in two different named namespaces, a macro undefined before
// its file ends, or a qualified definition that reuses a member's name.
INSTANTIATE_TEST_SUITE_P(
    FileScope, Clashes,
    testing::Values(
        ClashCase{"two anonymous namespaces define one variable",
                  {{"a.cpp", "namespace {\nint n = 0;\n}\n"}, {"b.cpp", "namespace {\nint n;\n}"}},
                  {"\"n\""}},
        ClashCase{"an internal function overloads another file's",
                  {{"a.cpp", "namespace { bool inRange(int a, int b) { return a < b; } }"},
                   {"b.cpp", "namespace { inline int inRange(char x, char lo) { return x - lo; } }"}},
                  {"\"inRange\""}},
        ClashCase{"static functions and const variables are internal too",
                  {{"a.cpp", "static void helper() {}\nconst int limit = 3;\n"},
                   {"b.cpp", "static void helper(int) {}\nconstexpr int limit = 4;\n"}},
                  {"\"helper\"", "\"limit\""}},
        ClashCase{"an internal type hides a header's",
                  {{"verdict.h", "#pragma once\nenum class Outcome { accepted };\nstruct Verdict { Outcome o; };"},
                   {"walk.cpp", "namespace {\nenum class Outcome { done };\n}"}},
                  {"\"Outcome\""}},
        ClashCase{"enumerators of an unscoped enum are file-scope names",
                  {{"a.cpp", "namespace { enum Way { along, across }; }"},
                   {"b.cpp", "namespace { int across = 1; }"}},
                  {"\"across\""}},
        ClashCase{"a macro left defined reaches a later file that uses the name",
                  {{"a.cpp", "#define SIZE 4\nint a[SIZE];"}, {"b.cpp", "int f(int SIZE) { return SIZE; }"}},
                  {"macro SIZE"}},
        ClashCase{"a using-directive reaches every later file",
                  {{"a.cpp", "using namespace std;\nint x;"}, {"b.cpp", "int y;"}},
                  {"using namespace std"}},
        ClashCase{"functions both files export are one function or overloads, as when linked",
                  {{"a.cpp", "int readInt(FILE* f);\nint readInt(FILE* f) { return 0; }"},
                   {"b.cpp", "bool readInt(Reader& r, int& v) { return true; }"}},
                  {}},
        ClashCase{"names in other named namespaces, members and locals do not meet",
                  {{"a.cpp", "namespace one { namespace { int n; } }\nstruct Box { int n; };\n"
                             "void f() { int n = 0; (void)n; }"},
                   {"b.cpp", "namespace two { namespace { int n; } }\nstruct Other { static int count() { return 1; } };"}},
                  {}},
        ClashCase{"an undefined macro and a lambda in an initialiser name nothing",
                  {{"a.cpp", "#define PAIR(x) x\nPAIR(int) p;\n#undef PAIR\n"
                             "namespace { const auto pick = [](int v) { return v; }; }"},
                   {"b.cpp", "int PAIR = 2;\nint take(int pick);"}},
                  {}},
        ClashCase{"attributes, alignas and qualified definitions name nothing new",
                  {{"a.cpp", "namespace { [[gnu::cold]] bool fault(int r) { return r; }\n"
                             "alignas(64) char chunk[64]; }\nint Reader::chunk = 0;"},
                   {"b.cpp", "namespace { bool fault2(); int alignas_user; }"}},
                  {}}));

struct StandardCase {
  const char* what;
  const char* code;
  const char* found;  // part of the report, or null for none
};

void PrintTo(const StandardCase& c, std::ostream* os) { *os << c.what; }

class NewerStandard : public testing::TestWithParam<StandardCase> {};

TEST_P(NewerStandard, IsFoundWithItsLine) {
  const StandardCase& c = GetParam();
  const std::string source = std::string("int before;\n") + c.code + "\n";
  const auto found = findLaterStandardUses(source);
  if (c.found == nullptr) {
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty result.
    EXPECT_TRUE(found.empty()) << found.front().second;
    return;
  }
  // Guards the found[0] below, which would read past the end of an empty result.
  ASSERT_FALSE(found.empty());
  for (const auto& [line, what] : found) EXPECT_EQ(line, 2) << what;
  EXPECT_NE(found[0].second.find(c.found), std::string::npos) << found[0].second;
}

// The cases with nullptr are the false alarms to avoid: look-alikes such as a contains() on some
// object or .size() after a comma, and later-standard words that stand only inside strings,
// comments or raw strings.
INSTANTIATE_TEST_SUITE_P(
    Constructs, NewerStandard,
    testing::Values(StandardCase{"a string_view member", "bool b = name.starts_with(prefix);", "starts_with"},
                    StandardCase{"a C++20 header", "#include <bit>", "<bit>"},
                    StandardCase{"a bit function", "int z = std::countr_zero(mask);", "countr_zero"},
                    StandardCase{"a designated initializer", "Files f{.input = a, .answer = b};", "designated"},
                    StandardCase{"an attribute", "if (x) [[likely]] return;", "likely"},
                    StandardCase{"the spaceship", "auto c = a <=> b;", "<=>"},
                    StandardCase{"a keyword", "template <class T> concept Small = sizeof(T) < 4;", "concept"},
                    StandardCase{"using enum", "using enum Outcome;", "using enum"},
                    StandardCase{"the compiler's builtin", "int z = __builtin_ctzll(mask);", nullptr},
                    StandardCase{"a C++17 attribute", "[[nodiscard]] int f();", nullptr},
                    StandardCase{"the project's own contains()", "bool b = used.contains(3);", nullptr},
                    StandardCase{"a member access after a comma", "f(a, b.size(), c);", nullptr},
                    StandardCase{"words in strings and comments",
                                 "const char* s = \"s.starts_with(x) <=>\"; // std::span [[likely]]", nullptr},
                    StandardCase{"words in a raw string", "const char* r = R\"x(a.starts_with(b))x\";", nullptr}));

// The generator as a build runs it, on a small program of three files.
CheckerRun generate(std::map<std::string, std::string> files, std::vector<std::string> extra = {}) {
  // The fixed arguments name no source file, so a caller must pass its sources in extra. The
  // output path appears twice, as an argument and in collect, and the tests look it up by the same
  // string; the three must agree.
  CheckerCall call{.program = ONEFILE_PROGRAM,
                   .args = {"--name", "demo", "--version", "9.8.7", "--root", ".", "--output", "out/demo.cpp", "-I",
                            "lib"},
                   .files = std::move(files),
                   .collect = {"out/demo.cpp"}};
  // Extra arguments go last and may mix options with sources. The sources' order is the order of
  // their sections in the output.
  call.args.insert(call.args.end(), extra.begin(), extra.end());
  return runChecker(call);
}

// main.cpp includes shared.h twice and shared.cpp includes it once more, so the header has three
// chances to be inlined. Tests that need other files change a copy, which keeps this map the same
// for all of them.
const std::map<std::string, std::string> program = {
    {"lib/shared.h", "#pragma once\n#include <string>\nstd::string shared();\n"},
    {"lib/shared.cpp", "#include \"shared.h\"\nstd::string shared() { return \"s\"; }\n"},
    {"app/main.cpp", "#include \"shared.h\"\n#include <cstdio>\n#include \"shared.h\"\n"
                     "int main() { std::puts(shared().c_str()); }\n"}};

TEST(Onefile, InlinesEachHeaderOnceAndKeepsSystemIncludes) {
  const CheckerRun run = generate(program, {"lib/shared.cpp", "app/main.cpp"});
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  EXPECT_EQ(run.standardError, "");
  // A missing output becomes an empty string, so the size assertion below reports it as an
  // ordinary failure where value() would throw.
  const std::string text = run.collected.at("out/demo.cpp").value_or("");
  const std::string expectedBody =
      "\n//==== source: lib/shared.cpp ====\n"
      "//---- header: lib/shared.h ----\n"
      "#include <string>\n"
      "std::string shared();\n"
      "//---- end of header: lib/shared.h ----\n"
      "std::string shared() { return \"s\"; }\n"
      "\n//==== source: app/main.cpp ====\n"
      "#include <cstdio>\n"
      "int main() { std::puts(shared().c_str()); }\n";
  // The sizes are unsigned: with a shorter text the subtraction below would wrap around and substr
  // would throw.
  ASSERT_GE(text.size(), expectedBody.size());
  // Comparing the tail pins the body to the last byte, so nothing may follow the last source,
  // while the head is left to the looser searches below.
  EXPECT_EQ(text.substr(text.size() - expectedBody.size()), expectedBody);
  // The head: generated, how to build, the one line of the default, the version.
  EXPECT_NE(text.find("GENERATED"), std::string::npos);
  // The file in the build command is made from --name and the protocol, here native because no
  // --default-protocol was passed. It does not follow the --output path, which is out/demo.cpp.
  EXPECT_NE(text.find("g++ -O2 -o demo demo-native.cpp"), std::string::npos);
  // The native file says so first, before anyone uploads it to a testlib judge.
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "// demo 9.8.7, NATIVE protocol: the contest checker in one self-contained source file.");
  // The sentence wraps inside the head's comment, so the searched text includes the line break and
  // the next comment marker.
  EXPECT_NE(text.find("take\n// demo-testlib.cpp there"), std::string::npos);
  // The newlines at both ends make this match a complete line, not a mention of the macro within a
  // longer one.
  EXPECT_NE(text.find("\n#define CHECKERS_DEFAULT_PROTOCOL native\n"), std::string::npos);
  EXPECT_NE(text.find("\n#define CHECKERS_VERSION \"9.8.7\"\n"), std::string::npos);
}

TEST(Onefile, WritesTheChosenDefaultOnItsLine) {
  const CheckerRun run = generate(program, {"--default-protocol", "kattis", "lib/shared.cpp", "app/main.cpp"});
  EXPECT_EQ(run.exitStatus, 0) << run.standardError;
  const std::string text = run.collected.at("out/demo.cpp").value_or("");
  EXPECT_NE(text.find("\n#define CHECKERS_DEFAULT_PROTOCOL kattis\n"), std::string::npos);
  // The chosen protocol must replace the default: a second definition left behind would pass the
  // search above but fail here.
  EXPECT_EQ(text.find("CHECKERS_DEFAULT_PROTOCOL native"), std::string::npos);
  EXPECT_EQ(text.substr(0, text.find('\n')), "// demo 9.8.7 for Kattis-format judges (problemtools, BAPCtools, DOMjudge, "
                                               "Kattis): the contest checker in one self-contained source file.");
  EXPECT_EQ(text.find("NATIVE"), std::string::npos);
  EXPECT_NE(text.find("g++ -O2 -o demo demo-kattis.cpp"), std::string::npos);
}

TEST(Onefile, RefusesWhatWouldNotMakeAProgram) {
  // Each row is one run that must exit with status 1, print the message on standard error and
  // leave no output file.
  struct Refusal {
    std::vector<std::string> args;
    std::map<std::string, std::string> extraFiles;
    const char* message;
  };
  // The rows for a missing include and an unknown protocol fail without --strict. The clash, the
  // lost landmarks and the missing main are run with it, as such findings are otherwise expected
  // to be mere reports. In the clash row, the internal variable shared meets the function shared()
  // of lib/shared.cpp.
  const std::vector<Refusal> refusals = {
      {{"app/missing.cpp"}, {{"app/missing.cpp", "#include \"nowhere.h\"\n"}}, "cannot find \"nowhere.h\""},
      {{"--default-protocol", "ejudge", "app/main.cpp"}, {}, "unknown protocol ejudge"},
      {{"--strict", "lib/shared.cpp", "app/main.cpp", "app/clash.cpp"},
       {{"app/clash.cpp", "namespace { int shared = 1; }\n"}},
       "\"shared\""},
      // A landmark the program lost, say renamed, must not vanish from the table unseen.
      {{"--strict", "--landmark", "the rule=lib/shared.cpp:rule", "lib/shared.cpp", "app/main.cpp"},
       {},
       "the landmark \"the rule=lib/shared.cpp:rule\" is not in the program"},
      {{"--strict", "--landmark", "the rule=lib/rule.h", "lib/shared.cpp", "app/main.cpp"},
       {},
       "the landmark \"the rule=lib/rule.h\" is not in the program"},
      {{"--strict", "lib/shared.cpp"}, {}, "no source defines main"},
  };
  for (const Refusal& r : refusals) {
    std::map<std::string, std::string> files = program;
    // insert keeps an entry that already exists, so a row can add files but cannot replace one of
    // the program's own.
    files.insert(r.extraFiles.begin(), r.extraFiles.end());
    const CheckerRun run = generate(files, r.args);
    EXPECT_EQ(run.exitStatus, 1) << r.message;
    EXPECT_NE(run.standardError.find(r.message), std::string::npos) << run.standardError;
    // A refused run still has an entry for the requested path, holding no value, so at() does not
    // throw.
    EXPECT_FALSE(run.collected.at("out/demo.cpp").has_value()) << r.message;
  }
}

TEST(Onefile, ReportsWithoutStrictButStillWrites) {
  std::map<std::string, std::string> files = program;
  files["app/late.cpp"] = "#ifdef FEATURE\n#include \"shared.h\"\n#endif\nbool b(std::string s) { return s.starts_with(\"x\"); }\n";
  const CheckerRun run = generate(files, {"app/late.cpp"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.standardError.find("app/late.cpp:2: \"shared.h\" is included inside a preprocessor condition"),
            std::string::npos)
      << run.standardError;
  EXPECT_NE(run.standardError.find("app/late.cpp:4: the member starts_with() is not in C++17"), std::string::npos)
      << run.standardError;
  EXPECT_TRUE(run.collected.at("out/demo.cpp").has_value());
}

// A generated file's table of contents: each entry as written, with its line.
struct Entry {
  std::string what;  // without the indentation
  // Counted from 1, so it can index the result of linesOf directly.
  int line;
};

std::vector<std::string> linesOf(const std::string& text) {
  // The empty string fills index 0, which makes an index equal to a line number. A newline at the
  // end of the text adds no further line.
  std::vector<std::string> lines{""};  // lines[n] is line n, from 1
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Entry> tableOf(const std::vector<std::string>& lines) {
  static const std::regex entry(R"(^//   +(.+?) \.+ line +([0-9]+)$)");
  std::vector<Entry> entries;
  std::size_t n = 1;
  while (n < lines.size() && lines[n] != "// Contents: the line where each part starts in this file.") ++n;
  // The first ++n steps over the heading. If there was no heading, n is already past the end and
  // the result is empty. The table ends at the first line that does not begin with //.
  for (++n; n < lines.size() && lines[n].rfind("//", 0) == 0; ++n) {
    std::smatch match;
    // Comment lines of another shape inside the table are skipped without ending it.
    if (std::regex_match(lines[n], match, entry)) entries.push_back({match[1].str(), std::stoi(match[2].str())});
  }
  return entries;
}

// What the table gets wrong: an entry whose line does not show what it names
// (the definition of a name(), a file's marker), a part of the file it omits.
std::vector<std::string> tableFaults(const std::string& text) {
  // The check runs both ways: first each entry against the line it points to, then each marker in
  // the file against the entries. An empty result means that the two agree.
  const std::vector<std::string> lines = linesOf(text);
  const std::vector<Entry> entries = tableOf(lines);
  std::vector<std::string> faults;
  if (entries.empty()) faults.push_back("no table of contents");
  for (const Entry& e : entries) {
    // A landmark reads "label: target", so "the rule: rule()" is checked as "rule()". Searching
    // from the right lets a label contain a colon of its own. An entry without a label is taken
    // whole.
    const std::size_t colon = e.what.rfind(": ");
    const std::string named = colon == std::string::npos ? e.what : e.what.substr(colon + 2);
    // A line number outside the file gives an empty string, which matches nothing below and is
    // reported as a fault instead of reading out of bounds.
    const std::string shown = e.line >= 1 && static_cast<std::size_t>(e.line) < lines.size() ? lines[e.line] : "";
    bool right = false;
    // The ending decides how an entry is checked: "main()" names a function, "lib/shared.h" a
    // file.
    if (named.size() > 2 && named.compare(named.size() - 2, 2, "()") == 0) {
      // A free function, or a member defined outside its class (Class::name).
      const std::regex definition("(^|[^A-Za-z0-9_:]|::)" + named.substr(0, named.size() - 2) + "\\(");
      // back() is reached only after a match, which needs at least the opening parenthesis, so the
      // line cannot be empty there. "bool rule(int x);" matches the pattern but is turned down for
      // its semicolon, while a body written on one line ends in a brace and passes.
      right = std::regex_search(shown, definition) && shown.back() != ';';  // not a prototype
    } else {
      right = shown == "//==== source: " + named + " ====" || shown == "//---- header: " + named + " ----";
    }
    if (!right) faults.push_back(e.what + " at line " + std::to_string(e.line) + ", which is: " + shown);
  }
  // An "end of header" marker does not match, because "header" must follow the dashes directly, so
  // only the openings have to be listed.
  static const std::regex marker(R"(^//(==== source|---- header): (.+) (====|----)$)");
  for (std::size_t n = 1; n < lines.size(); ++n) {
    std::smatch match;
    if (!std::regex_match(lines[n], match, marker)) continue;
    const bool listed = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
      // The whole text must be equal, so a landmark such as "its header: lib/rule.h" does not
      // stand in for the file's own entry.
      return e.what == match[2].str() && e.line == static_cast<int>(n);
    });
    if (!listed) faults.push_back(match[2].str() + " at line " + std::to_string(n) + " is not in the table");
  }
  return faults;
}

bool lists(const std::vector<Entry>& entries, const std::string& start) {
  // rfind with position 0 tests for a prefix, so a caller can give a landmark's label alone and
  // leave its target open.
  return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.what.rfind(start, 0) == 0; });
}

TEST(Onefile, ListsEachPartAndLandmarkAtItsLine) {
  // A prototype before the definition, and headers two deep: the table
  // points at the definition and indents the nested header.
  std::map<std::string, std::string> files = program;
  files["lib/rule.h"] =
      "#pragma once\n#include \"shared.h\"\nbool rule(int x);\nstruct Judge {\n  bool judge(int x) const;\n};\n";
  // The prototype is repeated above the definition, so an entry that pointed at the first mention
  // of rule( would be caught by tableFaults.
  files["app/rule.cpp"] =
      "#include \"rule.h\"\nbool rule(int x);\nint limit = 3;\n\nbool rule(int x) {\n  return x < limit;\n}\n\n"
      "bool Judge::judge(int x) const {\n  return rule(x);\n}\n";
  const CheckerRun run =
      generate(files, {"--strict", "--landmark", "the rule=app/rule.cpp:rule", "--landmark", "the judge=app/rule.cpp:judge",
                       "--landmark", "its header=lib/rule.h", "app/rule.cpp", "lib/shared.cpp", "app/main.cpp"});
  ASSERT_EQ(run.exitStatus, 0) << run.standardError;
  const std::string text = run.collected.at("out/demo.cpp").value_or("");
  // Comparing with an empty vector, rather than testing empty(), makes a failure print the faults
  // themselves.
  EXPECT_EQ(tableFaults(text), std::vector<std::string>{}) << text;
  const std::vector<Entry> entries = tableOf(linesOf(text));
  EXPECT_TRUE(lists(entries, "the rule: rule()")) << text;
  EXPECT_TRUE(lists(entries, "the judge: judge()")) << text;  // a member, defined outside its class
  EXPECT_TRUE(lists(entries, "its header: lib/rule.h")) << text;
  // No landmark asks for main(), so the table must list it unasked.
  EXPECT_TRUE(lists(entries, "main()")) << text;
  // After the head, before the code.
  EXPECT_LT(text.find("#define CHECKERS_VERSION"), text.find("// Contents:"));
  EXPECT_LT(text.find("// Contents:"), text.find("//==== source:"));
  // Searched in the raw text, because tableOf drops the indentation that shows the nesting.
  EXPECT_NE(text.find("\n//       lib/shared.h ."), std::string::npos) << text;  // two deep
}

// What a jury opens: the committed single sources.
TEST(SingleSources, NameTheirRuleAndMainAtTheirLinesAndPutThePlatformLast) {
  struct Single {
    const char* file;
    // Only the label, up to the colon and space; which function it leads to is left to
    // tableFaults.
    const char* rule;
  };
  const std::vector<Single> singles = {
      {"blindwalk-native.cpp", "the walk rule: "}, {"blindwalk-kattis.cpp", "the walk rule: "},
      {"blindwalk-testlib.cpp", "the walk rule: "}, {"blindwalk-cms.cpp", "the walk rule: "},
      {"pairmatch-native.cpp", "the level rule: "}, {"pairmatch-kattis.cpp", "the level rule: "},
      {"pairmatch-testlib.cpp", "the level rule: "}, {"pairmatch-cms.cpp", "the level rule: "},
  };
  for (const Single& single : singles) {
    std::ifstream in(std::string(SINGLE_SOURCES) + "/" + single.file, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    // A file that cannot be opened also reads as empty, so this covers a missing one and names it.
    ASSERT_FALSE(text.empty()) << single.file;
    EXPECT_EQ(tableFaults(text), std::vector<std::string>{}) << single.file;
    const std::vector<Entry> entries = tableOf(linesOf(text));
    EXPECT_TRUE(lists(entries, single.rule)) << single.file;
    EXPECT_TRUE(lists(entries, "main()")) << single.file;
    // The platform's files mapping, file sizes and Windows after all the judging.
    const std::string source = "\n//==== source: ";
    // Finds the first platform source. The newline in the searched text ties the marker to the
    // start of a line.
    std::size_t at = text.find(source + "platform/");
    ASSERT_NE(at, std::string::npos) << single.file;
    // From the first platform source on, each later source marker must be a platform one too. An
    // order of platform/, app/, platform/ would fail at the second.
    for (; at != std::string::npos; at = text.find(source, at + 1)) {
      // 9 is the length of "platform/", compared with the path that follows the marker.
      EXPECT_EQ(text.compare(at + source.size(), 9, "platform/"), 0) << single.file << ": " << text.substr(at, 60);
    }
  }
}

}  // namespace
