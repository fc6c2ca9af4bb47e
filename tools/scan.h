// A rough C++ scanner for the one-file generator: enough to find the names a
// source file keeps to itself and the constructs a gnu++17 compiler rejects.
// It reads code that already compiles, so it never has to diagnose syntax.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct Token {
  enum Kind { identifier, punctuation, literal, include, define, undefine };
  Kind kind;
  std::string text;  // for include: the header as written, <bit>; define/undefine: the macro's name
  int line;
};

// Comments, string and character literals (raw ones too) and line splices
// are understood; a preprocessor line becomes one token, or none.
std::vector<Token> tokenize(const std::string& source);

struct DeclaredName {
  std::string name;  // qualified by the named namespaces around it
  bool internal;     // anonymous namespace, static, or a const variable
  int line;
  bool definition = false;  // followed by a brace: a function's body, a type's, or an initialiser
};

struct SourceNames {
  std::string file;
  std::vector<DeclaredName> names;     // declared at namespace scope
  // Bodies of names declared elsewhere (`Judging::judgeGame(...) {`), as
  // written: for pointing at them, never for the clash check.
  std::vector<DeclaredName> outOfLineDefinitions;
  std::vector<std::string> macros;     // defined and not undefined by the end
  std::vector<std::string> usingDirectives;  // "using namespace x" at namespace scope, as "file:line: ..."
  std::vector<std::string> identifiers;      // every identifier the file uses, sorted
};

SourceNames scanNames(const std::string& file, const std::string& source);

// One line per name that two files declare at one scope while one of them
// keeps it internal: concatenated, they redefine or overload each other.
std::vector<std::string> findClashes(const std::vector<SourceNames>& files);

// Each use of a C++20 (or later) facility that gnu++17 lacks: its line and what it is.
std::vector<std::pair<int, std::string>> findLaterStandardUses(const std::string& source);
