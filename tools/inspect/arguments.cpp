/*
 * Gives the arguments after the program name: on Windows from the wide command line, elsewhere
 * copied from argv.
 */
#include "tools/inspect/arguments.h"

#ifdef _WIN32
#include "platform/win32/wide_text.h"
#endif

namespace gw::inspect {

#ifdef _WIN32
std::vector<std::string> Arguments(int, char**) { return win32::CommandLineArguments(); }
#else
std::vector<std::string> Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }
#endif

}  // namespace gw::inspect
