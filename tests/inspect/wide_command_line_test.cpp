// gemwright-inspect.exe started with names outside the ANSI code page, as
// Explorer or a console would start it: the wide command line carries them.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pictures/bitmap_file.h"
#include "tests/inspect/temp_folder.h"

namespace gw::inspect {
namespace {

namespace fs = std::filesystem;

fs::path TestFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

// The tool started with a wide command line; nothing when it did not start.
std::optional<PROCESS_INFORMATION> StartTool(const std::wstring& arguments) {
  std::wstring command = L"\"" + (TestFolder() / "gemwright-inspect.exe").wstring() + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return std::nullopt;
  }
  CloseHandle(process.hThread);
  return process;
}

// Its exit status, or -1 when it did not end within 30 s.
long ExitStatus(const PROCESS_INFORMATION& process) {
  DWORD status = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  return static_cast<long>(status);
}

long RunTool(const std::wstring& arguments) {
  const std::optional<PROCESS_INFORMATION> process = StartTool(arguments);
  return process ? ExitStatus(*process) : -1;
}

std::wstring Quoted(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

TEST(InspectWideCommandLine, CyrillicAndCjkNamesForInputAndOutput) {
  test::TempFolder dir;
  const Bitmap picture{{900, 700}, std::vector<Colour>(900 * 700, Rgb(10, 10, 10))};
  dir.Write("снимок 画面.bmp", EncodeBitmap(picture));
  EXPECT_EQ(RunTool(Quoted(dir.Path("снимок 画面.bmp")) + L" --origin 0,0 --annotate " +
                    Quoted(dir.Path("пометки 注釈.bmp"))),
            0);
  auto annotated = DecodeBitmap(dir.Read("пометки 注釈.bmp"));
  ASSERT_TRUE(std::holds_alternative<Bitmap>(annotated));
  EXPECT_EQ(std::get<Bitmap>(annotated).size, picture.size);
}

// Two inspectors writing one output at once, as two scripts might: each
// replace waits out the moment the other holds the file, so both succeed,
// round after round, and the output is a whole picture.
TEST(InspectWideCommandLine, TwoInspectorsRacingOnOneOutputBothWriteIt) {
  test::TempFolder dir;
  const Bitmap picture{{1600, 1200}, std::vector<Colour>(1600 * 1200, Rgb(10, 10, 10))};
  dir.Write("shot.bmp", EncodeBitmap(picture));
  const std::wstring arguments =
      Quoted(dir.Path("shot.bmp")) + L" --origin 0,0 --annotate " + Quoted(dir.Path("out.bmp"));
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const std::optional<PROCESS_INFORMATION> first = StartTool(arguments);
    const std::optional<PROCESS_INFORMATION> second = StartTool(arguments);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(ExitStatus(*first), 0);
    EXPECT_EQ(ExitStatus(*second), 0);
    auto annotated = DecodeBitmap(dir.Read("out.bmp"));
    ASSERT_TRUE(std::holds_alternative<Bitmap>(annotated));
    EXPECT_EQ(std::get<Bitmap>(annotated).size, picture.size);
  }
}

}  // namespace
}  // namespace gw::inspect
