/*
 * Reports a problem on standard error when the process has a usable standard-error handle, and
 * otherwise falls back to a warning message box.
 */
#include "practice_game/win32/problem_report.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/wide_text.h"

namespace gw::practice {

bool Note(const std::string& text) {
  const HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
  // A windowed program started without a console has no such handle; returning false makes
  // ReportProblem show the box instead.
  if (standardError == nullptr || standardError == INVALID_HANDLE_VALUE) return false;
  std::fprintf(stderr, "practice-game: %s\n", text.c_str());
  std::fflush(stderr);
  return true;
}

void ReportProblem(const std::string& text) {
  if (Note(text)) return;
  MessageBoxW(nullptr, win32::Widen(text).c_str(), L"Gemwright practice game", MB_OK | MB_ICONWARNING);
}

}  // namespace gw::practice
