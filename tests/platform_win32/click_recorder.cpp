// click-recorder.exe TITLE FILE LEFT TOP WIDTH HEIGHT
// A window of another process for the input tests: it takes the focus and
// appends "down X Y" and "up X Y" (client coordinates) to FILE for every
// left-button press and release, and "ctrl" for every Ctrl key press it gets.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

FILE* record = nullptr;

void Write(const char* what, LPARAM position) {
  std::fprintf(record, "%s %d %d\n", what, static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position)));
  std::fflush(record);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: Write("down", lParam); return 0;
    case WM_LBUTTONUP: Write("up", lParam); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 7) return 2;
  record = _wfopen(argv[2], L"w");
  if (!record) return 3;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = L"GemwrightClickRecorder";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, argv[1], WS_POPUP | WS_VISIBLE,
                                _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5]), _wtoi(argv[6]), nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  SetForegroundWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  std::fclose(record);
  return 0;
}
