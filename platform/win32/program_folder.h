#pragma once
#include <string>

namespace gw::win32 {

// The folder that holds the running executable, in UTF-8, ending in "\".
std::string ExecutableFolder();

}  // namespace gw::win32
