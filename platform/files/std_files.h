#pragma once
// The program's files for any desktop: through the C++ standard library, and
// the system's own calls where only they can say why a file would not open
// (platform/files/file_access.h). Paths are UTF-8, also on Windows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace gw {

class StdFiles final : public FileStore {
 public:
  // The standard library cannot find the executable, so the caller names its
  // folder (UTF-8, ending in a separator).
  explicit StdFiles(std::string programFolder);

  std::string ProgramFolder() override;
  // Creates a missing file empty, never through a link: a link that leads
  // nowhere is reported as unreadable, and a file that another program holds
  // is named as in use, here and in every refusal below.
  LengthProbe ProbeLength(const std::string& path) override;
  ReadResult ReadAll(const std::string& path) override;
  // Refuses a `path` that is there and cannot be opened for writing, or is
  // no plain file; otherwise writes it safely (platform/files/safe_file.h).
  WriteResult ReplaceFile(const std::string& path, std::string_view bytes) override;

 private:
  std::string programFolder_;
};

}  // namespace gw
