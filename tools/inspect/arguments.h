#pragma once
#include <string>
#include <vector>

namespace gw::inspect {

// The command line's arguments after the program name, in UTF-8. On Windows
// they are taken from the wide command line, so that no name is squeezed
// through the ANSI code page.
std::vector<std::string> Arguments(int argc, char** argv);

}  // namespace gw::inspect
