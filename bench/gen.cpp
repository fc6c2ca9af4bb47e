// bench_gen: writes the files of one benchmark case.
//
//   bench_gen --list          the case names, one a line
//   bench_gen <case> <dir>    the case's files and "expected" into <dir>
//
// "expected" holds the exact content the checker must leave in "report".

#include "cases.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const bench::Case& c : bench::allCases()) std::printf("%s\n", c.name.c_str());
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_gen --list | bench_gen <case> <dir>\n");
    return 2;
  }
  const bench::Case* c = bench::findCase(argv[1]);
  if (c == nullptr) {
    std::fprintf(stderr, "bench_gen: no case \"%s\" (see --list)\n", argv[1]);
    return 2;
  }
  if (!bench::writeCase(*c, argv[2])) {
    std::fprintf(stderr, "bench_gen: could not write the files into %s\n", argv[2]);
    return 1;
  }
  return 0;
}
