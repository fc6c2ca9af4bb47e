// Which vector instructions the code may use, at compile time and at run time.
//
// CHECKERS_X86_VECTORS: the target is x86 with SSE2 (every x86-64, and 32-bit
// x86 where the compiler was told it may use SSE2), so <emmintrin.h> code
// needs no check. Elsewhere (aarch64, ...) the plain code runs.
// CHECKERS_AVX2_FUNCTION: marks a function that the compiler may build with
// AVX2 instructions, which only run when avx2Supported() says so. Where that
// cannot be done safely the mark is empty and avx2Supported() is false, so
// the plain twin is always chosen: on compilers other than GCC and clang,
// and on Windows, where GCC cannot align 32-byte stack slots (the 64-bit
// Windows stack is only 16-byte aligned) and an AVX2 spill would fault.
#pragma once

#if defined(__x86_64__) || defined(_M_X64) || defined(__SSE2__) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define CHECKERS_X86_VECTORS 1
#endif

#if defined(CHECKERS_X86_VECTORS) && defined(__GNUC__) && !defined(_WIN32)
#define CHECKERS_AVX2_FUNCTION __attribute__((target("avx2")))
#define CHECKERS_AVX2_QUERY 1
#else
#define CHECKERS_AVX2_FUNCTION
#endif

namespace platform {

// Whether this processor runs AVX2 (and the system saves its registers).
bool avx2Supported();

}  // namespace platform
