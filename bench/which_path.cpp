// bench_which_path: prints "avx2" when the checkers of this build would take
// their AVX2 code in this process, "plain" otherwise. The instruction counts
// check with it that each of their runs takes the path it is recorded for.
#include "processor.h"

#include <cstdio>

int main() {
  std::puts(platform::avx2Supported() ? "avx2" : "plain");
  return 0;
}
