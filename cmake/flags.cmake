# Every compile and link flag of the build, set one way: add_compile_options
# and add_link_options, before any target exists. Warnings, the hardening that
# judging systems build their checkers with, and the instrumented builds
# (sanitizers, fuzzing) that replace the hardening.

option(CHECKERS_HARDEN "Stack protector, _FORTIFY_SOURCE=2 and full RELRO" ON)
option(CHECKERS_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_compile_options(-Wall -Wextra -Wpedantic)

if(CHECKERS_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "CHECKERS_FUZZ needs clang (libFuzzer); configure with CMAKE_CXX_COMPILER=clang++")
endif()

# Every object of a static-pie program must be position-independent; some
# compilers (clang before 15) do not make PIE code unasked.
if(CHECKERS_STATIC)
  add_compile_options(-fPIE)
endif()

# The fuzzer runtime brings ASan and UBSan along.
if(CHECKERS_SANITIZE OR CHECKERS_FUZZ)
  if(CHECKERS_STATIC)
    message(FATAL_ERROR "The sanitizer runtimes cannot be linked statically: set CHECKERS_STATIC=OFF")
  endif()
  # Any report ends the process, so a finding fails its test instead of scrolling by.
  set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${sanitizer_flags})
  add_link_options(${sanitizer_flags})
  if(CHECKERS_FUZZ)
    # Every library must carry the coverage instrumentation the fuzzer steers by.
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
  endif()
elseif(CHECKERS_HARDEN)
  add_compile_options(-fstack-protector-strong)
  # _FORTIFY_SOURCE only works with optimisation; some compilers predefine it.
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  # Full RELRO. A static program has no lazy binding at all: its C library
  # makes the RELRO segment read-only at start-up, the same protection.
  # Windows programs have no such segment (their linker already sets ASLR
  # and DEP), and MinGW keeps the stack protector's checks in a library that
  # only the flag at link time brings in.
  if(WIN32)
    add_link_options(-fstack-protector-strong)
  else()
    add_link_options(LINKER:-z,relro,-z,now)
  endif()
endif()
