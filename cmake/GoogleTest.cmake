# The native builds link the system's GoogleTest where there is one (Debian's
# libgtest-dev): compiling it costs each build as much as a large test. The
# Windows build, and a native build without it, build GoogleTest from source,
# so the Windows tests link against one made by the same cross compiler.
# Test code (GoogleTest and each test's own sources) is checks, not the
# product: optimised builds compile it at -O1, in two thirds of the time of
# -O3, while the product's libraries keep the build's level.
if(NOT MSVC)
  set(gw_test_code_options $<$<NOT:$<CONFIG:Debug>>:-O1>)
endif()

if(NOT CMAKE_CROSSCOMPILING AND NOT MSVC)
  find_package(GTest CONFIG QUIET)
endif()
if(NOT TARGET GTest::gtest_main)
  set(GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  target_compile_options(gtest PRIVATE ${gw_test_code_options})
  target_compile_options(gtest_main PRIVATE ${gw_test_code_options})
endif()

# The exit status of a test program whose tests were skipped and none failed
# (tests/support/test_main.cpp, and the end-to-end tests' conftest.py): CTest
# shows such a run as skipped (Not Run), not as passed.
set(GW_SKIPPED_STATUS 77)

# How long a test may run before CTest stops it as hung, from its cost: the
# seconds it takes in an optimised build on an idle machine. Under the
# sanitizers the tests take up to 5.6 times as long, in a debug build up to
# 19 times (the random boards at -O0), 4 to 8 times for most; on a busy
# machine (two cores shared by the test command's lanes and whatever else
# runs) they were seen to take 6.5 times their processor time. So the limit
# is 15 times the cost, 6 times that in those builds: a passing test is never
# stopped, and a hung one is stopped long before CTest's own 25 minutes; at
# least a minute, for the quick ones. Under Wine a test also waits for Wine
# to start, and the first one for the Wine prefix to be made (about 12 s on
# an idle machine).
if(GEMWRIGHT_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(gw_test_slowdown 6)
else()
  set(gw_test_slowdown 1)
endif()
if(CMAKE_CROSSCOMPILING)
  set(gw_test_start_seconds 60)
else()
  set(gw_test_start_seconds 0)
endif()

# gw_test_cost(test seconds [TIMEOUT seconds]): the test's cost (CTest starts
# the costliest tests first, so that a `ctest -j` run's tests end together)
# and its timeout, as above or, for a test that mostly waits for the clock
# (the end-to-end tests' play), as given. Every test of the project is given
# them here.
function(gw_test_cost test seconds)
  cmake_parse_arguments(ARG "" "TIMEOUT" "" ${ARGN})
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  else()
    math(EXPR timeout "${seconds} * ${gw_test_slowdown} * 15 + ${gw_test_start_seconds}")
    if(timeout LESS 60)
      set(timeout 60)
    endif()
  endif()
  set_tests_properties(${test} PROPERTIES COST ${seconds} TIMEOUT ${timeout})
endfunction()

# gw_add_test(name sources... LIBS libs... [FILTER filter | CASES names...]
# [RUN_WITH command...] [COST seconds]): one test executable, run by CTest
# (under Wine in the Windows build, through CMAKE_CROSSCOMPILING_EMULATOR, or
# by RUN_WITH's command) whole, or only its tests that the GoogleTest FILTER
# matches, or with CASES, once for each case of its parameterised tests, as
# tests name_<case> that CTest can run side by side; a case is named by the
# last part of its tests' names (`Suite/Fixture.Test/<case>`). Then the test
# name_cases fails when the executable has a test that no case names. COST
# (1 s when not given) is gw_test_cost's, for each of its tests.
function(gw_add_test name)
  cmake_parse_arguments(ARG "" "COST;FILTER" "LIBS;CASES;RUN_WITH" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${gw_test_code_options})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} gw_test_main)
  if(NOT ARG_COST)
    set(ARG_COST 1)
  endif()
  if(ARG_RUN_WITH)
    add_test(NAME ${name} COMMAND ${ARG_RUN_WITH} $<TARGET_FILE:${name}>)
    set(tests ${name})
  elseif(ARG_FILTER)
    add_test(NAME ${name} COMMAND ${name} --gtest_filter=${ARG_FILTER})
    set(tests ${name})
  elseif(NOT ARG_CASES)
    add_test(NAME ${name} COMMAND ${name})
    set(tests ${name})
  else()
    set(tests)
    set(filters)
    foreach(case IN LISTS ARG_CASES)
      add_test(NAME ${name}_${case} COMMAND ${name} --gtest_filter=*/${case})
      list(APPEND tests ${name}_${case})
      list(APPEND filters */${case})
    endforeach()
    # The executable lists its tests that no case matches: a line of a test
    # (indented under its suite's line) fails this test.
    list(JOIN filters ":" named)
    add_test(NAME ${name}_cases COMMAND ${name} --gtest_list_tests --gtest_filter=-${named})
    set_tests_properties(${name}_cases PROPERTIES FAIL_REGULAR_EXPRESSION "\n  [^ \r\n]")
    gw_test_cost(${name}_cases 1)
  endif()
  foreach(test IN LISTS tests)
    gw_googletest_outcome(${test})
    gw_test_cost(${test} ${ARG_COST})
  endforeach()
endfunction()

# How CTest reads a GoogleTest program's run. One that ran no test (its
# sources emptied, or a filter that matches nothing) has failed: GoogleTest
# itself would exit with success. One whose tests were skipped, none failing,
# is skipped.
function(gw_googletest_outcome test)
  set_tests_properties(${test} PROPERTIES FAIL_REGULAR_EXPRESSION "Running 0 tests from"
                                          SKIP_RETURN_CODE ${GW_SKIPPED_STATUS})
endfunction()
