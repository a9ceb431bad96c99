/*
 * Checks that ExecutableFolder gives the same folder as TestFolder, that it ends with a backslash,
 * and that the test executable's name appended to it names an existing file.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/program_folder.h"
#include "platform/win32/wide_text.h"
#include "tests/platform_win32/desktop_test.h"

namespace gw::win32::test {
namespace {

TEST(ProgramFolderTest, IsTheExecutablesFolderWithItsSeparator) {
  const std::string folder = ExecutableFolder();
  EXPECT_EQ(folder, Narrow(TestFolder()));
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
  EXPECT_NE(GetFileAttributesW(Widen(folder + "platform_win32_tests.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace gw::win32::test
