#pragma once
// The program keeps its texts in UTF-8; Windows wants UTF-16.
#include <string>
#include <string_view>

namespace gw::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace gw::win32
