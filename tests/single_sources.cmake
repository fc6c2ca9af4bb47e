# The single sources: fresh, buildable with nothing but a compiler in every
# mode a judge uses, judging as the CMake build does, and speaking a judge's
# protocol without a flag when built with it as the default.
if(CMAKE_CROSSCOMPILING)
  return()
endif()
set(ship ${CMAKE_CURRENT_SOURCE_DIR}/ship)

add_test(NAME single.fresh COMMAND bash ${ship}/single_fresh_test.sh ${PROJECT_SOURCE_DIR}/single ${CHECKERS_SINGLE_DIR})
set_tests_properties(single.fresh PROPERTIES LABELS ship)
add_test(NAME single.no_test_hooks
         COMMAND bash ${ship}/single_hooks_test.sh ${PROJECT_SOURCE_DIR}/single ${ship}/test_hooks.txt)
set_tests_properties(single.no_test_hooks PROPERTIES LABELS ship)

add_executable(onefile_tests onefile_test.cpp)
checker_tests(onefile_tests unit LINK onefile_scan run_checker PROGRAMS onefile)
target_compile_definitions(onefile_tests PRIVATE SINGLE_SOURCES="${PROJECT_SOURCE_DIR}/single")

# The process tests again, against the programs built from the single sources
# by the judges' compilers: the oldest mode with g++, the newest with clang++.
set(process_tests blindwalk_tests pairmatch_tests protocol_tests hostile_tests)
foreach(compiler g++ clang++)
  foreach(standard gnu++17 gnu++20 gnu++23)
    set(mode ${compiler}.${standard})
    set(programs "${PROJECT_BINARY_DIR}/single-programs/${mode}")
    add_test(NAME single.compile.${mode}
             COMMAND bash ${ship}/single_compile_test.sh ${compiler} ${standard} ${PROJECT_SOURCE_DIR}/single ${programs})
    set_tests_properties(single.compile.${mode} PROPERTIES FIXTURES_SETUP single_${mode} SKIP_RETURN_CODE 77
                         LABELS ship)
    if(NOT mode MATCHES "^(g\\+\\+\\.gnu\\+\\+17|clang\\+\\+\\.gnu\\+\\+23)$")
      continue()
    endif()
    foreach(suite IN LISTS process_tests)
      set(label process)
      if(suite STREQUAL "hostile_tests")
        set(label hostile)
      endif()
      add_test(NAME single.process.${mode}.${suite} COMMAND ${suite})
      set_tests_properties(single.process.${mode}.${suite} PROPERTIES FIXTURES_REQUIRED single_${mode} LABELS ${label}
                           ENVIRONMENT "CHECKERS_BLINDWALK=${programs}/blindwalk;CHECKERS_PAIRMATCH=${programs}/pairmatch")
    endforeach()
  endforeach()
endforeach()

# And against the programs built with the judges' own compile lines: the
# plain line without a standard, linked dynamically as most judges link,
# and statically; clang++ in strict C++17; problemtools' and DOMjudge's.
set(judge_lines "g++ -O2" "g++ -O2 -static" "clang++ -O2 -std=c++17" "g++ -g -O2 -std=gnu++23 -static"
                "g++ -x c++ -Wall -O2 -static -pipe")
foreach(line IN LISTS judge_lines)
  string(REGEX REPLACE "[^A-Za-z0-9+]+" "_" mode "${line}")
  set(programs "${PROJECT_BINARY_DIR}/single-programs/${mode}")
  separate_arguments(words UNIX_COMMAND "${line}")
  add_test(NAME single.line.${mode}.compile
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cross/single_cross_compile.sh "" ${PROJECT_SOURCE_DIR}/single
                   ${programs} ${words})
  set_tests_properties(single.line.${mode}.compile PROPERTIES FIXTURES_SETUP single_line_${mode} SKIP_RETURN_CODE 77
                       LABELS ship)
  foreach(suite IN LISTS process_tests)
    set(label process)
    if(suite STREQUAL "hostile_tests")
      set(label hostile)
    endif()
    add_test(NAME single.line.${mode}.${suite} COMMAND ${suite})
    set_tests_properties(single.line.${mode}.${suite} PROPERTIES FIXTURES_REQUIRED single_line_${mode} LABELS ${label}
                         ENVIRONMENT "CHECKERS_BLINDWALK=${programs}/blindwalk;CHECKERS_PAIRMATCH=${programs}/pairmatch")
  endforeach()
endforeach()

foreach(compiler g++ clang++)
  add_test(NAME single.old_standard.${compiler}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/cross/single_old_standard_test.sh ${compiler} ${PROJECT_SOURCE_DIR}/single)
  set_tests_properties(single.old_standard.${compiler} PROPERTIES SKIP_RETURN_CODE 77 LABELS ship)
endforeach()

# The judges' folders, built and called as each judge does.
add_test(NAME ship.judge_scripts
         COMMAND bash ${ship}/judge_scripts_test.sh ${CHECKERS_JUDGES_DIR} ${PROJECT_SOURCE_DIR}/examples
                 ${PROJECT_SOURCE_DIR}/single $<TARGET_FILE:blindwalk> $<TARGET_FILE:pairmatch>)
# The slowest test, and serial: started first rather than last.
set_tests_properties(ship.judge_scripts PROPERTIES LABELS ship COST 1000)
add_test(NAME ship.dmoj_init
         COMMAND bash ${ship}/dmoj_init_test.sh ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/single
                 ${PROJECT_SOURCE_DIR}/examples)
set_tests_properties(ship.dmoj_init PROPERTIES LABELS ship)
add_test(NAME ship.manpage_run_quote
         COMMAND bash ${ship}/manpage_run_quote_test.sh ${PROJECT_SOURCE_DIR}/judges/kattis/run
                 ${PROJECT_SOURCE_DIR}/man/blindwalk.1 ${PROJECT_SOURCE_DIR}/man/pairmatch.1)
set_tests_properties(ship.manpage_run_quote PROPERTIES LABELS ship)

# The CMS checkers are uploaded as they are: static like the programs.
if(CHECKERS_STATIC)
  add_test(NAME ship.static_cms_checkers COMMAND bash ${ship}/static_test.sh $<TARGET_FILE:blindwalk_cms_checker>
                                                 $<TARGET_FILE:pairmatch_cms_checker>)
  set_tests_properties(ship.static_cms_checkers PROPERTIES SKIP_RETURN_CODE 77 LABELS ship)
endif()

add_executable(default_protocol_tests default_protocol_test.cpp)
set(default_definitions "")
foreach(checker blindwalk pairmatch)
  string(TOUPPER ${checker} upper)
  list(APPEND default_definitions ${upper}_KATTIS_DEFAULT="$<TARGET_FILE:${checker}_kattis_default>"
       ${upper}_TESTLIB_DEFAULT="$<TARGET_FILE:${checker}_testlib_default>"
       ${upper}_CMS_DEFAULT="$<TARGET_FILE:${checker}_cms_checker>"
       ${upper}_TESTLIB_STDOUT="$<TARGET_FILE:${checker}_testlib_stdout>")
  add_dependencies(default_protocol_tests ${checker} ${checker}_kattis_default ${checker}_testlib_default
                   ${checker}_cms_checker ${checker}_testlib_stdout)
endforeach()
checker_tests(default_protocol_tests process LINK run_checker PROGRAMS blindwalk pairmatch)
target_compile_definitions(default_protocol_tests PRIVATE ${default_definitions})
