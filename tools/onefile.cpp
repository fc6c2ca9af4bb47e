// Writes one checker as one self-contained C++ source: the program's .cpp
// files in link order, each project header inlined where it is first
// included, system includes kept. Judges that build a checker from a single
// file with their own compiler take the result as it is.
//
//   onefile --name N --version V --root DIR --output FILE
//           [--default-protocol P] [--strict] [-I DIR]...
//           [--landmark "LABEL=FILE" | --landmark "LABEL=FILE:NAME"]... SOURCE.cpp...
//
// After the head comes a table of contents: each landmark (what a reader
// looks for first: a file, or a function defined in one), then main, then
// every source and inlined header with the line where it starts.
//
// Files of one program share one translation unit once concatenated, so the
// names each .cpp keeps to itself (anonymous namespaces, static and const
// definitions, macros) may clash or silently overload. Those, and constructs
// that a gnu++17 compiler rejects, are listed on standard error; --strict
// makes any of them fatal.
#include "scan.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string name;
  std::string version;
  std::string defaultProtocol = "native";
  fs::path root;
  fs::path output;
  std::vector<fs::path> includeDirs;
  std::vector<fs::path> sources;
  std::vector<std::string> landmarks;  // LABEL=FILE or LABEL=FILE:NAME, FILE as the markers show it
  bool strict = false;
  bool listNames = false;  // what the clash check sees, for checking the scanner
};

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "onefile: " << message << "\n";
  std::exit(1);
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) fail(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--name") options.name = value();
    else if (arg == "--version") options.version = value();
    else if (arg == "--default-protocol") options.defaultProtocol = value();
    else if (arg == "--root") options.root = fs::absolute(value());
    else if (arg == "--output") options.output = value();
    else if (arg == "-I") options.includeDirs.push_back(fs::absolute(value()));
    else if (arg == "--strict") options.strict = true;
    else if (arg == "--landmark") options.landmarks.push_back(value());
    else if (arg == "--list-names") options.listNames = true;
    else if (!arg.empty() && arg[0] == '-') fail("unknown option " + arg);
    else options.sources.push_back(fs::absolute(arg));
  }
  if (options.name.empty() || options.version.empty() || options.root.empty() || options.output.empty() ||
      options.sources.empty()) {
    fail("usage: onefile --name N --version V --root DIR --output FILE [--default-protocol P] [--strict] "
         "[-I DIR]... [--landmark LABEL=FILE[:NAME]]... SOURCE.cpp...");
  }
  static const std::set<std::string> protocols = {"native", "kattis", "testlib", "cms"};
  if (protocols.count(options.defaultProtocol) == 0) fail("unknown protocol " + options.defaultProtocol);
  for (const std::string& landmark : options.landmarks) {
    if (landmark.find('=') == std::string::npos) fail("a landmark is LABEL=FILE or LABEL=FILE:NAME, not " + landmark);
  }
  return options;
}

// A source file or an inlined header, where its marker line stands.
struct Part {
  std::string file;
  int depth;  // 0 for a source, 1 for a header it inlines, and so on
  int line;   // in the written body, from 1
};

class Writer {
 public:
  explicit Writer(const Options& options) : options_(options) {}

  // Project-relative, with '/' on every platform: the name in the markers.
  std::string shown(const fs::path& path) const {
    return fs::relative(path, options_.root).generic_string();
  }

  void addSource(const fs::path& path) {
    emit("", {});
    emit("//==== source: " + shown(path) + " ====", {});
    parts_.push_back({shown(path), 0, bodyLines()});
    copy(path, 1);
  }

  // The body's line that line `line` of `file` became, or 0.
  int lineOf(const std::string& file, int line) const {
    const auto found = copied_.find(file + ":" + std::to_string(line));
    return found == copied_.end() ? 0 : found->second;
  }

  int bodyLines() const { return static_cast<int>(origins_.size()); }
  const std::vector<Part>& parts() const { return parts_; }

  // Where line `n` (from 1) of text() came from: "file:line", or empty.
  std::string origin(int n) const {
    return n >= 1 && n <= static_cast<int>(origins_.size()) ? origins_[static_cast<std::size_t>(n - 1)] : "";
  }

  const std::string& problems() const { return problems_; }
  const std::vector<fs::path>& headers() const { return headers_; }
  std::string text() const { return out_.str(); }
  void problem(const std::string& text) {
    if (reported_.insert(text).second) problems_ += text + "\n";
  }

 private:
  fs::path resolve(const std::string& name, const fs::path& from) const {
    const fs::path beside = from.parent_path() / name;
    if (fs::is_regular_file(beside)) return fs::canonical(beside);
    for (const fs::path& dir : options_.includeDirs) {
      if (fs::is_regular_file(dir / name)) return fs::canonical(dir / name);
    }
    return {};
  }

  void copy(const fs::path& path, int depth) {
    static const std::regex projectInclude(R"(^\s*#\s*include\s*"([^"]+)\".*)");
    static const std::regex pragmaOnce(R"(^\s*#\s*pragma\s+once\b.*)");
    std::istringstream lines(readText(path));
    std::string line;
    int conditionalDepth = 0;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
      ++lineNumber;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      conditionalDepth += conditionalChange(line);
      std::smatch match;
      if (std::regex_match(line, pragmaOnce)) continue;
      const std::string here = shown(path) + ":" + std::to_string(lineNumber);
      if (!std::regex_match(line, match, projectInclude)) {
        emit(line, here);
        copied_.emplace(here, bodyLines());
        continue;
      }
      const fs::path header = resolve(match[1].str(), path);
      if (header.empty()) fail(shown(path) + ":" + std::to_string(lineNumber) + ": cannot find \"" + match[1].str() + "\"");
      if (!included_.insert(header).second) continue;
      headers_.push_back(header);
      // Inlined once, where it is first seen: a later file may need it when
      // this condition is false.
      if (conditionalDepth > 0) {
        problem(shown(path) + ":" + std::to_string(lineNumber) + ": \"" + match[1].str() +
                "\" is included inside a preprocessor condition");
      }
      emit("//---- header: " + shown(header) + " ----", here);
      parts_.push_back({shown(header), depth, bodyLines()});
      copy(header, depth + 1);
      emit("//---- end of header: " + shown(header) + " ----", here);
    }
  }

  void emit(const std::string& line, const std::string& origin) {
    out_ << line << "\n";
    origins_.push_back(origin);
  }

  // +1 for #if/#ifdef/#ifndef, -1 for #endif.
  static int conditionalChange(const std::string& line) {
    static const std::regex opens(R"(^\s*#\s*if(n?def)?\b.*)");
    static const std::regex closes(R"(^\s*#\s*endif\b.*)");
    if (std::regex_match(line, opens)) return 1;
    if (std::regex_match(line, closes)) return -1;
    return 0;
  }

  const Options& options_;
  std::ostringstream out_;
  std::set<fs::path> included_;
  std::vector<std::string> origins_;
  std::vector<fs::path> headers_;
  std::vector<Part> parts_;
  std::map<std::string, int> copied_;  // "file:line" of each copied line, to its line in the body
  std::string problems_;
  std::set<std::string> reported_;
};

// Who the file is for, in its first lines: the file name says it too
// (<name>-<protocol>.cpp), so that the native one is not uploaded by mistake.
std::string audience(const Options& options) {
  const std::string& protocol = options.defaultProtocol;
  if (protocol == "kattis") return " for Kattis-format judges (problemtools, BAPCtools, DOMjudge, Kattis)";
  if (protocol == "testlib") return " for testlib judges (Polygon, Codeforces, DMOJ)";
  if (protocol == "cms") return " for CMS";
  return ", NATIVE protocol";
}

std::string nativeWarning(const Options& options) {
  if (options.defaultProtocol != "native") return "";
  return "// WARNING: this one writes its verdict into ./report and exits 0 on every call,\n"
         "// which a testlib judge (Polygon, Codeforces, DMOJ) reads as accepted: take\n"
         "// " + options.name + "-testlib.cpp there, and the judges' own files for the others.\n";
}

std::string header(const Options& options) {
  const std::string file = options.name + "-" + options.defaultProtocol + ".cpp";
  std::string text =
      "// " + options.name + " " + options.version + audience(options) +
      ": the contest checker in one self-contained source file.\n" + nativeWarning(options) +
      "//\n"
      "// GENERATED from the project's sources by its tools/onefile: do not edit.\n"
      "// Change the sources and regenerate (the build target update_single_sources).\n"
      "//\n"
      "// Build it with nothing but a C++17 (or later) compiler:\n"
      "//   g++ -O2 -o " + options.name + " " + file + "\n"
      "// (clang++ likewise; -std=gnu++17, gnu++20 and gnu++23 all work, and\n"
      "// clang 14, whose default is gnu++14, needs one of them).\n"
      "#if defined(_MSVC_LANG) ? _MSVC_LANG < 201703L : __cplusplus < 201703L\n"
      "#error \"" + file + " needs C++17 or later: compile it with -std=gnu++17 (or a later standard)\"\n"
      "#endif\n"
      "\n"
      "// GCC leaves the move loops unvectorised at -O2; built as at -O3 they\n"
      "// run as fast as the project's own build. Clang warns on the pragma.\n"
      "#if defined(__GNUC__) && !defined(__clang__) && defined(__OPTIMIZE__) && !defined(__OPTIMIZE_SIZE__)\n"
      "#pragma GCC optimize(\"O3\")\n"
      "#endif\n"
      "\n"
      "// The protocol the program speaks when its first argument is not\n"
      "// --protocol=...: native (score and paths as arguments, the verdict in\n"
      "// ./report), kattis, testlib or cms. Set it on the line below, or compile\n"
      "// with -DCHECKERS_DEFAULT_PROTOCOL=<name>.\n"
      "#ifndef CHECKERS_DEFAULT_PROTOCOL\n"
      "#define CHECKERS_DEFAULT_PROTOCOL " + options.defaultProtocol + "\n"
      "#endif\n"
      "\n"
      "#ifndef CHECKERS_VERSION\n"
      "#define CHECKERS_VERSION \"" + options.version + "\"\n"
      "#endif\n";
  return text;
}

// A line of the table of contents.
struct Entry {
  std::string what;
  int line;  // in the body
};

// Where the definition of `name` in `file` went; 0 when it is not there.
int definitionLine(const Writer& writer, const std::vector<SourceNames>& names, const std::string& file,
                   const std::string& name) {
  for (const SourceNames& scanned : names) {
    if (scanned.file != file) continue;
    for (const DeclaredName& declared : scanned.names) {
      if (declared.name == name && declared.definition) return writer.lineOf(file, declared.line);
    }
    // A member function, defined outside its class.
    for (const DeclaredName& defined : scanned.outOfLineDefinitions) {
      const std::string& full = defined.name;
      const bool named = full == name || (full.size() > name.size() + 2 &&
                                          full.compare(full.size() - name.size() - 2, std::string::npos, "::" + name) == 0);
      if (named) return writer.lineOf(file, defined.line);
    }
  }
  return 0;
}

// The landmarks the build names, then main; each one missing is a problem.
std::vector<Entry> landmarks(const Options& options, Writer& writer, const std::vector<SourceNames>& names) {
  std::vector<Entry> found;
  for (const std::string& landmark : options.landmarks) {
    const std::size_t equals = landmark.find('=');
    const std::string label = landmark.substr(0, equals);
    const std::string place = landmark.substr(equals + 1);
    const std::size_t colon = place.find(':');
    int line = 0;
    std::string what;
    if (colon == std::string::npos) {
      for (const Part& part : writer.parts()) {
        if (part.file == place && line == 0) line = part.line;
      }
      what = label + ": " + place;
    } else {
      const std::string name = place.substr(colon + 1);
      line = definitionLine(writer, names, place.substr(0, colon), name);
      what = label + ": " + name + "()";
    }
    if (line == 0) writer.problem("the landmark \"" + landmark + "\" is not in the program");
    else found.push_back({what, line});
  }
  int mainLine = 0;
  for (const SourceNames& scanned : names) {
    for (const DeclaredName& declared : scanned.names) {
      if (declared.name == "main" && declared.definition && !declared.internal) {
        mainLine = writer.lineOf(scanned.file, declared.line);
      }
    }
  }
  if (mainLine == 0) writer.problem("no source defines main");
  else found.push_back({"main()", mainLine});
  return found;
}

// The table of contents, for a body that starts `before` lines into the
// file: the landmarks, a gap, then the parts, headers indented under the file
// that inlines them.
std::string contents(const std::vector<Entry>& landmarks, const std::vector<Part>& parts, int before) {
  std::vector<Entry> rows = landmarks;
  rows.push_back({"", 0});
  for (const Part& part : parts) {
    rows.push_back({std::string(2 * static_cast<std::size_t>(part.depth), ' ') + part.file, part.line});
  }
  const int shift = before + 2 + static_cast<int>(rows.size());  // the body's line 1 is the file's line shift + 1
  int last = 0;
  for (const Entry& row : rows) last = std::max(last, row.line);
  const std::size_t digits = std::to_string(shift + last).size();
  std::string text = "\n// Contents: the line where each part starts in this file.\n";
  for (const Entry& row : rows) {
    if (row.what.empty()) {
      text += "//\n";
      continue;
    }
    constexpr std::size_t leaderEnds = 64;
    const std::size_t dots = row.what.size() + 2 < leaderEnds ? leaderEnds - row.what.size() : 2;
    const std::string number = std::to_string(shift + row.line);
    text += "//   " + row.what + " " + std::string(dots, '.') + " line " + std::string(digits - number.size(), ' ') +
            number + "\n";
  }
  return text;
}

void write(const fs::path& path, const std::string& text) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) fail("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  Writer writer(options);
  std::vector<SourceNames> names;
  for (const fs::path& source : options.sources) {
    writer.addSource(source);
    names.push_back(scanNames(writer.shown(source), readText(source)));
    if (options.listNames) {
      for (const DeclaredName& n : names.back().names) {
        std::cout << names.back().file << ":" << n.line << ": " << n.name << (n.internal ? " internal" : "") << "\n";
      }
      for (const std::string& macro : names.back().macros) std::cout << names.back().file << ": #define " << macro << "\n";
    }
  }
  // A header's names are shared by every file after it, so they clash with
  // the same names kept internal anywhere.
  for (const fs::path& header : writer.headers()) names.push_back(scanNames(writer.shown(header), readText(header)));
  const std::string top = header(options);
  const std::vector<Entry> marks = landmarks(options, writer, names);
  const int headLines = static_cast<int>(std::count(top.begin(), top.end(), '\n'));
  const std::string text = top + contents(marks, writer.parts(), headLines) + writer.text();
  for (const std::string& found : findClashes(names)) writer.problem(found);
  for (const auto& [line, what] : findLaterStandardUses(writer.text())) {
    writer.problem(writer.origin(line) + ": " + what);
  }
  if (!writer.problems().empty()) {
    std::cerr << "onefile: " << options.name << ": what stands in the way of one source file:\n" << writer.problems();
    if (options.strict) return 1;
  }
  write(options.output, text);
  return 0;
}
