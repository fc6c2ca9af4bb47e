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
#pragma once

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
