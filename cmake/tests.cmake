# Whether the test suite is built. GoogleTest is looked for only here, so
# building and installing the programs never needs it: AUTO builds the tests
# when it is found, ON insists on it, OFF never looks.
string(TOUPPER "${CHECKERS_TESTS}" checkers_tests_choice)
if(checkers_tests_choice STREQUAL "AUTO")
  find_package(GTest QUIET)
  if(GTest_FOUND)
    set(CHECKERS_WITH_TESTS ON)
  else()
    set(CHECKERS_WITH_TESTS OFF)
    message(STATUS "GoogleTest not found: building the programs without the test suite "
                   "(install GoogleTest, e.g. the Debian package libgtest-dev, or configure with "
                   "-DCHECKERS_TESTS=ON to make its absence an error)")
  endif()
elseif(CHECKERS_TESTS)
  find_package(GTest REQUIRED)
  set(CHECKERS_WITH_TESTS ON)
else()
  set(CHECKERS_WITH_TESTS OFF)
endif()
