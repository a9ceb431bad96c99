#pragma once
// The narrow interfaces through which the program reaches the desktop. The
// Win32 implementation lives in platform/win32, the in-memory fake used by
// the tests in platform/fake. Nothing here includes <windows.h>.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace gw {

// A top-level or child window; 0 means none.
using WindowHandle = std::uintptr_t;

class WindowManager {
 public:
  virtual ~WindowManager() = default;
  // The topmost top-level window, of any class, whose title is exactly the
  // first of `titles` that any such window has; one pass over the windows
  // serves every title.
  virtual WindowHandle FindTopLevelWindowByTitles(std::span<const std::string_view> titles) = 0;
  WindowHandle FindTopLevelWindow(std::string_view title) { return FindTopLevelWindowByTitles({&title, 1}); }
  // The first direct child of `parent` with this class name (FindWindowExA).
  virtual WindowHandle FindChildWindow(WindowHandle parent, std::string_view className) = 0;
  virtual bool IsMinimized(WindowHandle window) = 0;
  // Outer rectangle in screen pixels; nothing when the window is gone.
  virtual std::optional<Rect> WindowRect(WindowHandle window) = 0;
  // Gives the window this outer size, keeping its place, shown, not topmost.
  virtual void ResizeWindow(WindowHandle window, Size outer) = 0;
  // The window under a screen point (WindowFromPoint).
  virtual WindowHandle WindowAt(Point screenPoint) = 0;
  // The dots per inch the window is drawn at (96 at a display scale of
  // 100 %); nothing when the system cannot tell.
  virtual std::optional<int> WindowDpi(WindowHandle window) = 0;
};

// One monitor of the desktop: its rectangle in virtual-screen pixels, where
// the primary monitor's top-left is (0, 0) and the others may lie at
// negative coordinates, and the dots per inch it is drawn at (96 at a
// display scale of 100 %) when the system can tell.
struct Monitor {
  Rect area;
  std::optional<int> dpi;
  friend bool operator==(const Monitor&, const Monitor&) = default;
};

class ScreenReader {
 public:
  virtual ~ScreenReader() = default;
  // The primary screen's size in pixels, read afresh at every call.
  virtual Size ScreenSize() = 0;
  // Every monitor, the primary first, read afresh at every call.
  virtual std::vector<Monitor> Monitors() = 0;
  // Copies the screen pixels of `area` into `out`, row by row. `area` lies
  // inside the virtual screen (the rectangle around every monitor) and `out`
  // holds exactly its width times its height. False when the copy failed;
  // `out` is then left as it was.
  virtual bool CopyScreen(const Rect& area, std::span<Colour> out) = 0;
};

// A report of the mouse device itself, the user's hand: never input that a
// program injected, though a system may report a program's pointer move as
// the device's (Wine under X11 does). `WatchRestarted`: the watcher was put
// back after it seemed dropped, and may have missed reports meanwhile.
enum class DeviceMouseAction { Move, Press, Release, WatchRestarted };
struct DeviceMouseEvent {
  Point at;
  DeviceMouseAction action;
};

class PointerInput {
 public:
  virtual ~PointerInput() = default;
  // Nothing when the system cannot tell, as on the secure desktop or in a
  // locked session.
  virtual std::optional<Point> CursorPosition() = 0;
  virtual void MoveCursor(Point screenPoint) = 0;
  // At the point where MoveCursor last put the pointer, even when the user's
  // hand has moved it since: a click never lands under the hand.
  virtual void PressLeftButton() = 0;
  virtual void ReleaseLeftButton() = 0;
  // A mouse button is down now, as the system keeps it (either one, so the
  // primary button is covered whichever side it is on). The user and the
  // program share that state: the program's own release ends it even while
  // the user holds the button.
  virtual bool IsButtonDown() = 0;
  // While on, the device's reports are kept for TakeDeviceEvents. It costs
  // nothing while the mouse is still, and nothing at all while off.
  virtual void WatchDevice(bool on) = 0;
  // The device's reports since the last call, oldest first.
  virtual std::vector<DeviceMouseEvent> TakeDeviceEvents() = 0;
};

class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // Either Ctrl key is down now, whichever window has the focus.
  virtual bool IsControlDown() = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the system started, wrapping at 2^32 (GetTickCount).
  virtual std::int32_t Now() = 0;
  // Whole seconds since local midnight, for seeding the random generator.
  virtual std::int32_t SecondsSinceMidnight() = 0;
};

// The outcome of writing a file: on failure, why, in words for the user.
struct WriteResult {
  bool ok = false;
  std::string reason;
};

// What a file's length probe found.
struct LengthProbe {
  enum class Found {
    Length,      // the file can be read; `length` holds its length
    NotCreated,  // the file was missing and could not be created
    Unreadable,  // the file (or a link that leads nowhere) is there but cannot be read; `reason` says why
  };
  Found found = Found::NotCreated;
  std::uint64_t length = 0;
  std::string reason;
};

// The outcome of reading a file: its bytes, or why there are none.
struct ReadResult {
  std::optional<std::string> bytes;
  std::string reason;
};

// Files in the program's folder. Paths are UTF-8.
class FileStore {
 public:
  virtual ~FileStore() = default;
  // The folder that holds the program's executable, ending in a separator.
  virtual std::string ProgramFolder() = 0;
  // Opens the file for reading only and gives its length in bytes; a missing
  // file is created empty first, never through a link.
  virtual LengthProbe ProbeLength(const std::string& path) = 0;
  // The whole content of the file.
  virtual ReadResult ReadAll(const std::string& path) = 0;
  // Replaces the file's content in one step: a failure at any point leaves
  // either the old or the new content whole, never a mix or nothing. A file
  // that may not be written (read-only) is never replaced.
  virtual WriteResult ReplaceFile(const std::string& path, std::string_view bytes) = 0;
};

// The controls of the main window, by their names in the window's design.
enum class Label { lblInfo, lblOption, lblTalk };
enum class MenuItem {
  mnuOptions,
  mnuGame,
  mnuSpeed,
  mnuSnoozy,
  mnuFrequency,
  mnuDuration,
  mnuPicture,
  mnuAbout,
  mnuQuit,
  mnuStart,
  mnuSave,
};
enum class Timer { Timer1, Timer3, Timer4 };
enum class MessageIcon { Information, Warning };

// What the window delivers to the program while events are pumped.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual void OnMenu(MenuItem item) = 0;
  virtual void OnTimer(Timer timer) = 0;
  virtual void OnScrollChange() = 0;
  virtual void OnClose() = 0;
};

// The main window and the few system services around it.
class Toolkit {
 public:
  virtual ~Toolkit() = default;

  virtual std::string LabelText(Label label) = 0;
  virtual void SetLabelText(Label label, std::string_view text) = 0;
  virtual void SetLabelBold(Label label, bool bold) = 0;

  virtual std::string MenuCaption(MenuItem item) = 0;
  virtual void SetMenuCaption(MenuItem item, std::string_view caption) = 0;
  virtual void SetMenuEnabled(MenuItem item, bool enabled) = 0;
  virtual void SetMenuVisible(MenuItem item, bool visible) = 0;

  virtual void SetTimerEnabled(Timer timer, bool enabled) = 0;

  // Background and text colour of the window and its three labels.
  virtual void SetColours(Colour background, Colour text) = 0;

  virtual int ScrollValue() = 0;
  // Reports OnScrollChange when the value changes.
  virtual void SetScrollValue(int value) = 0;
  virtual void SetScrollEnabled(bool enabled) = 0;

  // Sets lblTalk's text word-wrapped at its fixed width and gives its height
  // in pixels; the label keeps that height until the next explanation.
  virtual int ShowExplanation(std::string_view text) = 0;
  virtual int LabelHeight(Label label) = 0;
  // Changes the window's outer height by `pixels`, keeping its top edge.
  virtual void GrowWindow(int pixels) = 0;
  virtual void SetWindowVisible(bool visible) = 0;
  // Keeps the window above all others (HWND_TOPMOST), where it stands.
  virtual void MakeTopmost() = 0;
  virtual std::string WindowCaption() = 0;

  virtual void ShowMessage(std::string_view text, std::string_view title, MessageIcon icon) = 0;
  virtual void Beep() = 0;

  // Unloads the window and ends the program at once: nothing after it runs.
  virtual void EndProgram() = 0;

  // Handles the window events that are pending; when none is, waits for one
  // at most `maxWaitMs` milliseconds (0: only what is pending). Never spins.
  virtual void PumpEvents(std::int32_t maxWaitMs) = 0;
};

// Everything the program asks of the platform, handed around as one.
struct Platform {
  WindowManager& windows;
  ScreenReader& screen;
  PointerInput& pointer;
  KeyInput& keys;
  Clock& clock;
  Toolkit& toolkit;
  FileStore& files;
};

}  // namespace gw
