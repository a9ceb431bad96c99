#include "platform/win32/program_folder.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace gw::win32 {

std::string ExecutableFolder() {
  // The path may be longer than MAX_PATH: grow the buffer until it fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  path.resize(path.find_last_of(L'\\') + 1);  // keeps the separator; a drive root keeps its only one
  return Narrow(path);
}

}  // namespace gw::win32
