#pragma once
#include <map>
#include <string>

#include "platform/platform.h"

namespace gw::fake {

// What a file's owner and folder let the program do with one path.
struct FilePermissions {
  bool readable = true;     // its content can be read
  bool writable = true;     // its content may change (not a read-only file)
  bool replaceable = true;  // its folder lets the name be created or given new content
  bool plainFile = true;    // false: a folder, device or pipe lies under the name
};

// Files held in memory, each path with its own permissions.
class FakeFiles final : public FileStore {
 public:
  std::string ProgramFolder() override { return programFolder; }
  LengthProbe ProbeLength(const std::string& path) override;
  ReadResult ReadAll(const std::string& path) override;
  WriteResult ReplaceFile(const std::string& path, std::string_view bytes) override;

  // The permissions of `path`: everything allowed unless set in `permissions`.
  FilePermissions PermissionsOf(const std::string& path) const;
  bool Exists(const std::string& path) const { return files.count(path) != 0; }

  std::string programFolder = "C:\\Games\\Gemwright\\";
  std::map<std::string, std::string> files;
  std::map<std::string, FilePermissions> permissions;

  std::string failReason = "Access is denied.";  // every refusal's reason
  int replaceCalls = 0;
};

}  // namespace gw::fake
