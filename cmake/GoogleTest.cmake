# GoogleTest is built from source in both builds, so the Windows tests link
# against a GoogleTest made by the same cross compiler.
set(GOOGLETEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# gw_add_test(name sources... LIBS libs... [CASES filters...] [RUN_WITH
# command...]): one test executable, run whole by CTest (under Wine in the
# Windows build, through CMAKE_CROSSCOMPILING_EMULATOR, or by RUN_WITH's
# command), or, with CASES, once for each GoogleTest filter, as tests name_0,
# name_1, ... that CTest can run side by side. Either way a run of no test at
# all fails.
function(gw_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;CASES;RUN_WITH" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  if(ARG_RUN_WITH)
    add_test(NAME ${name} COMMAND ${ARG_RUN_WITH} $<TARGET_FILE:${name}>)
    gw_fail_on_no_tests(${name})
    return()
  endif()
  if(NOT ARG_CASES)
    add_test(NAME ${name} COMMAND ${name})
    gw_fail_on_no_tests(${name})
    return()
  endif()
  set(index 0)
  foreach(filter IN LISTS ARG_CASES)
    add_test(NAME ${name}_${index} COMMAND ${name} --gtest_filter=${filter})
    gw_fail_on_no_tests(${name}_${index})
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()

# An executable that ran no test (its sources emptied, or a filter that
# matches nothing) has failed: GoogleTest itself would exit with success.
function(gw_fail_on_no_tests test)
  set_tests_properties(${test} PROPERTIES FAIL_REGULAR_EXPRESSION "Running 0 tests from")
endfunction()
