#pragma once
// Support for tests that need a real desktop: a fixture that skips without a
// display, and waiting for something to happen on screen.
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace gw::win32::test {

// Skips the test when windows cannot be made (Wine without an X display),
// or fails it when GEMWRIGHT_REQUIRE_DISPLAY=1 (as the test command sets).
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

// The folder of the test executable, ending in "\"; helper programs live there.
std::wstring TestFolder();

}  // namespace gw::win32::test
