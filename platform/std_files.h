#pragma once
// The program's files through the C++ standard library alone, for any
// desktop. Paths are UTF-8, also on Windows.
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
  LengthProbe ProbeLength(const std::string& path) override;
  ReadResult ReadAll(const std::string& path) override;
  // Refuses a `path` that is there and cannot be opened for writing; writes
  // the bytes to TemporaryPathFor(path), checks that they all arrived, then
  // renames that file over `path`.
  WriteResult ReplaceFile(const std::string& path, std::string_view bytes) override;

  // Where ReplaceFile puts the new content before it takes the file's place.
  static std::string TemporaryPathFor(const std::string& path);

 private:
  std::string programFolder_;
};

}  // namespace gw
