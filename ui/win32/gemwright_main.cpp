// gemwright.exe
#include <windows.h>

#include "ui/win32/gemwright_program.h"

// Startup arguments are ignored; RunGemwright returns only after showing an already running copy.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return gw::win32::RunGemwright<gw::win32::MainWindow>(); }
