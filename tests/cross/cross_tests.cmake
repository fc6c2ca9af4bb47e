# The process tests once more, against the programs of builds for other
# systems run through an emulator: CHECKERS_WINDOWS_BUILD, a build tree of
# the `windows` preset, under wine; CHECKERS_AARCH64_BUILD, one of the
# `aarch64` preset, under qemu; and for each, the single sources built by
# that system's compiler. The test programs stay this system's; only the
# checkers they start are replaced (see run_checker.h). Each test program
# runs in shards, so that the emulated runs share the processors.
set(CHECKERS_WINDOWS_BUILD "" CACHE PATH "Build tree of the windows preset, whose programs the process tests run under wine")
set(CHECKERS_AARCH64_BUILD "" CACHE PATH "Build tree of the aarch64 preset, whose programs the process tests run under qemu-aarch64")
set(CHECKERS_CROSS_SHARDS 4 CACHE STRING "Shards each process-test program is split into for the emulated runs")

set(cross_process_tests blindwalk_tests pairmatch_tests hostile_tests protocol_tests bytes_tests)

# name: the prefix of the tests and the fixture they need; runner: the
# command line in front of each program; then the two programs and the
# CTest environment the emulator needs.
function(add_cross_tests name runner blindwalk pairmatch)
  set(environment
      "CHECKERS_RUNNER=${runner}"
      "CHECKERS_BLINDWALK=${blindwalk}"
      "CHECKERS_PAIRMATCH=${pairmatch}"
      "GTEST_TOTAL_SHARDS=${CHECKERS_CROSS_SHARDS}"
      ${ARGN})
  string(REGEX REPLACE "\\..*" "" system ${name})  # whose set-up every test of that system needs
  math(EXPR last "${CHECKERS_CROSS_SHARDS} - 1")
  foreach(target IN LISTS cross_process_tests)
    foreach(shard RANGE ${last})
      set(test ${name}.${target}.${shard})
      add_test(NAME ${test} COMMAND ${target})
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment};GTEST_SHARD_INDEX=${shard}"
                                              FIXTURES_REQUIRED "${name};${system}" LABELS cross TIMEOUT 900)
    endforeach()
  endforeach()
endfunction()

# The same tables against the single sources built by the system's compiler.
function(add_single_cross_tests name runner compiler ending)
  set(programs ${CMAKE_CURRENT_BINARY_DIR}/single-${name})
  add_test(NAME ${name}.single.compile
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cross/single_cross_compile.sh "${ending}" ${PROJECT_SOURCE_DIR}/single
                   ${programs} ${compiler} -std=gnu++17 -O2 -static)
  set_tests_properties(${name}.single.compile PROPERTIES FIXTURES_SETUP ${name}.single FIXTURES_REQUIRED ${name}
                                                          LABELS cross)
  add_cross_tests(${name}.single "${runner}" ${programs}/blindwalk${ending} ${programs}/pairmatch${ending} ${ARGN})
endfunction()

if(CHECKERS_WINDOWS_BUILD)
  # A prefix of its own, made once before the tests, and a server kept up
  # between the runs (else each would start one).
  set(prefix ${CMAKE_CURRENT_BINARY_DIR}/wineprefix)
  set(wine_environment "WINEPREFIX=${prefix}" "WINEDEBUG=-all")
  add_test(NAME windows.setup COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cross/wine_setup.sh ${prefix})
  set_tests_properties(windows.setup PROPERTIES FIXTURES_SETUP windows ENVIRONMENT "${wine_environment}" LABELS cross)
  # What starts a program without a standard input handle there.
  set(without_input ${CMAKE_CURRENT_BINARY_DIR}/without_input.exe)
  add_test(NAME windows.without_input
           COMMAND x86_64-w64-mingw32-g++-posix -std=gnu++17 -Wall -Wextra -Werror -O2 -static -o ${without_input}
                   ${CMAKE_CURRENT_SOURCE_DIR}/cross/without_input.cpp)
  set_tests_properties(windows.without_input PROPERTIES FIXTURES_SETUP windows LABELS cross)
  list(APPEND wine_environment "CHECKERS_WITHOUT_INPUT=${without_input}")
  # Wine's own programs keep the server busy: it would not end by itself.
  add_test(NAME windows.cleanup COMMAND wineserver -k)
  set_tests_properties(windows.cleanup PROPERTIES FIXTURES_CLEANUP windows ENVIRONMENT "${wine_environment}"
                                                  LABELS cross)
  add_cross_tests(windows wine ${CHECKERS_WINDOWS_BUILD}/blindwalk/blindwalk.exe
                  ${CHECKERS_WINDOWS_BUILD}/pairmatch/pairmatch.exe ${wine_environment})
  add_single_cross_tests(windows wine x86_64-w64-mingw32-g++-posix .exe ${wine_environment})
  # The AVX2 code on a stack only 16-byte aligned: its machine code holds no
  # aligned 32-byte stack access, and it judges as here where it spills.
  foreach(build windows windows.single)
    if(build STREQUAL "windows")
      set(programs ${CHECKERS_WINDOWS_BUILD}/blindwalk/blindwalk.exe ${CHECKERS_WINDOWS_BUILD}/pairmatch/pairmatch.exe)
    else()
      set(programs ${CMAKE_CURRENT_BINARY_DIR}/single-windows/blindwalk.exe
                   ${CMAKE_CURRENT_BINARY_DIR}/single-windows/pairmatch.exe)
    endif()
    add_test(NAME ${build}.avx2_stack
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cross/avx2_stack_test.sh x86_64-w64-mingw32-objdump ${programs})
    add_test(NAME ${build}.avx2_spills
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cross/avx2_wine_test.sh wine ${programs} $<TARGET_FILE:blindwalk>
                     $<TARGET_FILE:pairmatch>)
    set_tests_properties(${build}.avx2_stack ${build}.avx2_spills PROPERTIES FIXTURES_REQUIRED "${build};windows"
                                                                             ENVIRONMENT "${wine_environment}" LABELS cross)
  endforeach()
endif()

if(CHECKERS_AARCH64_BUILD)
  add_test(NAME aarch64.setup COMMAND qemu-aarch64 ${CHECKERS_AARCH64_BUILD}/pairmatch/pairmatch --version)
  set_tests_properties(aarch64.setup PROPERTIES FIXTURES_SETUP aarch64 LABELS cross)
  add_cross_tests(aarch64 qemu-aarch64 ${CHECKERS_AARCH64_BUILD}/blindwalk/blindwalk
                  ${CHECKERS_AARCH64_BUILD}/pairmatch/pairmatch)
  add_single_cross_tests(aarch64 qemu-aarch64 aarch64-linux-gnu-g++ "")
endif()
