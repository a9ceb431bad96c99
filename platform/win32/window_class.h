#pragma once
// Windows of the program's own classes. A class is registered the first time
// a window of it is made; each window hands its messages to the object that
// handles them, kept behind GWLP_USERDATA from WM_NCCREATE on.
#include <string>
#include <string_view>

#include <windows.h>

#include "platform/geometry.h"

namespace gw::win32 {

class MessageHandler {
 public:
  virtual LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~MessageHandler() = default;
};

// Hands a window's messages to a member function of `owner`, for an object
// that handles more than one window.
template <class Owner, LRESULT (Owner::*Handle)(HWND, UINT, WPARAM, LPARAM)>
class MemberHandler final : public MessageHandler {
 public:
  explicit MemberHandler(Owner& owner) : owner_(owner) {}
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    return (owner_.*Handle)(window, message, wParam, lParam);
  }

 private:
  Owner& owner_;
};

struct WindowClass {
  std::string_view name;
  UINT style = 0;
  HBRUSH background = nullptr;
  HICON icon = nullptr;
};

struct WindowPlan {
  std::string_view what;  // for the user, when it cannot be made: "the main window"
  std::string_view title{};
  DWORD style = 0;
  DWORD exStyle = 0;
  Rect box{};
  HWND parent = nullptr;
};

// The window, or none and `failure` saying which part Windows refused.
struct MadeWindow {
  HWND window = nullptr;
  std::string failure;
};

// `handler` outlives the window, or is detached from it first.
MadeWindow MakeWindow(const WindowClass& windowClass, const WindowPlan& plan, MessageHandler& handler);

// The window; when it cannot be made, the program ends with a message that
// says which window or class Windows refused.
HWND MakeWindowOrEnd(const WindowClass& windowClass, const WindowPlan& plan, MessageHandler& handler);

// A control of a system class made by CreateWindowExW; when it is none, the
// program ends saying which.
HWND ControlOrEnd(HWND control, std::string_view what);

// The title of the message box that says why the program ends.
inline constexpr wchar_t kFailureTitle[] = L"Cannot start";
[[noreturn]] void EndProgramWith(const std::string& failure);

// From now on the window's messages get only the default handling.
void DetachHandler(HWND window);

}  // namespace gw::win32
