#pragma once
// The program names files in UTF-8; the tests build and read those names
// through std::filesystem, whose native form differs by system.
#include <filesystem>
#include <string>

namespace gw::test {

inline std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

inline std::filesystem::path FromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace gw::test
