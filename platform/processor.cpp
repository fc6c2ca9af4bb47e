#include "processor.h"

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
