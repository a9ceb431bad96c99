// gemwright.exe itself, started in a fresh folder: its window, menus, status,
// settings file, resources and shutdown, seen from outside as a user would.
#include <windows.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/main_window_design.h"
#include "tests/platform_win32/desktop_test.h"
#include "tests/platform_win32/probe_runner.h"

namespace gw::win32::test {
namespace {

namespace fs = std::filesystem;

std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

class GemwrightStartup : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (IsSkipped()) return;
    folder = fs::temp_directory_path() / ("gemwright-start-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(fs::path(TestFolder()) / "gemwright.exe", folder / "gemwright.exe");
    std::wstring command = L"\"" + (folder / "gemwright.exe").wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                               &process));
    ASSERT_TRUE(WaitUntil([&] {
      window = FindWindowW(kMainClass, nullptr);
      return window && TextOf(GetDlgItem(window, kLabels[0].controlId)) == L"Click Start to begin";
    }, 30000)) << "gemwright.exe never became ready";
  }

  void TearDown() override {
    if (process.hProcess) {
      if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 10000);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  bool EndsWithin(DWORD ms, DWORD expectedCode) {
    if (WaitForSingleObject(process.hProcess, ms) != WAIT_OBJECT_0) return false;
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    return code == expectedCode;
  }

  fs::path folder;
  PROCESS_INFORMATION process{};
  HWND window = nullptr;
};

TEST_F(GemwrightStartup, ReadyWithItsWindowAtTheTopRightAboveOthers) {
  EXPECT_EQ(TextOf(window), L"Gemwright");
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 128);
  EXPECT_EQ(client.bottom, 32);
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(outer.top, 0);
  EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(GemwrightStartup, MenusShowTheDefaultSettingsAndAreEnabled) {
  const ProbeResult menus = RunProbe(L"menu-items Gemwright");
  EXPECT_EQ(menus.output,
            "enabled\t&Options\n"
            "enabled\t&Options\t&Game\n"
            "enabled\t&Options\t&Game\tSpeed  95\n"
            "enabled\t&Options\t&Snoozy\n"
            "enabled\t&Options\t&Snoozy\tFrequency  0:00\n"
            "enabled\t&Options\t&Snoozy\tDuration  0:00\n"
            "enabled\t&Options\t&Picture\n"
            "enabled\t&Options\t&About\n"
            "enabled\t&Options\t&Quit\n"
            "enabled\t&Start\n");
}

TEST_F(GemwrightStartup, LeavesAnEmptySettingsFileAndQuitsWithoutWritingIt) {
  const fs::path settings = folder / "Marrowvane.sav";
  ASSERT_TRUE(fs::exists(settings));
  EXPECT_EQ(fs::file_size(settings), 0u);
  EXPECT_EQ(RunProbe(L"click-menu Gemwright Options Quit").exitCode, 0);
  EXPECT_TRUE(EndsWithin(10000, 0));
  EXPECT_EQ(fs::file_size(settings), 0u);
}

TEST_F(GemwrightStartup, ClosingTheWindowEndsTheProgram) {
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(EndsWithin(10000, 0));
}

TEST(GemwrightResources, VersionTenNamedGemwrightWithItsIconAndManifest) {
  const std::wstring exe = TestFolder() + L"gemwright.exe";
  std::vector<char> info(GetFileVersionInfoSizeW(exe.c_str(), nullptr));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(HIWORD(fixed->dwProductVersionMS), 10);
  wchar_t* product = nullptr;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\ProductName", reinterpret_cast<void**>(&product),
                             &length));
  EXPECT_STREQ(product, L"Gemwright");

  HMODULE image = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(image, nullptr);
  HRSRC manifest = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(manifest, nullptr);
  const std::string text(static_cast<const char*>(LockResource(LoadResource(image, manifest))),
                         SizeofResource(image, manifest));
  EXPECT_NE(text.find("PerMonitorV2"), std::string::npos);
  EXPECT_NE(text.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  HICON icon = static_cast<HICON>(LoadImageW(image, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0));
  EXPECT_NE(icon, nullptr);
  if (icon) DestroyIcon(icon);
  FreeLibrary(image);
}

}  // namespace
}  // namespace gw::win32::test
