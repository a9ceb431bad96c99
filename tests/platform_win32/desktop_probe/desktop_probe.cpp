// desktop-probe.exe: looks at and acts on the desktop for the end-to-end
// scripts, as a user would: windows by title, menus, labels, message boxes,
// the Ctrl key, a covering window and screenshots. Output is plain lines;
// the exit code is 0 on success, 1 when the thing was not found or not in
// time, 2 for a wrong command line.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "pictures/bitmap_file.h"
#include "pictures/bitmap_or_png.h"
#include "pictures/png_file.h"
#include "platform/main_window_design.h"
#include "platform/win32/single_instance.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_screen.h"
#include "platform/win32/window_class.h"
#include "tests/platform_win32/desktop_probe/desktop_probe.h"
#include "tests/platform_win32/desktop_probe/label_watch.h"
#include "tests/platform_win32/desktop_probe/menu_reader.h"

namespace {

using Args = std::vector<std::string>;  // the command's arguments, UTF-8

using probe::kCoverTitle;
using probe::kDefaultTimeoutMs;
constexpr DWORD kCtrlHoldMs = 200;  // long enough for a 50 ms key poll to see it
constexpr wchar_t kDialogClass[] = L"#32770";

// Where a command's lines go: straight out when it runs on its own,
// collected for its one reply line in a session.
std::string* collected = nullptr;

void Say(const std::string& line) {
  if (collected) {
    *collected += line;
    *collected += '\n';
    return;
  }
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);  // a reader may be waiting for this very line
}

std::string HandleText(HWND window) {
  char text[32];
  std::snprintf(text, sizeof(text), "%p", static_cast<void*>(window));
  return text;
}

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom);
}

int Fail(const std::string& why) {
  Say(why);
  return 1;
}

// Tabs and line breaks inside a text would break the line format.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return gw::win32::Narrow(name);
}

std::string TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return gw::win32::Narrow(text);
}

// A top-level window with exactly this title: a message box when `dialog`,
// otherwise anything but one (a message box may carry its owner's title).
HWND FindTopLevel(const std::string& title, bool dialog = false) {
  struct Search {
    std::string title;
    bool dialog;
    HWND found = nullptr;
  } search{title, dialog};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(context);
        if (TextOf(window) != s.title || (ClassOf(window) == "#32770") != s.dialog) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void PrintRect(const RECT& r) { Say(RectText(r)); }

DWORD TimeoutFrom(const Args& args, std::size_t index) {
  return args.size() > index ? static_cast<DWORD>(std::stoul(args[index])) : kDefaultTimeoutMs;
}

// Polls `done` every 20 ms until it holds or the time is up.
template <typename Done>
bool PollUntil(DWORD timeoutMs, Done done) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!done()) {
    if (GetTickCount64() >= deadline) return false;
    Sleep(20);
  }
  return true;
}

// Runs `action` on the window titled args[0], or fails when there is none.
template <typename Action>
int OnWindow(const Args& args, Action action) {
  HWND window = FindTopLevel(args[0]);
  if (!window) return Fail("no window titled \"" + args[0] + "\"");
  return action(window);
}

int WaitWindow(const Args& args) {
  HWND window = nullptr;
  if (!PollUntil(TimeoutFrom(args, 1), [&] { return (window = FindTopLevel(args[0])) && IsWindowVisible(window); })) {
    return Fail("timeout");
  }
  Say(HandleText(window));
  return 0;
}

int WaitGone(const Args& args) {
  return PollUntil(TimeoutFrom(args, 1), [&] { return !FindTopLevel(args[0]); }) ? 0 : Fail("timeout");
}

int WindowRect(const Args& args) {
  return OnWindow(args, [](HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    PrintRect(r);
    return 0;
  });
}

int ClientRect(const Args& args) {
  return OnWindow(args, [](HWND window) {
    RECT r;
    GetClientRect(window, &r);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
    PrintRect(r);
    return 0;
  });
}

int ChildRect(const Args& args) {
  return OnWindow(args, [&](HWND window) {
    HWND child = FindWindowExW(window, nullptr, gw::win32::Widen(args[1]).c_str(), nullptr);
    if (!child) return Fail("no child of class " + args[1]);
    RECT r;
    GetWindowRect(child, &r);
    PrintRect(r);
    return 0;
  });
}

int Move(const Args& args) {
  return OnWindow(args, [&](HWND window) {
    SetWindowPos(window, nullptr, std::stoi(args[1]), std::stoi(args[2]), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  });
}

int Resize(const Args& args) {
  return OnWindow(args, [&](HWND window) {
    SetWindowPos(window, nullptr, 0, 0, std::stoi(args[1]), std::stoi(args[2]),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  });
}

int Show(const Args& args, int how) {
  return OnWindow(args, [how](HWND window) {
    ShowWindow(window, how);
    return 0;
  });
}

int Close(const Args& args) {
  return OnWindow(args, [](HWND window) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
  });
}

bool Focus(HWND window) {
  SetForegroundWindow(window);
  return PollUntil(kDefaultTimeoutMs, [&] { return GetForegroundWindow() == window; });
}

int FocusCommand(const Args& args) {
  return OnWindow(args, [](HWND window) { return Focus(window) ? 0 : Fail("the window did not take the focus"); });
}

int PressCtrl(const Args& args) {
  if (!args.empty()) {
    HWND window = FindTopLevel(args[0]);
    if (!window) return Fail("no window titled \"" + args[0] + "\"");
    if (!Focus(window)) return Fail("the window did not take the focus");
  }
  INPUT key{};
  key.type = INPUT_KEYBOARD;
  key.ki.wVk = VK_CONTROL;
  SendInput(1, &key, sizeof(key));
  Say(std::to_string(GetTickCount()));  // when the key went down, as watch-label counts time
  Sleep(kCtrlHoldMs);                   // a key press lasts a moment
  key.ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(1, &key, sizeof(key));
  return 0;
}

// Waits until either Ctrl key is down, by whatever means it was pressed. The
// key state is asked afresh each time; the asynchronous one may lag behind.
int WaitCtrl(const Args& args) {
  const ULONGLONG deadline = GetTickCount64() + TimeoutFrom(args, 0);
  Say("waiting");
  while (GetKeyState(VK_CONTROL) >= 0) {
    if (GetTickCount64() >= deadline) return Fail("timeout");
    Sleep(1);
  }
  Say(std::to_string(GetTickCount()));
  return 0;
}

// The tick count of the first press of the left button that came from the
// device (not injected), as the system's low-level hooks report it: the
// moment Windows knew of the user's press, whichever window it went to.
std::optional<DWORD> pressSeenAt;

LRESULT CALLBACK OnDevicePress(int code, WPARAM message, LPARAM data) {
  const auto& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
  if (code == HC_ACTION && message == WM_LBUTTONDOWN && (event.flags & LLMHF_INJECTED) == 0 && !pressSeenAt) {
    pressSeenAt = GetTickCount();
  }
  return CallNextHookEx(nullptr, code, message, data);
}

// Says "waiting" once it watches, then the tick count of the device's press
// of the left button. A hook, not the button's state: a click that some
// program sends may end that state before a poll could see it.
int WaitButton(const Args& args) {
  const ULONGLONG deadline = GetTickCount64() + TimeoutFrom(args, 0);
  HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, OnDevicePress, GetModuleHandleW(nullptr), 0);
  if (hook == nullptr) return Fail("no mouse hook");
  Say("waiting");
  while (!pressSeenAt && GetTickCount64() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - GetTickCount64()), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  UnhookWindowsHookEx(hook);
  if (!pressSeenAt) return Fail("timeout");
  Say(std::to_string(*pressSeenAt));
  return 0;
}

int Cursor(const Args&) {
  POINT p{};
  GetCursorPos(&p);
  Say(std::to_string(p.x) + " " + std::to_string(p.y));
  return 0;
}

int MoveCursor(const Args& args) {
  return SetCursorPos(std::stoi(args[0]), std::stoi(args[1])) ? 0 : Fail("the pointer did not move");
}

std::optional<std::vector<probe::MenuLine>> MenusOf(HWND window) {
  return probe::ReadMenuTree(window, kDefaultTimeoutMs);
}

int MenuItems(const Args& args) {
  return OnWindow(args, [](HWND window) {
    const auto tree = MenusOf(window);
    if (!tree) return Fail("the window's program did not answer");
    for (const probe::MenuLine& line : *tree) {
      std::string text = line.enabled ? "enabled" : "disabled";
      if (line.checked) text += ",checked";
      for (const std::string& caption : line.path) text += "\t" + Escaped(caption);
      Say(text);
    }
    return 0;
  });
}

// A caption matches as shown ("&Speed  95") or as read ("Speed  95").
bool CaptionMatches(const std::string& caption, const std::string& wanted) {
  std::string plain;
  for (const char c : caption) {
    if (c != '&') plain += c;
  }
  return caption == wanted || plain == wanted;
}

int ClickMenu(const Args& args) {
  const Args path(args.begin() + 1, args.end());
  return OnWindow(args, [&](HWND window) {
    const auto tree = MenusOf(window);
    if (!tree) return Fail("the window's program did not answer");
    // The user opens each menu on the way, so each must be enabled.
    for (std::size_t depth = 0; depth < path.size(); ++depth) {
      const probe::MenuLine* found = nullptr;
      for (const probe::MenuLine& line : *tree) {
        bool same = line.path.size() == depth + 1;
        for (std::size_t i = 0; same && i <= depth; ++i) same = CaptionMatches(line.path[i], path[i]);
        if (same) found = &line;
      }
      if (!found) return Fail("no menu item " + path[depth]);
      if (!found->enabled) return Fail("disabled: " + path[depth]);
      if (depth + 1 == path.size()) {
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(found->command, 0), 0);
        Say("posted " + std::to_string(found->command));
      }
    }
    return 0;
  });
}

std::string LabelName(int controlId) {
  for (const auto& label : gw::kLabels) {
    if (label.controlId == controlId) return label.name;
  }
  return "static" + std::to_string(controlId);
}

int LabelTexts(const Args& args) {
  return OnWindow(args, [](HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (ClassOf(child) != "Static") continue;
      Say(LabelName(GetDlgCtrlID(child)) + "\t" + Escaped(TextOf(child)));
    }
    return 0;
  });
}

// The label of that name ("lblInfo") in the window titled args[0].
HWND FindLabel(const Args& args) {
  HWND window = FindTopLevel(args[0]);
  if (!window) return nullptr;
  for (const auto& label : gw::kLabels) {
    if (label.name == args[1]) return GetDlgItem(window, label.controlId);
  }
  return nullptr;
}

int NoLabel(const Args& args) { return Fail("no label " + args[1] + " in a window titled \"" + args[0] + "\""); }

std::string TextOfLabel(const Args& args) {
  HWND label = FindLabel(args);
  return label ? TextOf(label) : std::string();
}

int WaitLabel(const Args& args) {
  if (!FindLabel(args)) return NoLabel(args);
  if (PollUntil(TimeoutFrom(args, 3), [&] { return TextOfLabel(args) == args[2]; })) return 0;
  return Fail("timeout; it shows \"" + Escaped(TextOfLabel(args)) + "\"");
}

int WatchLabelCommand(const Args& args) {
  HWND label = FindLabel(args);
  if (!label) return NoLabel(args);
  return probe::WatchLabel(label, Escaped) ? 0 : Fail("cannot watch the label");
}

// What a message box says: the text of its static control, id 0xFFFF.
std::string TextOfMessageBox(HWND box) { return TextOf(GetDlgItem(box, 0xFFFF)); }

// The message box titled args[0], waited for as long as args[1] says.
// The box's window appears a moment before its text control is filled, so a
// box counts as shown once its text is there.
HWND WaitMessageBox(const Args& args) {
  HWND box = nullptr;
  const bool shown = PollUntil(TimeoutFrom(args, 1), [&] {
    box = FindTopLevel(args[0], true);
    return box != nullptr && !TextOfMessageBox(box).empty();
  });
  return shown ? box : nullptr;
}

int MessageBoxText(const Args& args) {
  HWND box = WaitMessageBox(args);
  if (!box) return Fail("no message box titled \"" + args[0] + "\"");
  Say(Escaped(TextOfMessageBox(box)));
  return 0;
}

int PressOk(const Args& args) {
  HWND box = WaitMessageBox(args);
  if (!box) return Fail("no message box titled \"" + args[0] + "\"");
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  return 0;
}

// Ends the message loop when the cover is closed.
class CoverHandler final : public gw::win32::MessageHandler {
 public:
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

// Stays until closed (close "desktop-probe cover").
int Cover(const Args& args) {
  const gw::win32::WindowClass coverClass{"GemwrightDesktopProbeCover", 0,
                                          reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))};
  const int left = std::stoi(args[0]);
  const int top = std::stoi(args[1]);
  CoverHandler handler;
  gw::win32::MakeWindowOrEnd(coverClass,
                             {"the cover",
                              kCoverTitle,
                              WS_POPUP | WS_VISIBLE,
                              WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                              {left, top, left + std::stoi(args[2]), top + std::stoi(args[3])}},
                             handler);
  Say("covering");
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}

int PostApp(const Args& args) {
  const UINT offset = static_cast<UINT>(std::stoul(args[1]));
  return OnWindow(args, [&](HWND window) {
    return PostMessageW(window, WM_APP + offset, 0, 0) ? 0 : Fail("the message could not be posted");
  });
}

// As a user drags the thumb of the window's scroll bar to the value and lets
// it go: the window hears the thumb move, stop there, and the scroll end.
int Scroll(const Args& args) {
  const int value = std::stoi(args[1]);
  return OnWindow(args, [&](HWND window) {
    HWND bar = FindWindowExW(window, nullptr, L"ScrollBar", nullptr);
    if (!bar || !IsWindowVisible(bar) || !IsWindowEnabled(bar)) return Fail("no scroll bar that can be moved");
    for (const int request : {SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}) {
      const WPARAM wParam = MAKEWPARAM(request, request == SB_ENDSCROLL ? 0 : value);
      if (!SendMessageTimeoutW(window, WM_HSCROLL, wParam, reinterpret_cast<LPARAM>(bar), SMTO_ABORTIFHUNG,
                               kDefaultTimeoutMs, nullptr)) {
        return Fail("the window did not answer");
      }
    }
    return 0;
  });
}

int Screenshot(const Args& args) {
  gw::win32::Win32Screen screen;
  const gw::Size size = screen.ScreenSize();
  gw::Bitmap bitmap{size, std::vector<gw::Colour>(static_cast<std::size_t>(size.width) * size.height)};
  if (!screen.CopyScreen({0, 0, size.width, size.height}, bitmap.pixels)) return Fail("the screen could not be copied");
  const std::string bytes =
      gw::FormatForName(args[0]) == gw::PictureFormat::Png ? gw::EncodePng(bitmap) : gw::EncodeBitmap(bitmap);
  std::ofstream out(gw::win32::Widen(args[0]).c_str(), std::ios::binary);
  if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return Fail("cannot write " + args[0]);
  Say(std::to_string(size.width) + " " + std::to_string(size.height));
  return 0;
}

// One line a monitor, the primary first: its rectangle and DPI ("?" when
// the system cannot tell), as the program itself reads them.
int Monitors(const Args&) {
  gw::win32::Win32Screen screen;
  for (const gw::Monitor& m : screen.Monitors()) {
    const RECT r{m.area.left, m.area.top, m.area.right, m.area.bottom};
    Say(RectText(r) + "\t" + (m.dpi ? std::to_string(*m.dpi) : std::string("?")));
  }
  return 0;
}

// Until standard input ends: a command that holds something for the test
// lets go when the test closes its input.
void WaitForInputToEnd() {
  while (std::getchar() != EOF) {
  }
}

// Holds FILE open without sharing it, as a backup or antivirus tool may.
int HoldFile(const Args& args) {
  const HANDLE file = CreateFileW(gw::win32::Widen(args[0]).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return Fail("cannot open " + args[0] + " (error " + std::to_string(GetLastError()) + ")");
  Say("holding");
  WaitForInputToEnd();
  CloseHandle(file);
  Say("let go");
  return 0;
}

// Holds the marker through which copies of Gemwright meet, as a copy that
// has not shown its window yet.
int HoldRunningCopyMarker(const Args&) {
  const gw::win32::SingleInstance marker;
  if (!marker.IsFirst()) return Fail("the marker is held already");
  Say("holding");
  WaitForInputToEnd();
  return 0;
}

int ListWindows(const Args&) {
  EnumWindows(
      [](HWND window, LPARAM) -> BOOL {
        const std::string title = TextOf(window);
        if (title.empty()) return TRUE;
        RECT r;
        GetWindowRect(window, &r);
        Say(HandleText(window) + "\t" + (IsWindowVisible(window) ? "visible" : "hidden") + "\t" + RectText(r) + "\t" +
            ClassOf(window) + "\t" + Escaped(title));
        return TRUE;
      },
      0);
  return 0;
}

struct Command {
  const char* name;
  const char* arguments;
  std::size_t minimum;
  std::size_t maximum;
  int (*run)(const Args&);
  // Runs until something else happens, printing as it goes: only as a
  // process of its own, never inside a session.
  bool ownProcess = false;
};

const Command kCommands[] = {
    {"wait-window", "TITLE [TIMEOUT_MS]", 1, 2, WaitWindow},
    {"wait-gone", "TITLE [TIMEOUT_MS]", 1, 2, WaitGone},
    {"window-rect", "TITLE", 1, 1, WindowRect},
    {"client-rect", "TITLE", 1, 1, ClientRect},
    {"child-rect", "TITLE CLASS", 2, 2, ChildRect},
    {"move", "TITLE LEFT TOP", 3, 3, Move},
    {"resize", "TITLE WIDTH HEIGHT", 3, 3, Resize},
    {"minimize", "TITLE", 1, 1, [](const Args& a) { return Show(a, SW_MINIMIZE); }},
    {"restore", "TITLE", 1, 1, [](const Args& a) { return Show(a, SW_RESTORE); }},
    {"close", "TITLE", 1, 1, Close},
    {"focus", "TITLE", 1, 1, FocusCommand},
    {"press-ctrl", "[TITLE to focus first]", 0, 1, PressCtrl},
    {"wait-ctrl", "[TIMEOUT_MS]", 0, 1, WaitCtrl, true},
    {"wait-button", "[TIMEOUT_MS]", 0, 1, WaitButton, true},
    {"cursor", "", 0, 0, Cursor},
    {"move-cursor", "X Y", 2, 2, MoveCursor},
    {"menu-items", "TITLE", 1, 1, MenuItems},
    {"click-menu", "TITLE CAPTION [CAPTION...]", 2, 9, ClickMenu},
    {"label-texts", "TITLE", 1, 1, LabelTexts},
    {"wait-label", "TITLE LABEL TEXT [TIMEOUT_MS]", 3, 4, WaitLabel},
    {"watch-label", "TITLE LABEL", 2, 2, WatchLabelCommand, true},
    {"message-box", "TITLE [TIMEOUT_MS]", 1, 2, MessageBoxText},
    {"press-ok", "TITLE [TIMEOUT_MS]", 1, 2, PressOk},
    {"cover", "LEFT TOP WIDTH HEIGHT", 4, 4, Cover, true},
    {"post-app", "TITLE N", 2, 2, PostApp},
    {"scroll", "TITLE VALUE", 2, 2, Scroll},
    {"screenshot", "FILE.bmp|FILE.png", 1, 1, Screenshot},
    {"list-windows", "", 0, 0, ListWindows},
    {"monitors", "", 0, 0, Monitors},
    {"hold-file", "FILE", 1, 1, HoldFile, true},
    {"hold-running-copy-marker", "", 0, 0, HoldRunningCopyMarker, true},
};

int Usage() {
  Say("usage: desktop-probe COMMAND ARGUMENTS, or desktop-probe session");
  for (const Command& command : kCommands) Say(std::string("  ") + command.name + " " + command.arguments);
  return 2;
}

int Run(const std::string& name, const Args& args, bool inSession) {
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    if (args.size() < command.minimum || args.size() > command.maximum) return Usage();
    if (inSession && command.ownProcess) {
      Say(name + " runs only as a process of its own");
      return 2;
    }
    try {
      return command.run(args);
    } catch (const std::exception&) {  // a number that is none
      return Usage();
    }
  }
  return Usage();
}

// --- the session's line format: a JSON array of strings in, one JSON object
// out. Python reads and writes both with its json module.

// Appends the code point as UTF-8.
void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The strings of a line like ["click-menu", "Gemwright", "&Start"], or none
// when the line is anything else.
std::optional<Args> ParseArray(const std::string& line) {
  std::size_t at = 0;
  const auto skipBlanks = [&] {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
  };
  const auto hex4 = [&](unsigned long& code) {
    if (at + 4 > line.size()) return false;
    code = std::stoul(line.substr(at, 4), nullptr, 16);
    at += 4;
    return true;
  };
  Args items;
  skipBlanks();
  if (at >= line.size() || line[at++] != '[') return std::nullopt;
  skipBlanks();
  if (at < line.size() && line[at] == ']') {
    ++at;
  } else {
    for (;;) {
      skipBlanks();
      if (at >= line.size() || line[at++] != '"') return std::nullopt;
      std::string item;
      for (;;) {
        if (at >= line.size()) return std::nullopt;
        const char c = line[at++];
        if (c == '"') break;
        if (c != '\\') {
          item += c;
          continue;
        }
        if (at >= line.size()) return std::nullopt;
        const char e = line[at++];
        unsigned long code = 0;
        switch (e) {
          case 'n':
            item += '\n';
            break;
          case 't':
            item += '\t';
            break;
          case 'r':
            item += '\r';
            break;
          case 'b':
            item += '\b';
            break;
          case 'f':
            item += '\f';
            break;
          case 'u':
            if (!hex4(code)) return std::nullopt;
            // A pair of surrogates stands for one code point above 0xFFFF.
            if (code >= 0xD800 && code < 0xDC00 && line.compare(at, 2, "\\u") == 0) {
              at += 2;
              unsigned long low = 0;
              if (!hex4(low)) return std::nullopt;
              code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(item, code);
            break;
          default:  // \" \\ \/
            item += e;
        }
      }
      items.push_back(item);
      skipBlanks();
      if (at < line.size() && line[at] == ',') {
        ++at;
        continue;
      }
      if (at < line.size() && line[at] == ']') {
        ++at;
        break;
      }
      return std::nullopt;
    }
  }
  skipBlanks();
  if (at != line.size()) return std::nullopt;
  return items;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20) {
      char code[8];
      std::snprintf(code, sizeof(code), "\\u%04x", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Commands one a line until standard input ends; each answered with
// {"status":N,"output":"..."} on one line, status and output as the command
// gives them on its own.
int Session() {
  _setmode(_fileno(stdin), _O_BINARY);
  for (;;) {
    std::string line;
    int c = 0;
    while ((c = std::getchar()) != EOF && c != '\n') line += static_cast<char>(c);
    if (c == EOF && line.empty()) return 0;
    std::string output;
    collected = &output;
    int status = 2;
    std::optional<Args> words;
    try {
      words = ParseArray(line);
    } catch (const std::exception&) {  // a \u escape that is no number
    }
    if (!words || words->empty()) {
      Say("not a JSON array of strings: " + line);
    } else {
      status = Run(words->front(), Args(words->begin() + 1, words->end()), true);
    }
    collected = nullptr;
    std::printf("{\"status\":%d,\"output\":%s}\n", status, JsonString(output).c_str());
    std::fflush(stdout);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // lines end in "\n" alone, for the shell scripts
  if (argc < 2) return Usage();
  const std::string name = gw::win32::Narrow(argv[1]);
  if (name == "session" && argc == 2) return Session();
  Args args;
  for (int i = 2; i < argc; ++i) args.push_back(gw::win32::Narrow(argv[i]));
  return Run(name, args, false);
}
