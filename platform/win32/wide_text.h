#pragma once
// The program keeps its texts in UTF-8; Windows wants UTF-16.
#include <string>
#include <string_view>
#include <vector>

namespace gw::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// The command line's arguments after the program name, in UTF-8, taken from
// the wide command line so that no name is squeezed through the ANSI code page.
std::vector<std::string> CommandLineArguments();

}  // namespace gw::win32
