# Checked builds of the native code. Included from the top CMakeLists.txt
# after the warning options and before the first add_subdirectory, so that
# every library and test of the project gets the flags (GoogleTest does not
# need them).
#
# GEMWRIGHT_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer (g++ or
#   clang); the first fault ends the test with a report.
# GEMWRIGHT_FUZZ: for the libFuzzer targets in fuzz/ (clang only), which the
#   top CMakeLists.txt then adds; everything is built with coverage feedback
#   for the fuzzer and both sanitizers.
option(GEMWRIGHT_SANITIZE "Build the native code with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(GEMWRIGHT_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)

if(NOT (GEMWRIGHT_SANITIZE OR GEMWRIGHT_FUZZ))
  return()
endif()
if(WIN32 OR MSVC)
  message(FATAL_ERROR "GEMWRIGHT_SANITIZE and GEMWRIGHT_FUZZ are for the native build")
endif()
if(GEMWRIGHT_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "GEMWRIGHT_FUZZ needs clang (configure with CC=clang CXX=clang++)")
endif()

set(gw_sanitizers address,undefined)
set(gw_compile_sanitizers ${gw_sanitizers})
if(GEMWRIGHT_FUZZ)
  set(gw_compile_sanitizers fuzzer-no-link,${gw_sanitizers})
endif()
# A sanitizer report must fail the run, not scroll past; frame pointers give
# whole stacks in the reports.
add_compile_options(-fsanitize=${gw_compile_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=${gw_sanitizers})
# For the tests whose random sweeps take a slice here (the optimised builds
# take them whole).
add_compile_definitions(GEMWRIGHT_SANITIZED)
if(GEMWRIGHT_SANITIZE AND NOT GEMWRIGHT_FUZZ)
  # -O1, as usual with AddressSanitizer: half the build time of -O3, and the
  # checks see every access the code makes.
  add_compile_options(-O1)
endif()

if(GEMWRIGHT_FUZZ)
  add_compile_options(-fsanitize-coverage-ignorelist=${CMAKE_CURRENT_LIST_DIR}/../fuzz/coverage_ignore.txt)
endif()
