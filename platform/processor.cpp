#include "processor.h"

// glibc (2.33 on) tells from what it gathered at start-up; GCC's and clang's
// own query runs about a dozen cpuid instructions first, and in a virtual
// machine each of those traps.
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

namespace platform {

#if defined(CHECKERS_GLIBC_CPU_FEATURES)

// "Active" means the processor has it and the system saves the YMM registers.
bool avx2Supported() { return CPU_FEATURE_ACTIVE(AVX2); }

#elif defined(CHECKERS_AVX2_QUERY)

// This query also asks the system whether it saves the YMM registers, which
// a processor check alone would miss.
bool avx2Supported() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

#else

bool avx2Supported() { return false; }

#endif

}  // namespace platform
