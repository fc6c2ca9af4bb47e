#include "processor.h"

namespace platform {

#if defined(CHECKERS_AVX2_QUERY)

// GCC's and clang's query also asks the system whether it saves the YMM
// registers, which a processor check alone would miss.
bool avx2Supported() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

#else

bool avx2Supported() { return false; }

#endif

}  // namespace platform
