// The main of every GoogleTest program of the project. GoogleTest's own
// exits with success when tests were skipped, and CTest would show a program
// whose desktop tests all skipped for want of a display as passed. Here a
// run with skips and no failure exits with GW_SKIPPED_STATUS, which CTest
// shows as skipped (the tests' SKIP_RETURN_CODE); and where the test command
// sets GEMWRIGHT_REQUIRE_DISPLAY=1, a test that cannot do what it is for (no
// display to make windows on, a user whom read-only files do not bind) has
// failed the run.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace {

bool SkipsAreFailures() {
  const char* required = std::getenv("GEMWRIGHT_REQUIRE_DISPLAY");
  return required != nullptr && std::string_view(required) == "1";
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  const int skipped = testing::UnitTest::GetInstance()->skipped_test_count();
  if (failed != 0 || skipped == 0) return failed;
  if (SkipsAreFailures()) {
    std::printf("%d skipped, which GEMWRIGHT_REQUIRE_DISPLAY=1 makes a failure\n", skipped);
    return 1;
  }
  return GW_SKIPPED_STATUS;
}
