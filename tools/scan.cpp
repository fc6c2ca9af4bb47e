/*
 * Turns C++ text into tokens and judges from them, without a full parser, whether several files
 * can share one translation unit and stay within C++17. scanNames runs the output of tokenize
 * through a stack of open braces, gathers the tokens of one declaration up to its ';' or '{', and
 * lets readHead find the name. findClashes compares the results of several files and treats a
 * later file in the list as reached by the macros and using directives of the earlier ones.
 * findLaterStandardUses works alone, on tokens of its own. Preprocessor conditions are not
 * evaluated, so the code of both branches counts.
 */
#include "scan.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace {

// The cast matters: isalpha and its kin are undefined for a negative char, which bytes above 127
// can be.
bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The preprocessor line starting at `at` (just after the '#'), splices joined.
std::string directiveText(const std::string& s, std::size_t& at, int& line) {
  std::string text;
  // Stops on the newline without consuming it, so that tokenize counts the line and sees a new
  // line start.
  while (at < s.size() && s[at] != '\n') {
    if (s[at] == '\\' && at + 1 < s.size() && s[at + 1] == '\n') {
      at += 2;
      ++line;
      continue;
    }
    if (s.compare(at, 2, "//") == 0) {
      while (at < s.size() && s[at] != '\n') ++at;
      break;
    }
    text += s[at++];
  }
  return text;
}

void addDirective(std::vector<Token>& tokens, const std::string& text, int line) {
  std::size_t i = 0;
  auto skipSpace = [&] { while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i; };
  auto word = [&] {
    std::string w;
    while (i < text.size() && identChar(text[i])) w += text[i++];
    return w;
  };
  skipSpace();
  const std::string directive = word();
  skipSpace();
  if (directive == "include") {
    // The delimiters stay in the text, as in `<bit>`: findLaterStandardUses looks headers up in
    // that form.
    std::string header;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) header += text[i++];
    tokens.push_back({Token::include, header, line});
  } else if (directive == "define") {
    tokens.push_back({Token::define, word(), line});
  } else if (directive == "undef") {
    tokens.push_back({Token::undefine, word(), line});
  }
}

}  // namespace

std::vector<Token> tokenize(const std::string& s) {
  std::vector<Token> tokens;
  int line = 1;
  // True while nothing but blanks and comments has been seen on the line; a '#' opens a directive
  // only then.
  bool lineStart = true;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
      lineStart = true;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    // A splice adds to the line count but does not set lineStart, since the logical line goes on.
    if (c == '\\' && i + 1 < s.size() && s[i + 1] == '\n') {
      i += 2;
      ++line;
      continue;
    }
    if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (s.compare(i, 2, "/*") == 0) {
      const std::size_t end = s.find("*/", i + 2);
      // An unterminated comment runs to the end of the text.
      const std::size_t stop = end == std::string::npos ? s.size() : end + 2;
      line += static_cast<int>(std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(stop), '\n'));
      i = stop;
      continue;
    }
    if (c == '#' && lineStart) {
      ++i;
      // directiveText moves `line` past spliced lines, so the number is saved first: a macro
      // spread over three lines is reported at its '#'.
      const int at = line;
      addDirective(tokens, directiveText(s, i, line), at);
      continue;
    }
    lineStart = false;
    if (identStart(c)) {
      std::size_t end = i;
      while (end < s.size() && identChar(s[end])) ++end;
      std::string word = s.substr(i, end - i);
      // A raw string: R"delim( ... )delim", maybe with an encoding prefix.
      if (end < s.size() && s[end] == '"' && !word.empty() && word.back() == 'R') {
        // For `R"x(a)x"` the delimiter between the quote and the parenthesis is `x`, so the search
        // is for `)x"`. Quotes and backslashes inside have no meaning here, which is why this
        // comes before the ordinary string case.
        const std::size_t open = std::min(s.find('(', end), s.size());
        std::string close = ")";
        close += s.substr(end + 1, open - end - 1);
        close += '"';
        const std::size_t stop = s.find(close, open);
        const std::size_t after = stop == std::string::npos ? s.size() : stop + close.size();
        line += static_cast<int>(std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(after), '\n'));
        tokens.push_back({Token::literal, "\"\"", line});
        i = after;
        continue;
      }
      tokens.push_back({Token::identifier, word, line});
      i = end;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      std::size_t end = i;
      // Digit separators and exponents' signs stay inside the number.
      while (end < s.size() && (identChar(s[end]) || s[end] == '.' || s[end] == '\'' ||
                                ((s[end] == '+' || s[end] == '-') && (s[end - 1] == 'e' || s[end - 1] == 'E' ||
                                                                    s[end - 1] == 'p' || s[end - 1] == 'P')))) {
        // `1'000` must be taken whole, or its quote would open a character literal; `1e-5`
        // likewise stays one token.
        ++end;
      }
      tokens.push_back({Token::literal, s.substr(i, end - i), line});
      i = end;
      continue;
    }
    if (c == '"' || c == '\'') {
      std::size_t end = i + 1;
      while (end < s.size() && s[end] != c && s[end] != '\n') end += s[end] == '\\' ? 2 : 1;
      // The contents are replaced by an empty pair of quotes, so that words in a string cannot
      // pass for code. The scan also stops at a newline, which keeps an unpaired quote from
      // swallowing the following lines.
      tokens.push_back({Token::literal, std::string(2, c), line});
      // An escape moves `end` by two and can carry it past the end of the text.
      i = std::min(end + 1, s.size());
      continue;
    }
    // Other operators come out one character at a time, and later code counts on it: `>>` gives
    // two closing angle brackets, `[[` gives two brackets. `->` must stay whole, or its '>' would
    // close a template list.
    for (const char* multi : {"<=>", "::", "->"}) {
      const std::string m = multi;
      if (s.compare(i, m.size(), m) == 0) {
        tokens.push_back({Token::punctuation, m, line});
        i += m.size();
        // A `continue` would only go on with the inner loop.
        goto next;
      }
    }
    tokens.push_back({Token::punctuation, std::string(1, c), line});
    ++i;
  next:;
  }
  return tokens;
}

namespace {

bool is(const Token& t, const char* text) { return t.text == text && t.kind != Token::literal; }

// Drops a leading template<...> header, balancing the angle brackets.
std::size_t afterTemplateHead(const std::vector<Token>& t) {
  std::size_t i = 0;
  // Loops because a member template of a class template has two heads in a row. An explicit
  // instantiation such as `template class X<int>;` is consumed to its end, so readHead finds no
  // name in it.
  while (i < t.size() && is(t[i], "template")) {
    ++i;
    int depth = 0;
    for (; i < t.size(); ++i) {
      if (is(t[i], "<")) ++depth;
      if (is(t[i], ">") && --depth == 0) {
        ++i;
        break;
      }
    }
  }
  return i;
}

// What readHead learned from one declaration. An empty name means there is nothing to record,
// though isUnscopedEnum may still be set, for an anonymous enum. The typedef case fills these
// fields by position, so their order up to `line` matters.
struct Head {
  std::string name;
  bool isType = false;
  bool isFunction = false;
  bool isUnscopedEnum = false;
  bool hasStatic = false;
  bool hasConst = false;
  bool hasExternOrInline = false;
  int line = 0;
  bool outOfLine = false;  // Class::name: a member declared in its class
};

// The name one declaration at namespace scope introduces, from its tokens up
// to (not including) the ';' or '{' that ends its head.
Head readHead(const std::vector<Token>& t) {
  Head head;
  const std::size_t start = afterTemplateHead(t);
  if (start >= t.size()) return head;
  if (is(t[start], "using") || is(t[start], "static_assert") || is(t[start], "namespace") ||
      is(t[start], "friend")) {
    // using X = ...: a type alias; other using forms name nothing new here.
    if (is(t[start], "using") && start + 2 < t.size() && is(t[start + 2], "=")) {
      head.name = t[start + 1].text;
      head.isType = true;
      head.line = t[start + 1].line;
    }
    return head;
  }
  for (std::size_t i = start; i < t.size(); ++i) {
    // An operator has no identifier that could be compared between files.
    if (is(t[i], "operator")) return {};
    // The flags are gathered on the way to the name, and the loop returns there, so the trailing
    // const of `int f() const` is not counted.
    if (is(t[i], "static")) head.hasStatic = true;
    if (is(t[i], "const") || is(t[i], "constexpr")) head.hasConst = true;
    if (is(t[i], "extern") || is(t[i], "inline")) head.hasExternOrInline = true;
    if (is(t[i], "typedef")) {
      // Searched from the back, because keywords are identifier tokens too: `typedef unsigned long
      // Word` gives Word.
      for (std::size_t j = t.size(); j-- > i;) {
        if (t[j].kind == Token::identifier) return {t[j].text, true, false, false, false, false, false, t[j].line};
      }
      return {};
    }
    if (is(t[i], "struct") || is(t[i], "class") || is(t[i], "union") || is(t[i], "enum")) {
      const bool isEnum = is(t[i], "enum");
      std::size_t j = i + 1;
      if (isEnum && j < t.size() && (is(t[j], "class") || is(t[j], "struct"))) ++j;
      else if (isEnum) head.isUnscopedEnum = true;
      // A definition (`struct X {`) or a use of the type in a variable's head.
      if (j < t.size() && t[j].kind == Token::identifier) {
        std::size_t k = j + 1;
        // With nothing after the name, this is `struct X {` or the forward declaration `struct
        // X;`; both introduce the type.
        const bool definesType = k >= t.size() || is(t[k], ":") || is(t[k], "final");
        if (definesType) {
          head.name = t[j].text;
          head.isType = true;
          head.line = t[j].line;
          return head;
        }
        // `struct X x = ...` only uses the type: the scan goes on behind X and finds x.
        i = j;
        continue;
      }
      if (isEnum) return head;  // an anonymous enum: only its enumerators
    }
    if (is(t[i], "(") && i > start && (is(t[i - 1], "alignas") || is(t[i - 1], "__attribute__") ||
                                        is(t[i - 1], "decltype"))) {
      // This parenthesis belongs to the specifier, not to a parameter list: in `decltype(a) y = 1`
      // the name is y, found at the '='.
      continue;
    }
    if (is(t[i], "(") || is(t[i], "=") || is(t[i], "[") || is(t[i], "{")) {
      // The name is the identifier just before the first of these marks: f in `void f(`, a in `int
      // a[`.
      if (i == start || t[i - 1].kind != Token::identifier) return {};
      if (i >= 2 && is(t[i - 2], "::")) {
        // Defines something declared elsewhere: kept only to point at it.
        if (i < 3 || t[i - 3].kind != Token::identifier) return {};
        // One qualifier is kept, so `A::B::f(` gives `B::f`. A member of a template, `Box<T>::f(`,
        // has '>' before the '::' and was dropped above.
        Head member;
        member.name = t[i - 3].text + "::" + t[i - 1].text;
        member.line = t[i - 1].line;
        member.isFunction = is(t[i], "(");
        member.outOfLine = true;
        return member;
      }
      head.name = t[i - 1].text;
      head.line = t[i - 1].line;
      head.isFunction = is(t[i], "(");
      return head;
    }
  }
  // `int x;` or `extern int x;`: the last identifier.
  if (t.back().kind == Token::identifier && t.size() - start >= 2) {
    // Reached when no parenthesis, '=' or bracket followed the name, which includes `int x{3}`,
    // whose head ends before the brace. A lone identifier declares nothing, hence the two tokens.
    head.name = t.back().text;
    head.line = t.back().line;
  }
  return head;
}

// Follows the language: a namespace-scope constant is internal unless extern or inline, so `const
// int n = 3;` is and `inline constexpr int n = 3;` is not. Functions are exempt because their
// const belongs to the return type.
bool internalLinkage(const Head& head, bool inAnonymous) {
  if (inAnonymous || head.hasStatic) return true;
  return !head.isFunction && !head.isType && head.hasConst && !head.hasExternOrInline;
}

}  // namespace

SourceNames scanNames(const std::string& file, const std::string& source) {
  SourceNames result;
  result.file = file;
  const std::vector<Token> tokens = tokenize(source);
  // `transparent` is an `extern "C"` block, whose contents still count as namespace scope. `body`
  // is a function, class, scoped enum or braced initialiser, whose inside declares nothing of
  // interest here.
  enum class Frame { named, anonymous, transparent, body, unscopedEnum };
  std::vector<Frame> frames;
  std::vector<std::string> prefixes;  // one per named frame
  std::vector<Token> current;
  std::set<std::string> macros;
  std::set<std::string> identifiers;
  auto atNamespaceScope = [&] {
    return std::all_of(frames.begin(), frames.end(), [](Frame f) { return f != Frame::body && f != Frame::unscopedEnum; });
  };
  auto inAnonymous = [&] { return std::find(frames.begin(), frames.end(), Frame::anonymous) != frames.end(); };
  // Anonymous namespaces add no prefix, so a `helper` hidden in one file gets the same key as a
  // global `helper` in another, and findClashes can match them.
  auto qualified = [&](const std::string& name) {
    std::string q;
    for (const std::string& p : prefixes) q += p + "::";
    return q + name;
  };
  auto record = [&](const Head& head, bool withBody) {
    if (head.name.empty()) return;
    if (head.outOfLine) {
      // Without a body, as in `int X::n = 0;`, nothing is kept.
      if (withBody) result.outOfLineDefinitions.push_back({qualified(head.name), false, head.line, true});
      return;
    }
    result.names.push_back({qualified(head.name), internalLinkage(head, inAnonymous()), head.line, withBody});
  };
  int enumDepth = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& tok = tokens[i];
    if (tok.kind == Token::define) {
      macros.insert(tok.text);
      continue;
    }
    if (tok.kind == Token::undefine) {
      // What remains at the end of the file is what later files would inherit.
      macros.erase(tok.text);
      continue;
    }
    if (tok.kind == Token::include) continue;
    // Done before the scope checks, so that names inside function bodies count too: a macro
    // replaces them there as well.
    if (tok.kind == Token::identifier) identifiers.insert(tok.text);
    // Unscoped enumerators belong to the scope around the enum, so they are recorded like names
    // declared there.
    if (!frames.empty() && frames.back() == Frame::unscopedEnum) {
      // Enumerators: the identifier after '{' or ',' at the enum's own depth.
      if (is(tok, "{") || is(tok, "(")) ++enumDepth;
      if (is(tok, "}") || is(tok, ")")) --enumDepth;
      if (enumDepth == 0) {
        frames.pop_back();
        continue;
      }
      // Depth 1 is the enum's own brace. In `{ a = f(x, y), b }` the y follows a comma too, but at
      // depth 2, so just a and b are taken.
      if (enumDepth == 1 && tok.kind == Token::identifier && i > 0 && (is(tokens[i - 1], "{") || is(tokens[i - 1], ","))) {
        result.names.push_back({qualified(tok.text), inAnonymous(), tok.line});
      }
      continue;
    }
    // Inside a body braces are merely balanced, until the one that opened it closes.
    if (!atNamespaceScope()) {
      if (is(tok, "{")) frames.push_back(Frame::body);
      if (is(tok, "}")) frames.pop_back();
      continue;
    }
    if (is(tok, "{")) {
      if (!current.empty() && is(current[0], "namespace")) {
        if (current.size() == 1) {
          frames.push_back(Frame::anonymous);
        } else {
          // `namespace a::b {` opens a single brace, so it becomes one frame and one prefix,
          // `a::b`, which a single '}' removes together.
          std::string name;
          for (std::size_t j = 1; j < current.size(); ++j) name += current[j].text;
          frames.push_back(Frame::named);
          prefixes.push_back(name);
        }
      } else if (current.size() == 2 && is(current[0], "extern") && current[1].kind == Token::literal) {
        frames.push_back(Frame::transparent);
      } else {
        const Head head = readHead(current);
        record(head, true);
        if (head.isUnscopedEnum) {
          frames.push_back(Frame::unscopedEnum);
          // The opening brace is consumed here, so the enum branch starts already inside it.
          enumDepth = 1;
        } else {
          frames.push_back(Frame::body);
        }
      }
      // A function body has no ';' after it, so the next declaration relies on starting from an
      // empty list.
      current.clear();
      continue;
    }
    if (is(tok, "}")) {
      // Prefixes are popped for named frames alone, to stay in step with the pushes. A stray '}'
      // with no open frame is ignored.
      if (!frames.empty() && frames.back() == Frame::named) prefixes.pop_back();
      if (!frames.empty()) frames.pop_back();
      current.clear();
      continue;
    }
    if (is(tok, ";")) {
      if (current.size() >= 2 && is(current[0], "using") && is(current[1], "namespace")) {
        result.usingDirectives.push_back(file + ":" + std::to_string(current[0].line) + ": using namespace " +
                                         (current.size() > 2 ? current[2].text : std::string()));
      } else if (!current.empty()) {
        record(readHead(current), false);
      }
      current.clear();
      continue;
    }
    // A parenthesised or bracketed stretch belongs to the head: a brace in a
    // default argument or a lambda in an initialiser does not end it.
    if (is(tok, "(") || is(tok, "[")) {
      // An attribute, [[...]], names nothing.
      const bool attribute = is(tok, "[") && i + 1 < tokens.size() && is(tokens[i + 1], "[");
      const std::string open = tok.text;
      const std::string close = open == "(" ? ")" : "]";
      // The brackets are kept and their contents dropped: `void f(int a)` reaches readHead as
      // `void f ( )`, so a parameter cannot be taken for the declared name.
      if (!attribute) current.push_back(tok);
      int depth = 0;
      for (; i < tokens.size(); ++i) {
        if (is(tokens[i], open.c_str())) ++depth;
        if (is(tokens[i], close.c_str()) && --depth == 0) break;
      }
      if (i < tokens.size() && !attribute) current.push_back(tokens[i]);
      continue;
    }
    current.push_back(tok);
  }
  result.macros.assign(macros.begin(), macros.end());
  // Copied from a set, hence sorted, as the binary search in findClashes requires.
  result.identifiers.assign(identifiers.begin(), identifiers.end());
  return result;
}

std::vector<std::string> findClashes(const std::vector<SourceNames>& files) {
  struct Place {
    // Points into `files`, which outlives the map.
    const std::string* file;
    DeclaredName name;
  };
  std::map<std::string, std::vector<Place>> byName;
  for (const SourceNames& file : files) {
    std::set<std::string> seen;  // a prototype and its definition are one name
    for (const DeclaredName& name : file.names) {
      // The suffix keeps an internal and a non-internal declaration of one name apart, so neither
      // hides the other's linkage.
      if (!seen.insert(name.name + (name.internal ? "/i" : "/e")).second) continue;
      byName[name.name].push_back({&file.file, name});
    }
  }
  std::vector<std::string> found;
  for (const auto& [name, places] : byName) {
    std::set<std::string> inFiles;
    bool anyInternal = false;
    for (const Place& p : places) {
      inFiles.insert(*p.file);
      anyInternal = anyInternal || p.name.internal;
    }
    // Two files that declare the same external name normally mean one entity, and repeats within
    // one file are its own affair. It takes two files and at least one internal declaration to
    // make a clash.
    if (inFiles.size() < 2 || !anyInternal) continue;
    std::string line = "\"" + name + "\" is declared at file scope in several files, one of them keeping it internal:";
    for (const Place& p : places) {
      line += " " + *p.file + ":" + std::to_string(p.name.line) + (p.name.internal ? " (internal)" : "");
    }
    found.push_back(line);
  }
  // A macro of one file reaches every file after it.
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (const std::string& macro : files[i].macros) {
      for (std::size_t j = i + 1; j < files.size(); ++j) {
        // A file that merely defines the macro again has it in `macros`, not in `identifiers`, so
        // both are searched.
        const auto& used = files[j].identifiers;
        if (std::binary_search(used.begin(), used.end(), macro) ||
            std::find(files[j].macros.begin(), files[j].macros.end(), macro) != files[j].macros.end()) {
          found.push_back("macro " + macro + " of " + files[i].file + " is still defined in " + files[j].file);
        }
      }
    }
    for (const std::string& directive : files[i].usingDirectives) {
      // Directives of the last file have nothing after them to reach.
      if (i + 1 < files.size()) found.push_back(directive + " reaches every file after it");
    }
  }
  return found;
}

// Gives the line, counted from 1 in `source`, with what was found there. Working on tokens keeps
// words in comments and strings from being reported, but a use guarded by a feature test is
// reported like any other.
std::vector<std::pair<int, std::string>> findLaterStandardUses(const std::string& source) {
  static const std::set<std::string> headers = {"<bit>", "<span>", "<ranges>", "<format>", "<concepts>",
                                                "<compare>", "<numbers>", "<source_location>", "<coroutine>",
                                                "<barrier>", "<latch>", "<semaphore>", "<stop_token>", "<syncstream>"};
  static const std::set<std::string> keywords = {"concept", "requires", "consteval", "constinit", "co_await",
                                                 "co_yield", "co_return", "char8_t"};
  // Not contains(): the project's own classes have one.
  static const std::set<std::string> members = {"starts_with", "ends_with"};
  // These count only right after `std::`, so the project may have a `popcount` or `format` of its
  // own.
  static const std::set<std::string> library = {
      "span", "countr_zero", "countl_zero", "countr_one", "countl_one", "popcount", "bit_cast", "bit_width",
      "bit_ceil", "bit_floor", "has_single_bit", "rotl", "rotr", "endian", "ssize", "erase_if", "format",
      "midpoint", "lerp", "to_address", "is_constant_evaluated", "source_location", "jthread", "ranges", "views",
      "u8string", "make_unique_for_overwrite", "to_array", "bind_front", "assume_aligned", "remove_cvref"};
  static const std::set<std::string> attributes = {"likely", "unlikely", "no_unique_address"};
  const std::vector<Token> t = tokenize(source);
  std::vector<std::pair<int, std::string>> found;
  auto report = [&](const Token& at, const std::string& what) { found.emplace_back(at.line, what + " is not in C++17"); };
  for (std::size_t i = 0; i < t.size(); ++i) {
    const Token& tok = t[i];
    const Token* prev = i > 0 ? &t[i - 1] : nullptr;
    const Token* next = i + 1 < t.size() ? &t[i + 1] : nullptr;
    if (tok.kind == Token::include && headers.count(tok.text)) report(tok, "the header " + tok.text);
    if (tok.kind == Token::literal) continue;
    if (tok.kind == Token::identifier && keywords.count(tok.text)) report(tok, "the keyword " + tok.text);
    if (is(tok, "<=>")) report(tok, "the operator <=>");
    if (tok.kind == Token::identifier && prev && (is(*prev, ".") || is(*prev, "->")) && members.count(tok.text) &&
        next && is(*next, "(")) {
      report(tok, "the member " + tok.text + "()");
    }
    // The test on `i` also guards `prev`, which is null for the first token.
    if (tok.kind == Token::identifier && library.count(tok.text) && i >= 2 && is(*prev, "::") && is(t[i - 2], "std")) {
      report(tok, "std::" + tok.text);
    }
    if (is(tok, "using") && next && is(*next, "enum")) report(tok, "using enum");
    if (is(tok, "[") && next && is(*next, "[") && i + 2 < t.size() && attributes.count(t[i + 2].text)) {
      report(tok, "the attribute [[" + t[i + 2].text + "]]");
    }
    // { .name = or , .name = : a designated initializer.
    if (is(tok, ".") && prev && (is(*prev, "{") || is(*prev, ",")) && next && next->kind == Token::identifier &&
        i + 2 < t.size() && (is(t[i + 2], "=") || is(t[i + 2], "{"))) {
      // `a.x = 1` does not match, as an identifier stands before the dot; nor does `.5` after a
      // comma, as a literal follows it.
      report(tok, "a designated initializer");
    }
    // []<typename T>: a lambda's template head.
    if (is(tok, "]") && next && is(*next, "<") && i + 2 < t.size() &&
        (is(t[i + 2], "typename") || is(t[i + 2], "class"))) {
      // `a[i] < b` also has ']' followed by '<', which is why typename or class must come next.
      report(tok, "a lambda's template parameter list");
    }
  }
  return found;
}
