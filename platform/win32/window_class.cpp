/*
 * Creates the program's own windows and routes their messages to a MessageHandler object.
 * MakeWindow registers the class, treating an existing registration as success, and passes the
 * handler's address as the creation parameter. HandledProcedure stores it in GWLP_USERDATA at
 * WM_NCCREATE and forwards every later message to it. DetachHandler clears the pointer, after
 * which messages get only the default handling. Failures become text that carries Windows' error
 * code, and the OrEnd variants turn that text into a console line, a message box and exit code 1.
 */
#include "platform/win32/window_class.h"

#include <cstdio>

#include "platform/win32/wide_text.h"

namespace gw::win32 {
namespace {

// Every class registered by Register uses this procedure, so one procedure serves all the
// program's windows.
LRESULT CALLBACK HandledProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // lpCreateParams is the handler that MakeWindow passed to CreateWindowExW. Messages that
    // arrive before WM_NCCREATE find no pointer yet and fall through to DefWindowProcW below.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // The value is zero before WM_NCCREATE and after DetachHandler, and that is what selects default
  // handling.
  auto* handler = reinterpret_cast<MessageHandler*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return handler ? handler->OnMessage(window, message, wParam, lParam)
                 : DefWindowProcW(window, message, wParam, lParam);
}

// What Windows refused, with its reason; read before anything else can
// change the thread's last error.
std::string Refused(std::string_view refusal, std::string_view what) {
  // Read first, because building the strings below could change the thread's last error.
  const DWORD error = GetLastError();
  return std::string(refusal) + std::string(what) + " (Windows error " + std::to_string(error) + ")";
}

// A class registered before, by an earlier window of it, is fine.
bool Register(const WindowClass& windowClass, const std::wstring& name) {
  WNDCLASSEXW design{};
  design.cbSize = sizeof(design);
  design.style = windowClass.style;
  design.lpfnWndProc = HandledProcedure;
  design.hInstance = GetModuleHandleW(nullptr);
  design.hIcon = windowClass.icon;
  design.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  design.hbrBackground = windowClass.background;
  design.lpszClassName = name.c_str();
  // When the class already exists, the earlier registration's style, icon and background stay in
  // force, and this call's values go unused.
  return RegisterClassExW(&design) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

MadeWindow MakeWindow(const WindowClass& windowClass, const WindowPlan& plan, MessageHandler& handler) {
  const std::wstring className = Widen(windowClass.name);
  if (!Register(windowClass, className)) {
    return {nullptr, Refused("Cannot register the window class of ", plan.what)};
  }
  const Rect& box = plan.box;
  HWND window = CreateWindowExW(plan.exStyle, className.c_str(), Widen(plan.title).c_str(), plan.style, box.left,
                                box.top, static_cast<int>(box.Width()), static_cast<int>(box.Height()), plan.parent,
                                nullptr, GetModuleHandleW(nullptr), &handler);
  if (!window) return {nullptr, Refused("Cannot create ", plan.what)};
  return {window, {}};
}

HWND MakeWindowOrEnd(const WindowClass& windowClass, const WindowPlan& plan, MessageHandler& handler) {
  const MadeWindow made = MakeWindow(windowClass, plan, handler);
  if (!made.window) EndProgramWith(made.failure);
  return made.window;
}

HWND ControlOrEnd(HWND control, std::string_view what) {
  if (!control) EndProgramWith(Refused("Cannot create ", what));
  return control;
}

void EndProgramWith(const std::string& failure) {
  // On the error stream too, for whoever started the program from a console.
  std::fprintf(stderr, "%s\n", failure.c_str());
  std::fflush(stderr);  // ExitProcess flushes no stream
  MessageBoxW(nullptr, Widen(failure).c_str(), kFailureTitle, MB_OK | MB_ICONERROR);
  ExitProcess(1);
}

void DetachHandler(HWND window) { SetWindowLongPtrW(window, GWLP_USERDATA, 0); }

}  // namespace gw::win32
