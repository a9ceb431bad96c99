/*
 * Runs the desktop fixture's SetUp alone, so that its skip or fatal failure lands on the current
 * test, then tells whether that test may go on.
 */
#include "tests/contract/win32_desktop_check.h"

#include "tests/platform_win32/desktop_test.h"

namespace gw::contract {
namespace {

class DesktopCheck final : public win32::test::DesktopTest {
 public:
  void Run() { SetUp(); }

 private:
  void TestBody() override {}
};

}  // namespace

bool DesktopReady() {
  DesktopCheck().Run();
  return !testing::Test::IsSkipped() && !testing::Test::HasFatalFailure();
}

}  // namespace gw::contract
