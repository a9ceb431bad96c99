// gemwright.exe itself, started in a fresh folder: its window, menus, status,
// settings file, resources and shutdown, seen from outside as a user would.
#include <windows.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/main_window.h"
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

// gemwright.exe copied into a folder and started there, until it is ready.
class StartedGemwright : public DesktopTest {
 protected:
  void Start(const fs::path& programFolder) {
    folder = programFolder;
    if (folder.has_relative_path()) {
      fs::remove_all(folder);
      fs::create_directories(folder);
    }
    fs::copy_file(fs::path(TestFolder()) / "gemwright.exe", folder / "gemwright.exe",
                  fs::copy_options::overwrite_existing);
    std::wstring command = L"\"" + (folder / "gemwright.exe").wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                               &process));
    ASSERT_TRUE(WaitUntil(
        [&] {
          window = FindWindowA(kMainClass, nullptr);
          return window && TextOf(GetDlgItem(window, kLabels[0].controlId)) == L"Click Start to begin";
        },
        30000))
        << "gemwright.exe never became ready in " << folder.wstring();
  }

  void TearDown() override {
    if (process.hProcess) {
      if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, 10000);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
    std::error_code ignored;
    if (folder.has_relative_path()) {
      fs::remove_all(folder, ignored);
    } else {  // a drive root: only what the program and the test put there
      for (const char* name : {"gemwright.exe", "Marrowvane.sav", "Gemwright.bmp"}) fs::remove(folder / name, ignored);
    }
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

fs::path FreshFolder(const std::u8string& name) {
  return fs::temp_directory_path() / (fs::path(name).wstring() + L"-" + std::to_wstring(GetCurrentProcessId()));
}

class GemwrightStartup : public StartedGemwright {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (DesktopReady()) Start(FreshFolder(u8"gemwright-start"));
  }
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
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\ProductName",
                             reinterpret_cast<void**>(&product), &length));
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

// Wherever the program is started from, its files are beside it: a drive
// root keeps its one separator, and a folder name outside the ANSI code page
// reaches the file system whole.
class GemwrightFolders : public StartedGemwright, public testing::WithParamInterface<const char8_t*> {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    if (!DesktopReady()) return;
    const std::u8string name = GetParam();
    Start(name.empty() ? fs::path(L"C:\\") : FreshFolder(name));
  }
};

INSTANTIATE_TEST_SUITE_P(Folders, GemwrightFolders, testing::Values(u8"", u8"Gr\u00FC\u00DFe \u8A2D\u5B9A \u0416"),
                         [](const auto& info) { return info.index == 0 ? "DriveRoot" : "NonAsciiName"; });

TEST_P(GemwrightFolders, KeepsItsSettingsAndPictureBesideIt) {
  EXPECT_TRUE(fs::exists(folder / "Marrowvane.sav"));
  ASSERT_EQ(RunProbe(L"click-menu Gemwright Options Picture").exitCode, 0);
  const ProbeResult message = RunProbe(L"message-box Picture 30000");
  ASSERT_EQ(message.exitCode, 0) << message.output;
  EXPECT_EQ(RunProbe(L"press-ok Picture").exitCode, 0);
  const fs::path picture = folder / "Gemwright.bmp";
  ASSERT_TRUE(fs::exists(picture)) << message.output;
  const auto pixels = static_cast<std::uintmax_t>(GetSystemMetrics(SM_CXSCREEN)) * GetSystemMetrics(SM_CYSCREEN);
  EXPECT_GE(fs::file_size(picture), pixels * 3);
  EXPECT_EQ(RunProbe(L"click-menu Gemwright Options Quit").exitCode, 0);
  EXPECT_TRUE(EndsWithin(10000, 0));
}

}  // namespace
}  // namespace gw::win32::test
