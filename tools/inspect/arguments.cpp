#include "tools/inspect/arguments.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "platform/win32/wide_text.h"
#endif

namespace gw::inspect {

#ifdef _WIN32
std::vector<std::string> Arguments(int, char**) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide && i < count; ++i) args.push_back(win32::Narrow(wide[i]));
  LocalFree(wide);
  return args;
}
#else
std::vector<std::string> Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }
#endif

}  // namespace gw::inspect
