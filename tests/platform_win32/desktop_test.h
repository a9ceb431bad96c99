#pragma once
// Support for tests that need a real desktop: a fixture that skips without a
// display, and waiting for something to happen on screen.
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace gw::win32::test {

// Skips the test when windows cannot be made (Wine without an X display);
// where the test command sets GEMWRIGHT_REQUIRE_DISPLAY=1, a skip fails the
// run (tests/support/test_main.cpp).
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Whether SetUp left the test to go on: neither skipped nor failed.
  static bool DesktopReady() { return !IsSkipped() && !HasFatalFailure(); }
};

// Pumps this thread's messages until `done` holds or `timeoutMs` passed;
// gives whether it held. The desktop works asynchronously (under Wine the
// X server draws, moves and clicks), so tests wait for results, not times.
bool WaitUntil(const std::function<bool()>& done, std::int32_t timeoutMs = 5000);

// Runs `show`, which puts up a modal box on this thread, while `user`
// answers it from another thread. Once `user` is done, any box of this
// thread still open is closed with OK: a box that the user did not find
// (another title, or none in time) fails the test in seconds instead of
// holding it until CTest's time limit.
void AnswerBox(const std::function<void()>& show, const std::function<void()>& user);

// The folder of the test executable, ending in "\"; helper programs live there.
std::wstring TestFolder();

}  // namespace gw::win32::test
