#include "platform/fake/fake_files.h"

namespace gw::fake {

std::optional<std::uint64_t> FakeFiles::ProbeLength(const std::string& path) {
  if (failProbe) return std::nullopt;
  return files[path].size();  // opening for appending creates the file
}

std::optional<std::string> FakeFiles::ReadAll(const std::string& path) {
  const auto it = files.find(path);
  if (failRead || it == files.end()) return std::nullopt;
  return it->second;
}

WriteResult FakeFiles::ReplaceFile(const std::string& path, std::string_view bytes) {
  ++replaceCalls;
  if (failReplace) return {false, failReason};
  files[path] = std::string(bytes);
  return {true, {}};
}

}  // namespace gw::fake
