#include "tools/inspect/tool_files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gw::inspect {

namespace {

namespace fs = std::filesystem;

// Built from UTF-8 explicitly: a plain char string would be taken in the
// ANSI code page on Windows.
fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Reason(int code) { return std::generic_category().message(code); }

std::string FailureText(const std::string& path, const SafeWriteFailure& failure) {
  if (failure.step == SafeWriteFailure::Step::Create) {
    return "cannot create a new file beside " + path + ": " + failure.reason;
  }
  return "cannot write " + path + ": " + failure.reason;
}

// A file opened for reading, or why it could not be.
struct Opened {
  std::FILE* file = nullptr;
  std::optional<std::uint64_t> length;  // of a regular file
  bool pipe = false;
  std::string error;
};

#ifdef _WIN32
Opened OpenForReading(const fs::path& path) {
  Opened opened;
  if (_wfopen_s(&opened.file, path.c_str(), L"rb") != 0) {
    opened.error = Reason(errno);
    return opened;
  }
  std::error_code error;
  if (fs::is_regular_file(path, error)) {
    const std::uintmax_t length = fs::file_size(path, error);
    if (!error) opened.length = length;
  }
  return opened;
}
#else
// Opened without waiting, as opening a pipe that no program writes to would
// wait for a writer; then read as usual, so that such a pipe gives nothing at
// once. A device is refused unread (a terminal would wait for typing); a
// folder fails at its first read with the system's reason.
Opened OpenForReading(const fs::path& path) {
  Opened opened;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    opened.error = Reason(errno);
    return opened;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    opened.error = Reason(errno);
  } else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
    opened.error = "a device, not a picture file";
  } else if (opened.file = fdopen(fd, "rb"); !opened.file) {
    opened.error = Reason(errno);
  }
  if (!opened.file) {
    close(fd);
    return opened;
  }
  if (S_ISREG(status.st_mode)) opened.length = static_cast<std::uint64_t>(status.st_size);
  opened.pipe = S_ISFIFO(status.st_mode);
  return opened;
}
#endif

}  // namespace

InputFile::InputFile(const std::string& path) {
  errno = 0;
  Opened opened = OpenForReading(PathOf(path));
  file_ = opened.file;
  length_ = opened.length;
  pipe_ = opened.pipe;
  openError_ = std::move(opened.error);
}

InputFile::~InputFile() {
  if (file_) std::fclose(file_);
}

bool InputFile::Read(std::span<char> into) {
  errno = 0;
  const std::size_t got = std::fread(into.data(), 1, into.size(), file_);
  taken_ += got;
  if (got == into.size()) return true;
  if (std::ferror(file_)) readErrno_ = errno != 0 ? errno : EIO;
  return false;
}

std::string InputFile::ReadError() const {
  if (readErrno_ != 0) return Reason(readErrno_);
  return pipe_ && taken_ == 0 ? "nothing came through the pipe" : std::string();
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(PathOf(a), PathOf(b), error) && !error;
}

std::optional<std::string> ReplaceFile(const std::string& path, const FileContent& content) {
  const std::optional<SafeWriteFailure> failure = WriteFileSafely(path, content);
  return failure ? std::optional<std::string>(FailureText(path, *failure)) : std::nullopt;
}

std::optional<std::string> RefusalOfName(const std::string& path) {
  const std::optional<SafeWriteFailure> failure = NameRefusal(path);
  return failure ? std::optional<std::string>(FailureText(path, *failure)) : std::nullopt;
}

}  // namespace gw::inspect
