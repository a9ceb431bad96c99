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

# gw_add_test(name sources... LIBS libs... [CASES filters...] [RUN_WITH
# command...] [COST seconds]): one test executable, run whole by CTest (under
# Wine in the Windows build, through CMAKE_CROSSCOMPILING_EMULATOR, or by
# RUN_WITH's command), or, with CASES, once for each GoogleTest filter, as
# tests name_0, name_1, ... that CTest can run side by side. Either way a run
# of no test at all fails. COST, about the seconds a run takes, lets
# `ctest -j` start the longest runs first, so that its runs end together.
function(gw_add_test name)
  cmake_parse_arguments(ARG "" "COST" "LIBS;CASES;RUN_WITH" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE ${gw_test_code_options})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  if(ARG_RUN_WITH)
    add_test(NAME ${name} COMMAND ${ARG_RUN_WITH} $<TARGET_FILE:${name}>)
    set(tests ${name})
  elseif(NOT ARG_CASES)
    add_test(NAME ${name} COMMAND ${name})
    set(tests ${name})
  else()
    set(tests)
    set(index 0)
    foreach(filter IN LISTS ARG_CASES)
      add_test(NAME ${name}_${index} COMMAND ${name} --gtest_filter=${filter})
      list(APPEND tests ${name}_${index})
      math(EXPR index "${index} + 1")
    endforeach()
  endif()
  foreach(test IN LISTS tests)
    gw_fail_on_no_tests(${test})
    if(ARG_COST)
      set_tests_properties(${test} PROPERTIES COST ${ARG_COST})
    endif()
  endforeach()
endfunction()

# An executable that ran no test (its sources emptied, or a filter that
# matches nothing) has failed: GoogleTest itself would exit with success.
function(gw_fail_on_no_tests test)
  set_tests_properties(${test} PROPERTIES FAIL_REGULAR_EXPRESSION "Running 0 tests from")
endfunction()
