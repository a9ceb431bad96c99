#pragma once
// A file held open as another program may hold one on Windows, for as long
// as the holder lives. Its own source includes <windows.h>, whose macros
// (ReplaceFile among them) would clash with the files store's names.
#include <filesystem>

namespace gw::test {

enum class Hold {
  SharingNothing,      // as a backup or antivirus tool may open it
  SharingReadingOnly,  // others may read it, not write or replace it
  LockingEveryByte,    // shared with all, but every byte locked
};

class FileHolder {
 public:
  FileHolder(const std::filesystem::path& file, Hold hold);
  ~FileHolder();
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;

  // The file is held as asked.
  bool Holds() const { return holds_; }
  void LetGo();

 private:
  void* handle_;
  bool holds_ = false;
};

}  // namespace gw::test
