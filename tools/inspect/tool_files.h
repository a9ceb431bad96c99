#pragma once
// The tool's files: UTF-8 names (wide on Windows), the system's reason for
// every failure, and an annotated copy that takes its place only when whole.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "pictures/bitmap_file.h"
#include "platform/files/safe_file.h"

namespace gw::inspect {

// A file opened for reading, closed when this ends.
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Why it could not be opened; empty when it is open. On POSIX systems a
  // device is refused, and opening a pipe never waits for a writer.
  const std::string& OpenError() const { return openError_; }
  // Its length when it is a regular file; pipes have none.
  std::optional<std::uint64_t> Length() const { return length_; }
  // Reads its bytes; after a failed read, ReadError() tells why.
  bool Read(std::span<char> into);
  // The system's reason for a failed read, or that a pipe gave nothing at
  // all; empty at the end of the file.
  std::string ReadError() const;

 private:
  std::FILE* file_ = nullptr;
  std::string openError_;
  std::optional<std::uint64_t> length_;
  bool pipe_ = false;
  std::uint64_t taken_ = 0;
  int readErrno_ = 0;
};

// True when both names lead to one file (another spelling, a link, another
// letter case where names ignore it); false when either does not exist.
bool SameFile(const std::string& a, const std::string& b);

// Writes `path` anew through `content`, safely (platform/files/safe_file.h): an
// older file of that name stays whole unless the new one is, and a name that
// is no plain file is refused. The result is the reason it failed (or the
// exception `content` threw goes on).
std::optional<std::string> ReplaceFile(const std::string& path, const FileContent& content);

// The reason ReplaceFile would give for `path` for its name alone (on
// Windows, a device's name or one that Windows would not keep), known before
// any work is done; nothing when the name is fine.
std::optional<std::string> RefusalOfName(const std::string& path);

}  // namespace gw::inspect
