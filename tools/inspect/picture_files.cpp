/*
 * Handles the tool's files with paths given in UTF-8: an input file read in chunks with its errors
 * kept as text, a check that two names are one file, and the safe-write calls with their failures
 * turned into one-line messages. Every path goes through PathOf so that names outside ASCII reach
 * the platform as given.
 */
#include "tools/inspect/picture_files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace gw::inspect {

namespace {

namespace fs = std::filesystem;

// Built from UTF-8 explicitly: a plain char string would be taken in the
// ANSI code page on Windows.
fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// Turns an errno value into the platform's message text.
std::string Reason(int code) { return std::generic_category().message(code); }

std::string FailureText(const std::string& path, const SafeWriteFailure& failure) {
  // A failure to create names the place beside the target, where the fresh file is made first.
  if (failure.step == SafeWriteFailure::Step::Create) {
    return "cannot create a new file beside " + path + ": " + failure.reason;
  }
  return "cannot write " + path + ": " + failure.reason;
}

std::FILE* OpenForReading(const fs::path& path) {
#ifdef _WIN32
  std::FILE* file = nullptr;
  return _wfopen_s(&file, path.c_str(), L"rb") == 0 ? file : nullptr;
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace

InputFile::InputFile(const std::string& path) {
  const fs::path name = PathOf(path);
  // Cleared first so a failed open reports the open's own errno, not an older one.
  errno = 0;
  file_ = OpenForReading(name);
  if (!file_) {
    openError_ = Reason(errno);
    return;
  }
  std::error_code error;
  // The length is known only for a regular file whose size can be read; otherwise length_ keeps
  // its default.
  if (fs::is_regular_file(name, error)) {
    const std::uintmax_t length = fs::file_size(name, error);
    if (!error) length_ = length;
  }
}

InputFile::~InputFile() {
  if (file_) std::fclose(file_);
}

bool InputFile::Read(std::span<char> into) {
  errno = 0;
  if (std::fread(into.data(), 1, into.size(), file_) == into.size()) return true;
  // A short read without ferror is the end of the file and records nothing; an error with no errno
  // is recorded as EIO, so ReadError is never empty after it.
  if (std::ferror(file_)) readErrno_ = errno != 0 ? errno : EIO;
  return false;
}

std::string InputFile::ReadError() const { return readErrno_ != 0 ? Reason(readErrno_) : std::string(); }

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // A name that does not exist makes equivalent fail, and the answer is then false rather than an
  // error.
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
