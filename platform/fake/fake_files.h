#pragma once
#include <map>
#include <string>

#include "platform/platform.h"

namespace gw::fake {

// Files held in memory, with switches that make each operation fail.
class FakeFiles final : public FileStore {
 public:
  std::string ProgramFolder() override { return programFolder; }
  std::optional<std::uint64_t> ProbeLength(const std::string& path) override;
  std::optional<std::string> ReadAll(const std::string& path) override;
  WriteResult ReplaceFile(const std::string& path, std::string_view bytes) override;

  std::string programFolder = "C:\\Games\\Gemwright\\";
  std::map<std::string, std::string> files;

  bool failProbe = false;
  bool failRead = false;
  bool failReplace = false;
  std::string failReason = "Access is denied.";
  int replaceCalls = 0;
};

}  // namespace gw::fake
