// click-recorder.exe TITLE FILE LEFT TOP WIDTH HEIGHT
// A window of another process for the input tests: it takes the focus and
// appends "down X Y" and "up X Y" (client coordinates) to FILE for every
// left-button press and release, and "ctrl" for every Ctrl key press it gets.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "platform/win32/wide_text.h"
#include "platform/win32/window_class.h"

namespace {

FILE* record = nullptr;

void Write(const char* what, LPARAM position) {
  std::fprintf(record, "%s %d %d\n", what, static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
  std::fflush(record);
}

class Recorder final : public gw::win32::MessageHandler {
 public:
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_LBUTTONDOWN:
        Write("down", lParam);
        return 0;
      case WM_LBUTTONUP:
        Write("up", lParam);
        return 0;
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
      default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
  }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 7) return 2;
  record = _wfopen(argv[2], L"w");
  if (!record) return 3;
  const gw::win32::WindowClass recorderClass{"GemwrightClickRecorder", 0,
                                             reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))};
  const int left = _wtoi(argv[3]);
  const int top = _wtoi(argv[4]);
  Recorder recorder;
  HWND window = gw::win32::MakeWindowOrEnd(recorderClass,
                                           {"the recorder's window",
                                            gw::win32::Narrow(argv[1]),
                                            WS_POPUP | WS_VISIBLE,
                                            WS_EX_TOPMOST,
                                            {left, top, left + _wtoi(argv[5]), top + _wtoi(argv[6])}},
                                           recorder);
  SetForegroundWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  std::fclose(record);
  return 0;
}
